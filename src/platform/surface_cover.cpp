#include "platform/surface_cover.h"

namespace plat {

void FillUncovered(SurfaceView dst, const Rect& r, uint16_t color, std::span<const Rect> covers) {
  const Rect area = Intersect(r, dst.clip);
  if (area.Empty()) return;
  if (covers.empty()) {
    FillRect(dst, area, color);
    return;
  }
  const Rect c = Intersect(area, covers.front());
  const std::span<const Rect> rest = covers.subspan(1);
  if (c.Empty()) {
    FillUncovered(dst, area, color, rest);
    return;
  }
  // The area less the cover: the bands above and below it, then the pieces left and right of it.
  const Rect pieces[4] = {{area.left, area.top, area.right, c.top},
                          {area.left, c.bottom, area.right, area.bottom},
                          {area.left, c.top, c.left, c.bottom},
                          {c.right, c.top, area.right, c.bottom}};
  for (const Rect& p : pieces)
    if (!p.Empty()) FillUncovered(dst, p, color, rest);
}

}  // namespace plat
