// The fight screen's numbers, clicks and result over real TCP, headless, in the sample fight of the "fight"
// accounts, read off the frame: the server's wound of the own combatant rises as its number over the own
// figure, the server's knock-out of the NPC wins the fight ("胜" over the own figure, the leave prompt) and the
// leave click reports the result; a click on a cell the move command marked reaches the server as the own move to
// that cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_fightscreen_fixture.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "testserver.h"

namespace {

using E2eFightNumbersTest = e2e::FightScreenGameTest;

// With the settings of a new character the rising figures show, in picture digits.
TEST_F(E2eFightNumbersTest, WoundShowsItsNumberAndTheWipeOutWinsAndReports) {
  ASSERT_TRUE(EnterGame("fight5"));
  ParkMouse();  // off the screen's scrolling edges
  int ox = 0, oy = 0;
  ASSERT_TRUE(PlaceInView(ox, oy)) << "both combatants in view";
  Ticks(5);
  // The server wounds the own combatant from 1000 to 900: the loss, 100, rises over the own figure.
  plat::ByteWriter wound;
  wound.U8(0).U32(10001).U32(900);
  server_->Push(216, wound.Take());
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return DigitsShownAt("100", nx, ny); })) << "the wound's number";
  EXPECT_LT(ny, oy - 40) << "above the own figure";
  EXPECT_LT(std::abs(nx + 22 - ox), 60) << "over the own cell";
  // The server knocks the NPC out: the own side wins and "胜" blinks in white over the own figure.
  plat::ByteWriter down;
  down.U8(0).U32(100000517).U32(0);
  server_->Push(216, down.Take());
  int wx = 0, wy = 0;
  ASSERT_TRUE(RunUntil([&] { return TextShown("胜", 0xFFFF, wx, wy); })) << "the win mark";
  EXPECT_LT(wy, oy - 40) << "above the own figure";
  EXPECT_LT(std::abs(wx + 8 - ox), 60) << "over the own cell";
  // A second after the decision the leave prompt shows with the countdown.
  client_.clock.Advance(1100);
  ASSERT_TRUE(RunUntil([&] {
    return TextAt("按键盘任何键离开战场 ", 300, 5, 0xFFFF) || TextAt("点选滑鼠左键离开战场 ", 300, 5, 0x001F);
  })) << "the leave prompt";
  // A click on the prompt leaves: the result reaches the server.
  {
    // The prompt by its words, in either colour.
    int px = 0, py = 0;
    const std::string keys = "按键盘任何键离开战场 ", mouse = "点选滑鼠左键离开战场 ";
    const bool byKeys = e2e::ScreenText::Find(Frame(), keys, 0xFFFF, px, py);
    ASSERT_TRUE(byKeys || e2e::ScreenText::Find(Frame(), mouse, 0x001F, px, py)) << "the leave prompt's words";
    Click(px + e2e::ScreenText::Width(byKeys ? keys : mouse) / 2, py + 7);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); }));
  const auto reports = SeenOf(ServerSawKind(229) ? 229 : 230);
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().valid) << reports.back().reason;
}

TEST_F(E2eFightNumbersTest, ClickOnAMarkedCellReachesTheServerAsTheMove) {
  ASSERT_TRUE(EnterGame("fight4"));
  ParkMouse();  // off the screen's scrolling edges
  // The server places both combatants in view and gives the own combatant its speed and move range (4).
  int ox = 0, oy = 0;
  ASSERT_TRUE(PlaceInView(ox, oy)) << "both combatants in view";
  plat::ByteWriter speeds;
  speeds.U16(1).U32(10001).U8(20).U8(4);
  server_->Push(213, speeds.Take());
  // The own gauge fills and opens the command bar; Ctrl+W chooses the move, which marks the cells in reach.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control, plat::kCtrl);
  KeyPress(plat::Key::W, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  // A cell near the own one (the server placed it on (20, 20)) that shows the move mark and lies well inside
  // the screen (the screen's edges scroll the view).
  int y = -1, x = -1, px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (!OwnCellPoint(ox, oy)) return false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        CellFrom(ox, oy, dy, dx, px, py);
        if ((dy != 0 || dx != 0) && px > 100 && px < 700 && py > 100 && py < 500 && CellShows(px, py, 4)) {
          y = 20 + dy;
          x = 20 + dx;
          return true;
        }
      }
    return false;
  }, 500)) << "a cell near the own one is in reach and in view";
  // The click on that cell's middle.
  Click(px, py);
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x);
}

}  // namespace
