#include "ui/qe_label.h"

#include <algorithm>

#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

uint16_t BlinkColourOf(uint16_t c) {
  int r = (c >> 11) & 31;
  int g5 = ((c >> 5) & 63) >> 1;
  int b = c & 31;
  auto pack = [](int red, int green6, int blue) {
    return static_cast<uint16_t>((red << 11) | (green6 << 5) | blue);
  };
  uint16_t candidate = pack(g5, 2 * b, r);
  if (candidate != c) return candidate;
  return pack(std::min(2 * g5, 31), b, std::min(2 * r, 31));
}

namespace {
int LineHeightOf(int fontType) { return fontType == 1 ? 19 : fontType == 2 ? 24 : 15; }

void StepBlink(uint8_t blink, uint8_t& phase, uint32_t& time) {
  if (blink && MsPassedMoreThan(qe_CurrentTime, time, 250)) {
    phase = phase ? 0 : 1;
    time = qe_CurrentTime;
  }
}

// What every label starts with: a white, transparent back and the blink colour of its text colour.
template <class Label>
void StartLabel(Label& label) {
  label.BackColor = 0xFFFF;
  label.Transparent = 1;
  label.KindByte = 2;
  label.UpdateBlinkColour();
}

// A text or back colour of a label; a new one gives the label its blink colour again.
template <class Label>
void SetLabelColour(Label& label, uint16_t& field, uint16_t c) {
  if (c == field) return;
  field = c;
  label.UpdateBlinkColour();
}

// A label that shows itself and takes the hover while the mouse is over it.
void PaintAndHover(Tqe_GrBasic& label, Tqe_MenuHandler& manager) {
  if (!label.Visible) return;
  label.Paint();
  if (label.MouseInside(manager)) manager.SetHover(&label);
}
}  // namespace

// ---- Tqe_Label ----

Tqe_Label::Tqe_Label(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { StartLabel(*this); }

void Tqe_Label::Measure() {
  TextWidth = UiText().TextWidth(FontType, Caption, Style);
  TextHeight = LineHeightOf(FontType);
}

void Tqe_Label::SetCaption(const std::string& text) {
  if (text == Caption) return;
  Caption = text;
  Measure();
  Align(Alignment);
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
}

void Tqe_Label::SetLeft(int x) {
  Tqe_GrBasic::SetLeft(x);
  Align(Alignment);
}

void Tqe_Label::SetTop(int y) {
  Tqe_GrBasic::SetTop(y);
  Align(Alignment);
}

void Tqe_Label::SetFontColor(uint16_t c) { SetLabelColour(*this, FontColor, c); }

void Tqe_Label::SetBackColor(uint16_t c) { SetLabelColour(*this, BackColor, c); }

void Tqe_Label::SetPosition(int x, int y) {
  Left = x;
  Top = y;
  SetAutoSize(AutoSize != 0);
}

void Tqe_Label::SetAutoSize(bool on) {
  AutoSize = on ? 1 : 0;
  if (!on) return;
  Measure();
  Width = TextWidth;
  Height = TextHeight;
  Align(Alignment);
}

void Tqe_Label::SetFontType(int t) {
  if (t == FontType) return;
  FontType = static_cast<uint8_t>(t);
  Measure();
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
  Align(Alignment);
}

void Tqe_Label::Align(int a) {
  Alignment = static_cast<uint8_t>(a);
  int w = 800;
  if (Parent) w = Parent->GetClientRect().Width();
  CaptionY = TextHeight < Height ? (Height - TextHeight) / 2 : 0;
  if (a == 0) {
    CaptionX = 0;
  } else if (a == 1) {
    CaptionX = (Width - TextWidth) / 2;
    Left = (w - Width) / 2;
  } else if (a == 2) {
    CaptionX = Width - TextWidth;
    Left = Left + Width - TextWidth;
  }
}

uint16_t Tqe_Label::CurrentTextColour() { return Blink && BlinkPhase ? BlinkColour : FontColor; }

void Tqe_Label::Paint() {
  StepBlink(Blink, BlinkPhase, BlinkTime);
  if (Caption.empty()) return;
  TPoint o = Origin();
  UiText().DrawText(UiBackSurface(), FontType, o.x + Left + CaptionX, o.y + Top + CaptionY, Transparent != 0,
                    Caption, TextHeight, TextWidth, BackColor, CurrentTextColour(), Style);
}

void Tqe_Label::Update(Tqe_MenuHandler& manager) { PaintAndHover(*this, manager); }

// ---- Tqe_FixedLabel ----

Tqe_FixedLabel::Tqe_FixedLabel(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { StartLabel(*this); }

void Tqe_FixedLabel::SetCaption(const std::string& text) {
  if (text == Caption) return;
  Caption = text;
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqe_FixedLabel::SetLeft(int x) {
  Tqe_GrBasic::SetLeft(x);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqe_FixedLabel::SetTop(int y) {
  Tqe_GrBasic::SetTop(y);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqe_FixedLabel::SetFontColor(uint16_t c) { SetLabelColour(*this, FontColor, c); }

void Tqe_FixedLabel::SetBackColor(uint16_t c) { SetLabelColour(*this, BackColor, c); }

void Tqe_FixedLabel::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  GetFontCellSize(t, CellWidth, CellHeight);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqe_FixedLabel::SetAlignment(int a) {
  Alignment = static_cast<uint8_t>(a);
  CaptionY = CellHeight < Height ? (Height - CellHeight) / 2 : 0;
  int w = static_cast<int>(Caption.size()) * CellWidth;
  if (a == 0) {
    CaptionX = 0;
  } else if (a == 1) {
    CaptionX = (Width - w) / 2;
  } else if (a == 2) {
    CaptionX = Width - w;
  }
}

void Tqe_FixedLabel::Paint() {
  StepBlink(Blink, BlinkPhase, BlinkTime);
  if (Caption.empty()) return;
  TPoint o = Origin();
  uint16_t colour = Blink && BlinkPhase ? BlinkColour : FontColor;
  UiText().DrawText(UiBackSurface(), FontType, o.x + Left + CaptionX, o.y + Top + CaptionY, Transparent != 0,
                    Caption, CellHeight, Width, BackColor, colour, 0);
}

void Tqe_FixedLabel::Update(Tqe_MenuHandler&) {
  if (Visible) Paint();  // a fixed label is never a hover target
}

// ---- TVor_Label ----

void TVor_Label::Update(Tqe_MenuHandler& manager) { PaintAndHover(*this, manager); }

void TVor_Label::ShowHint() {
  TPoint o = Origin();
  int n = static_cast<int>(Hint.size());
  int x = o.x + Left, y = o.y + Top + 20;
  plat::FillRect(UiBackSurface(), plat::Rect{x, y, x + n * 8 + 4, o.y + Top + 39}, 0xFFE0);
  UiText().DrawText(UiBackSurface(), 0, x + 2, y + 2, true, Hint, 19, n * 8 + 4, 0, 0x0841, 0);
}
