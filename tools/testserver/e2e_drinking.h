#pragma once
// The drinking contest on the sample data, played as a player would: the mini-game tests and the game NPC's
// tests share it.
#include <cstdint>
#include <cstdlib>

#include "e2e_sample_fixture.h"

namespace e2e {

class DrinkingContestTest : public SampleGameTest {
 protected:
  static constexpr uint16_t kContestGaugeFrame = 0x6B4D, kContestFill = 0xE0C0, kContestWine = 0xB000;
  struct ContestOutcome {
    bool decided = false;
    bool won = false;  // the player's gauge filled first
    int bowls = 0;     // the bowls poured and drunk
  };

  // Whether the frame's pixel is near the 8-bit colour (the contest's background is a JPEG).
  bool Near(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 &&
           std::abs(((p & 31) << 3) - b) < 24;
  }
  // The wine in the player's bowl (61 x 53 at (421, 289)) as the player sees it: its height in pixels down its
  // middle (the bowl holds some 49 rows of it above its foot).
  int BowlWine() const {
    int rows = 0;
    for (int y = 289; y < 289 + 53; ++y) rows += FramePixel(421 + 30, y) == kContestWine;
    return rows;
  }
  // Plays as a careful player: holds the button and watches the wine rise in steps, faster and faster; when it
  // stands at two thirds of the bowl or more he knows one more step fills it to the brim and the next spills, so
  // he lets go some 200 ms later (10 ticks) to drink a full bowl, and presses again some 300 ms after letting go
  // (the drink lasts about half a second; the pouring goes on once it is drunk). Until a gauge is full (its top
  // shows at the top of its frame).
  ContestOutcome PlayDrinkingContest() {
    MoveTo(400, 300);
    const auto playerFull = [&] { return FramePixel(650 + 10, 131 + 2) == kContestFill; };
    const auto opponentFull = [&] { return FramePixel(110 + 10, 131 + 2) == kContestFill; };
    ContestOutcome outcome;
    const auto decide = [&] {
      if (!outcome.decided && (playerFull() || opponentFull())) outcome.decided = true, outcome.won = playerFull();
      return outcome.decided;
    };
    for (int round = 0; round < 60 && !outcome.decided; ++round) {
      Mouse(plat::InputType::MouseDown, 400, 300);
      const bool twoThirds = RunUntil([&] { return decide() || BowlWine() >= 30; }, 300);
      if (!twoThirds || outcome.decided) break;
      Ticks(10);
      Mouse(plat::InputType::MouseUp, 400, 300);
      ++outcome.bowls;
      for (int t = 0; t < 15 && !decide(); ++t) Tick();
    }
    Mouse(plat::InputType::MouseUp, 400, 300);
    return outcome;
  }
};

}  // namespace e2e
