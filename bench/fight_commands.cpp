// The fight commands' hot paths: the path-cost field at radii 13, 30 and 60 against the ring scan as written,
// the waypoint search on a 251 x 251 field (straight, around a wall, unreachable), and one mouse move of a
// pending attack (cursor cell, area marks, target highlights) over 500 combatants, reported against the
// 20 ms tick.
#include <benchmark/benchmark.h>

#include "bench_tick.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Path.h"
#include "fight/RV_PathReference.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "net/qe_comm.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace bench_fight_commands {

// A fight on a 251 x 251 grid, every cell in the field with terrain 1.
TRV_Fight& BigField() {
  static bool made = false;
  if (!made) {
    RV = new TRV();
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(10001));
    qe_Role = new Tqe_Role(10001, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    made = true;
  }
  if (!ActiveFight) {
    RV->FightKind = 19;  // the radius argument is used
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 19;
    f.MapPixelWidth = 8000;
    f.MapPixelHeight = 4000;  // grid extent 250: 251 x 251 cells
    LayOutCellPixels(f);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
  }
  return *ActiveFight;
}

void BM_GridAreaFast(benchmark::State& state) {
  TRV_Fight& f = BigField();
  const int r = static_cast<int>(state.range(0));
  for (auto _ : state) {
    MarkGridAreaAround(f, 125, 125, 1, r, 0);
    benchmark::DoNotOptimize(f.Cell(125, 126).PathCost);
  }
}
BENCHMARK(BM_GridAreaFast)->Arg(13)->Arg(30)->Arg(60);

void BM_GridAreaRingScan(benchmark::State& state) {
  TRV_Fight& f = BigField();
  const int r = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ReferenceGridArea(f, 125, 125, 1, r, 0);
    benchmark::DoNotOptimize(f.Cell(125, 126).PathCost);
  }
}
BENCHMARK(BM_GridAreaRingScan)->Arg(13)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// 0 straight, 1 around a wall, 2 unreachable (the target walled in).
void BM_SearchGridPath(benchmark::State& state) {
  TRV_Fight& f = BigField();
  const int mode = static_cast<int>(state.range(0));
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x].InField = 1;
  if (mode == 1) f.StartZones[122][122].Terrain = 50;
  if (mode == 2)
    for (int y = 118; y <= 132; ++y)
      for (int x = 118; x <= 132; ++x)
        if (y == 118 || y == 132 || x == 118 || x == 132) f.StartZones[y][x].InField = 0;
  Human& h = f.Players[0];
  h.Side = 1;
  h.MoveRange = 13;
  for (auto _ : state) {
    MarkGridAreaAround(f, 125, 125, 1, 13, 0);
    SearchGridPath(f, 0, mode == 2 ? 140 : 129, mode == 2 ? 140 : 129, 125, 125, 1, 0);
    benchmark::DoNotOptimize(h.WaypointCount);
  }
  f.StartZones[122][122].Terrain = 1;
  state.counters["per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchGridPath)->Arg(0)->Arg(1)->Arg(2);

// One mouse move of a pending special attack: the cursor cell, the area marks and the highlights of 500
// combatants.
void BM_MouseMoveReach500(benchmark::State& state) {
  TRV_Fight& f = BigField();
  f.FightKind = 1;
  for (int i = 0; i < 250; ++i)
    for (Human* h : {&f.Players[i], &f.Npcs[i]}) {
      h->InUse = 1;
      h->Side = h == &f.Players[i] ? 1 : 2;
      h->CellY = static_cast<uint8_t>(100 + i % 50);
      h->CellX = static_cast<uint8_t>(100 + i / 50 * 5 + (h == &f.Npcs[i] ? 2 : 0));
    }
  f.PlayerCount = 250;
  f.NpcCount = 250;
  Human& own = f.Players[0];
  own.AtRest = 1;
  own.CellY = 125;
  own.CellX = 125;
  own.Reach = 6;
  own.Spread = 2;
  own.AreaShape = 0;
  f.PendingCommand = 3;
  MarkRangeField(f, 125, 125, 1, 6, 0);
  MarkReachForMode(f, 2);
  int step = 0;
  for (auto _ : state) {
    const BattleCell& c = f.Cell(123 + step % 5, 124 + step % 3);
    f.MouseX = c.PixelX + 48;
    f.MouseY = c.PixelY + 16;
    ++step;
    MarkReachForMode(f, 0);
    MarkReachForMode(f, 5);
    UpdateTargetHighlights(f);
    benchmark::DoNotOptimize(f.Npcs[0].InAttackArea);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_MouseMoveReach500);

}  // namespace bench_fight_commands


