// The action games over real TCP on the sample data: each "act" account's entry starts its game (24 05 02
// and the busy notice) and the game's picture shows in its place. (e2e_actiongames_play_test.cpp plays
// acupoint hitting, needle carving, the magic ball duel, the dodging fight and the light jump to their end,
// e2e_actiongames_b_test.cpp the other action games.)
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
          HandClick(x + 12, y + 9);
          ++clicks;
          Ticks(25);
          return false;
        }
    return false;
  }, 2500);
  EXPECT_TRUE(ended) << "the game ends within 50 s after " << clicks << " clicks";
}

TEST_F(E2eActionGamesTest, CatchTheManShowsTheCliff) { ShowsPicture("act9", 90, 20, 30, 160, 160); }

}  // namespace
