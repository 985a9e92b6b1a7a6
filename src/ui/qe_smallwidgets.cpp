#include "ui/qe_smallwidgets.h"

#include <cstdio>

#include "platform/clock.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace {
std::string TwoColumns(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return buf;
}

void DrawNumber(const std::string& text, const plat::Rect& r, bool hot) {
  if (hot) {
    UiText().DrawText(UiBackSurface(), 0, r.left, r.top, false, text, 15, 20, 0xF800, 0x07E0, 0);
  } else {
    UiText().DrawText(UiBackSurface(), 0, r.left, r.top, true, text, 15, 20, 0, 0x0841, 0);
  }
}
}  // namespace

void DrawHintBox(int x, int y, const std::string& hint) {
  int w = static_cast<int>(hint.size()) * 8 + 4;
  plat::FillRect(UiBackSurface(), plat::MakeRect(x, y, w, 19), 0xFFE0);
  UiText().DrawText(UiBackSurface(), 0, x + 2, y + 2, true, hint, 19, w, 0, 0x0841, 0);
}

// ---- Tqe_MonthPop ----

Tqe_MonthPop::Tqe_MonthPop() {
  SetBounds(194, 187, 40, 220);
  Picture = UiPictures().IndexOfPicture("new011");
}

plat::Rect Tqe_MonthPop::MonthRect(int m) const {
  return {Left + 12, Top + 4 + 18 * (m - 1), Left + 28, Top + 19 + 18 * (m - 1)};
}

void Tqe_MonthPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  for (int m = 1; m <= 12; ++m) {
    plat::Rect r = MonthRect(m);
    DrawNumber(TwoColumns(m), r, r.Contains(manager.MouseX, manager.MouseY));
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_MonthPop::MouseDown(uint8_t, int x, int y) {
  for (int m = 1; m <= 12; ++m) {
    if (MonthRect(m).Contains(x, y)) {
      Month = m;
      return;
    }
  }
}

// ---- Tqe_DatePop ----

Tqe_DatePop::Tqe_DatePop() {
  SetBounds(313, 187, 130, 150);
  Picture = UiPictures().IndexOfPicture("new012");
}

plat::Rect Tqe_DatePop::DayRect(int d) const {
  int col = (d - 1) % 5, row = (d - 1) / 5;
  return {Left + 15 + 20 * col, Top + 17 + 20 * row, Left + 31 + 20 * col, Top + 30 + 20 * row};
}

void Tqe_DatePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  for (int d = 1; d <= 30; ++d) {
    plat::Rect r = DayRect(d);
    DrawNumber(TwoColumns(d), r, r.Contains(manager.MouseX, manager.MouseY));
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_DatePop::MouseDown(uint8_t, int x, int y) {
  for (int d = 1; d <= 30; ++d) {
    if (DayRect(d).Contains(x, y)) {
      Day = d;
      return;
    }
  }
}

// ---- Tqe_CloseButton ----

Tqe_CloseButton::Tqe_CloseButton(Tqe_GrBasic* parent) : Tqe_Button(parent) { Tag = 9; }

void Tqe_CloseButton::Paint() {
  if (ReleaseDue() && Parent && qe_MenuHandler) {
    bool keep = Parent == qe_SharedListForm ||
                (UiHooks().closeButtonKeepsOpen && UiHooks().closeButtonKeepsOpen(Parent));
    if (!keep) qe_MenuHandler->QueueHide(Parent);
  }
  DrawFrame(true);
}

// ---- Tqe_CardButton ----

void Tqe_CardButton::MouseDown(uint8_t, int x, int) {
  if (!Enabled || State == 1) return;
  State = 1;
  PressTime = qe_CurrentTime;
  if (OnPress) OnPress(Id, x);
}

void Tqe_CardButton::ShowHint() {
  TPoint o = Origin();
  DrawHintBox(o.x + Left, o.y + Top, Hint);
}

// ---- TVor_CartButton ----

void TVor_CartButton::MouseDown(uint8_t, int x, int y) {
  if (!Enabled || State == 1) return;
  State = 1;
  PressTime = qe_CurrentTime;
  if (OnClickXY) OnClickXY(x, y);
  if (OnPress) OnPress(Id);
}

void TVor_CartButton::ShowHint() {
  TPoint o = Origin();
  DrawHintBox(o.x + Left, o.y + Top, Hint);
}

void TVor_CartButton::Paint() {
  ReleaseDue();
  if (Picture < 0) return;
  DrawFrame(true);
}

void TVor_CartButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (HitTest(manager)) manager.SetHover(this);
  if (MouseInside(manager) && !Caption.empty()) {
    TPoint o = Origin();
    UiText().DrawText(UiBackSurface(), 0, o.x + CaptionX, o.y + CaptionY + 30, true, Caption, 15, 100, 0xFFE0,
                      0x0841, 0);
  }
}

// ---- Tqe_WugonLabel ----

void Tqe_WugonLabel::SetSelected(bool on) {
  Selected = on ? 1 : 0;
  // Under the pointer the row keeps its hover colours: the selected colour is the hover back colour, and the
  // clicked row would otherwise turn into a bar with its name drawn in the bar's own colour.
  FontColor = Opaque ? HoverTextColour : on ? SelectedColour : NormalColour;
}

void Tqe_WugonLabel::MouseEnter(int, int) {
  FontColor = HoverTextColour;
  BackColor = HoverBackColour;
  Opaque = 1;
}

void Tqe_WugonLabel::MouseLeave(int, int) {
  FontColor = Selected ? SelectedColour : NormalColour;
  BackColor = 0;
  Opaque = 0;
}

void Tqe_WugonLabel::MouseDown(uint8_t, int x, int) {
  if (OnClickIdX) OnClickIdX(Id, x);
}

void Tqe_WugonLabel::Paint() {
  TPoint o = Origin();
  if (!Caption.empty()) {
    UiText().DrawText(UiBackSurface(), 0, o.x + Left + CaptionX, o.y + Top + CaptionY, Opaque == 0, Caption, 15,
                      Columns * 8, BackColor, FontColor, 0);
  }
  if (Selected) UiDrawPicture(MarkerPicture, o.x + Left - 12, o.y + Top, true);
}

plat::Rect Tqe_WugonLabel::HitRect() const {
  TPoint o = Origin();
  int h = static_cast<int>(Caption.size()) > Columns ? 30 : 15;
  return plat::MakeRect(o.x + Left, o.y + Top, Columns * 8, h);
}

void Tqe_WugonLabel::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!HitRect().Contains(manager.MouseX, manager.MouseY)) return;
  if (UiHooks().isFightHeld && UiHooks().isFightHeld() && !Hint.empty()) {
    TPoint o = Origin();
    UiText().DrawText(UiBackSurface(), 0, o.x + Left + CaptionX + Columns * 8, o.y + Top + CaptionY, false, Hint,
                      15, 100, 0xFFE0, 0x0841, 0);
  }
  manager.SetHover(this);
}
