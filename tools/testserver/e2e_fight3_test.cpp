// The played fight over real TCP, headless: the server's speeds, moves, actions, wounds, marks, ground items,
// announcement and knock-out change the client's fight; the own move and attack driven in-process reach the
// server byte-exact and the attack is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "fight/RV_Click.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight2_decode.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFight3Test : public e2e::FightGameTest {};

TEST_F(E2eFight3Test, ServerEventsPlayTheFightAndOwnActionsReachTheServer) {
  ASSERT_TRUE(EnterGame("fightrun"));
  ASSERT_TRUE(
      RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->Players[0].GaugeSpeed == 20; }));
  TRV_Fight& f = *ActiveFight;
  Human& own = f.Players[0];
  Human& npc = f.Npcs[0];
  EXPECT_EQ(own.MoveRange, 4);
  EXPECT_EQ(npc.GaugeSpeed, 30);
  ASSERT_TRUE(RunUntil([&] { return npc.Down != 0; }));
  EXPECT_EQ(npc.CellY, 15);
  EXPECT_EQ(npc.CellX, 15);
  EXPECT_EQ(npc.ActionId, 100101);
  EXPECT_EQ(own.Life, 900);
  EXPECT_EQ(qe_Role->qi, 900);
  EXPECT_EQ(own.StateCodes[0], 19) << "missed";
  EXPECT_GE(f.CellMarkCount1, 1);
  EXPECT_EQ(f.Cell(16, 16).GroundItemCode, 5000);
  EXPECT_EQ(f.EndAnnounced, 1);

  // The own move onto a marked cell, then an attack on a marked cell.
  ASSERT_TRUE(RunUntil([&] { return own.AtRest != 0; }));
  const int y = own.CellY, x = own.CellX + 1;
  PressMoveCell(f, y, x);
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x);
  ASSERT_TRUE(RunUntil([&] { return own.AtRest != 0; })) << "the own figure walks to the cell";
  f.PendingCommand = 2;
  own.ActionState = 0;
  own.ActionPermit = 1;  // the real-time permit the server grants (kind 198)
  f.Cell(y + 1, x).AttackMark = 1;
  f.CursorCellY = static_cast<uint8_t>(y + 1);
  ActOnCursorCell(f);
  EXPECT_EQ(own.TargetCellY, y + 1);
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(215).empty(); }));
  const auto attack = SeenOf(215).back();
  EXPECT_TRUE(attack.valid) << attack.reason;
  EXPECT_EQ(attack.actor, 10001);
  EXPECT_EQ(attack.cellY, y + 1);
  EXPECT_EQ(attack.cellX, x);
  // The server answers the attack with the permit: the own gauge is full again.
  ASSERT_TRUE(RunUntil([&] { return own.Gauge >= 42; }));
}

}  // namespace
