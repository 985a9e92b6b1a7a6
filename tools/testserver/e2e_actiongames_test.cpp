// The action games over real TCP on the sample data: each "act" account's entry starts its game (24 05 02
// and the busy notice) and the game's picture shows in its place; paper cutting is lost by a cut above the
// stack (a press reaches the game at the end of its tick, so a two-tick hold moves the blade one step),
// and its failure plate stands for the player to read before the end of the busy notice, 24 05 01 and the
// report of the failure branch follow. (e2e_actiongames_play_test.cpp plays acupoint hitting, needle carving,
// the magic ball duel, the dodging fight and the light jump to their end.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e_actiongames.h"
#include "e2e_text_probe.h"
#include "sampledata_actiongames.h"

namespace {

class E2eActionGamesTest : public e2e::ActionGameTest {
 protected:
  // The account's game starts and its background's corner block shows at the window point.
  void ShowsPicture(const std::string& account, int x, int y, int r, int g, int b) {
    EnterActGame(account);
    EXPECT_TRUE(RunUntil([&] { return ActNear(x, y, r, g, b); }, 200)) << account << " at (" << x << ", " << y << ")";
  }
};

TEST_F(E2eActionGamesTest, AcupointHittingShowsTheFigure) { ShowsPicture("act1", 78, 8, 250, 150, 30); }

TEST_F(E2eActionGamesTest, NeedleCarvingShowsItsBoard) { ShowsPicture("act2", 20, 10, 230, 190, 30); }
TEST_F(E2eActionGamesTest, MagicBallDuelShowsItsBoards) { ShowsPicture("act3", 80, 20, 140, 60, 170); }
TEST_F(E2eActionGamesTest, DodgingFightShowsTheField) { ShowsPicture("act4", 78, 8, 90, 110, 160); }
TEST_F(E2eActionGamesTest, LightJumpShowsTheSpikedCeiling) {
  EnterActGame("act5");
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300, 20) == 0x39E7; }, 200)) << "the ceiling at (85, 14)";
}
TEST_F(E2eActionGamesTest, BirdGrabbingShowsTheMeadow) { ShowsPicture("act6", 78, 8, 40, 200, 60); }
TEST_F(E2eActionGamesTest, CakeGrabbingShowsTheTable) { ShowsPicture("act8", 103, 20, 250, 150, 200); }
// Cake grabbing as a player plays it: each click on a drawn cake uses one of the five tries (the token lies
// under a cake by chance), so five clicks on cakes end the game long before its 105 s run out.
TEST_F(E2eActionGamesTest, CakeGrabbingEndsAfterFiveClicksOnTheCakes) {
  EnterActGame("act8");
  const auto cakeColour = [](uint16_t p) {
    for (int k = 1; k <= 6; ++k)
      if (p == static_cast<uint16_t>(0xC300 + 0x0830 * k)) return true;
    return false;
  };
  // The cakes flicker through their pictures, each in its place: a point well inside the cake found first
  // below the texts of the top line (clicks in the opening seconds are not taken yet).
  int clicks = 0;
  const bool ended = RunUntil([&] {
    if (ServerSaw(std::string("\x8A\x13", 2))) return true;
    for (int y = 60; y < 484; y += 3)
      for (int x = 100; x < 740; x += 3)
        if (cakeColour(FramePixel(x, y)) && cakeColour(FramePixel(x + 12, y + 9))) {
          Click(x + 12, y + 9);
          ++clicks;
          Ticks(25);
          return false;
        }
    return false;
  }, 2500);
  EXPECT_TRUE(ended) << "the game ends within 50 s after " << clicks << " clicks";
}

TEST_F(E2eActionGamesTest, CatchTheManShowsTheCliff) { ShowsPicture("act9", 90, 20, 30, 160, 160); }

