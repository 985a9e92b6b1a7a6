// One-colour window pictures of the plain fixtures with the faces the sample data gives the same pictures:
// the words of a window's labels and buttons (确定, 月卡, 创建 ...) and the icons of the icon buttons (a cross
// that closes, a plus), so that a case on its own pictures finds a control by what it shows, as a player does.
// Plus and down arrow: icons of buttons found by their strokes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "sampledata.h"
#include "sampledata_buttons.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace e2e {

// The picture `name` of the window archive, w x h in one colour, with the sample data's labels and face drawn on.
inline std::string FacedPicture(const std::string& name, int w, int h, uint16_t colour) {
  sampledata::SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * static_cast<size_t>(h), colour)};
  for (const auto* labels : {&sampledata::LoginRoadLabels(), &sampledata::GameWindowLabels()})
    for (const sampledata::TWindowLabel& l : *labels) {
      if (l.picture != name) continue;
      if (!l.button) {
        sampledata::DrawLabelText(p, l.x, l.y, l.text, l.colour, 0, 0, w, h);
        continue;
      }
      for (int x = 0; l.frameWidth > 0 && x + l.frameWidth <= w; x += l.frameWidth)
        sampledata::DrawLabelText(p, x + l.x, l.y, l.text, l.colour, x, 0, x + l.frameWidth, h);
    }
  sampledata::DrawButtonFacesOn("pic/menu.mrg", name, p);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

// The landed mail bird ("yu058", 132 x 158) in one colour with its letter under its body, as the sample data
// draws it: the letter lies where the bird takes clicks (42 x 23 from (12, 117) of its picture).
inline std::string RestingBirdWithLetter(uint16_t body, uint16_t letter) {
  std::vector<uint16_t> pixels(132 * 158, body);
  for (int y = 117; y < 117 + 23; ++y)
    for (int x = 12; x < 12 + 42; ++x) pixels[static_cast<size_t>(y) * 132 + x] = letter;
  return testkit::PlainPicEntryBytes(132, 158, pixels);
}

// The plus icons inside the rectangle in reading order: the middles of two crossing strokes of one ink, `arm`
// pixels each way from the middle and no further (four on a 15-pixel button, three on an 11-pixel one), with
// another colour on the diagonals between them.
inline std::vector<std::pair<int, int>> PlusIconsIn(const plat::Surface& frame, int left, int top, int right, int bottom,
                                                    int arm = 4) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
  const int e = arm + 1;
  for (int cy = std::max(top, 0) + e; cy < std::min(bottom, frame.Height()) - e; ++cy)
    for (int cx = std::max(left, 0) + e; cx < std::min(right, frame.Width()) - e; ++cx) {
      const uint16_t ink = at(cx, cy);
      bool plus = true;
      for (int k = 1; k <= arm && plus; ++k)
        plus = at(cx - k, cy) == ink && at(cx + k, cy) == ink && at(cx, cy - k) == ink && at(cx, cy + k) == ink;
      for (int k = 1; k <= arm && plus; ++k)
        plus = at(cx - k, cy - k) != ink && at(cx + k, cy - k) != ink && at(cx - k, cy + k) != ink &&
               at(cx + k, cy + k) != ink;
      // The strokes end there: the body beyond each.
      plus = plus && at(cx - e, cy) != ink && at(cx + e, cy) != ink && at(cx, cy - e) != ink && at(cx, cy + e) != ink;
      if (plus) found.emplace_back(cx, cy);
    }
  return found;
}

