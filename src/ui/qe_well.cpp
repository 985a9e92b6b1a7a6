#include "ui/qe_well.h"

#include "ui/qe_uiservices.h"
#include "ui/qe_widget.h"

namespace {
constexpr uint16_t kShadow = 0x0841, kLight = 0xBDF7;
constexpr int kTextWellSide = 4, kTextWellTopBottom = 3;
}

void DrawWell(plat::SurfaceView dst, const plat::Rect& r, uint16_t face) {
  if (r.right - r.left <= 2 * kWellEdge || r.bottom - r.top <= 2 * kWellEdge) return;
  const int e = kWellEdge;
  plat::FillRect(dst, {r.left, r.top, r.right, r.top + e}, kShadow);
  plat::FillRect(dst, {r.left, r.top + e, r.left + e, r.bottom}, kShadow);
  plat::FillRect(dst, {r.left + e, r.bottom - e, r.right, r.bottom}, kLight);
  plat::FillRect(dst, {r.right - e, r.top + e, r.right, r.bottom - e}, kLight);
  plat::FillRect(dst, {r.left + e, r.top + e, r.right - e, r.bottom - e}, face);
}

void DrawWidgetWell(const Tqe_GrBasic& widget, int margin, uint16_t face) {
  const plat::Rect w = widget.ScreenRect();
  DrawWell(UiBackSurface(), {w.left - margin, w.top - margin, w.right + margin, w.bottom + margin}, face);
}

void DrawTextWell(plat::SurfaceView dst, int fontType, int x, int y, std::string_view text, uint16_t face) {
  if (text.empty()) return;
  static constexpr int kGlyphRows[3] = {16, 20, 24};
  const int rows = kGlyphRows[fontType >= 0 && fontType <= 2 ? fontType : 0];
  const int width = UiText().TextWidth(fontType, text, 0);
  DrawWell(dst, {x - kTextWellSide, y - kTextWellTopBottom, x + width + kTextWellSide, y + rows + kTextWellTopBottom},
           face);
}
