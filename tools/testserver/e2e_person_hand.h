// A player's hand on the mouse, for the end-to-end cases that play a game at a person's pace: it glides to a
// point at a hand's speed (at most 25 pixels in a 20 ms tick, 1,250 px/s), rests a moment on the point before
// it presses, holds the button while it glides on, and lets go; the player behind it sees a change on the screen
// and acts about 12 ticks (240 ms) later.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/input.h"

namespace e2e {

class PersonHand {
 public:
  using Send = std::function<void(plat::InputType, int, int, plat::MouseButton)>;
  using Ticks = std::function<void(int)>;
  static constexpr int kStep = 25;        // pixels a tick at most
  static constexpr int kReactTicks = 12;  // from seeing to acting
  static constexpr int kRestTicks = 3;    // on the point before a press

  PersonHand(Send send, Ticks ticks, int x = 400, int y = 300) : send_(std::move(send)), ticks_(std::move(ticks)), x_(x), y_(y) {}

  int X() const { return x_; }
  int Y() const { return y_; }
  // Ticks the hand needs to glide from where it is to (x, y).
  int TicksTo(int x, int y) const {
    const double d = std::hypot(x - x_, y - y_);
    return static_cast<int>(std::ceil(d / kStep));
  }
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
  // Glides to (x, y): one move a tick, each at most kStep pixels long (the button stays as it is).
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
  // A click as a hand makes it: glides there, rests, presses, holds a moment and lets go.
  void ClickAt(int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    GlideTo(x, y);
    Press(button);
    ticks_(3);
    Release(button);
  }
  // Presses at (fromX, fromY), glides with the button held to (toX, toY) and lets go there.
  void Drag(int fromX, int fromY, int toX, int toY) {
    GlideTo(fromX, fromY);
    Press();
    GlideTo(toX, toY);
    ticks_(2);
    Release();
  }

 private:
  Send send_;
  Ticks ticks_;
  int x_, y_;
};

}  // namespace e2e
