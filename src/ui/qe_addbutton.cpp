#include "ui/qe_addbutton.h"

#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

void Tqe_AddButton::MouseDown(uint8_t, int, int) {
  if (!Enabled) return;
  State = 1;
  FrameCounter = 0;
  if (OnTag) OnTag(Tag);
}

void Tqe_AddButton::Paint() {
  if (State == 1 && ++FrameCounter > 2) State = 0;
  const TPoint o = Origin();
  UiDrawPicturePart(Picture, o.x + Left, o.y + Top, {State * Width, 0, State * Width + Width, Height}, true);
}

void Tqe_AddButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const TPoint o = Origin();
  const int x = manager.MouseX - (o.x + Left), y = manager.MouseY - (o.y + Top);
  if (x >= 0 && y >= 0 && x < Width && y < Height && UiPictures().IsPictureOpaqueAt(Picture, State * Width + x, y))
    manager.SetHover(this);
}

void SetAddButtonEnabled(Tqe_AddButton* button, bool on) {
  button->SetEnabled(on);
  button->State = on ? 0 : 2;
}
