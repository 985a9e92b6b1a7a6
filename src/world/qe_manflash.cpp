#include "world/qe_manflash.h"

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_worldhelp.h"

namespace {

const TFlashSheet* Sheet(int n) {
  if (!qe_Mans || !qe_Mans->Pictures || n < 1 || n > 7) return nullptr;
  return &qe_Mans->Pictures->FlashSheets[static_cast<size_t>(n)];
}

}  // namespace

void AdvanceManFlashSlots(Tqe_Man& man) {
  const uint32_t now = CurrentTimeMs;
  for (int n = 1; n <= 7; ++n) {
    Tqe_Man::TFlashSlot& s = man.FlashSlots[static_cast<size_t>(n)];
    const TFlashSheet* sheet = Sheet(n);
    if (!s.Active || !sheet) continue;
    if (sheet->FrameInterval < 0 || now - s.LastStep > static_cast<uint32_t>(sheet->FrameInterval)) {
      s.LastStep = now;
      ++s.Frame;
      if (s.Frame >= sheet->FrameCount) {
        s.Frame = 0;
        if (s.PlayOnce) s.Active = 0;
      }
    }
  }
}

void DrawManFlashSlots(Tqe_Man& man, int32_t x0, int32_t y0) {
  if (!qe_ScreenPic.Loaded()) return;
  const int kind = CurrentSceneKind();
  for (int n = 1; n <= 7; ++n) {
    const Tqe_Man::TFlashSlot& s = man.FlashSlots[static_cast<size_t>(n)];
    if (!s.Active) continue;
    if (n >= 2 && n <= 6 && man.FlashSlots[1].Active) return;
    const TFlashSheet* sheet = Sheet(n);
    if (!sheet || !sheet->Picture.Pixels()) continue;
    const int32_t w = sheet->FrameWidth, h = sheet->FrameHeight, f = s.Frame;
    const plat::Rect src = sheet->Layout == 1 ? plat::MakeRect(w * f, 0, w, h) : plat::MakeRect(0, h * f, w, h);
    int32_t x, y;
    if (kind == 2) {
      x = x0 - w / 2;
      y = y0 - h / 2 - 54;
    } else {
      x = man.GetX() - x0 - w / 2;
      y = man.GetY() - y0 - h / 2 - 54;
    }
    if (n >= 2 && n <= 6) y -= 18;
    if (kind == 0) y += 13;
    qe_ScreenPic.DrawPartAdditive(x, y, sheet->Picture, src, true);
  }
}
