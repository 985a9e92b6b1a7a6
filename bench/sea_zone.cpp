// The sea headquarters' zone editor against the 20 ms game tick (the counters are times divided by the
// tick; goal: under 0.05 each), with 1,000 batteries placed on the 801 x 594-cell ground: the preview of a
// turret fortress under the mouse (its footprint tested against the ground and the occupancy grid), and the
// demolish scan of the 1,000 elements from the top with the mouse over none of them (the longest scan). The
// facility figures themselves are drawn by the figure code, measured by the figure benchmarks; here no
// figure pictures are loaded, so the editor's own work is what is timed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "map/qe_ground.h"
#include "platform/bytes.h"
#include "world/qe_mapctrl.h"

namespace bench_sea_zone {

struct SeaZoneWorld {
  TDorn_Draw ground;
  Tqe_MapCtrl map;
  TMVB_SeaZoneEdit editor;
  SeaZoneWorld() {
    ground.SetSize(801, 594);
    qe_DornDraw = &ground;
    qe_MapCtrl = &map;
    map.OriginX = 1000;
    map.OriginY = 1000;
    plat::ByteWriter w;
    w.U16(1000);
    for (int i = 0; i < 1000; ++i)  // rows of 40 batteries, 160 pixels apart, from (1600, 1600)
      w.U8(40).U16(static_cast<uint16_t>(1600 + 160 * (i % 40))).U16(static_cast<uint16_t>(1600 + 160 * (i / 40))).U32(1000);
    const std::string list = w.Take();
    editor.LoadElements(list);
  }
  ~SeaZoneWorld() {
    qe_DornDraw = nullptr;
    qe_MapCtrl = nullptr;
  }
};

void BM_SeaZoneFortressPreview(benchmark::State& state) {
  SeaZoneWorld world;
  TMVB_SeaZoneEdit& ed = world.editor;
  ed.EditMode = 0;
  ed.Placing = 1;
  ed.SelectedType = 4;
  ed.MouseMoved(300, 250);
  for (auto _ : state) {
    ed.DrawWorld(world.map.OriginX, world.map.OriginY);
    benchmark::DoNotOptimize(ed.FailReason);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_SeaZoneFortressPreview)->Unit(benchmark::kMicrosecond);

void BM_SeaZoneDemolishScan1000(benchmark::State& state) {
  SeaZoneWorld world;
  TMVB_SeaZoneEdit& ed = world.editor;
  ed.EditMode = 1;
  ed.MouseMoved(5, 5);  // (1005, 1005): left of and above every element
  for (auto _ : state) {
    ed.DrawWorld(world.map.OriginX, world.map.OriginY);
    benchmark::DoNotOptimize(ed.SelectedIndex);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_SeaZoneDemolishScan1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench_sea_zone
