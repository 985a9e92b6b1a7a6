// The fight screen's numbers, clicks and result over real TCP, headless, in the sample fight of the "fight"
// accounts: the server's wound of the own combatant rises as its number over the own figure, the server's
// knock-out of the NPC wins the fight ("胜" over the own figure, the leave prompt) and the leave click reports
// the result; a click on a cell the move command marked reaches the server as the own move to that cell; with
// the thinker flag granted the fight's start burst reaches the server in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fightscreen_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_Screen.h"
#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"

namespace {

class E2eFightNumbersTest : public e2e::FightScreenGameTest {
 protected:
  void SetUp() override {
    // Rising figures shown, as text digits.
    qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : 0; };
    FightScreenGameTest::SetUp();
  }
  // The server places both combatants where the screen shows them: the own on cell (20, 20), the NPC on
  // (24, 21).
  bool PlaceInView(TRV_Fight& f) {
    plat::ByteWriter list;
    list.U16(2);
    list.U32(10001).U8(1).U8(20).U8(20).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
    list.U32(100000517).U8(2).U8(24).U8(21).U8(0).U32(500).U16(0).U8(0).U8(0).U32(0);
    server_->Push(220, list.Take());
    return RunUntil([&] { return f.Players[0].CellY == 20 && f.Players[0].CellX == 20 && f.Players[0].AtRest; });
  }
  // The digits of a life change drawn in text digits over an anchor (the newest hit value, any rise): a loss
  // in red from X - 17 - 4 (n - 1), a gain in green from X - 9 - 4 n (its minus sign counted, not drawn).
  bool SawNumberOver(const TOverlayAnchor& a, int32_t change) const {
    const std::string digits = std::to_string(change < 0 ? -change : change);
    const int32_t n = static_cast<int32_t>(std::to_string(change).size());
    const int32_t x0 = change > 0 ? a.X - 30 + 13 - 4 * (n - 1) : a.X - 30 + 21 - 4 * (n - 1);
    for (const e2e::TScreenMark& s : Marks()) {
      if (s.kind != 'n' || s.x != x0 + 10 || s.y > a.Y - 65 || s.text != digits.substr(0, 1)) continue;
      bool all = true;
      for (size_t i = 1; i < digits.size() && all; ++i)
        all = Saw('n', digits.substr(i, 1), x0 + 10 * static_cast<int32_t>(i + 1), s.y);
      if (all && change < 0) all = Saw('n', "+", a.X - 30 - 4 * n + 26, s.y);
      if (all) return true;
    }
    return false;
  }
};

TEST_F(E2eFightNumbersTest, WoundShowsItsNumberAndTheWipeOutWinsAndReports) {
  ASSERT_TRUE(EnterGame("fight5"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  TRV_Fight& f = *ActiveFight;
  ASSERT_TRUE(PlaceInView(f));
  Ticks(5);
  // The server wounds the own combatant to 900: the loss rises over the own figure.
  const int32_t before = f.Players[0].Life;
  ASSERT_NE(before, 900);
  const int32_t change = before - 900;
  plat::ByteWriter wound;
  wound.U8(0).U32(10001).U32(900);
  server_->Push(216, wound.Take());
  ASSERT_TRUE(RunUntil([&] {
    return f.Players[0].Life == 900 && SawNumberOver(OverlayAnchor(f, f.MergedCombatants[0]), change);
  }));
  // The server knocks the NPC out: the own side wins.
  plat::ByteWriter down;
  down.U8(0).U32(100000517).U32(0);
  server_->Push(216, down.Take());
  // "胜" blinks over the own figure.
  ASSERT_TRUE(RunUntil([&] { return f.Npcs[0].Down != 0 && f.EndCode == 22; }));
  Marks().clear();
  ASSERT_TRUE(RunUntil([&] {
    const TOverlayAnchor own = OverlayAnchor(f, f.MergedCombatants[0]);
    return Saw('t', "胜", own.X - 8, own.Y - 115);
  }));
  // A second after the decision the leave prompt shows with the countdown.
  client_.clock.Advance(1100);
  Marks().clear();
  ASSERT_TRUE(RunUntil([&] {
    return SawStart('t', "按键盘任何键离开战场 ", 300, 5) || SawStart('t', "点选滑鼠左键离开战场 ", 300, 5);
  }));
  // A click on the prompt leaves: the result reaches the server.
  Click(400, 12);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); }));
  const auto reports = SeenOf(ServerSawKind(229) ? 229 : 230);
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().valid) << reports.back().reason;
}

