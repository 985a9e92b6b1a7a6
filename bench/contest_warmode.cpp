// War mode and the cross-server table battles against the 20 ms game tick (the counters are times divided
// by the tick): 252/22 with 250 moves on a 251 x 251 grid, each a path search (goal: under 0.10); 252/8 with
// 250 life changes (goal: under 0.10); the activity message's rankings (50/59) of 1,000 records with the
// rankings window's first frame drawn by the real text renderer (goal: under 0.05).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "contest_bench.h"
#include "features/contest/TSov_WCGHistoryForm.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_tablebattle.h"
#include "features/contest/qe_warmode.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Setup.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "world/qe_world.h"

namespace bench_contest_warmode {

constexpr int kWarPlayers = 249;  // slots 1..249 beside the own hero in slot 0
int32_t WarNpcId() { return 100000000 + 517; }

// A war fight on a 251 x 251 grid: the own hero, 249 players in columns 20 and 80 and one NPC.
TRV_Fight& WarField() {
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
    RV->FightKind = 19;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 19;
    f.MapPixelWidth = 8000;
    f.MapPixelHeight = 4000;  // grid extent 250
    LayOutCellPixels(f);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    for (int i = 0; i <= kWarPlayers; ++i) {
      Human& p = f.Players[i];
      p.InUse = 1;
      p.Id = p.Code = i == 0 ? 10001 : 20000 + i;
      p.Side = static_cast<uint8_t>(1 + i % 2);
      p.CellY = static_cast<uint8_t>(i % 250);
      p.CellX = static_cast<uint8_t>(i % 2 == 0 ? 20 : 80);
      p.MoveRange = 8;
      p.AtRest = 1;
      p.Life = p.MaxLife = 5000;
      PlaceFigureOnCell(f, p);
    }
    Human& n = f.Npcs[0];
    n.InUse = 1;
    n.Code = 517;
    n.Id = WarNpcId();
    n.Side = 2;
    n.CellY = 100;
    n.CellX = 150;
    n.MoveRange = 8;
    n.AtRest = 1;
    n.Life = n.MaxLife = 5000;
    PlaceFigureOnCell(f, n);
    f.PlayerCount = kWarPlayers + 1;
    f.NpcCount = 1;
    f.ScanCount = kWarPlayers + 2;
    BuildMergedCombatantList(f);
  }
  return *ActiveFight;
}

// 250 moves of six cells to the right and back on alternate ticks.
void BM_WarMoves250(benchmark::State& state) {
  TRV_Fight& f = WarField();
  testkit::TTestSession session;
  std::string there(1, '\x16'), back(1, '\x16');
  auto add = [&](int32_t id, int x, int y) {
    there += plat::ByteWriter().I32(id).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y)).U16(static_cast<uint16_t>(x + 6)).U16(static_cast<uint16_t>(y)).Take();
    back += plat::ByteWriter().I32(id).U16(static_cast<uint16_t>(x + 6)).U16(static_cast<uint16_t>(y)).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y)).Take();
  };
  for (int i = 1; i <= kWarPlayers; ++i) add(f.Players[i].Id, f.Players[i].CellX, f.Players[i].CellY);
  add(WarNpcId(), 150, 100);
  bool out = true;
  for (auto _ : state) {
    HandleWarModeMessage(session, out ? there : back);
    out = !out;
    benchmark::DoNotOptimize(f.Players[1].CellX);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_WarMoves250)->Unit(benchmark::kMicrosecond);

// 250 life changes (249 players and the NPC), alternating between two values so that nobody falls.
void BM_WarLives250(benchmark::State& state) {
  TRV_Fight& f = WarField();
  testkit::TTestSession session;
  std::string a(1, '\x08'), b(1, '\x08');
  for (int i = 1; i <= kWarPlayers; ++i) {
    a += plat::ByteWriter().I32(f.Players[i].Id).I32(4000).Take();
    b += plat::ByteWriter().I32(f.Players[i].Id).I32(4500).Take();
  }
  a += plat::ByteWriter().I32(WarNpcId()).I32(4000).Take();
  b += plat::ByteWriter().I32(WarNpcId()).I32(4500).Take();
  bool first = true;
  for (auto _ : state) {
    HandleWarModeMessage(session, first ? a : b);
    first = !first;
    benchmark::DoNotOptimize(f.Players[1].Life);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_WarLives250)->Unit(benchmark::kMicrosecond);

// The rankings of 1,000 records (the search page opens) and the window's first frame.
void BM_TableBattleRankings1000(benchmark::State& state) {
  benchkit::ContestDrawing drawing;
  Tqe_MenuHandler menu;
  RegisterTableBattleRows();
  std::string body = std::string(1, '\x3B') + plat::ByteWriter().U16(1000).Take();
  for (int i = 1; i <= 1000; ++i) {
    plat::ByteWriter w;
    TableBattleRankRecord{1, "Server" + std::to_string(i % 20), i, "Player" + std::to_string(i), 1000 - i, i % 7}.Write(w);
    body += w.Take();
  }
  for (auto _ : state) {
    HandleActivityMessage(body);
    if (qe_WCGHistoryForm) {
      qe_WCGHistoryForm->SetVisible(true);
      qe_WCGHistoryForm->Update(menu);
    }
    benchmark::DoNotOptimize(drawing.backSurface.Pixels());
  }
  benchkit::TickShare(state);
  FreeTableBattleWindows();
}
BENCHMARK(BM_TableBattleRankings1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench_contest_warmode
