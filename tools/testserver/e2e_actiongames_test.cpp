// The action games over real TCP on the sample data: each "act" account's entry starts its game (24 05 02
// and the busy notice) and the game's picture shows in its place; paper cutting is lost by a cut above the
// stack (a press reaches the game at the end of its tick, so a two-tick hold moves the blade one step),
// and the end of the busy notice, 24 05 01 and the report of the failure branch follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eActionGamesTest : public e2e::SampleGameTest {
 protected:
  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool ActNear(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 && std::abs(((p & 31) << 3) - b) < 24;
  }
  void EnterActGame(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  }
  // The branch of the outcome reported its first effect: 143 after a win, 146 after a loss.
  bool BranchReported(bool won) const {
    const std::string effect = won ? std::string("\x8F\x00", 2) : std::string("\x92\x00", 2);
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, effect) == 0) return true;
    return false;
  }
  // The account's game starts and its background's corner block shows at the window point.
  void ShowsPicture(const std::string& account, int x, int y, int r, int g, int b) {
    EnterActGame(account);
    EXPECT_TRUE(RunUntil([&] { return ActNear(x, y, r, g, b); }, 200)) << account << " at (" << x << ", " << y << ")";
  }
  void ExpectEnd(bool won) {
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 600));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
    ASSERT_TRUE(RunUntil([&] { return BranchReported(won); }));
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
TEST_F(E2eActionGamesTest, CatchTheManShowsTheCliff) { ShowsPicture("act9", 90, 20, 30, 160, 160); }

TEST_F(E2eActionGamesTest, PaperCuttingIsLostByACutAboveTheStack) {
  EnterActGame("act7");
  Ticks(130);
  Mouse(plat::InputType::MouseDown, 400, 300);
  Ticks(2);
  Mouse(plat::InputType::MouseUp, 400, 300);  // the blade barely moved: the cut line lies above the paper
  ExpectEnd(false);
}

}  // namespace