TEST_F(E2eFightNumbersTest, ClickOnAMarkedCellReachesTheServerAsTheMove) {
  ASSERT_TRUE(EnterGame("fight4"));
  ParkMouse();  // off the screen's scrolling edges
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->Players[0].AtRest; }));
  TRV_Fight& f = *ActiveFight;
  // The server places both combatants in view and gives the own combatant its speed and move range (4).
  ASSERT_TRUE(PlaceInView(f));
  plat::ByteWriter speeds;
  speeds.U16(1).U32(10001).U8(20).U8(4);
  server_->Push(213, speeds.Take());
  ASSERT_TRUE(RunUntil([&] { return f.Players[0].MoveRange == 4; }));
  // The own gauge fills and opens the command bar; the move command marks the cells in reach.
  ASSERT_TRUE(RunUntil([&] { return f.PanelOpen == 1; }));
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control, plat::kCtrl);
  KeyEvent(plat::InputType::KeyDown, plat::Key::W, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  Ticks(3);
  ASSERT_EQ(f.PendingCommand, 1);
  const Human& own = f.Players[0];
  // A cell near the own one (the server placed it on (20, 20)) that shows the move mark and lies well inside
  // the screen (the screen's edges scroll the view).
  int ox = 0, oy = 0;
  ASSERT_TRUE(OwnCellPoint(ox, oy)) << "the own cell's mark";
  int y = -1, x = -1;
  TFightPoint p;
  for (int dy = -2; dy <= 2 && y < 0; ++dy)
    for (int dx = -2; dx <= 2 && y < 0; ++dx) {
      CellFrom(ox, oy, dy, dx, p.X, p.Y);
      if ((dy != 0 || dx != 0) && CellShows(p.X, p.Y, 4) && p.X > 100 && p.X < 700 && p.Y > 100 && p.Y < 500) {
        y = 20 + dy;
        x = 20 + dx;
      }
    }
  ASSERT_GE(y, 0) << "a cell near the own one is in reach and in view";
  // The click on that cell's middle.
  Click(p.X, p.Y);
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y) << "own " << int{own.CellY} << "," << int{own.CellX} << " cursor " << int{f.CursorCellY} << ","
                           << int{f.CursorCellX};
  EXPECT_EQ(move.cellX, x);
}

TEST_F(E2eFightNumbersTest, GrantedThinkerSendsTheStartBurstInOrder) {
  ASSERT_TRUE(EnterGame("player9"));
  // The fight start (kind 1 on the sample scene), then the thinker flag, then the combatant data.
  plat::ByteWriter start;
  start.U16(1).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0);
  start.U32(static_cast<uint32_t>(testkit::kSampleBattleSceneId)).U32(0).U16(0).U16(0);
  server_->Push(209, start.Take());
  ASSERT_TRUE(RunUntil([&] { return ActiveFight != nullptr && RV->FightEntered; }));
  RV->ThinkerFlag = 1;
  plat::ByteWriter list;
  list.U16(2);
  list.U32(10001).U8(1).U8(0).U8(0).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
  list.U32(100000517).U8(2).U8(0).U8(0).U8(0).U32(500).U16(0).U8(0).U8(0).U32(0);
  server_->Push(220, list.Take());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(219); }));
  std::vector<uint8_t> order;
  for (const std::string& m : server_->Seen()) {
    const uint8_t k = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
    if (k == 217 || k == 210 || k == 218 || k == 219) order.push_back(k);
  }
  EXPECT_EQ(order, (std::vector<uint8_t>{217, 210, 218, 219}));
  for (uint8_t kind : {217, 210, 218, 219}) {
    const auto seen = SeenOf(kind);
    ASSERT_EQ(seen.size(), 1u) << int{kind};
    EXPECT_TRUE(seen.back().valid) << int{kind} << " " << seen.back().reason;
  }
}

}  // namespace
