// What the trade and stall benchmarks share: little-endian message fields and the share of the 20 ms tick.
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

// The counter tick_share: one iteration's time as a share of the 20 ms game tick.
inline void TickShare(benchmark::State& state) {
  state.counters["tick_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
