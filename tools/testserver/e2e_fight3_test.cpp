// The played fight over real TCP, headless: the server's speeds, moves, actions, wounds, marks, ground items,
// announcement and knock-out change the client's fight; the own move and attack played on the command bar reach the
// server byte-exact and the attack is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "stage/qe_scene.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight2_decode.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFight3Test : public e2e::FightGameTest {
 protected:
  void WriteFightData(const fs::path& share) override { e2e::WriteBattleSceneInView(share); }
};

TEST_F(E2eFight3Test, ServerEventsPlayTheFightAndOwnActionsReachTheServer) {
  ASSERT_TRUE(EnterGame("fightrun"));
  ASSERT_TRUE(
      RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->Players[0].GaugeSpeed == 20; }));
  TRV_Fight& f = *ActiveFight;
  Human& npc = f.Npcs[0];
  EXPECT_EQ(npc.GaugeSpeed, 30);  // no picture shows a speed but the gauges' pace
  // The server's timed run: the NPC moves and strikes, the own combatant is wounded and missed, a cell mark,
  // a ground item and the end announcement arrive.
  // The blow that missed the own combatant shows the "Miss" picture whole, not a digit strip.
  int missX = 0, missY = 0;
  ASSERT_TRUE(RunUntil([&] { return MissPictureAt(missX, missY); }, 500)) << "the Miss picture";
  EXPECT_FALSE(StripBelow(missX, missY));
  // The life the server reports (900, from the character's 400) rises as 500 over the own fighter, whose
  // life bar then shows 34 of its 35 pixels (900 in steps of 26).
  int riseX = 0, riseY = 0;
  EXPECT_TRUE(RunUntil([&] { return DigitsShownAt("500", riseX, riseY); }, 500)) << "the risen life";
  ParkMouse();
  int lifeX = 0, lifeY = 0;
  EXPECT_TRUE(RunUntil([&] { return OwnCellPoint(lifeX, lifeY) && LifeBarLength(lifeX, lifeY) == 34; }))
      << "the own life bar";
  // Kept as values: the announcement, the NPC's action, the cell mark and the ground item have no picture in
  // this data folder that tells them apart.
  ASSERT_TRUE(RunUntil([&] { return f.EndAnnounced == 1; }));
  EXPECT_EQ(npc.ActionId, 100101);
  EXPECT_GE(f.CellMarkCount1, 1);
  EXPECT_EQ(f.Cell(16, 16).GroundItemCode, 5000);
  // The own move: the move button, then a click on the marked cell to the right of the own cell.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";
  int y = 0, x = 0;
  ASSERT_TRUE(OwnCellSeen(y, x)) << "the position report";
  int ownX = 0, ownY = 0;
  ParkMouse();
  ASSERT_TRUE(OwnCellPoint(ownX, ownY)) << "the own cell's mark";
  // The move marks the cells within the own move range (4) and no further.
  PressButton(1);
  int fourX = 0, fourY = 0, fiveX = 0, fiveY = 0;
  CellFrom(ownX, ownY, 0, 4, fourX, fourY);
  CellFrom(ownX, ownY, 0, 5, fiveX, fiveY);
  ParkMouse();
  EXPECT_TRUE(RunUntil([&] { return MarkShown(fourX, fourY, 4); }, 500)) << "four cells away";
  EXPECT_FALSE(CellShows(fiveX, fiveY, 4)) << "five cells away";
  int nextX = 0, nextY = 0;
  CellFrom(ownX, ownY, 0, 1, nextX, nextY);
  ASSERT_TRUE(MarkShown(nextX, nextY, 4)) << "the move marks the cell";
  Click(nextX, nextY);
  ParkMouse();
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x + 1);
  // The own figure walks to the cell (the planned path shows beside the own cell's mark, the view follows the
  // figure): the own cell's mark stands alone again.
  ASSERT_TRUE(RunUntil([&] { return !OwnCellPoint(ownX, ownY); }, 500)) << "the walk's path";
  int toX = 0, toY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(toX, toY); })) << "the own figure walks to the cell";
  // The attack: the attack button, then a click on the marked cell below the own one.
  ASSERT_TRUE(CommandOnCell(2, 1, 0, 7)) << "the attack marks the cell";
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(215).empty(); }));
  const auto attack = SeenOf(215).back();
  EXPECT_TRUE(attack.valid) << attack.reason;
  EXPECT_EQ(attack.actor, 10001);
  EXPECT_EQ(attack.cellY, y + 1);
  EXPECT_EQ(attack.cellX, x + 1);
  // The server answers the attack with the permit: the own gauge bar is full again.
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(toX, toY) && GaugeBarLength(toX, toY) == 35; }));
  // Then it knocks the NPC out, which stands where it walked.
  ASSERT_TRUE(RunUntil([&] { return npc.Down != 0; }));
  EXPECT_EQ(npc.CellY, 15);
  EXPECT_EQ(npc.CellX, 15);
}

}  // namespace
