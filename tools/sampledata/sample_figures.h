// Where the map places the frames of the sample figures it draws whole at full size (the vehicles of the
// transport lines, the boats of the sea), so that their generators stand the frames on the figure's point.
#pragma once

#include <cstdint>

#include "foundation/qe_figrules.h"

namespace sampledata {

// How far below its point (negative: above) the frames of a figure drawn whole at full size are placed: the
// figure's own placement offset, less the 52 pixels every whole figure is lifted by.
inline int32_t WholeFigureFrameBase(int32_t figure) {
  int32_t x = 0, y = 0, action = 2, direction = 0;
  PlaceFigureBeforeDrawing(x, y, figure, action, direction, true);
  return y - 52;
}

}  // namespace sampledata
