// What the martial-study windows share: placing a picture widget on a window.
#pragma once

#include "ui/qe_uiservices.h"

namespace martial_study {

// A widget at (x, y) of w x h showing a window picture, visible and enabled.
template <typename T>
T* Place(T* widget, int x, int y, int w, int h, const char* picture) {
  widget->SetBounds(x, y, w, h);
  widget->Picture = UiPictures().IndexOfPicture(picture);
  widget->Visible = 1;
  widget->Enabled = 1;
  return widget;
}

}  // namespace martial_study
