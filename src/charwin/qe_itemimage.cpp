#include "charwin/qe_itemimage.h"

#include "charwin/qe_itemform.h"
#include "charwin/qe_itemuse.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_ItemImage::Tqe_ItemImage(Tqe_ItemForm* owner, int slot) : Tqe_Image(owner), owner_(owner) {
  Id = slot;
  Blank = 1;
}

void Tqe_ItemImage::SlotEntry(int& list, int& index) const {
  list = 0;
  index = 0;
  if (!owner_ || !qe_Role || owner_->Tab < 1 || owner_->Tab > 4) return;
  const int i = owner_->FirstRow[static_cast<size_t>(owner_->Tab - 1)] * 5 + Id;
  if (i < 0 || i >= qe_Role->listLength[static_cast<size_t>(owner_->Tab - 1)] || i >= Tqe_Role::kListSize) return;
  list = owner_->Tab;
  index = i;
}

void Tqe_ItemImage::Paint() {
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  int list, index;
  SlotEntry(list, index);
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
  bool movable = false;
  if (list != 0) {
    const Tqe_BagEntry& e = qe_Role->Entry(list, index);
    code = e.Code();
    amount = static_cast<uint16_t>(e.amount);
    variant = e.durability;
    movable = (e.state & 0x7F) < 16;
  }
  if (Dragging) return;
  Blank = 1;
  Picture = 0;
  if (code != 0 && movable) {
    UiItems().DrawIcon(UiBackSurface(), x, y, code, amount, true);
    Blank = 0;
    Picture = code;
  }
  LastCode = code;
  if (!Blank && Hovering && CurrentTimeMs - HoverStart > 400) {
    Hovering = 0;
    if (qe_ItemInfoForm) qe_ItemInfoForm->ShowItem(code, amount, variant, x, y, -1);
  }
}

void Tqe_ItemImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void Tqe_ItemImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void Tqe_ItemImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  Hovering = 0;
}

void Tqe_ItemImage::RightMouseDown(uint8_t, int, int) {
  Hovering = 0;
  int list, index;
  SlotEntry(list, index);
  if (list != 0) DispatchItemUse(list, index);
}
