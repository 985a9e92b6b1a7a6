// A fight over real TCP, headless: a character of a "fightbare" account (start, list and permit, no speeds)
// enters the game, the server starts a fight on the sample battle scene with the own combatant and an NPC,
// the client sets the fight up and its gauge fills; scripted joiners and status changes keep it going, a granted
// escape leaves it for good; fight messages before the fight start change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "e2e_fight_look.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_musicAsked;

class E2eFightTest : public e2e::FacedFightGameTest {
 protected:
  void SetUp() override {
    g_musicAsked.clear();
    StartFightClient([](std::string_view name) { g_musicAsked.emplace_back(name); });
  }
  // Both sides' start zones (three cells square from their first cell) within the battle's first screen; the
  // command bar with its faces.
  void WriteFightData(const fs::path& share) override {
    e2e::WriteBattleSceneInView(share);
    WriteFacedCommandBar();
  }
  void LogIn(const std::string& account) { ASSERT_TRUE(EnterGame(account)); }
  void Push(uint8_t kind, const std::string& body) { server_->Push(kind, body); }

};

std::string Narrow(uint32_t id, uint8_t side, int32_t life) {
  plat::ByteWriter w;
  w.U32(id).U8(side).U8(0).U8(0).U8(0).U32(static_cast<uint32_t>(life)).U16(0).U8(0).U8(0).U32(0);
  return w.Take();
}

TEST_F(E2eFightTest, FightAccountEntersTheFightAndItsGaugeFills) {
  LogIn("fightbare1");
  ParkMouse();
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY); })) << "the fight screen with the own cell's mark";
  ASSERT_FALSE(g_musicAsked.empty());
  EXPECT_EQ(g_musicAsked.front(), "Fight");
  // The own combatant reports itself on a start cell of its side (side 1: rows 26..28, columns 20..22).
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(227); })) << "the position report";
  const auto position = SeenOf(227).front();
  ASSERT_TRUE(position.valid) << position.reason;
  EXPECT_EQ(position.actor, 10001);
  EXPECT_TRUE(position.cellY >= 26 && position.cellY <= 28 && position.cellX >= 20 && position.cellX <= 22)
      << position.cellY << ", " << position.cellX;
  // No speed came from the server, so the own gauge runs at speed 1: with the own 10 ms delay a point every
  // 11 ms, its bar 5 px longer each 60 ms step (a speed of 20 gives 2 px).
  ParkMouse();
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY) && GaugeBarLength(ownX, ownY) >= 3; })) << "the own gauge";
  const int gauge0 = GaugeBarLength(ownX, ownY);
  ASSERT_LE(gauge0, 25);
  Ticks(6);
  EXPECT_EQ(GaugeBarLength(ownX, ownY) - gauge0, 10) << "the own gauge's pace";
  // The NPC stands on a field cell touching the start cells of side 2 (rows 22..24, columns 22..24): its
  // life bar shows over it.
  auto npcOnItsStart = [&] {
    if (!OwnCellPoint(ownX, ownY)) return false;
    for (int row = 21; row <= 25; ++row)
      for (int column = 21; column <= 25; ++column) {
        int cx = 0, cy = 0;
        CellFrom(ownX, ownY, row - position.cellY, column - position.cellX, cx, cy);
        if (cx + kBarDx >= 0 && cx + kBarDx + 35 < 800 && cy + kLifeBarDy >= 0 && LifeBarLength(cx, cy) > 0) return true;
      }
    return false;
  };
  EXPECT_TRUE(RunUntil(npcOnItsStart, 200)) << "the NPC's life bar over a start cell of side 2";
  // Within a second of the clock the gauge lets the own combatant act.
  const int64_t start = client_.clock.monotonic;
  while (!BarShown() && client_.clock.monotonic - start < 1000) Tick();
  EXPECT_TRUE(BarShown()) << "the command bar";

  // A scripted NPC joiner and a status change arrive in the running fight and break nothing: the fight goes
  // on (their records are the fight messages' unit tests').
  plat::ByteWriter joiner;
  joiner.U8(1).U8(2).U32(100100600).U32(300).U16(0).U8(0);
  Push(221, joiner.Take());
  plat::ByteWriter status;
  status.U32(10001).U8(6).U16(30001);
  Push(225, status.Take());
  Ticks(10);
  EXPECT_TRUE(OwnCellPoint(ownX, ownY) && BarShown()) << "the fight goes on";

  // The player flees (Ctrl+E, granted): the fight reports its end and the server's move to the town leaves
  // the fight screen; a combatant list after that starts no fight.
  CtrlKey(plat::Key::E);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the escape reported";
  ASSERT_TRUE(RunUntil([&] { return !OwnCellPoint(ownX, ownY) && BarGone(); })) << "the fight screen goes";
  const size_t musicAfter = g_musicAsked.size();
  Push(220, std::string("\x01\x00", 2) + Narrow(10001, 1, 5));
  Push(198, "");
  Ticks(50);
  EXPECT_FALSE(OwnCellPoint(ownX, ownY)) << "no fight screen from a late list";
  EXPECT_TRUE(BarGone());
  EXPECT_EQ(g_musicAsked.size(), musicAfter) << "no fight music again";
  EXPECT_EQ(SeenOf(227).size(), 1u) << "no position report of a new fight";
}

TEST_F(E2eFightTest, FightMessagesBeforeTheFightStartChangeNothing) {
  LogIn("player7");
  ParkMouse();
  Ticks(10);
  // A combatant list and a permit without a fight: no fight screen, no music, nothing sent.
  Push(220, std::string("\x01\x00", 2) + Narrow(10001, 1, 5));
  Push(198, "");
  Ticks(20);
  int ox = 0, oy = 0;
  EXPECT_FALSE(OwnCellPoint(ox, oy));
  EXPECT_TRUE(g_musicAsked.empty());
  // The fight start then enters the fight scene (its music plays), but the early list did not count: no
  // combatant is placed, so the fight is never set up (no own cell, no position report).
  plat::ByteWriter start;
  start.U16(9).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).U32(testkit::kSampleBattleSceneId).U32(0).U16(0).U16(0);
  Push(209, start.Take());
  ASSERT_TRUE(RunUntil([&] { return !g_musicAsked.empty(); })) << "the fight scene is entered";
  EXPECT_EQ(g_musicAsked.back(), "Fight");
  Ticks(50);
  EXPECT_FALSE(OwnCellPoint(ox, oy)) << "the early list did not count";
  EXPECT_FALSE(ServerSawKind(227)) << "the fight is not set up";
}

}  // namespace
