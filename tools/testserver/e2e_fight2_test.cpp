// The own fight commands over real TCP, headless: a "fight" account's fight is set up and its position report
// reaches the server, which reads it as the game's server would (length, check byte, masked fields); the
// command bar's move button and the attack key mark the cells around the own cell, and the defence and escape
// keys reach the server byte-exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fight_look.h"
#include "e2e_fixture.h"
#include "fight2_decode.h"
#include "testserver.h"

namespace fs = std::filesystem;

namespace {

class E2eFight2Test : public e2e::FacedFightGameTest {
 protected:
  void SetUp() override {
    FightGameTest::SetUp();
    server_->log = [this](const std::string& line) { log_.push_back(line); };
  }
  void WriteFightData(const fs::path& share) override {
    e2e::WriteBattleSceneInView(share);
    WriteFacedCommandBar();
  }
  bool Seen(uint8_t kind) const { return !SeenOf(kind).empty(); }
  // The cell dy rows and dx columns from the own cell shows the mark of column c.
  bool NearOwnShows(int dy, int dx, int c) const {
    int ox = 0, oy = 0, x = 0, y = 0;
    if (!OwnCellPoint(ox, oy)) return false;
    CellFrom(ox, oy, dy, dx, x, y);
    return CellShows(x, y, c);
  }

  std::vector<std::string> log_;
};

TEST_F(E2eFight2Test, SetUpReportsAndCommandsReachTheServerByteExact) {
  ASSERT_TRUE(EnterGame("fight3"));
  ASSERT_TRUE(RunUntil([&] { return Seen(227); }));
  // The set-up's position report carries the own id and a placed cell.
  const auto position = SeenOf(227).back();
  ASSERT_TRUE(position.valid) << position.reason;
  EXPECT_EQ(position.actor, 10001);

  // The move button marks the cells in reach around the own cell.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";
  ParkMouse();
  ASSERT_TRUE(PressCommand(U"移动")) << "the move button";
  ParkMouse();
  ASSERT_TRUE(RunUntil([&] { return NearOwnShows(0, 1, 4) && NearOwnShows(1, 0, 4); }, 200)) << "the move marks";
  // Ctrl+A switches to the attack, which marks the cells in reach of the weapon instead: the next cells, not
  // those further away.
  CtrlKey(plat::Key::A);
  ASSERT_TRUE(RunUntil([&] { return NearOwnShows(1, 0, 7) && NearOwnShows(0, 1, 7); }, 200)) << "the attack marks";
  EXPECT_FALSE(NearOwnShows(0, 3, 7));
  EXPECT_FALSE(NearOwnShows(0, 3, 4)) << "the move marks are gone";

  // Ctrl+G takes the defence, which sends the stance; Ctrl+E asks to escape; both are read as sent.
  CtrlKey(plat::Key::G);
  ASSERT_TRUE(RunUntil([&] { return Seen(222); })) << "the stance";
  const auto stance = SeenOf(222).back();
  EXPECT_TRUE(stance.valid) << stance.reason;
  EXPECT_EQ(stance.actor, 10001);
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar again";
  CtrlKey(plat::Key::E);
  ASSERT_TRUE(RunUntil([&] { return Seen(249); })) << "the escape request";
  EXPECT_TRUE(SeenOf(249).back().valid);
  // The server's log names kinds and lengths only.
  bool logged = false;
  for (const std::string& line : log_) logged = logged || line.find("kind 222, 11 bytes") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
