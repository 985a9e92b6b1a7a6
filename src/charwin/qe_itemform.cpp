#include "charwin/qe_itemform.h"

#include <string>

#include "ui/qe_uiservices.h"

Tqe_ItemForm* qe_ItemForm = nullptr;
Tqe_ItemInfoForm* qe_ItemInfoForm = nullptr;

void Tqe_ItemForm::SetLayout(int kind) {
  if (kind != kLayoutExtended && kind != kLayoutNormal) return;
  Layout = kind;
}

void Tqe_ItemForm::SwitchToExtended() {
  BackgroundPicture = UiPictures().IndexOfPicture("Nfrm004");
  SetLayout(kLayoutExtended);
  Extended = true;
}

void Tqe_ItemForm::Paint() {
  if (BackgroundPicture >= 0) UiDrawPicture(BackgroundPicture, Left, Top, true);
}

void Tqe_ItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
}

void Tqe_ItemInfoForm::ShowItem(int itemCode, int amount, int variant, int x, int y, int price) {
  ItemCode = itemCode;
  Amount = amount;
  Variant = variant;
  Price = price;
  SetBounds(x, y, Width, Height);
  SetVisible(true);
}

void Tqe_ItemInfoForm::Paint() {
  std::string name;
  if (ItemCode < 0 || ItemCode > 0xFFFF || !UiItems().ItemNameOfCode(static_cast<uint16_t>(ItemCode), name)) return;
  UiText().DrawText(UiBackSurface(), 0, Left + 8, Top + 8, true, name, 15, 200, 0, 0xFFE0, 0);
}

void Tqe_ItemInfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
}
