#pragma once
// The drinking contest on the sample data, played as a player would: the mini-game tests and the game NPC's
// tests share it.
#include <cstdint>
#include <cstdlib>

#include "e2e_sample_fixture.h"

namespace e2e {

class DrinkingContestTest : public SampleGameTest {
 protected:
  static constexpr uint16_t kContestGaugeFrame = 0x6B4D, kContestFill = 0xE0C0, kContestWine = 0xB000,
                            kContestSpill1 = 0xB0A0, kContestSpill2 = 0xC0E0;
  struct ContestOutcome {
    bool decided = false;
    bool won = false;  // the player's gauge filled first
  };

  // Whether the frame's pixel is near the 8-bit colour (the contest's background is a JPEG).
  bool Near(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 &&
           std::abs(((p & 31) << 3) - b) < 24;
  }
  // Pours until the bowl spills and drinks it at once (twice: a third spill would cost the bowl), then pours to
  // the brim and drinks, until a gauge is full; the first full gauge shows at the top of its frame.
  ContestOutcome PlayDrinkingContest() {
    MoveTo(400, 300);
    int overflows = 0;
    const auto playerFull = [&] { return FramePixel(650 + 10, 131 + 2) == kContestFill; };
    const auto opponentFull = [&] { return FramePixel(110 + 10, 131 + 2) == kContestFill; };
    ContestOutcome outcome;
    const auto decide = [&] {
      if (!outcome.decided && (playerFull() || opponentFull())) outcome.decided = true, outcome.won = playerFull();
      return outcome.decided;
    };
    for (int round = 0; round < 60 && !outcome.decided; ++round) {
      Mouse(plat::InputType::MouseDown, 400, 300);
      const bool ready = RunUntil([&] {
        if (decide()) return true;
        const uint16_t spill = FramePixel(403 + 30, 275 + 30);
        if (overflows < 2) return spill == kContestSpill1 || spill == kContestSpill2;
        return FramePixel(421 + 5, 289 + 53 - 46) == kContestWine;
      }, 300);
      Mouse(plat::InputType::MouseUp, 400, 300);
      if (!ready || outcome.decided) break;  // the game is decided
      ++overflows;
      for (int t = 0; t < 3; ++t) {  // the drink starts; the next press pours once it is drunk
        Tick();
        decide();
      }
    }
    return outcome;
  }
};

}  // namespace e2e
