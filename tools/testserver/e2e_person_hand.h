// A player's hand on the mouse, for the end-to-end cases that play a game at a person's pace: it glides to a
// point at a hand's speed (at most 25 pixels in a 20 ms tick, 1,250 px/s), rests a moment on the point before
// it presses, holds the button while it glides on, and lets go. Like a person's it is not exact: where it aims
// to press or let go it lands a few pixels off (up to kAimError in each direction), and the player behind it
// sees a change on the screen and acts 0.2 to 0.4 s later (React). The errors come from a generator seeded per
// hand, so a case plays the same way every run; a case may pick another seed to play another person.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>

#include "platform/input.h"

namespace e2e {

class PersonHand {
 public:
  using Send = std::function<void(plat::InputType, int, int, plat::MouseButton)>;
  using Ticks = std::function<void(int)>;
  static constexpr int kStep = 25;           // pixels a tick at most
  static constexpr int kReactTicks = 12;     // a typical time from seeing to acting
  static constexpr int kReactMinTicks = 10;  // the quickest reaction (200 ms)
  static constexpr int kReactMaxTicks = 20;  // the slowest (400 ms)
  static constexpr int kRestTicks = 3;       // on the point before a press
  static constexpr int kAimError = 3;        // pixels off the aim at most, in x and in y

  PersonHand(Send send, Ticks ticks, int x = 400, int y = 300, uint32_t seed = 1)
      : send_(std::move(send)), ticks_(std::move(ticks)), x_(x), y_(y), random_(seed) {}

  int X() const { return x_; }
  int Y() const { return y_; }
  // Another person: the errors from now on come from this seed.
  void Reseed(uint32_t seed) { random_.seed(seed); }
  // An exact hand (for the cases that check a game's own rules, not a person's play).
  void SetExact(bool exact) { exact_ = exact; }
  // Ticks the hand needs to glide from where it is to (x, y).
  int TicksTo(int x, int y) const {
    const double d = std::hypot(x - x_, y - y_);
    return static_cast<int>(std::ceil(d / kStep));
  }
  // How long this person takes this time to act on what he has seen, in ticks (kReactMinTicks..kReactMaxTicks).
  int ReactTicks() {
    if (exact_) return kReactTicks;
    return std::uniform_int_distribution<int>(kReactMinTicks, kReactMaxTicks)(random_);
  }
  // Waits as long as the person takes to act on what he has just seen.
  void React() { ticks_(ReactTicks()); }
  // Where a thing that went steadily from (x0, y0) to (x1, y1) in `ticks` ticks will be by the time the hand
  // has glided there and rested to press.
  std::pair<int, int> Meet(int x0, int y0, int x1, int y1, int ticks) const {
    const double vx = (x1 - x0) / static_cast<double>(std::max(ticks, 1)), vy = (y1 - y0) / static_cast<double>(std::max(ticks, 1));
    int px = x1, py = y1;
    for (int i = 0; i < 3; ++i) {
      const int lead = TicksTo(px, py) + kRestTicks;
      px = x1 + static_cast<int>(vx * lead), py = y1 + static_cast<int>(vy * lead);
    }
    return {px, py};
  }
  // Glides to (x, y) exactly: one move a tick, each at most kStep pixels long (the button stays as it is). For
  // a move whose end does not matter (off a game, back to rest); an aimed move is AimAt.
  void GlideTo(int x, int y) {
    const int n = TicksTo(x, y);
    const int fromX = x_, fromY = y_;
    for (int i = 1; i <= n; ++i) {
      x_ = fromX + (x - fromX) * i / n;
      y_ = fromY + (y - fromY) * i / n;
      send_(plat::InputType::MouseMove, x_, y_, plat::MouseButton::Left);
      ticks_(1);
    }
  }
  // Glides toward (x, y) as a hand aims: it lands up to kAimError pixels off in each direction.
  void AimAt(int x, int y) {
    const auto [ax, ay] = Aimed(x, y);
    GlideTo(ax, ay);
  }
  void Wait(int ticks) { ticks_(ticks); }
  // Rests on the point, then presses.
  void Press(plat::MouseButton button = plat::MouseButton::Left) {
    ticks_(kRestTicks);
    send_(plat::InputType::MouseDown, x_, y_, button);
    ticks_(1);
  }
  void Release(plat::MouseButton button = plat::MouseButton::Left) {
    send_(plat::InputType::MouseUp, x_, y_, button);
    ticks_(1);
  }
  // A click as a hand makes it: aims there, rests, presses, holds a moment and lets go.
  void ClickAt(int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    AimAt(x, y);
    Press(button);
    ticks_(3);
    Release(button);
  }
  // Aims at (fromX, fromY), presses, glides with the button held toward (toX, toY) and lets go there.
  void Drag(int fromX, int fromY, int toX, int toY) {
    AimAt(fromX, fromY);
    Press();
    AimAt(toX, toY);
    ticks_(2);
    Release();
  }

 private:
  std::pair<int, int> Aimed(int x, int y) {
    if (exact_) return {x, y};
    std::uniform_int_distribution<int> off(-kAimError, kAimError);
    const int dx = off(random_), dy = off(random_);
    return {x + dx, y + dy};
  }

  Send send_;
  Ticks ticks_;
  int x_, y_;
  std::mt19937 random_;
  bool exact_ = false;
};

}  // namespace e2e
