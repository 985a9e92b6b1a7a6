// The home decoration's share of the 20 ms game tick: a layout message of 120 objects of 20 parts each
// (2,400 entries in the standing layer, placed in the order the server lists them) read into the slot and the
// layers, and the slot reloaded into the layers with the walking grid rebuilt (the counters are times
// divided by the 20 ms tick; goal: at most 0.25).
#include <benchmark/benchmark.h>

#include <string>

#include "decoration_bench.h"
#include "features/housing/sov_kdraw.h"

namespace bench_decoration_layout {


void SetUp(TSOV_KDraw& d) {
  d.Catalogue.LoadDefinitions(benchkit::HomeDecorDefinitions());
  d.MapNo = 23001;
  d.CurrentSlot = TSOV_KDraw::SlotOfMap(23001);
  d.FloorLeft = 5, d.FloorTop = 5, d.FloorRight = 60, d.FloorBottom = 60;
  d.SetExtents(6000, 2000);
}

std::string Layout() {
  std::string t;
  for (int i = 0; i < 120; ++i) t += std::string{static_cast<char>(1 + i % 68), static_cast<char>(60 - i % 11 * 5), static_cast<char>(60 - i / 11 * 5)};
  return t;
}

void BM_HomeLayoutMessage120(benchmark::State& state) {
  TSOV_KDraw d;
  SetUp(d);
  const std::string layout = Layout();
  for (auto _ : state) {
    d.ApplyLayoutMessage(23001, layout);
    d.RebuildBlockGrid();
    benchmark::DoNotOptimize(d.LayerCounts[1]);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_HomeLayoutMessage120);

void BM_HomeReloadFromSlot120(benchmark::State& state) {
  TSOV_KDraw d;
  SetUp(d);
  d.ApplyLayoutMessage(23001, Layout());
  for (auto _ : state) {
    d.ReloadFromSlot();
    benchmark::DoNotOptimize(d.LayerCounts[1]);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_HomeReloadFromSlot120);

}  // namespace bench_decoration_layout
