// The ground items, remains and followers as shares of the 20 ms game tick: 200 walking men that each lead
// a mount and an escort figure taking a new step (what a man-move message does for each of them: every
// follower's step searches a free spot around its point), a full ground list of 10,000
// entries through the dispatcher, and a frame's draw list with 500 ground items and 100 remains (entries,
// the remains pass and the main pass).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench_tick.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "app/qe_handlers.h"
#include "app/qe_stage.h"
#include "world/qe_world.h"
#include "world/qe_worldobjects.h"

namespace bench_world_ground {

struct World {
  TDorn_Draw ground;
  Tqe_SceneCtrl scene;
  Tqe_ManManager men;
  Tqe_MapCtrl map;
  Tqe_GdItemManager items;
  Tqe_BodyManager bodies;
  World() {
    ground.SetSize(400, 400);
    scene.SceneKind = 0;
    qe_SceneCtrl = &scene;
    qe_Mans = &men;
    qe_MapCtrl = &map;
    qe_DornDraw = &ground;
    qe_GdItemManager = &items;
    qe_BodyManager = &bodies;
    map.SetMapSize(6400, 6400);
    men.MyRole = men.GetMan(men.AddMan(1));
    men.MyRole->PlaceAt(3200, 3200, 4);
  }
  ~World() {
    men.ClearMen();
    qe_SceneCtrl = nullptr;
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_DornDraw = nullptr;
    qe_GdItemManager = nullptr;
    qe_BodyManager = nullptr;
  }
};

void BM_MenMoveWithFollowers(benchmark::State& state) {
  auto world = std::make_unique<World>();
  World& w = *world;
  std::mt19937 rng(5);
  std::vector<Tqe_Man*> walkers;
  for (int i = 0; i < 200; ++i) {
    Tqe_Man* m = w.men.GetMan(w.men.AddMan(100 + i));
    m->PlaceAt(static_cast<int32_t>(2800 + rng() % 800), static_cast<int32_t>(2800 + rng() % 800), 4);
    m->AttachCart(47037);
    m->SetMount(1);
    walkers.push_back(m);
  }
  int step = 0;
  for (auto _ : state) {
    const int32_t d = (++step % 2) ? 32 : -32;
    for (Tqe_Man* m : walkers) m->StartWalk(m->X, m->Y, m->X + d, m->Y + d);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_MenMoveWithFollowers);

void BM_GroundItemSync10000(benchmark::State& state) {
  // The stage controller outlives the world: it frees the world globals still set when it goes.
  auto stageObject = std::make_unique<Tqe_StageCtrl>();
  Tqe_StageCtrl& stage = *stageObject;
  auto world = std::make_unique<World>();
  World& w = *world;
  RegisterWorldHandlers();
  std::string body;
  for (int i = 0; i < 10000; ++i) {
    const uint16_t v[4] = {static_cast<uint16_t>(30001 + i % 3), 2, static_cast<uint16_t>(i % 6400),
                           static_cast<uint16_t>(i / 2)};
    body += std::string{static_cast<char>(v[0] & 0xFF), static_cast<char>(v[0] >> 8), 2, 0, 0};
    body += std::string{static_cast<char>(v[2] & 0xFF), static_cast<char>(v[2] >> 8), static_cast<char>(v[3] & 0xFF),
                        static_cast<char>(v[3] >> 8)};
  }
  for (auto _ : state) DispatchMessage(stage, 61, body);
  state.counters["items"] = w.items.Count();
  benchkit::TickShare(state);
}
BENCHMARK(BM_GroundItemSync10000);

void BM_FrameDrawListGround(benchmark::State& state) {
  auto world = std::make_unique<World>();
  World& w = *world;
  std::mt19937 rng(9);
  w.map.CenterViewOn(3200, 3200);
  const int32_t vx = w.map.OriginX, vy = w.map.OriginY;
  for (int i = 0; i < 500; ++i)
    w.items.AddItem(30001, 2, static_cast<uint16_t>(vx + rng() % 800), static_cast<uint16_t>(vy + rng() % 540), 0);
  for (int i = 0; i < 100; ++i)
    w.bodies.AddBody(0, 40, 1, static_cast<uint16_t>(vx + rng() % 800), static_cast<uint16_t>(vy + rng() % 540));
  for (auto _ : state) {
    w.map.ClearDrawList();
    AddGroundObjectsToDrawList(vx, vy);
    DrawRemainsPass(vx, vy);
    for (int32_t i = 0; i < w.map.DrawCount; ++i) DrawGroundObjectEntry(w.map.DrawList[static_cast<size_t>(i)], vx, vy, false);
    benchmark::DoNotOptimize(w.map.DrawCount);
  }
  state.counters["entries"] = w.map.DrawCount;
  benchkit::TickShare(state);
}
BENCHMARK(BM_FrameDrawListGround);

}  // namespace bench_world_ground