// The arrow heads of buttons inside the rectangle in reading order, pointing down or up: a point of ink two
// pixels high at the tip of a triangle that widens by one pixel each side every two rows away from it; the middle
// of each head.
inline std::vector<std::pair<int, int>> ArrowIconsIn(const plat::Surface& frame, int left, int top, int right,
                                                     int bottom, bool down) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
  const int s = down ? -1 : 1, margin = down ? 4 : 5;  // s: the way the triangle widens
  for (int y = std::max(top, 0) + (down ? 7 : 1); y < std::min(bottom, frame.Height()) - (down ? 1 : 7); ++y)
    for (int x = std::max(left, 0) + margin; x < std::min(right, frame.Width()) - margin; ++x) {
      const uint16_t ink = at(x, y);
      bool head = at(x, y + s) == ink && at(x - 1, y) != ink && at(x + 1, y) != ink && at(x, y - s) != ink;
      for (int k = 1; k <= 3 && head; ++k)
        head = at(x - k, y + 2 * k * s) == ink && at(x + k, y + 2 * k * s) == ink &&
               at(x - k - 1, y + 2 * k * s) != ink && at(x + k + 1, y + 2 * k * s) != ink;
      if (head) found.emplace_back(x, y + 4 * s);
    }
  return found;
}

inline std::vector<std::pair<int, int>> DownArrowIconsIn(const plat::Surface& frame, int left, int top, int right,
                                                         int bottom) {
  return ArrowIconsIn(frame, left, top, right, bottom, true);
}

// A page arrow pointing right: a vertical run of ink (of at least 7 pixels), with runs of the same ink, centred on
// the same line, column after column to the right, each as long as the one before or up to three pixels shorter,
// down to a tip of at most three pixels (a rimmed head is found by the ink inside its rim). Its middle, the
// first in reading order in the rectangle.
inline bool RightArrowHeadIn(const plat::Surface& frame, int left, int top, int right, int bottom, int& x, int& y) {
  const int w = frame.Width(), h = frame.Height();
  const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
  const auto run = [&](int px, int cy, uint16_t ink) {
    if (px >= w || at(px, cy) != ink) return 0;
    int up = 0, down = 0;
    while (cy - up - 1 >= 0 && at(px, cy - up - 1) == ink) ++up;
    while (cy + down + 1 < h && at(px, cy + down + 1) == ink) ++down;
    return up == down || up == down + 1 || up + 1 == down ? up + down + 1 : -1;
  };
  for (int py = std::max(top, 1); py < std::min(bottom, h - 1); ++py)
    for (int px = std::max(left, 1); px < std::min(right, w - 1); ++px) {
      const uint16_t ink = at(px, py);
      if (at(px, py - 1) == ink) continue;  // the top of a run
      int base = 0;
      while (py + base < h && at(px, py + base) == ink) ++base;
      if (base < 7 || base > 30 || at(px - 1, py + base / 2) == ink) continue;
      const int cy = py + base / 2;
      int columns = 1, last = base, n = 0;
      while ((n = run(px + columns, cy, ink)) > 0 && n <= last && n >= last - 3) last = n, ++columns;
      if (n != 0 || last > 3 || 3 * columns < base || columns > 2 * base) continue;
      x = px + columns / 2;
      y = cy;
      return true;
    }
  return false;
}

// The small down arrow heads (a triangle one pixel wider each side every row upwards, as on the 12-pixel
// scroll buttons) inside the rectangle in reading order: the tip of each, with `rows` rows of the triangle above
// it.
inline std::vector<std::pair<int, int>> SmallDownArrowsIn(const plat::Surface& frame, int left, int top, int right,
                                                          int bottom, int rows = 3) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
  for (int y = std::max(top, 0) + rows; y < std::min(bottom, frame.Height()) - 1; ++y)
    for (int x = std::max(left, 0) + rows + 1; x < std::min(right, frame.Width()) - rows - 1; ++x) {
      const uint16_t ink = at(x, y);
      bool head = at(x - 1, y) != ink && at(x + 1, y) != ink && at(x, y + 1) != ink;
      for (int k = 1; k <= rows && head; ++k)
        head = at(x - k, y - k) == ink && at(x + k, y - k) == ink && at(x - k - 1, y - k) != ink &&
               at(x + k + 1, y - k) != ink;
      if (head) found.emplace_back(x, y);
    }
  return found;
}

inline std::vector<std::pair<int, int>> UpArrowIconsIn(const plat::Surface& frame, int left, int top, int right,
                                                       int bottom) {
  return ArrowIconsIn(frame, left, top, right, bottom, false);
}

}  // namespace e2e
