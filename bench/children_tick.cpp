// The children's share of the 20 ms game tick: 2,800 child figures (a third walking their routes, the rest
// standing) and 2,800 registry records stepped and listed for drawing each tick; and one child list message
// of 2,000 entries read into the figures and the registry (the counters are times divided by the 20 ms
// tick; goals: at most 0.05 and 0.10).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_children.h"
#include "features/children/qe_kidmanager.h"
#include "map/qe_scenestate.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_mapctrl.h"

namespace bench_children_tick {

std::string ChildList(int n) {
  plat::ByteWriter w;
  w.U16(static_cast<uint16_t>(n));
  for (int i = 0; i < n; ++i) {
    w.U32(30000000u + 100000u + static_cast<uint32_t>(i)).U8(1).U8(0).U16(0).U16(0).U16(0).ShortString("kid", 16);
    w.U8(0).U16(0).U8(0).U16(static_cast<uint16_t>(100 + i % 40 * 20)).U16(static_cast<uint16_t>(100 + i / 40 * 20)).U16(0);
  }
  return w.Take();
}

struct World {
  Tqe_SceneState scene;
  Tqe_MapCtrl map;
  World() {
    scene.MapId = 1000;
    qe_SceneState = &scene;
    qe_MapCtrl = &map;
    CurrentTimeMs = 500000;
    EnsureChildren();
  }
  ~World() {
    FreeChildren();
    qe_SceneState = nullptr;
    qe_MapCtrl = nullptr;
  }
};

void BM_ChildrenTick(benchmark::State& state) {
  World w;
  for (uint32_t i = 0; i < 2800; ++i) {
    TVor_ChildMan* f = qe_ChildManager->GetChild(qe_ChildManager->CreateFigure(30000000u + 200000u + i));
    f->Map = 1000;
    f->PlaceAt(static_cast<int32_t>(i % 60 * 30), static_cast<int32_t>(i / 60 * 30), 4);
    if (i % 3 == 0) f->WalkTo(f->X + 400, f->Y + 200);
    ChildTourEntry e;
    e.Id = 30000000u + 400000u + i;
    e.State = 5;
    e.PlaceCode = 121;
    qe_KidManager->AddTourEntry(e);
  }
  for (auto _ : state) {
    CurrentTimeMs += 20;
    qe_ChildManager->Update();
    w.map.ClearDrawList();
    qe_ChildManager->AddVisibleToDrawList(0, 0, 0);
    benchmark::DoNotOptimize(w.map.DrawCount);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_ChildrenTick);

void BM_ChildList2000(benchmark::State& state) {
  World w;
  const std::string body = std::string(1, '\x52') + ChildList(2000);
  for (auto _ : state) {
    HandleChildMessage(body);
    state.PauseTiming();
    qe_ChildManager->ClearOthers();
    state.ResumeTiming();
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_ChildList2000);

}  // namespace bench_children_tick
