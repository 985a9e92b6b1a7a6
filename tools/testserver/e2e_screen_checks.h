// Checks of the drawn world in the work picture around a man: the ground beside it and its figure.
#pragma once

#include <cstdint>

#include "foundation/qe_graph.h"
#include "world/qe_man.h"
#include "world/qe_mapctrl.h"

namespace e2e {

// The work picture's pixel at an offset from the man's foot point on the screen.
inline uint16_t PixelFromFoot(const Tqe_Man& man, int32_t dx, int32_t dy) {
  return qe_ScreenPic.PixelAt(man.X - qe_MapCtrl->OriginX + dx, man.Y - qe_MapCtrl->OriginY + dy);
}

// The pixels of one colour in the 60 x 120 box that stands on the man's foot point (where its figure is drawn).
inline int FigurePixels(const Tqe_Man& man, uint16_t colour) {
  int n = 0;
  for (int32_t dy = -120; dy < 0; ++dy)
    for (int32_t dx = -30; dx < 30; ++dx) n += PixelFromFoot(man, dx, dy) == colour;
  return n;
}

}  // namespace e2e
