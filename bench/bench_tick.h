// What most benchmarks share: the counter of one iteration's time as a share of the 20 ms game tick, and
// little-endian message fields.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace benchkit {

// The n low bytes of v, little-endian.
inline std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// The iteration count of a case that fixes its own: `n`, or 1 in the smoke test (QE_BENCH_SMOKE set), which
// runs every case once to see that it still works.
inline int64_t FixedIterations(int64_t n) { return std::getenv("QE_BENCH_SMOKE") ? 1 : n; }

// `perIteration`: how many of the measured steps one iteration runs (the share is of one step).
inline void TickShare(benchmark::State& state, double perIteration = 1.0, const char* name = "share_of_20ms_tick") {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration * 0.020,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
