// One pass of the NPC turns with 250 NPCs at rest and full gauges (war flag set, fight kind 29, every NPC of
// the code that always acts) among 250 players; the towers of 30 structures firing; the formation member
// count over 250 players on formation cells. Each reported as its share of the 20 ms tick.
#include <benchmark/benchmark.h>

#include "bench_tick.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Formation.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "net/qe_comm.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace bench_fight_npcs {

TRV_Fight& Battle(uint8_t kind) {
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
  if (ActiveFight) RV->LeaveFight();
  RV->FightKind = kind;
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.FightKind = kind;
  f.MapPixelWidth = 8000;
  f.MapPixelHeight = 4000;
  LayOutCellPixels(f);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
  for (int i = 0; i < 250; ++i) {
    Human& p = f.Players[i];
    p.InUse = 1;
    p.Id = i == 0 ? 10001 : 20000 + i;
    p.Side = 1;
    p.CellY = static_cast<uint8_t>(20 + (i / 25) * 3);
    p.CellX = static_cast<uint8_t>(20 + (i % 25) * 3);
    p.Life = p.MaxLife = 1000;
  }
  f.WarFlag = 1;
  return f;
}

void Comm() { qe_Commute->NormalList.clear(); }

void BM_NpcTurns(benchmark::State& state) {
  TRV_Fight& f = Battle(29);
  for (int i = 0; i < 250; ++i) {
    Human& n = f.Npcs[i];
    n.InUse = 1;
    n.Code = 60991;
    n.Id = 100000000 + i * 100000 + 60991;
    n.Side = 2;
    n.CellY = static_cast<uint8_t>(60 + (i / 25) * 4);
    n.CellX = static_cast<uint8_t>(30 + (i % 25) * 4);
    n.Life = n.MaxLife = 500;
    n.MoveRange = 4;
    n.TargetIndex = -1;
    InitCombatantAi(f, i);
    n.AiBlockCopy = f.AiBlocks[i];
  }
  CountCombatants(f);
  BuildMergedCombatantList(f);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 250; ++i) {
      f.Npcs[i].AtRest = 1;
      f.Npcs[i].Gauge = 43;
      f.Npcs[i].ActionState = 0;
    }
    Comm();
    state.ResumeTiming();
    RunNpcTurns(f);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_NpcTurns)->Unit(benchmark::kMillisecond);

void BM_FireTowers(benchmark::State& state) {
  TRV_Fight& f = Battle(5);
  f.GroundItemCount = 30;
  f.StructuresLeft = 30;
  CountCombatants(f);
  BuildMergedCombatantList(f);
  for (int i = 0; i < 30; ++i) {
    GroundItem& g = f.GroundItems[i];
    g.InUse = 1;
    g.ObjectCode = 45025;
    g.Row = static_cast<uint16_t>(25 + i);
    g.Col = static_cast<uint16_t>(25 + i);
    g.SetByte = 2;
  }
  for (auto _ : state) {
    for (int i = 0; i < 30; ++i) f.GroundItems[i].Mark1 = 0;
    Comm();
    FireTowers(f);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_FireTowers);

void BM_CountFormationMembers(benchmark::State& state) {
  TRV_Fight& f = Battle(1);
  CountCombatants(f);
  for (int i = 0; i < 250; ++i) {
    Human& p = f.Players[i];
    p.FormationArt = 101901;
    p.FormationClassSlots[3] = 1019;
    BattleCell& c = f.Cell(p.CellY, p.CellX);
    c.FormationCell = 1;
    c.FormationCellSide = 1;
    c.FormationCellHold = 101901;
    c.FormationCellMembers = 3;
    c.FormationCellSchool = 10;
    c.FormationCellClassA = c.FormationCellClassB = 3;
  }
  qe_FormationWeaponClass = [](int32_t, bool& found) {
    found = true;
    return 15;
  };
  for (auto _ : state) CountFormationMembers(f);
  qe_FormationWeaponClass = nullptr;
  benchkit::TickShare(state);
}
BENCHMARK(BM_CountFormationMembers);

}  // namespace bench_fight_npcs

