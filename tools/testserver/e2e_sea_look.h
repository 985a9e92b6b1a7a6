// What the sea's end-to-end cases see of the boats and the deck on the frame, and the layout the sea scenario
// gives them (account "sea1": the own boat at the entry point the view opens on, the other boat nearby).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "e2e_warhq_look.h"
#include "sampledata_sea.h"

namespace e2e {

template <class Base>
class SeaLook : public Base {
 protected:
  // The sea scenario's layout in map points: the own boat at the entry point, the player 30005's boat 250 to
  // the right and 40 below; the test server's own character id.
  static constexpr int kSeaStartX = 1200, kSeaStartY = 900, kSeaOtherDx = 250, kSeaOtherDy = 40;
  static constexpr uint32_t kSeaOwnId = 10001, kSeaOther = 30005;
  // The deck map (sample data: 1,000 x 700) where the own man stands in its middle; the view shows him at
  // its centre, so the view's origin on the deck is (100, 50).
  static constexpr int kDeckOriginX = 100, kDeckOriginY = 50;

  // The middle of the pixels of the colour inside the box (clipped to the frame), when at least `least` show.
  bool ColourMiddleIn(int left, int top, int w, int h, uint16_t colour, int& x, int& y, int least = 300) const {
    int l = 800, r = -1, t = 600, b = -1, n = 0;
    for (int py = std::max(top, 0); py < std::min(top + h, 600); ++py)
      for (int px = std::max(left, 0); px < std::min(left + w, 800); ++px)
        if (this->FramePixel(px, py) == colour) {
          l = std::min(l, px);
          r = std::max(r, px);
          t = std::min(t, py);
          b = std::max(b, py);
          ++n;
        }
    if (n < least) return false;
    x = (l + r + 1) / 2;
    y = (t + b + 1) / 2;
    return true;
  }
  // A boat's hull in the noon light (call Noon first): a sailing hull shows the sample hull colour, a wreck the
  // damaged hull colour; (x, y) is the middle of its box.
  bool HullIn(int left, int top, int w, int h, int& x, int& y, uint16_t colour = sampledata::kSeaHullColour) const {
    return ColourMiddleIn(left, top, w, h, colour, x, y);
  }
  // A sailing boat's foot point, the hull found in the box: its name (white) is centred over the hull and
  // drawn from 20 pixels above the foot point.
  bool BoatFootIn(int left, int top, int w, int h, int& x, int& y) const {
    int hx = 0, hy = 0;
    if (!HullIn(left, top, w, h, hx, hy)) return false;
    int nl = 800, nt = 600;
    for (int py = std::max(hy - 60, 0); py < std::min(hy + 30, 600); ++py)
      for (int px = std::max(hx - 50, 0); px < std::min(hx + 50, 800); ++px)
        if (this->FramePixel(px, py) == 0xFFFF) {
          nl = std::min(nl, px);
          nt = std::min(nt, py);
        }
    if (nl == 800) return false;
    x = hx;
    y = nt + 20;
    return true;
  }
  // The own boat: in the middle of the view (the view opens on it and follows it).
  bool OwnBoat(int& x, int& y) const { return BoatFootIn(250, 180, 300, 240, x, y); }
  // A point of the own boat's hull, where the player clicks his boat.
  bool OwnHullPoint(int& x, int& y) const {
    return WorldColourPoint(this->Frame(), sampledata::kSeaHullColour, x, y, 250, 180, 550, 420);
  }
  bool OwnHullShown() const {
    int x = 0, y = 0;
    return HullIn(250, 180, 300, 240, x, y);
  }
  // The other boat's hull near its scripted place beside the own one at (ownX, ownY).
  bool OtherHull(int ownX, int ownY, int& x, int& y, uint16_t colour = sampledata::kSeaHullColour) const {
    return HullIn(ownX + kSeaOtherDx - 120, ownY + kSeaOtherDy - 100, 240, 200, x, y, colour);
  }
  bool OtherBoat(int ownX, int ownY, int& x, int& y) const {
    return BoatFootIn(ownX + kSeaOtherDx - 120, ownY + kSeaOtherDy - 100, 240, 200, x, y);
  }
  // The middle of the view is mostly deck, or mostly water.
  int Count(int left, int top, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += this->FramePixel(x, y) == colour ? 1 : 0;
    return n;
  }
  bool DeckShown() const { return Count(200, 150, 400, 100, sampledata::kSeaDeckColour) > 30000; }
  bool SeaShown() const { return Count(200, 150, 400, 100, sampledata::kSeaWaterColour) > 20000; }
  // Enters as "sea1" at noon and waits for both boats' hulls and names.
  void EnterAtSea() {
    ASSERT_TRUE(this->EnterGame("sea1"));
    this->Noon();
    ASSERT_TRUE(this->RunUntil([&] {
      int x = 0, y = 0, ox = 0, oy = 0;
      return OwnBoat(x, y) && OtherBoat(x, y, ox, oy);
    }));
  }
  // A sea message (kind 186) with its sub-code.
  void Sea(uint8_t sub, const std::string& rest) {
    this->server_->Push(186, std::string(1, static_cast<char>(sub)) + rest);
  }
};

}  // namespace e2e
