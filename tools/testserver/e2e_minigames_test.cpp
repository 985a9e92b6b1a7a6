// The drinking contest over real TCP on the sample data (account "game2", whose entry the server answers
// with the town's game effect): the game starts with 24 05 02 and the busy notice, its background and
// gauges show in the game area, a player who pours full bowls and drinks them fills his gauge first, and
// the end of the busy notice, 24 05 01 and the report of the outcome's event branch follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_sample_fixture.h"

namespace {

constexpr uint16_t kGaugeFrame = 0x6B4D, kFill = 0xE0C0, kWine = 0xB000, kSpill1 = 0xB0A0, kSpill2 = 0xC0E0;

class E2eMiniGamesTest : public e2e::SampleGameTest {
 protected:
  // Whether the frame's pixel is near the 8-bit colour (the background is a JPEG).
  bool Near(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 &&
           std::abs(((p & 31) << 3) - b) < 24;
  }
};

TEST_F(E2eMiniGamesTest, ThePlayerWinsTheDrinkingContestAndTheEventGoesOnWithTheWin) {
  ASSERT_TRUE(EnterGame("game2"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kGaugeFrame; })) << "the left gauge at (104, 124)";
  EXPECT_EQ(FramePixel(644 + 2, 124 + 120), kGaugeFrame) << "the right gauge at (644, 124)";
  EXPECT_TRUE(Near(74 + 4, 4 + 4, 200, 40, 40)) << "the background's corner at (74, 4)";
  EXPECT_FALSE(Near(72, 4 + 4, 200, 40, 40));
  // Pour until the bowl spills and drink it at once (twice: a third spill would cost the bowl), then pour to
  // the brim and drink; the first full gauge shows at the top of its frame.
  MoveTo(400, 300);
  int overflows = 0;
  const auto playerFull = [&] { return FramePixel(650 + 10, 131 + 2) == kFill; };
  const auto opponentFull = [&] { return FramePixel(110 + 10, 131 + 2) == kFill; };
  bool decided = false, won = false;
  const auto decide = [&] {
    if (!decided && (playerFull() || opponentFull())) decided = true, won = playerFull();
    return decided;
  };
  for (int round = 0; round < 60 && !decided; ++round) {
    Mouse(plat::InputType::MouseDown, 400, 300);
    const bool ready = RunUntil([&] {
      if (decide()) return true;
      const uint16_t spill = FramePixel(403 + 30, 275 + 30);
      if (overflows < 2) return spill == kSpill1 || spill == kSpill2;
      return FramePixel(421 + 5, 289 + 53 - 46) == kWine;
    }, 300);
    Mouse(plat::InputType::MouseUp, 400, 300);
    if (!ready || decided) break;  // the game is decided
    ++overflows;
    for (int t = 0; t < 3; ++t) {  // the drink starts; the next press pours once it is drunk
      Tick();
      decide();
    }
  }
  ASSERT_TRUE(decided);
  EXPECT_TRUE(won) << "the player's gauge filled first";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 400));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
  // The branch of the outcome reports its first effect (the report ends with the effect's number): 143 for a
  // win, 146 for a loss.
  const std::string effect = won ? std::string("\x8F\x00", 2) : std::string("\x92\x00", 2);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, effect) == 0) return true;
    return false;
  }));
}

}  // namespace
