// What the sea's end-to-end cases see of the boats and the deck on the frame.
#pragma once

#include <cstdint>
#include <string>

#include "features/sea/Vor_SeaBoat.h"
#include "world/qe_mapctrl.h"

namespace e2e {

template <class Base>
class SeaLook : public Base {
 protected:
  // A boat's foot point on the screen (where to aim: the boat manager places it from the server's motion).
  static bool BoatOnScreen(int32_t owner, int& x, int& y) {
    const TVor_Boat* b = qe_BoatManager ? qe_BoatManager->BoatOf(owner) : nullptr;
    if (!b || !qe_MapCtrl) return false;
    x = b->X - qe_MapCtrl->OriginX;
    y = b->Y - qe_MapCtrl->OriginY;
    return true;
  }
  // The scene is lit by the time of day, so the figures are told by their hue: a brown hull or deck (red over
  // blue), the water (blue over red).
  static int R(uint16_t p) { return p >> 11; }
  static int G(uint16_t p) { return (p >> 5) & 63; }
  static int B(uint16_t p) { return p & 31; }
  static bool Brown(uint16_t p) { return R(p) > B(p) + 3 && 2 * R(p) >= G(p); }
  static bool Water(uint16_t p) { return R(p) <= 3 && B(p) >= 10; }
  int Count(int left, int top, int w, int h, bool (*is)(uint16_t)) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x)
        n += x >= 0 && y >= 0 && x < 800 && y < 600 && is(this->FramePixel(x, y)) ? 1 : 0;
    return n;
  }
  bool HullShown(int32_t owner) const {
    int x = 0, y = 0;
    return BoatOnScreen(owner, x, y) && Count(x - 50, y - 40, 100, 50, Brown) > 300;
  }
  // The middle of the view is mostly deck, or mostly water.
  bool DeckShown() const { return Count(200, 150, 400, 100, Brown) > 30000; }
  bool SeaShown() const { return Count(200, 150, 400, 100, Water) > 20000; }
  // A sea message (kind 186) with its sub-code.
  void Sea(uint8_t sub, const std::string& rest) {
    this->server_->Push(186, std::string(1, static_cast<char>(sub)) + rest);
  }
};

}  // namespace e2e
