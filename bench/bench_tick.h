// The counter most benchmarks report: the time of one iteration as a share of the 20 ms game tick.
#pragma once

#include <benchmark/benchmark.h>

namespace benchkit {

// `perIteration`: how many of the measured steps one iteration runs (the share is of one step).
inline void TickShare(benchmark::State& state, double perIteration = 1.0, const char* name = "share_of_20ms_tick") {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration * 0.020,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
