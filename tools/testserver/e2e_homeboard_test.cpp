// The house's game board over real TCP on the headless display: a click on the innkeeper of sample map 1000
// runs his map event, whose effect opens the board ("ash004" at 100, 50); a click on the first line starts
// its game, the board closes and the server hears the busy notice (8A 0F).
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"
#include "e2e_stall_look.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"

namespace {

class E2eHomeBoardTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("ash004", e2e::SolidPicture(300, 400, kBoardBody));
    WriteArchive("pic/menu.mrg", menu);
    WriteInnkeeperEffectMap(209);  // the innkeeper's event is the game board
    StartClient(prog);
  }
  static constexpr uint16_t kBoardBody = 0x3A6B;
  // The innkeeper's figure: the first sample figure's body as the map's light draws it.
  static constexpr uint16_t kInnkeeperBody = 0x4C04;
  // A point of the board's background below its lines and left of its close button.
  static constexpr int kProbeX = 100 + 150, kProbeY = 50 + 380;
};

TEST_F(E2eHomeBoardTest, TheMapEventOpensTheBoardAndALineStartsItsGame) {
  ASSERT_TRUE(GameTest::EnterGame("npcquiet1"));
  // The own man enters at the map's start cell (10, 13) of its 60 x 40 cells of 48 px; the innkeeper's foot
  // point is (480, 480); his figure (its body colour) is clicked 84 px above it.
  constexpr e2e::LookView view{10 * 48, 13 * 48, 60 * 48, 40 * 48};
  const int x = view.Sx(480), y = view.Sy(480) - 84;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(x, y) == kInnkeeperBody; }));
  ASSERT_NE(FramePixel(kProbeX, kProbeY), kBoardBody);
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) == kBoardBody; }));
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x0F", 2)));
  // Line 1 " 1. 喝酒" (8 bytes): its rectangle runs from 30 to 96 right of the window's left edge.
  Click(100 + 40, 50 + 88 + 6);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) != kBoardBody; })) << "the board closes";
}

}  // namespace
