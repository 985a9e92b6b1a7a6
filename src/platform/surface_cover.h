// Filling only what later drawing leaves uncovered: a frame that paints rectangles opaque over a cleared
// area clears just the pixels those rectangles miss.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"

namespace plat {

// Fills the part of r (clipped to dst's clip) that none of the covering rectangles holds; the result is the
// same as filling r whole and then drawing the covers opaque over it.
void FillUncovered(SurfaceView dst, const Rect& r, uint16_t color, std::span<const Rect> covers);

}  // namespace plat
