// Filling the 800 x 600 back surface, against memset of the same bytes (its physical limit). A colour with
// two equal bytes fills through memset itself; any other colour uses the wide-store loop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/surface.h"

namespace bench_platform_surface {

constexpr int kBytes = 800 * 600 * 2;

void BM_FillBackSurfaceEqualBytes(benchmark::State& state) {
  plat::Surface back(800, 600);
  for (auto _ : state) {
    back.Fill(0x0000);
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FillBackSurfaceEqualBytes);

void BM_FillBackSurfaceColour(benchmark::State& state) {
  plat::Surface back(800, 600);
  for (auto _ : state) {
    back.Fill(0x1234);
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FillBackSurfaceColour);

void BM_FillRectColour(benchmark::State& state) {
  plat::Surface back(800, 600);
  for (auto _ : state) {
    back.FillRect(plat::Rect{1, 0, 799, 600}, 0x1234);  // rows that start off an 8-byte boundary
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * 798 * 600 * 2);
}
BENCHMARK(BM_FillRectColour);

void BM_MemsetBackSurface(benchmark::State& state) {
  plat::Surface back(800, 600);
  for (auto _ : state) {
    std::memset(back.Pixels(), 0x12, kBytes);
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_MemsetBackSurface);

}  // namespace bench_platform_surface
