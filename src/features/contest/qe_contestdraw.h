// Small drawing steps the contest windows share: a text of the 16- or 24-pixel font on the back surface, a
// text right-aligned to an x (8 pixels a byte), and the frame of the small notice windows.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_smallwidgets.h"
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

// A small notice window shown with the "ash002" frame and its close button at the top right, which closes it.
template <class Window>
void DressNoticeWindow(Window& w, int left, int top, int width, int height) {
  w.SetBounds(left, top, width, height);
  w.SetBorderWidth(8);
  w.Picture = UiPictures().IndexOfPicture("ash002");
  w.CloseButton = PlacePictured(new Tqe_CloseButton(&w), 223, 5, 16, 16, "cls002");
  w.CloseButton->OnClick = [&w] { w.Close(); };
  w.Visible = 1;
  w.Enabled = 1;
}

}  // namespace contestdraw
