// Vertical scroll bars as a player sees them: an up arrow over a down arrow in the same column, each arrow head
// whole, and between them the groove that the thumb runs in. A thumb with no arrows or no groove round it is a
// loose thumb, and a bar drawn over a grid's cells or under another button shows no whole face.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/surface.h"

namespace e2e {

// An arrow head: its middle column, the row of its tip and of its base (its widest row) and that width.
struct ArrowHead {
  int x = 0, tip = 0, base = 0, width = 0;
};

// The arrow head of one ink whose tip is the run starting at (x, y), pointing up (down: pointing down): a tip
// one or two pixels wide with other colours beside it and beyond it, then row after row away from the tip each
// as wide as the one before or one pixel wider on both sides (never three equal rows in turn), bounded by other
// colours on both sides, for at least four rows, at least 5 and at most `maxWidth` pixels wide at its base.
inline bool ArrowHeadAt(const plat::Surface& f, int x, int y, bool down, int maxWidth, ArrowHead& head) {
  const uint16_t ink = f.GetPixel(x, y);
  const int s = down ? -1 : 1;  // the way from the tip to the base
  const auto in = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < f.Width() && py < f.Height() && f.GetPixel(px, py) == ink;
  };
  if (!in(x, y) || in(x - 1, y)) return false;
  int l = x, r = x;
  while (in(r + 1, y)) ++r;
  if (r - l > 1) return false;
  for (int px = l - 1; px <= r + 1; ++px)
    if (in(px, y - s)) return false;
  int rows = 1, equal = 0, py = y;
  while (true) {
    const int ny = py + s;
    if (!in(l, ny) || !in(r, ny)) break;
    int nl = l, nr = r;
    while (in(nl - 1, ny)) --nl;
    while (in(nr + 1, ny)) ++nr;
    const bool same = nl == l && nr == r, wider = nl == l - 1 && nr == r + 1;
    if (!(wider || (same && equal < 1))) break;
    equal = same ? equal + 1 : 0;
    l = nl;
    r = nr;
    py = ny;
    ++rows;
  }
  const int width = r - l + 1;
  if (rows < 4 || width < 5 || width > maxWidth) return false;
  head = {(l + r) / 2, y, py, width};
  return true;
}

// Every such head in the rectangle [left, right) x [top, bottom), in reading order of their tips.
inline std::vector<ArrowHead> ArrowHeadsIn(const plat::Surface& f, int left, int top, int right, int bottom,
                                           bool down, int maxWidth) {
  std::vector<ArrowHead> found;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      ArrowHead h;
      if (ArrowHeadAt(f, x, y, down, maxWidth, h)) found.push_back(h);
    }
  return found;
}

// One scroll bar's face: its up and its down arrow, and the groove's colour between them.
struct ScrollBarFace {
  ArrowHead up, down;
  uint16_t groove = 0;
  int Column() const { return up.x; }
};

// How wide the button round a head shows: from the head's middle row outwards on both sides up to the first
// pixel of the ground, whose colours are those `maxWidth` pixels left and right of the head on that row.
inline int ArrowButtonWidth(const plat::Surface& f, const ArrowHead& h, int maxWidth) {
  const int row = (h.tip + h.base) / 2;
  const uint16_t left = f.GetPixel(h.x - maxWidth, row), right = f.GetPixel(h.x + maxWidth, row);
  const auto ground = [&](int px) { return f.GetPixel(px, row) == left || f.GetPixel(px, row) == right; };
  int l = h.x, r = h.x;
  while (l > h.x - maxWidth && !ground(l - 1)) --l;
  while (r < h.x + maxWidth && !ground(r + 1)) ++r;
  return r - l + 1;
}

// The scroll bars whose faces show in the rectangle: an up arrow head and, in the same column (within a pixel)
// at least 40 rows lower, a down arrow head, each on a button no wider than `maxWidth` (the arrow pictures'
// width); between the two heads' bases one colour fills at least half of that column (the groove, the thumb
// taking the rest), and that colour fills less than half of the columns `maxWidth` to the left and to the right
// (the ground beside the bar). An up arrow pairs with the nearest such down arrow.
inline std::vector<ScrollBarFace> ScrollBarFacesIn(const plat::Surface& f, int left, int top, int right, int bottom,
                                                   int maxWidth) {
  std::vector<ScrollBarFace> faces;
  const std::vector<ArrowHead> ups = ArrowHeadsIn(f, left, top, right, bottom, false, maxWidth);
  const std::vector<ArrowHead> downs = ArrowHeadsIn(f, left, top, right, bottom, true, maxWidth);
  for (const ArrowHead& u : ups) {
    const ArrowHead* pick = nullptr;
    for (const ArrowHead& d : downs)
      if (std::abs(d.x - u.x) <= 1 && d.tip >= u.tip + 40 && (!pick || d.tip < pick->tip)) pick = &d;
    if (!pick || ArrowButtonWidth(f, u, maxWidth) > maxWidth || ArrowButtonWidth(f, *pick, maxWidth) > maxWidth) continue;
    const int from = u.base + 3, to = pick->base - 3;
    if (to - from < 20) continue;
    std::map<uint16_t, int> counts;
    for (int y = from; y < to; ++y) ++counts[f.GetPixel(u.x, y)];
    uint16_t groove = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
      if (n > most) most = n, groove = colour;
    if (2 * most < to - from) continue;
    bool ground = false;
    for (const int gx : {u.x - maxWidth, u.x + maxWidth}) {
      int n = 0;
      for (int y = from; y < to; ++y) n += f.GetPixel(gx, y) == groove ? 1 : 0;
      ground = ground || 2 * n >= to - from;
    }
    if (!ground) faces.push_back({u, *pick, groove});
  }
  return faces;
}

// Whether the groove runs down the middle of the bar's arrows, as one frame under the whole bar shows it (a
// groove of another bar's face half covered by this one's frame shows beside the arrows' column): on every row
// between the arrow heads where the groove's colour lies under the arrows' column, the run of that colour round
// it is at least 4 pixels wide and its middle within 2 pixels of that column.
inline bool GrooveUnderArrows(const plat::Surface& f, const ScrollBarFace& bar) {
  const int x = bar.Column();
  int rows = 0;
  for (int y = bar.up.base + 3; y < bar.down.base - 3; ++y) {
    if (f.GetPixel(x, y) != bar.groove) continue;
    int l = x, r = x;
    while (l > 0 && f.GetPixel(l - 1, y) == bar.groove) --l;
    while (r + 1 < f.Width() && f.GetPixel(r + 1, y) == bar.groove) ++r;
    if (r - l + 1 < 4 || std::abs(l + r - 2 * x) > 4) return false;
    ++rows;
  }
  return rows >= 20;
}

}  // namespace e2e
