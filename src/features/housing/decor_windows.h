// Pieces both decoration window sets build with (the home tool and store windows, the headquarters
// decoration and store windows): picture buttons, padded list columns and the store window's frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widget.h"

// The button picture of the running character set.
const char* DecorButtonPicture(const char* plain, const char* simplified);
// `text` padded with spaces to `width` bytes (longer text stays as it is).
std::string DecorPadded(std::string text, size_t width);

// The page buttons of a paged list window (up at (x, upY), down at (x, downY)); a page change drops the
// list's selection.
template <class TForm>
void AddPageButtons(TForm& form, int x, int upY, int downY) {
  PlaceButton(&form, x, upY, 17, 20, "Scr001", [&form] {
    form.Page = std::max(0, form.Page - 1);
    form.List->Selected = -1;
  });
  PlaceButton(&form, x, downY, 17, 20, "Scr002", [&form] {
    ++form.Page;
    form.List->Selected = -1;
  });
}

// The store window's frame: its place and picture, the list, the page buttons and the close button, which
// drops the window held in `global`.
template <class TList, class TForm>
void BuildStoreWindow(TForm& form, TForm*& global) {
  form.SetBounds(TForm::kLeft, TForm::kTop, TForm::kWidth, TForm::kHeight);
  form.Picture = UiPictures().IndexOfPicture("alf001");
  form.List = new TList(&form);
  form.List->SetBounds(120, 100, 350, 100);
  // Rows as far apart as the tool window's, so that the 16-pixel glyphs of one row clear the next.
  form.List->SetLineHeight(18);
  form.List->Visible = 1;
  form.List->Enabled = 1;
  AddPageButtons(form, 516, 85, 305);
  PlaceButton(&form, 559, 25, 17, 17, "cls002", [&global] { DropGlobalWindowLater(global); });
  form.Visible = 1;
  form.Enabled = 1;
}

// The tool window's frame: its place and picture and the category list (18-pixel lines).
template <class TList, class TForm>
void BuildToolWindowFrame(TForm& form) {
  form.SetBounds(TForm::kLeft, TForm::kTop, TForm::kWidth, TForm::kHeight);
  form.Picture = UiPictures().IndexOfPicture("Mef001");
  form.List = new TList(&form);
  form.List->SetBounds(10, 0, 250, 180);
  form.List->SetLineHeight(18);
  form.List->SetAutoSize(false);
  form.List->Visible = 1;
  form.List->Enabled = 1;
}
