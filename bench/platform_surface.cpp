// Filling the 800 x 600 back surface, against memset of the same bytes (its physical limit). A colour with
// two equal bytes fills through memset itself; any other colour uses the wide-store loop.
// Small draws (glyph-sized keyed blits and short runs, as a frame's texts and figures make them) into the back
// surface: into a surface whose draws are not noted (the limit), into a listed one whose record does not go
// on (a town frame: goal the same time) and into one whose record goes on (what a fight's still ground pays
// for putting back only what changed).
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/surface.h"
#include "platform/surface_changes.h"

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

enum class Noting { NotListed, ListedWithoutRecord, Recording };

void SmallDraws(benchmark::State& state, Noting noting) {
  // One back surface for the three cases, so that they compare draws into the same memory (whether its block
  // got huge pages changes every run's time alike).
  static plat::Surface back(800, 600);
  plat::Surface glyph(8, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) glyph.SetPixel(x, y, (x + y) % 3 != 0 ? 0xFFFF : 0);
  if (noting != Noting::NotListed) plat::NoteDrawsInto(&back);
  if (noting == Noting::Recording) back.Changes().Start(plat::NewPixelState(), 800, 600);
  const plat::SurfaceView view = back.View();
  constexpr int kDraws = 2000;
  for (auto _ : state) {
    for (int i = 0; i < kDraws; ++i) {
      const int x = (i * 37) % 770, y = (i * 53) % 580;
      glyph.DrawTo(view, x, y, true);
      plat::FillPixels(view.At(x, y + 17), 24, 0x1234);
    }
    benchmark::DoNotOptimize(view.pixels);
  }
  back.Changes().End();
  plat::StopNotingDraws(&back);
  state.SetItemsProcessed(state.iterations() * 2 * kDraws);
}
void BM_SmallDrawsNotListed(benchmark::State& state) { SmallDraws(state, Noting::NotListed); }
BENCHMARK(BM_SmallDrawsNotListed);
void BM_SmallDrawsListedWithoutRecord(benchmark::State& state) { SmallDraws(state, Noting::ListedWithoutRecord); }
BENCHMARK(BM_SmallDrawsListedWithoutRecord);
void BM_SmallDrawsRecording(benchmark::State& state) { SmallDraws(state, Noting::Recording); }
BENCHMARK(BM_SmallDrawsRecording);

}  // namespace bench_platform_surface
