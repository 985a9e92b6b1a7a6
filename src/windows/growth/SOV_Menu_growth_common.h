// What the growth windows share: notices, placing picture widgets, showing an item grid's parts and closing
// a window that a global points at.
#pragma once

#include <string>

#include "ui/Vor_Menu.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace growth {

inline void Notice(const std::string& text, int colour = 0) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, colour);
}

// A widget at (x, y) of w x h showing a window picture, visible and enabled.
template <typename T>
T* Place(T* widget, int x, int y, int w, int h, const char* picture) {
  widget->SetBounds(x, y, w, h);
  widget->Picture = UiPictures().IndexOfPicture(picture);
  widget->Visible = 1;
  widget->Enabled = 1;
  return widget;
}

// The grid's tabs, cell images and scroll bar take part in drawing and hit tests.
void ShowGridParts(TVor_Grid* grid);

// Ends the modal state, frees the window later and clears its global.
template <typename T>
void CloseWindow(T* window, T*& global) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, window);
  if (global == window) global = nullptr;
  FreeWindowLater(window);
}

}  // namespace growth
