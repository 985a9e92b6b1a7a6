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

// The box a colour fills on the frame (a window's panel, a figure): its first and last columns and rows; false
// when the colour shows nowhere.
inline bool FrameColourBox(const plat::Surface& frame, uint16_t colour, int& left, int& top, int& right,
                           int& bottom) {
  left = frame.Width(), top = frame.Height(), right = -1, bottom = -1;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (*frame.View().At(x, y) == colour) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return right >= 0;
}

// Where the colour shows, as the middle of its box on the frame; false when it shows nowhere.
inline bool WorldColourCentre(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!FrameColourBox(frame, colour, left, top, right, bottom)) return false;
  x = (left + right) / 2;
  y = (top + bottom) / 2;
  return true;
}

}  // namespace e2e
