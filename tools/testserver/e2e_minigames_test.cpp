// The drinking contest over real TCP on the sample data (account "game2", whose entry the server answers
// with the town's game effect): the game starts with 24 05 02 and the busy notice, its background and
// gauges show in the game area, a player who pours full bowls and drinks them fills his gauge first, and
// the end of the busy notice, 24 05 01 and the report of the outcome's event branch follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_drinking.h"

namespace {

class E2eMiniGamesTest : public e2e::DrinkingContestTest {};

TEST_F(E2eMiniGamesTest, ThePlayerWinsTheDrinkingContestAndTheEventGoesOnWithTheWin) {
  ASSERT_TRUE(EnterGame("game2"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; })) << "the left gauge at (104, 124)";
  EXPECT_EQ(FramePixel(644 + 2, 124 + 120), kContestGaugeFrame) << "the right gauge at (644, 124)";
  EXPECT_TRUE(Near(74 + 4, 4 + 4, 200, 40, 40)) << "the background's corner at (74, 4)";
  EXPECT_FALSE(Near(72, 4 + 4, 200, 40, 40));
  const ContestOutcome outcome = PlayDrinkingContest();
  ASSERT_TRUE(outcome.decided);
  EXPECT_TRUE(outcome.won) << "the player's gauge filled first";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 400));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
  // The branch of the outcome reports its first effect (the report ends with the effect's number): 143 for a
  // win, 146 for a loss.
  const std::string effect = outcome.won ? std::string("\x8F\x00", 2) : std::string("\x92\x00", 2);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, effect) == 0) return true;
    return false;
  }));
}

// The demo's "game1", played with a person's hand: after each contest the host's word shows in the talk window;
// once the player has read it (its arrow closes it), the contest the server offers again 8 s after the end
// (24 05 01) starts anew.
TEST_F(E2eMiniGamesTest, TheDemoContestIsOfferedAgainAfterItEnds) {
  ASSERT_TRUE(EnterGame("game1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; })) << "the contest";
  const auto count = [&](const std::string& message) {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == message;
    return n;
  };
  const auto starts = [&] { return count(std::string("\x24\x05\x02", 3)); };
  const size_t endsBefore = count(std::string("\x24\x05\x01", 3));
  ASSERT_TRUE(PlayDrinkingContest().decided);
  ASSERT_TRUE(RunUntil([&] { return count(std::string("\x24\x05\x01", 3)) > endsBefore; }, 1000)) << "the contest ends";
  ASSERT_TRUE(PressTalkArrow(200)) << "the host's word after the contest, closed by its arrow";
  EXPECT_TRUE(RunUntil([&] { return starts() == 2; }, 15000))
      << "offered again: " << starts() << " starts";
}

}  // namespace