// act7 won as the README plays it: the button held moves the red blade marker beside the white paper stack, and
// let go while the marker's middle is on the stack it cuts a sheet; ten such cuts show the green plate "成功",
// which stands for the player to read before the game ends with the success branch.
TEST_F(E2eActionGamesTest, PaperCuttingIsWonByTenCutsOnTheStack) {
  EnterActGame("act7");
  // The paper stack's rows on the frame (its white column beside the holder), and the blade marker's top row.
  const auto paper = [&](int& top, int& bottom) {
    top = bottom = -1;
    for (int y = 100; y < 350; ++y)
      if (FramePixel(128, y) == 0xFFFF) {
        if (top < 0) top = y;
        bottom = y;
      }
    return top >= 0;
  };
  // The marker: a red bar of 37 x 13 at the stack's right.
  const auto blade = [&] {
    for (int y = 100; y < 360; ++y) {
      int x = 145;
      while (x < 200 && FramePixel(x, y) != 0xF800) ++x;
      int w = 0;
      while (x + w < 200 && FramePixel(x + w, y) == 0xF800) ++w;
      if (w == 37 && FramePixel(x, y + 12) == 0xF800 && FramePixel(x + 36, y + 12) == 0xF800 && FramePixel(x, y + 13) != 0xF800) return y;
    }
    return -1;
  };
  const auto plate = [&](uint16_t colour) { return FramePixel(254 + 8, 112 + 8) == colour; };
  Ticks(130);  // "狂削十片纸张，预备..." and the countdown's start
  // The chat pane's rows lie over the stack's top and the marker's way: the Delete key clears them.
  Key(plat::Key::Delete);
  int cuts = 0;
  for (; cuts < 10; ++cuts) {
    SCOPED_TRACE(cuts);
    int top = 0, bottom = 0;
    ASSERT_TRUE(RunUntil([&] { return paper(top, bottom) && blade() >= 0; }, 50)) << "the paper and the blade";
    const int heightBefore = bottom - top;
    Mouse(plat::InputType::MouseDown, 400, 300);
    // The marker moves some 11 pixels a tick, and a let-go reaches the game a tick later: let go while its middle
    // is on the stack, well before the far edge in its way.
    int last = blade();
    bool released = false;
    for (int t = 0; t < 200 && !released; ++t) {
      Tick();
      const int now = blade();
      if (now < 0) continue;
      const int middle = now + 7;
      const bool down = now >= last;
      last = now;
      if (down ? middle >= top && middle <= bottom - 24 : middle <= bottom && middle >= top + 24) {
        Mouse(plat::InputType::MouseUp, 400, 300);
        released = true;
      }
    }
    ASSERT_TRUE(released) << "the marker over the stack";
    Ticks(30);  // the cut and the flying sheet
    ASSERT_FALSE(plate(sampledata::kCutFailedPlate)) << "a cut beside the stack";
    if (cuts < 9) {
      ASSERT_TRUE(RunUntil([&] { return paper(top, bottom); }, 50));
      EXPECT_LT(bottom - top, heightBefore) << "a sheet off the stack";
    }
  }
  ASSERT_TRUE(RunUntil([&] { return plate(sampledata::kCutDonePlate); }, 20)) << "the success plate";
  Ticks(100);  // two seconds later
  EXPECT_TRUE(plate(sampledata::kCutDonePlate)) << "still shown";
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x13", 2))) << "the game has not ended yet";
  ExpectEnd(true);
}

TEST_F(E2eActionGamesTest, PaperCuttingIsLostByACutAboveTheStack) {
  EnterActGame("act7");
  Ticks(130);
  Mouse(plat::InputType::MouseDown, 400, 300);
  Ticks(2);
  Mouse(plat::InputType::MouseUp, 400, 300);  // the blade barely moved: the cut line lies above the paper
  // The failure plate stands over the board for the player to read before the game ends.
  const auto plate = [&] { return FramePixel(254 + 8, 112 + 8) == sampledata::kCutFailedPlate; };
  ASSERT_TRUE(RunUntil(plate, 20)) << "the failure plate";
  Ticks(100);  // two seconds later
  EXPECT_TRUE(plate()) << "still shown";
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x13", 2))) << "the game has not ended yet";
  ExpectEnd(false);
}

}  // namespace
