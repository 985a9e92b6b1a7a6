// Checks of the drawn world in the presented frame around a man's foot point on the screen (his map point less
// the view's origin, which a test knows from the place it gave him and the map's size): the ground beside it
// and his figure.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace e2e {

// The frame's pixel at an offset from the foot point (footX, footY) on the screen; 0 outside the frame.
inline uint16_t PixelFromFoot(const plat::Surface& frame, int footX, int footY, int dx, int dy) {
  const int x = footX + dx, y = footY + dy;
  if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) return 0;
  return frame.GetPixel(x, y);
}

// The pixels of one colour in the 60 x 120 box that stands on the foot point (where the figure is drawn).
inline int FigurePixels(const plat::Surface& frame, int footX, int footY, uint16_t colour) {
  int n = 0;
  for (int dy = -120; dy < 0; ++dy)
    for (int dx = -30; dx < 30; ++dx) n += PixelFromFoot(frame, footX, footY, dx, dy) == colour;
  return n;
}

}  // namespace e2e
