// Small widgets that windows of several subsystems share: month and day pop-ups for date entry, a close
// button, two buttons that report their press with the widget's Id, and a selectable label for the
// martial-arts lists.
#pragma once

#include <functional>

#include "ui/qe_button.h"
#include "ui/qe_label.h"

class Tqe_MonthPop : public Tqe_PopForm {
 public:
  Tqe_MonthPop();
  int Month = 1;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  plat::Rect MonthRect(int month) const;
};

class Tqe_DatePop : public Tqe_PopForm {
 public:
  Tqe_DatePop();
  int Day = 1;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  plat::Rect DayRect(int day) const;
};

// Hides its window 250 ms after the press (not the shared list window nor the study window).
class Tqe_CloseButton : public Tqe_Button {
 public:
  explicit Tqe_CloseButton(Tqe_GrBasic* parent);
  void Paint() override;
};

using TIdXEvent = std::function<void(int id, int x)>;

class Tqe_CardButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  TIdXEvent OnPress;
  void MouseDown(uint8_t shift, int x, int y) override;
  void ShowHint() override;
};

class TVor_CartButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  std::function<void(int x, int y)> OnClickXY;
  TIdEvent OnPress;
  void MouseDown(uint8_t shift, int x, int y) override;
  void ShowHint() override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_WugonLabel : public Tqe_Label {
 public:
  using Tqe_Label::Tqe_Label;
  int Columns = 20;
  uint8_t Selected = 0;
  uint16_t NormalColour = 0, SelectedColour = 0, HoverTextColour = 0, HoverBackColour = 0;
  int MarkerPicture = -1;
  TIdXEvent OnClickIdX;
  uint8_t Opaque = 0;

  void SetSelected(bool on);
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  plat::Rect HitRect() const;
};

// A yellow box (hint length x 8 + 4) x 19 at (x, y) with the hint inside at (+2, +2).
void DrawHintBox(int x, int y, const std::string& hint);
