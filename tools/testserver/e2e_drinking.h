#pragma once
// The drinking contest on the sample data, played with a player's hand: the mini-game tests and the game NPC's
// tests share it.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "e2e_person_hand.h"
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
  // The player's hand (e2e_person_hand.h): a person's reaction time, or an exact hand for the cases that check
  // the game's own rule (SetExact).
  PersonHand& Hand() {
    if (!hand_)
      hand_ = std::make_unique<PersonHand>([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); },
                                           [this](int n) { Ticks(n); });
    return *hand_;
  }
  std::unique_ptr<PersonHand> hand_;
  // Plays with the hand as a careful player: holds the button and watches the wine rise in steps, faster and
  // faster; when it stands at two thirds of the bowl or more (`letGoRows` rows of wine: one more rise fills the
  // bowl to the brim, the next overflows it) he lets go as soon as he can act on what he saw (a person 0.2 to
  // 0.4 s on: at the fullest or while it begins to spill, which drinks the overflowing bowl whole), and presses
  // again as soon as he has seen himself drink (the drink lasts about half a second; the pouring goes on once it
  // is drunk). A hasty player lets go at fewer rows. Until a gauge is full (its top shows at the top of its
  // frame).
  ContestOutcome PlayDrinkingContest(int letGoRows = 30) {
    PersonHand& hand = Hand();
    // The town's chat rows lie over the top of the opponent's gauge: the player clears them (Delete) to see it.
    Key(plat::Key::Delete);
    hand.GlideTo(400, 300);
    // A full gauge's fill reaches the top row inside its frame.
    const auto playerFull = [&] { return AnyPixel(650, 131, 27, 1, kContestFill); };
    const auto opponentFull = [&] { return AnyPixel(110, 131, 27, 1, kContestFill); };
    ContestOutcome outcome;
    const auto decide = [&] {
      if (!outcome.decided && (playerFull() || opponentFull())) outcome.decided = true, outcome.won = playerFull();
      return outcome.decided;
    };
    bool held = false;
    for (int round = 0; round < 60 && !outcome.decided; ++round) {
      hand.Press();
      held = true;
      const bool twoThirds = RunUntil([&] { return decide() || BowlWine() >= letGoRows; }, 300);
      if (!twoThirds || outcome.decided) break;
      hand.React();
      hand.Release();
      held = false;
      ++outcome.bowls;
      for (int t = 0; t < hand.ReactTicks() && !decide(); ++t) Tick();
    }
    if (held) hand.Release();
    return outcome;
  }
};

}  // namespace e2e
