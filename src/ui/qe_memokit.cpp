#include "ui/qe_memokit.h"

#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TMemoKit::TMemoKit(Tqe_GrBasic* parent, const TCellHeights& heights) : Tqe_GrBasic(parent), heights_(heights) {
  SetFontType(0);
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 0x07E0;
  CaretPicture = UiPictures().IndexOfPicture("crt002");
}

void TMemoKit::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  if (t < 0 || t > 2) return;
  CellWidth = 8 + 2 * t;
  CellHeight = heights_[static_cast<size_t>(t)];
}

bool TMemoKit::IsCharBoundary(int n) const { return gbkwalk::LineIsCharBoundary(LineText, LineLength, n); }

bool TMemoKit::IsCharStart(int n) const { return gbkwalk::LineIsCharStart(LineText, LineLength, n); }

int TMemoKit::NextCharSize(int column) const { return gbkwalk::LineNextCharSize(LineText, LineLength, column); }

int TMemoKit::PrevCharSize(int column) const { return gbkwalk::LinePrevCharSize(LineText, LineLength, column); }

void TMemoKit::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}
