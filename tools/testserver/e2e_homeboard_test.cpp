// The house's game board over real TCP on the headless display: a click on the innkeeper of sample map 1000
// runs his map event, whose effect opens the board ("ash004" at 100, 50); a click on the first line starts
// its game, the board closes and the server hears the busy notice (8A 0F).
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"
#include "e2e_text_probe.h"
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
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the board's lines are read
    StartClient(prog);
  }
  static constexpr uint16_t kBoardBody = 0x3A6B;
  // The innkeeper wears the first sample figure.
  static constexpr int kInnkeeperFigure = 9001;
  // A point of the board's background below its lines and left of its close button.
  static constexpr int kProbeX = 100 + 150, kProbeY = 50 + 380;
};

TEST_F(E2eHomeBoardTest, TheMapEventOpensTheBoardAndALineStartsItsGame) {
  ASSERT_TRUE(GameTest::EnterGame("npcquiet1"));
  // At noon the innkeeper's figure shows in its own colour; the player clicks its middle.
  Noon();
  ASSERT_NE(FramePixel(kProbeX, kProbeY), kBoardBody);
  ClickFigureOfColour(NpcFigureColour(kInnkeeperFigure));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) == kBoardBody; }));
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x0F", 2)));
  // Line 1 " 1. 喝酒", by its words.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "1. 喝酒", x, y); }, 20)) << "the board's first line";
  Click(x + 16, y + 7);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) != kBoardBody; })) << "the board closes";
}

}  // namespace
