// What a player sees of the map, the bag and the notice strip, read off the frame for the end-to-end cases of
// stalls, the sea, life skills, homes and companions: the view's origin from where the test put the own man,
// item icons in the bag's grid by their pictures' colours, and texts found on the frame by their glyphs (the
// notice strip's by e2e_notice_look.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"

namespace e2e {

// The view's origin along one axis: the own man in the middle of the screen, the view held inside the map; a
// map narrower than the screen lies in its middle.
constexpr int LookViewOrigin(int manAt, int mapSize, int screenSize) {
  if (mapSize < screenSize) return -((screenSize - mapSize) / 2);
  return std::clamp(manAt - screenSize / 2, 0, mapSize - screenSize);
}

// A map point on the screen, with the own man standing at (manX, manY) of a map of the given size.
struct LookView {
  int manX = 0, manY = 0, mapW = 0, mapH = 0;
  constexpr int OriginX() const { return LookViewOrigin(manX, mapW, 800); }
  constexpr int OriginY() const { return LookViewOrigin(manY, mapH, 600); }
  constexpr int Sx(int x) const { return x - OriginX(); }
  constexpr int Sy(int y) const { return y - OriginY(); }
};

// Where a text shows on the frame in one of the windows' usual text colours; false when nowhere.
inline bool LookTextShown(const plat::Surface& frame, std::string_view text, int& x, int& y) {
  for (uint16_t colour : {uint16_t{0xFFFF}, uint16_t{0xFFE0}, uint16_t{0x0841}, uint16_t{0x0000}, uint16_t{0x07FF},
                          uint16_t{0x07E0}, uint16_t{0xF800}, uint16_t{0x001F}})
    if (ScreenText::Find(frame, text, colour, x, y)) return true;
  return false;
}

// The first pixel of the colour in reading order (the top-left corner of a lone picture of that colour); false
// when none shows.
inline bool LookFirstPixel(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  for (y = 0; y < frame.Height(); ++y)
    for (x = 0; x < frame.Width(); ++x)
      if (*frame.View().At(x, y) == colour) return true;
  return false;
}

// The box a window's body of that colour covers on the frame (every second pixel looked at); false when none of
// it shows.
inline bool LookWindowOf(const plat::Surface& frame, uint16_t body, int& left, int& top, int& right, int& bottom) {
  left = 800, top = 600, right = -1, bottom = -1;
  for (int y = 0; y < frame.Height(); y += 2)
    for (int x = 0; x < frame.Width(); x += 2)
      if (*frame.View().At(x, y) == body)
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
  return right > left;
}

// The item icons of that colour on the left half of the window of that body colour (the stall's stock window
// lists the bag there, the stall on the right), in reading order.
inline std::vector<std::pair<int, int>> LookLeftHalfIcons(const plat::Surface& frame, uint16_t body, uint16_t colour) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!LookWindowOf(frame, body, left, top, right, bottom)) return {};
  return PlayIconsIn(frame, colour, left, top, (left + right) / 2, bottom);
}

// Adds to a game test the finding of items in the bag's grid by their icons' colours.
template <class Base>
class LookBag : public Base {
 protected:
  // The slots (0..19) of the shown bag list whose icon's middle shows the colour.
  int LookBagIconCount(uint16_t colour) const {
    int n = 0;
    for (int s = 0; s < 20; ++s) {
      int x = 0, y = 0;
      GameTest::BagSlotCentre(s, x, y);
      n += this->FramePixel(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  // In the window of that body colour (the stall's stock window), clicks the bag's tab of that caption, found on
  // the window's left half, and rests the pointer above it, off the cells; (left..bottom) is the window's box.
  // False when the window or the tab does not show. (The tabs overlap, each later one over the edge of the one
  // before.)
  bool LookPickStockTab(uint16_t body, const std::u32string& caption, int& left, int& top, int& right, int& bottom) {
    if (!LookWindowOf(this->Frame(), body, left, top, right, bottom)) return false;
    PictureCaption::Box tab;
    if (!PictureCaption::FindInRect(this->Frame(), caption, left, top, (left + right) / 2, bottom, tab, true)) return false;
    this->Click(tab.CentreX(), tab.CentreY());
    this->MoveTo(tab.CentreX(), top + 4);
    return true;
  }
  // Closes the bag by its close box (its cross).
  void LookCloseBag() { this->CloseBag(); }
  // Opens the bag on list `tab` and waits until it shows the icon: (x, y) is a point inside it.
  bool LookShowBagIcon(uint16_t colour, int& x, int& y, int tab = 3, int steps = 2500) {
    if (!this->ShowBagList(tab) || !this->ParkPointerAway()) return false;  // off the slots, whose tooltips cover the grid
    return this->RunUntil([&] { return IconPatchAt(this->Frame(), colour, x, y); }, steps);
  }
};

}  // namespace e2e
