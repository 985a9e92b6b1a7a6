// What most benchmarks share: the counter of one iteration's time as a share of the 20 ms game tick, and
// little-endian message fields.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace benchkit {

// The n low bytes of v, little-endian.
inline std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// `perIteration`: how many of the measured steps one iteration runs (the share is of one step).
inline void TickShare(benchmark::State& state, double perIteration = 1.0, const char* name = "share_of_20ms_tick") {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration * 0.020,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
