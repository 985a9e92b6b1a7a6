// Small drawing steps the contest windows share: a text of the 16- or 24-pixel font on the back surface, and
// a text right-aligned to an x (8 pixels a byte).
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_uiservices.h"

namespace contestdraw {

// back < 0: no background behind the text.
inline void Text(int x, int y, const std::string& s, int fore, int back = -1, int wrap = 400, int lineHeight = 18) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, back < 0, s, lineHeight, wrap, static_cast<uint16_t>(back < 0 ? 0 : back),
                    static_cast<uint16_t>(fore), 0);
}

inline void Large(int x, int y, const std::string& s, int fore, int wrap = 400, int lineHeight = 24) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, x, y, true, s, lineHeight, wrap, 0, static_cast<uint16_t>(fore), 0);
}

inline void RightAligned(int right, int y, const std::string& s, int fore, int back = -1) {
  Text(right - 8 * static_cast<int>(s.size()), y, s, fore, back);
}

}  // namespace contestdraw
