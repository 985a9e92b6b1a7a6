// The ways a fight goes over real TCP, headless: a granted escape ends it with code 6 at once; a wiped-out
// enemy side is reported 15 s after the decision and the server's move back to a map leaves the fight (the
// fight object is freed, the music returns); a spectator's fight sends no position report; in a real-time
// battle only the server's permit (kind 198) lets the own move out, once per permit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fight_look.h"
#include "e2e_fightscreen_fixture.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "fight2_decode.h"
#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"

namespace {

std::vector<std::string> g_music;

// The fight start record (kind 209) of a fight kind (1 unless given) on the sample battle scene with a
// participant mode.
std::string FightStart(uint8_t participantMode, uint8_t fightKind = 1) {
  plat::ByteWriter w;
  w.U16(1).U32(0).U8(1).U8(0).U8(0).U8(fightKind).U8(0).U8(participantMode);
  w.U32(static_cast<uint32_t>(testkit::kSampleBattleSceneId)).U32(0).U16(0).U16(0);
  return w.Take();
}

// The combatant list (kind 220): the own combatant on side 1 and NPC 517 on side 2, placed by the fight or,
// given cells, on the own cell (y, x) and the NPC four rows below.
std::string Combatants(uint8_t y = 0, uint8_t x = 0) {
  plat::ByteWriter w;
  w.U16(2);
  for (auto [id, side, dy, dx, life] : {std::tuple<uint32_t, uint8_t, int, int, int32_t>{10001, 1, 0, 0, 1000},
                                        {100000517, 2, 4, 1, 500}}) {
    const auto at = [&](uint8_t v, int d) { return static_cast<uint8_t>(y == 0 && x == 0 ? 0 : v + d); };
    w.U32(id).U8(side).U8(at(y, dy)).U8(at(x, dx)).U8(0).U32(static_cast<uint32_t>(life)).U16(0).U8(0).U8(0).U32(0);
  }
  return w.Take();
}

class E2eFightEndingsTest : public e2e::FacedFightGameTest {
 protected:
  void SetUp() override {
    g_music.clear();
    StartFightClient([](std::string_view name) { g_music.emplace_back(name); });
  }
  // A fight of kind 5 reads the scene by its whole number. With no start zones the own combatant stands on
  // the fixed start (row 20, column 60) on the grid's edge, which the view reaches on a map this wide.
  void WriteFightData(const std::filesystem::path& share) override {
    testkit::BattleSceneLayout layout;
    layout.right = 4500;
    layout.bottom = 1800;
    layout.zone = 0;
    plat::WriteFileAtomic(share / "FightDat" / ("Scene" + std::to_string(testkit::kSampleBattleSceneId) + ".bgd"),
                          testkit::BattleSceneBytes(layout));
    // The fights of kind 1 on the sample scene with both sides' start cells in the first screen.
    e2e::WriteBattleSceneInView(share);
    e2e::ScreenText::WriteFont(share);
    WriteFacedCommandBar();
  }
  // A player account's fight started by pushed messages.
  void StartPushedFight(uint8_t participantMode, uint8_t fightKind = 1) {
    server_->Push(209, FightStart(participantMode, fightKind));
    server_->Push(220, Combatants());
  }
  // The player's move onto the cell dx columns beside the own cell where its mark was first seen: the move
  // button, then a click on that cell, whether the bar and the move marks show or not.
  void MoveAlong(int dx) {
    if (ownX_ < 0) {
      ParkMouse();
      ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX_, ownY_); })) << "the own cell's mark";
    }
    // The move button where its face shows or where it was seen; before the bar ever showed, the move's key
    // (Ctrl+W, as the button's name 移动(W) says).
    if (!PressCommand(U"移动") && !PressCommandWhereSeen(U"移动")) CtrlKey(plat::Key::W);
    Ticks(3);
    int x = 0, y = 0;
    CellFrom(ownX_, ownY_, 0, dx, x, y);
    Click(x, y);
    ParkMouse();
  }
  int ownX_ = -1, ownY_ = -1;
};

