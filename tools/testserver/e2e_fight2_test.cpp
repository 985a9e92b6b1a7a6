// The own fight commands over real TCP, headless: a "fight" account's fight is set up and its set-up reports
// reach the server, which reads each as the game's server would (length, check byte, masked fields);
// commands driven in-process mark reach and their actions arrive byte-exact.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fight/RV_Actions.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fight2_decode.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "app/qe_loginform.h"
#include "app/qe_stage.h"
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

class E2eFight2Test : public e2e::FightGameTest {
 protected:
  void SetUp() override {
    FightGameTest::SetUp();
    server_->log = [this](const std::string& line) { log_.push_back(line); };
  }
  void LogIn(const std::string& account) { ASSERT_TRUE(EnterGame(account)); }
  bool Seen(uint8_t kind) const { return !SeenOf(kind).empty(); }

  std::vector<std::string> log_;
};

TEST_F(E2eFight2Test, SetUpReportsAndCommandsReachTheServerByteExact) {
  LogIn("fight3");
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  TRV_Fight& f = *ActiveFight;
  ASSERT_TRUE(RunUntil([&] { return Seen(227); }));
  // The start burst leaves only from the client the server made the fight's thinker, which no message grants
  // yet: it is sent in-process as the set-up sends it.
  for (uint8_t kind : {217, 210, 218, 219}) SendFightAction(f, kind, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return Seen(210) && Seen(217) && Seen(218) && Seen(219); }));
  // The set-up's position report carries the placed cell and facing.
  const auto positions = SeenOf(227);
  ASSERT_TRUE(positions.back().valid) << positions.back().reason;
  EXPECT_EQ(positions.back().actor, 10001);
  EXPECT_EQ(positions.back().cellY, f.Players[0].CellY);
  EXPECT_EQ(positions.back().cellX, f.Players[0].CellX);
  for (uint8_t kind : {210, 217, 218, 219}) {
    const auto seen = SeenOf(kind);
    ASSERT_FALSE(seen.empty()) << int{kind};
    EXPECT_TRUE(seen.back().valid) << int{kind} << " " << seen.back().reason;
  }
  EXPECT_EQ(SeenOf(218).back().count, 1);

  // Commands 1 and 2 mark reach around the own cell.
  Human& own = f.Players[0];
  own.AtRest = 1;
  own.MoveRange = 3;
  f.PressedCommand = 1;
  ExecuteFightCommand(f, 1);
  int moveMarks = 0;
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) moveMarks += f.Cell(y, x).MoveMark;
  EXPECT_GT(moveMarks, 0);
  f.PressedCommand = 2;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(f.PendingCommand, 2);
  int attackMarks = 0;
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) attackMarks += f.Cell(y, x).AttackMark;
  EXPECT_GT(attackMarks, 0);
  EXPECT_LE(attackMarks, 9);

  // Defend sends the stance, the escape request goes out, and both are read as sent.
  own.ActionPermit = 1;
  f.PressedCommand = 7;
  ExecuteFightCommand(f, 1);
  SendFightAction(f, 249, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return Seen(222) && Seen(249); }));
  const auto stance = SeenOf(222).back();
  EXPECT_TRUE(stance.valid) << stance.reason;
  EXPECT_EQ(stance.actor, 10001);
  EXPECT_TRUE(SeenOf(249).back().valid);
  // The server's log names kinds and lengths only.
  bool logged = false;
  for (const std::string& line : log_) logged = logged || line.find("kind 222, 11 bytes") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
