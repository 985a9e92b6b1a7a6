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


}  // namespace e2e
