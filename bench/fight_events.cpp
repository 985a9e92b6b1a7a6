// The fight events' hot path: 50 player moves (kind 211) arriving in one tick on a 101 x 101 field with 200
// combatants, then the timed step, reported against the 20 ms tick.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "net/qe_comm.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace bench_fight_events {

TRV_Fight& CrowdedField() {
  static bool made = false;
  if (!made) {
    RV = new TRV();
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(10001));
    qe_Role = new Tqe_Role(10001, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    qe_Commute->Connected = true;
    made = true;
  }
  if (!ActiveFight) {
    RV->FightKind = 1;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 1;
    f.MapPixelWidth = 4000;
    f.MapPixelHeight = 1616;  // grid extent 101
    LayOutCellPixels(f);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    for (int i = 0; i < 100; ++i) {
      Human& p = f.Players[i];
      p.InUse = 1;
      p.Id = p.Code = i == 0 ? 10001 : 20000 + i;
      p.Side = static_cast<uint8_t>(1 + i % 2);
      p.CellY = static_cast<uint8_t>(i % 100);
      p.CellX = static_cast<uint8_t>(2 * (i / 100) + 10);
      p.MoveRange = 6;
      p.AtRest = 1;
      p.Life = p.MaxLife = 100;
      PlaceFigureOnCell(f, p);
      Human& n = f.Npcs[i];
      n.InUse = 1;
      n.Code = 517;
      n.Id = 100000000 + i * 100000 + 517;
      n.Side = 2;
      n.CellY = static_cast<uint8_t>(i % 100);
      n.CellX = 60;
      n.AtRest = 1;
      n.Life = n.MaxLife = 100;
      PlaceFigureOnCell(f, n);
    }
    f.PlayerCount = 100;
    f.NpcCount = 100;
    f.ScanCount = 200;
    BuildMergedCombatantList(f);
  }
  return *ActiveFight;
}

std::string Move(int32_t id, int y, int x) {
  return LongToText(id) + std::string(1, static_cast<char>(y)) + std::string(1, static_cast<char>(x));
}

void BM_PlayerMovesInOneTick(benchmark::State& state) {
  TRV_Fight& f = CrowdedField();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int k = 1; k <= 50; ++k) {
      const Human& p = f.Players[k];
      HandleFightMessage(211, Move(p.Id, (p.CellY + 3) % 100, 10 + (round % 2) * 5));
    }
    RunTimedFightStep(f);
    benchmark::DoNotOptimize(f.Players[1].CellY);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_PlayerMovesInOneTick)->Unit(benchmark::kMillisecond);

}  // namespace bench_fight_events
