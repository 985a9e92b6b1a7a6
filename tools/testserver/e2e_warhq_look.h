// What a player sees of the map's world in a frame: a colour somewhere in a box, a picture's colour around a
// point.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace e2e {

// Whether a pixel of the colour shows in the box (clipped to the frame).
inline bool WorldColourIn(const plat::Surface& frame, int left, int top, int width, int height, uint16_t colour) {
  for (int y = std::max(top, 0); y < std::min(top + height, frame.Height()); ++y)
    for (int x = std::max(left, 0); x < std::min(left + width, frame.Width()); ++x)
      if (frame.GetPixel(x, y) == colour) return true;
  return false;
}

// Whether the colour fills the 5 x 5 square around the point (a picture lies there, not a stray pixel).
inline bool WorldPictureAt(const plat::Surface& frame, int x, int y, uint16_t colour) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (x + dx < 0 || y + dy < 0 || x + dx >= frame.Width() || y + dy >= frame.Height() ||
          frame.GetPixel(x + dx, y + dy) != colour)
        return false;
  return true;
}

// The box the colour fills inside the rectangle (clipped to the frame): its left, top, right and bottom pixels;
// false when it shows nowhere there.
inline bool WorldColourBoxIn(const plat::Surface& frame, uint16_t colour, int left, int top, int right, int bottom,
                             int& l, int& t, int& r, int& b) {
  l = frame.Width();
  t = frame.Height();
  r = b = -1;
  for (int py = std::max(top, 0); py < std::min(bottom, frame.Height()); ++py)
    for (int px = std::max(left, 0); px < std::min(right, frame.Width()); ++px)
      if (frame.GetPixel(px, py) == colour) {
        l = std::min(l, px);
        r = std::max(r, px);
        t = std::min(t, py);
        b = std::max(b, py);
      }
  return r >= 0;
}

// The box a colour fills on the whole frame (a window's panel, a figure): its first and last columns and rows;
// false when the colour shows nowhere.
inline bool FrameColourBox(const plat::Surface& frame, uint16_t colour, int& left, int& top, int& right,
                           int& bottom) {
  return WorldColourBoxIn(frame, colour, 0, 0, frame.Width(), frame.Height(), left, top, right, bottom);
}

// Where the colour shows, as the middle of its box on the frame; false when it shows nowhere.
inline bool WorldColourCentre(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  int l = 0, t = 0, r = 0, b = 0;
  if (!WorldColourBoxIn(frame, colour, 0, 0, frame.Width(), frame.Height(), l, t, r, b)) return false;
  x = (l + r) / 2;
  y = (t + b) / 2;
  return true;
}

// A point of the picture of the colour inside the box, where a player clicks it: the middle of the box its
// pixels fill or, where something in front hides that point, the middle of the colour's longest run on that
// row. False when the colour shows nowhere there.
inline bool WorldColourPoint(const plat::Surface& frame, uint16_t colour, int& x, int& y, int left = 0, int top = 0,
                             int right = 800, int bottom = 600) {
  int l = 0, t = 0, r = 0, b = 0;
  if (!WorldColourBoxIn(frame, colour, left, top, right, bottom, l, t, r, b)) return false;
  x = (l + r) / 2;
  y = (t + b) / 2;
  if (frame.GetPixel(x, y) == colour) return true;
  int best = 0;
  for (int px = l, run = 0; px <= r + 1; ++px) {
    if (px <= r && frame.GetPixel(px, y) == colour) {
      ++run;
    } else {
      if (run > best) {
        best = run;
        x = px - run / 2 - 1;
      }
      run = 0;
    }
  }
  return best > 0;
}

}  // namespace e2e
