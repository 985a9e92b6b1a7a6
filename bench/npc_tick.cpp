// The NPC and hunter share of a frame: 100 NPCs (standing, walking to and fro and wandering) and 50 hunters
// (resting and roaming, five chasing the own man across open ground) on a tile map, each iteration one
// 20 ms tick of both managers plus their draw-list pass. The counter is the time of one tick divided by the
// 20 ms tick (goal: at most 0.05).
#include <benchmark/benchmark.h>

#include <random>

#include "bench_tick.h"
#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "world/qe_pathfind.h"

namespace bench_npc_tick {

void BM_NpcAndHunterTick(benchmark::State& state) {
  TDorn_Draw ground;
  ground.SetSize(300, 300);
  std::mt19937 rng(5);
  for (int i = 0; i < 3000; ++i) ground.SetCellBlocked({static_cast<int32_t>(rng() % 300), static_cast<int32_t>(rng() % 300)}, true);
  Tqe_SceneCtrl scene;
  scene.SceneKind = 0;
  scene.MapId = 1000;
  Tqe_ManManager men;
  Tqe_MapCtrl map;
  Tqe_NPCManager npcs;
  Tqe_HunterManager hunters;
  TDorn_EventPack pack;
  qe_SceneCtrl = &scene;
  qe_Mans = &men;
  qe_MapCtrl = &map;
  qe_DornDraw = &ground;
  qe_NPCManager = &npcs;
  qe_HunterManager = &hunters;
  qe_EventPack = &pack;
  CreatePathFinders();
  CurrentTimeMs = 500000;
  men.MyRole = men.GetMan(men.AddMan(1000));
  men.MyRole->NowMap = 1000;
  men.MyRole->PlaceAt(2400, 2400, 4);
  for (int i = 0; i < 100; ++i) {
    Tqe_NPC& n = *npcs.GetNpc(npcs.AddNpc(i, 20001, {}));
    n.X = n.HomeX = n.WalkStartX = n.TargetX = static_cast<int32_t>(300 + rng() % 4200);
    n.Y = n.HomeY = n.WalkStartY = n.TargetY = static_cast<int32_t>(300 + rng() % 4200);
    n.MoveKind = static_cast<uint8_t>(i % 6);
    n.SecondX = n.X + 200;
    n.SecondY = n.Y;
  }
  for (int i = 0; i < 50; ++i) {
    Tqe_Hunter& h = *hunters.GetHunter(hunters.AddHunter(i, 3000 + i, 20002));
    h.X = h.HomeX = h.WalkStartX = h.TargetX = static_cast<int32_t>(300 + rng() % 4200);
    h.Y = h.HomeY = h.WalkStartY = h.TargetY = static_cast<int32_t>(300 + rng() % 4200);
    h.Window[3] = 255;
    h.ApplyHourWindow();
    if (i % 10 == 0) {
      h.X = h.HomeX = h.WalkStartX = h.TargetX = 2400 - 300 + i * 10;
      h.Y = h.HomeY = h.WalkStartY = h.TargetY = 2400 - 200;
      h.SetState(1, 1000);
    }
  }
  int64_t chasingTicks = 0;
  for (auto _ : state) {
    CurrentTimeMs += 20;
    // The own man circles so that the chasers keep planning.
    const uint32_t t = CurrentTimeMs / 20 % 400;
    men.MyRole->PlaceAt(2400 + static_cast<int32_t>(t) - 200, 2400, 4);
    // Chasers that caught or lost him are set on him again (the server's answer), which plans a new path.
    for (int i = 0; i < 50; i += 10)
      if (Tqe_Hunter* h = hunters.GetHunter(i); h->State != 4) h->SetState(1, 1000);
    npcs.TickAll();
    hunters.TickAll();
    map.ClearDrawList();
    npcs.AddToDrawList(2000, 2000);
    hunters.AddToDrawList(2000, 2000);
    benchmark::DoNotOptimize(map.DrawCount);
    for (int i = 0; i < 50; i += 10) chasingTicks += hunters.GetHunter(i)->State == 4;
  }
  benchkit::TickShare(state);
  state.counters["chasing_hunters"] = static_cast<double>(chasingTicks) / static_cast<double>(state.iterations());
  npcs.Clear();
  hunters.Clear();
  FreePathFinders();
  qe_SceneCtrl = nullptr;
  qe_Mans = nullptr;
  qe_MapCtrl = nullptr;
  qe_DornDraw = nullptr;
  qe_NPCManager = nullptr;
  qe_HunterManager = nullptr;
  qe_EventPack = nullptr;
}
BENCHMARK(BM_NpcAndHunterTick);

}  // namespace bench_npc_tick
