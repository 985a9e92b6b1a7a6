// Copies for pictures drawn many times a frame (text glyphs, fireworks' runs): no clipping per call where the
// caller has checked the place, and short rows without a library call. The same pixels as Blit.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace plat {

// d = s for n pixels (the two may overlap); short runs are copied without a library call.
void CopyPixels(uint16_t* d, const uint16_t* s, int n);
// True when the w x h block at (x, y) lies inside the view's clip (and so inside the view).
bool InsideClip(const SurfaceView& v, int x, int y, int w, int h);
// Blit of the w x h block at (sx, sy) of src to (x, y) of dst for a caller that has made sure the block lies
// inside src and, by InsideClip, inside dst's clip: the same pixels as Blit without its clipping per call
// (small pictures drawn many times a frame, as text glyphs are).
void BlitInside(SurfaceView dst, int x, int y, const SurfaceView& src, int sx, int sy, int w, int h, bool keyed,
                uint16_t key);

}  // namespace plat
