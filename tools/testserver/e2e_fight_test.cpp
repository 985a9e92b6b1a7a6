// A fight over real TCP, headless: a character of a "fightbare" account (start, list and permit, no speeds)
// enters the game, the server starts a fight on the sample battle scene with the own combatant and an NPC,
// the client sets the fight up and its gauge fills; scripted joiners and status changes reach their records; fight messages before the fight
// start change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Step.h"
#include "net/qe_comm.h"
#include "net/qe_sendhooks.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "app/qe_loginform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "ui/qe_menu.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_uiservices.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_musicAsked;

class E2eFightTest : public e2e::FightGameTest {
 protected:
  void SetUp() override {
    g_musicAsked.clear();
    StartFightClient([](std::string_view name) { g_musicAsked.emplace_back(name); });
  }
  // Both sides' start zones (three cells square from their first cell) within the battle's first screen.
  void WriteFightData(const fs::path& share) override { e2e::WriteBattleSceneInView(share); }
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
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  TRV_Fight& f = *ActiveFight;
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kFight);
  ASSERT_FALSE(g_musicAsked.empty());
  EXPECT_EQ(g_musicAsked.front(), "Fight");
  EXPECT_EQ(RV->FightNumber, 1);
  EXPECT_EQ(f.GridExtent, 60);
  const Human& own = f.Players[0];
  EXPECT_EQ(own.Id, 10001);
  EXPECT_EQ(own.Side, 1);
  EXPECT_EQ(f.StartZones[own.CellY][own.CellX].StartSide, 1);
  const Human& npc = f.Npcs[0];
  ASSERT_EQ(npc.Code, 517);
  EXPECT_EQ(npc.Placed, 1);
  // Facing the other side: the direction from side 2's reference point toward side 1's, as the set-up lays
  // out sides (the last start cell of each side is its reference point).
  const BattleCell& p1 = f.Cell(28, 22);
  const BattleCell& p2 = f.Cell(24, 24);
  EXPECT_EQ(own.Facing, DirectionBetweenPoints(f, p2.PixelX, p2.PixelY, p1.PixelX, p1.PixelY, 0));
  // No speed came from the server, so the own gauge runs at speed 1: with the own 10 ms delay a point every
  // 11 ms, its bar 5 px longer each 60 ms step (a speed of 20 gives 2 px).
  ParkMouse();
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY) && GaugeBarLength(ownX, ownY) >= 3; })) << "the own gauge";
  const int gauge0 = GaugeBarLength(ownX, ownY);
  ASSERT_LE(gauge0, 25);
  Ticks(6);
  EXPECT_EQ(GaugeBarLength(ownX, ownY) - gauge0, 10) << "the own gauge's pace";
  // The lower layers see the fight through their hooks.
  EXPECT_TRUE(InputHooks().FightRunning());
  EXPECT_EQ(InputHooks().FightKind(), 1);
  EXPECT_EQ(InputHooks().FightNumber(), 1);
  EXPECT_EQ(InputHooks().MergedCombatants().size(), 2u);
  EXPECT_TRUE(SendHooks().FightExists());
  EXPECT_TRUE(qe_NetHooks.FightRunning());
  EXPECT_TRUE(UiHooks().isFightHeld());
  // Within a second of the clock the gauge lets the own combatant act.
  const int64_t start = client_.clock.monotonic;
  while (!BarShown() && client_.clock.monotonic - start < 1000) Tick();
  EXPECT_TRUE(BarShown()) << "the command bar";

  // A scripted joiner and a status change reach their records.
  plat::ByteWriter joiner;
  joiner.U8(1).U8(2).U32(100100600).U32(300).U16(0).U8(0);
  Push(221, joiner.Take());
  plat::ByteWriter status;
  status.U32(10001).U8(6).U16(30001);
  Push(225, status.Take());
  ASSERT_TRUE(RunUntil([&] { return f.Npcs[1].InUse && f.Players[0].StatusValues[6] == 1; }));
  EXPECT_EQ(f.Npcs[1].Code, 600);
  EXPECT_EQ(f.Npcs[1].Side, 2);
  EXPECT_EQ(f.Npcs[1].Life, 300);

  // Leaving the fight scene frees the fight.
  qe_SceneCtrl->LeaveFightScene();
  EXPECT_EQ(ActiveFight, nullptr);
  EXPECT_FALSE(InputHooks().FightRunning());
  EXPECT_FALSE(SendHooks().FightExists());
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kTileMap);
  EXPECT_EQ(qe_MenuHandler->FightEndTime, CurrentTimeMs);
  Push(220, std::string("\x01\x00", 2) + Narrow(10001, 1, 5));
  Ticks(20);
  EXPECT_EQ(ActiveFight, nullptr);
}

TEST_F(E2eFightTest, FightMessagesBeforeTheFightStartChangeNothing) {
  LogIn("player7");
  Ticks(10);
  EXPECT_EQ(ActiveFight, nullptr);
  Push(220, std::string("\x01\x00", 2) + Narrow(10001, 1, 5));
  Push(198, "");
  Ticks(20);
  EXPECT_EQ(ActiveFight, nullptr);
  EXPECT_EQ(RV->FightDataArrived, 0);
  plat::ByteWriter start;
  start.U16(9).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).U32(testkit::kSampleBattleSceneId).U32(0).U16(0).U16(0);
  Push(209, start.Take());
  ASSERT_TRUE(RunUntil([&] { return ActiveFight != nullptr; }));
  Ticks(10);
  EXPECT_EQ(ActiveFight->Players[0].InUse, 0) << "the early list did not count";
  EXPECT_EQ(ActiveFight->SetUpDone, 0);
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kFight);
}

}  // namespace