TEST_F(E2eFightEndingsTest, GrantedEscapeEndsTheFightWithCode6AtOnce) {
  ASSERT_TRUE(EnterGame("fightesc1"));
  // The player asks to flee with Ctrl+E once the command bar shows.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); }));
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
  Ticks(2);
  KeyPress(plat::Key::E, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  // At once: well inside the 15 s that any other ending waits (20 ms a tick).
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(229).empty(); }, 500)) << "the solo fight reports its end";
  const auto report = SeenOf(229).back();
  EXPECT_TRUE(report.valid) << report.reason;
  EXPECT_EQ(report.result, 0) << "an escape (end code 6) reports 0";
  EXPECT_EQ(SeenOf(229).size(), 1u) << "reported once";
  EXPECT_TRUE(SeenOf(230).empty());
}

TEST_F(E2eFightEndingsTest, WipeOutIsReportedAfter15SecondsAndTheMapChangeLeavesTheFight) {
  ASSERT_TRUE(EnterGame("fightend1"));
  int ox = 0, oy = 0;
  // The fight screen reports the own position, and the server knocks the wolf out once it reads it (the own
  // cell's mark may be gone by the time a frame is read: a decided fight draws no marks).
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(227); })) << "the fight screen";
  const size_t musicBefore = g_music.size();
  Ticks(50);
  EXPECT_TRUE(SeenOf(229).empty()) << "not before 15 s";
  // 15 s pass on the clock.
  client_.clock.Advance(15100);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); }, 100));
  const auto report = SeenOf(229).back();
  EXPECT_TRUE(report.valid) << report.reason;
  EXPECT_EQ(report.result, 1) << "the enemy side wiped out (end code 22) reports 1";
  // The server answers with the move to map 1000: the fight screen goes, the map's music comes back.
  ASSERT_TRUE(RunUntil([&] { return g_music.size() > musicBefore; }, 1500)) << "the music of the map comes back";
  Ticks(20);
  EXPECT_FALSE(OwnCellPoint(ox, oy)) << "the fight screen stays gone";
  EXPECT_FALSE(BarShown());
  EXPECT_NE(g_music.back(), "Fight");
}

TEST_F(E2eFightEndingsTest, SpectatorSetsUpWithoutPositionReport) {
  ASSERT_TRUE(EnterGame("player7"));
  StartPushedFight(6);
  // A spectator's screen offers F11 to stop watching.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "键结束观战", 0xFFFF); }))
      << "the spectator's prompt";
  Ticks(100);
  EXPECT_FALSE(ServerSawKind(227)) << "a spectator reports no position";
}

TEST_F(E2eFightEndingsTest, RealTimeMoveLeavesOncePerPermit) {
  ASSERT_TRUE(EnterGame("player8"));
  ParkMouse();  // off the screen's scrolling edges before the battle shows
  // A fight of kind 5 is fought in real time.
  StartPushedFight(0, 5);
  int ox = 0, oy = 0;
  ASSERT_TRUE(OwnCellAtRest(ox, oy));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(227); })) << "a player's fight reports its position";
  const auto start = SeenOf(227).back();
  ASSERT_TRUE(start.valid) << start.reason;
  // The own speed and move range (4).
  plat::ByteWriter speeds;
  speeds.U16(1).U32(10001).U8(20).U8(4);
  server_->Push(213, speeds.Take());
  ASSERT_NO_FATAL_FAILURE(MoveAlong(-1));
  ASSERT_TRUE(OwnCellAtRest(ox, oy));
  Ticks(20);
  EXPECT_TRUE(SeenOf(211).empty()) << "no permit yet";
  server_->Push(198, std::string());
  Ticks(10);
  ASSERT_TRUE(CommandOnCell(U"移动", 0, -1, 4)) << "the move button marks the cell to the left";
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, start.cellY);
  EXPECT_EQ(move.cellX, start.cellX - 1) << "the cell left of the own";
  // A second move while the figure still walks (to the cell beyond): asked for, but without a permit.
  ASSERT_NO_FATAL_FAILURE(MoveAlong(-2));
  Ticks(20);
  EXPECT_EQ(SeenOf(211).size(), 1u) << "one move per permit: the first spent it";
}

}  // namespace
