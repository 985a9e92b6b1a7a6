// Fights played to their end over real TCP, headless, only by a player's clicks and keys and the server's
// answers: the command bar shows once the own gauge is full; the move button and a click on a marked cell
// walk the own combatant to the wolf; the attack button and a click on the wolf strike it, the server takes
// its life in three blows; a click on the result bar reports the win and the server's move back to the town
// brings the world's ground back. A granted escape (Ctrl+E) returns to the world too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fightscreen_fixture.h"
#include "e2e_fixture.h"
#include "fight/RV_Fight.h"
#include "fight2_decode.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPlayGrass = 0x0400;
using e2e::kFightButtonColour;
using e2e::kFightButtonLeft;
using e2e::kFightButtonTop;

class E2eFightPlayTest : public e2e::FightGameTest {
 protected:
  void WriteFightData(const fs::path& share) override {
    // Side 1 starts some cells below side 2, both within the first screen of the battle.
    testkit::BattleSceneLayout layout;
    layout.side1Y = 26;
    layout.side1X = 20;
    layout.side2Y = 22;
    layout.side2X = 22;
    plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes(layout));
    // The command bar: button i of 1..11 at (262 + 48 (i - 1), 56), the next row 52 lower.
    plat::ByteWriter buttons;
    buttons.I32(0).I32(0);
    for (int i = 1; i <= 34; ++i) {
      const int slot = i <= 21 ? i - 1 : 0;
      buttons.I32(i <= 21 ? kFightButtonLeft + 48 * (slot % 11) : 0)
          .I32(i <= 21 ? kFightButtonTop + 52 * (slot / 11) : 0);
    }
    plat::WriteFileAtomic(share / "FightDat" / "BtDefine.dat", buttons.Take());
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("Table2", e2e::SolidPicture(48 * 35 + 2, 144, kFightButtonColour));
    WriteArchive("pic/menu.mrg", menu);
    fs::create_directories(share / "dat");
    e2e::WriteFightWolfAndElements(share);
    // The town the server sends the character back to: a grass tile map.
    fs::create_directories(share / "map");
    TTileMapFile town;
    town.Columns = town.Rows = 20;
    town.Ground.assign(20 * 20, 1);
    town.Blocked.assign(60 * 60, 0);
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(town));
    plat::WriteFileAtomic(share / "map" / "tiles.mrg",
                          testkit::MrgBuilder().Add("g1", e2e::SolidPicture(48, 48, kPlayGrass)).Build());
    plat::WriteFileAtomic(share / "dat" / "scene.tab", WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}}));
  }

  // Clicks the middle of a battle cell where the screen shows it.
  void ClickCell(int y, int x) {
    const TRV_Fight& f = *ActiveFight;
    const BattleCell& c = f.Cell(y, x);
    Click(c.BaseX + f.MapOriginX + 48, c.BaseY + f.MapOriginY + 16);
  }
  // A pixel of the town's grass, in whatever light the world's hour gives it: green only.
  static bool Grass(uint16_t p) { return (p & 0xF81F) == 0 && (p & 0x07E0) != 0; }
  // The world is back: no fight and the town's grass where the battle was.
  bool WorldShown() const { return ActiveFight == nullptr && Grass(FramePixel(600, 250)); }
  // A marked move cell nearest to the wolf (ties: the first in the grid's order).
  static bool NearestMoveCell(const TRV_Fight& f, int& y, int& x) {
    const Human& wolf = f.Npcs[0];
    int best = 1 << 30;
    for (int cy = 0; cy <= f.GridExtent; ++cy)
      for (int cx = 0; cx <= f.GridExtent; ++cx) {
        if (!f.Cell(cy, cx).MoveMark || (cy == wolf.CellY && cx == wolf.CellX)) continue;
        const int d = std::abs(cy - wolf.CellY) + std::abs(cx - wolf.CellX);
        if (d < best) {
          best = d;
          y = cy;
          x = cx;
        }
      }
    return best != 1 << 30;
  }
};

TEST_F(E2eFightPlayTest, FightWonByClicksReturnsToTheWorld) {
  ASSERT_TRUE(EnterGame("fightplay1"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && BarShown(); }))
      << "the command bar shows once the own gauge is full";
  TRV_Fight& f = *ActiveFight;
  const Human& own = f.Players[0];
  const Human& wolf = f.Npcs[0];
  EXPECT_FALSE(Grass(FramePixel(600, 250)));

  // A walk toward the wolf: the move button, then the marked cell nearest to it.
  PressButton(1);
  Ticks(5);
  int y = -1, x = -1;
  ASSERT_TRUE(NearestMoveCell(f, y, x)) << "the move marks";
  ClickCell(y, x);
  ASSERT_TRUE(RunUntil([&] { return !Seen(211).empty() && own.AtRest && own.CellY == y && own.CellX == x; }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x);

  // Blows until the wolf falls: the attack button, then a click on the wolf when it is within reach (the
  // wolf comes close on its own turn); a right click takes the command back while it is out of reach.
  int blows = 0;
  for (int turn = 0; turn < 12 && !wolf.Down; ++turn) {
    ASSERT_TRUE(RunUntil([&] { return BarShown(); }, 10000)) << "turn " << turn;
    PressButton(2);
    Ticks(5);
    if (!f.Cell(wolf.CellY, wolf.CellX).AttackMark) {
      Click(400, 500, plat::MouseButton::Right);
      RunUntil([&] { return false; }, 300);
      continue;
    }
    const int32_t life = wolf.Life;
    ClickCell(wolf.CellY, wolf.CellX);
    // The wolf may step away before the blow lands: the turn then passes without a hit.
    if (!RunUntil([&] { return wolf.Life < life; })) continue;
    ++blows;
  }
  ASSERT_TRUE(wolf.Down);
  EXPECT_EQ(blows, 3);
  const auto attack = SeenOf(215).back();
  EXPECT_TRUE(attack.valid) << attack.reason;
  EXPECT_EQ(attack.actor, 10001);
  EXPECT_EQ(attack.cellY, wolf.CellY);
  EXPECT_EQ(attack.cellX, wolf.CellX);
  const auto hits = SeenOf(216);
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.back().valid) << hits.back().reason;
  EXPECT_EQ(hits.back().hits, std::vector<int32_t>{100000517});

  // The result bar: a click leaves the won fight, the server moves the character back to the town.
  ASSERT_TRUE(RunUntil([&] { return f.EndCode == 22; }));
  Ticks(60);
  Click(400, 12);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); }));
  const auto report = SeenOf(229).back();
  EXPECT_TRUE(report.valid) << report.reason;
  ASSERT_TRUE(RunUntil([&] { return WorldShown(); })) << "the world's ground is back";
}

TEST_F(E2eFightPlayTest, GrantedEscapeReturnsToTheWorld) {
  ASSERT_TRUE(EnterGame("fightesc2"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && BarShown(); }));
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
  Ticks(2);
  KeyEvent(plat::InputType::KeyDown, plat::Key::E, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::E, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  Ticks(2);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(249); })) << "the escape request";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the escape reported";
  EXPECT_TRUE(SeenOf(229).back().valid);
  ASSERT_TRUE(RunUntil([&] { return WorldShown(); }));
}

}  // namespace
