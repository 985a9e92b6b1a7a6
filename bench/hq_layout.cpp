// The headquarters' share of the 20 ms game tick: the layout message of the war map 9606 with 1,480 objects
// of one part each (the map adds its banners and buildings up to 1,500 records) read into the slot, and
// the slot reloaded into the layers with the walking grid rebuilt (goal: under one tick).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "decoration_bench.h"
#include "features/housing/hq_kdraw.h"
#include "map/Dorn_KBuilding.h"
#include "platform/bytes.h"

namespace bench_hq_layout {


std::unique_ptr<TDorn_HqDecor> HqBenchEngine() {
  auto d = std::make_unique<TDorn_HqDecor>();
  d->Catalogue.LoadDefinitions(benchkit::DecorDefinitions(162, 1, [](int k, int, plat::ByteWriter& w) {
    w.U16(static_cast<uint16_t>(5000 + k)).U32(0).U32(0).U8(0);
  }));
  d->CurrentMap = [] { return 9606; };
  d->RunningFight = [](uint8_t&, int32_t&) { return false; };
  d->MapNo = 9606;
  d->SetExtentsFromScene(7800, 4000);
  return d;
}

std::string HqBenchLayout() {
  std::string t;
  for (int i = 0; i < 1480; ++i)
    t += std::string{static_cast<char>(3 + i % 90), static_cast<char>(80 + i % 60), static_cast<char>(90 + i / 60)};
  return t;
}

void BM_HqLayoutMessage1500(benchmark::State& state) {
  auto d = HqBenchEngine();
  const std::string layout = HqBenchLayout();
  for (auto _ : state) {
    d->ApplyLayoutMessage(layout);
    benchmark::DoNotOptimize(d->LayerCounts[1]);
  }
  benchkit::TickShare(state);
  qe_HqLayout.Clear();
}
BENCHMARK(BM_HqLayoutMessage1500);

void BM_HqReloadFromSlot1500(benchmark::State& state) {
  auto d = HqBenchEngine();
  d->ApplyLayoutMessage(HqBenchLayout());
  for (auto _ : state) {
    d->ReloadFromSlot();
    benchmark::DoNotOptimize(d->LayerCounts[1]);
  }
  benchkit::TickShare(state);
  qe_HqLayout.Clear();
}
BENCHMARK(BM_HqReloadFromSlot1500);

}  // namespace bench_hq_layout
