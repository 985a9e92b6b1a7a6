// A small picture button whose strip holds three frames: 0 normal, 1 pressed, 2 disabled (the attribute
// arrows of the new-character form and the point buttons of the growth windows).
#pragma once

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tqe_AddButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  int FrameCounter = 0;
  TIdEvent OnTag;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};
void SetAddButtonEnabled(Tqe_AddButton* button, bool on);
