// The action games on the sample data, played as a person plays them: the account's entry brings its game
// (24 05 02 and the busy notice); the pointer glides at a hand's pace (at most 30 pixels a tick, some 1,500
// pixels a second), a click rests on its point before the press and holds the button a few frames; what the
// game ends with is read off the screen while it stands, then the end of the busy notice, 24 05 01 and the
// report of the outcome's branch follow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "e2e_sample_fixture.h"

namespace e2e {

class ActionGameTest : public SampleGameTest {
 protected:
  static constexpr int kHandStep = 30;  // pixels a tick

  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool ActNear(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 && std::abs(((p & 31) << 3) - b) < 24;
  }
  void EnterActGame(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  }
  // The game has ended (the busy notice's end).
  bool ActEnded() const { return ServerSaw(std::string("\x8A\x13", 2)); }
  // The branch of the outcome reported: the success event 141 (kind 0x6B, the event number at byte 11) after a
  // win, the failure branch's first effect 146 after a loss.
  bool BranchReported(bool won) const {
    if (won) {
      for (const std::string& m : Seen(0x6B))
        if (m.size() >= 13 && m.substr(11, 2) == std::string("\x8D\x00", 2)) return true;
      return false;
    }
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, std::string("\x92\x00", 2)) == 0) return true;
    return false;
  }
  void ExpectEnd(bool won) {
    ASSERT_TRUE(RunUntil([&] { return ActEnded(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
    ASSERT_TRUE(RunUntil([&] { return BranchReported(won); }));
  }
  // The outcome shows, and still shows 2.5 s later, before the game ends: the player has read it.
  void ExpectOutcomeStands(const std::function<bool()>& shown, const char* what, int within = 200) {
    ASSERT_TRUE(RunUntil(shown, within)) << what;
    for (int t = 0; t < 125; ++t) {
      Tick();
      ASSERT_FALSE(ActEnded()) << what << " stood only " << t << " ticks";
    }
    EXPECT_TRUE(shown()) << what << " still there";
  }

  // The pointer glides to (x, y), a tick for each hand's step.
  void Glide(int x, int y) {
    while (pointerX_ != x || pointerY_ != y) {
      const int dx = x - pointerX_, dy = y - pointerY_;
      const double d = std::hypot(dx, dy);
      if (d <= kHandStep) pointerX_ = x, pointerY_ = y;
      else pointerX_ += static_cast<int>(dx * kHandStep / d), pointerY_ += static_cast<int>(dy * kHandStep / d);
      Mouse(plat::InputType::MouseMove, pointerX_, pointerY_);
      Tick();
    }
  }
  // One hand's step toward (x, y) (or none when it is there) and a tick.
  void GlideStep(int x, int y, int step = kHandStep) {
    const int dx = x - pointerX_, dy = y - pointerY_;
    const double d = std::hypot(dx, dy);
    if (d > 0) {
      if (d <= step) pointerX_ = x, pointerY_ = y;
      else pointerX_ += static_cast<int>(std::lround(dx * step / d)), pointerY_ += static_cast<int>(std::lround(dy * step / d));
      Mouse(plat::InputType::MouseMove, pointerX_, pointerY_);
    }
    Tick();
  }
  // The pointer glides there, rests, presses for a few frames and lets go.
  void HandClick(int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    Glide(x, y);
    Ticks(3);
    Mouse(plat::InputType::MouseDown, x, y, button);
    Ticks(4);
    Mouse(plat::InputType::MouseUp, x, y, button);
    Tick();
  }
};

}  // namespace e2e
