// Figure previews in windows: men and whole figures drawn at full size onto the display's back surface,
// each frame clipped to the window's rectangle, without shadows, marks or hover targets.
#include <span>

#include "foundation/qe_figrules.h"
#include "foundation/qe_frame.h"
#include "foundation/qe_sprite.h"

// Expands frame `frame` at (0, 0) and puts its opaque pixels onto the display with the top-left at (x, y)
// (the anchor plus the frame's offset), inside clipRect unless clipRect is "no clipping".
template <int M>
void Tmainrole::PreviewSetFrame(const FrameSet<M>& set, int32_t frame, const uint16_t* palette, int32_t x,
                                int32_t y, int32_t tint, plat::SurfaceView display, const plat::Rect& clipRect) {
  const FrameRecord* r = set.Record(frame);
  const uint8_t* pixels = set.Frame(frame);
  if (!r || !pixels || !Expander || !display.Valid()) return;
  Expander->Expand(0, 0, 0, r->width, r->height, std::span<const uint8_t>(pixels, size_t{r->width} * r->height),
                   std::span<const uint16_t, 256>(palette, 256), tint);
  const int32_t w = Expander->Width(), h = Expander->Height();
  if (w <= 0 || h <= 0) return;
  const int32_t left = x + r->offsetX, top = y + r->offsetY;
  plat::Rect dest = plat::MakeRect(left, top, w, h);
  if (clipRect.right != clipRect.left) dest = plat::Intersect(dest, clipRect);
  if (dest.Empty()) return;
  plat::SurfaceView src;
  src.pixels = const_cast<uint16_t*>(Expander->Pixels());
  src.width = w;
  src.height = h;
  src.pitch = w * 2;
  src.clip = plat::Rect{0, 0, w, h};
  const plat::Rect source{dest.left - left, dest.top - top, dest.right - left, dest.bottom - top};
  plat::Blit(display, dest.left, dest.top, src, source, true, 0);
}

void Tmainrole::DrawNpcFigureInRect(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                                    int32_t direction, int32_t frame, plat::SurfaceView display,
                                    const plat::Rect& clipRect, int32_t tint) {
  if (HasCompanion(figure))
    DrawNpcFigureInRect(x, y, tag, kCompanionFigure, action, direction, frame, display, clipRect, tint);
  PreviewFigureRule(figure, action, direction);
  frame = FrameCountRule(figure, action, frame);
  direction = NormalDirection(direction);
  if (action == 2 && figure != 44093) frame /= 2;
  y -= 52;
  // The previews take the three-quarter offsets of the placement rules although they draw at full size.
  AdjustFigure(x, y, figure, action, direction, frame, false);
  const int32_t slot = FindNpcSlot(figure, action, direction, frame);
  if (slot < 0) return;
  const NpcSlot& s = NpcCache[slot];
  PreviewSetFrame(s.set, frame, s.palette.data(), x, y + PreviewYCorrection(figure), tint, display, clipRect);
}

void Tmainrole::DrawManInRect(int32_t x, int32_t y, const void* tag, int32_t bodyKind, int32_t action,
                              int32_t direction, int32_t frame, int16_t (&wornItems)[3], plat::SurfaceView display,
                              const plat::Rect& clipRect, int32_t tint, bool hideBody) {
  if (IsTransformedManKind(bodyKind)) {
    if (action == 7) action = 2;
    DrawNpcFigureInRect(x, y, tag, TransformFigureIdOf(bodyKind), action, direction, frame, display, clipRect, 0);
    return;
  }
  action = CorrectManAction(bodyKind, action);
  direction = NormalDirection(direction);
  if (wornItems[0] == 0)
    wornItems[0] = -1;
  else if (wornItems[0] == -2)
    wornItems[0] = 0;
  const int32_t yc = y - 56 + ManAnchorCorrection(bodyKind, true);
  ForEachManLayer(bodyKind, action, direction, wornItems, hideBody, /*gearLayers=*/true,
                  [&](const FrameSet<kBodyFramesPerDirection>& set, const uint16_t* palette) {
                    PreviewSetFrame(set, frame, palette, x, yc, tint, display, clipRect);
                  });
}
