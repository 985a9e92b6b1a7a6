#include "ui/qe_orderimage.h"

#include "foundation/qe_itemdb.h"
#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

void Tqe_PrizeImage::SetItem(uint16_t code) {
  ItemCode = code;
  Picture = code;
  SetDragLocked(code == 0);
}

void Tqe_PrizeImage::DrawItem() {
  if (ItemCode == 0) return;
  Picture = ItemCode;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, ItemCode, 0, true);
  // No tip while a prize is dragged: it would cover the boxes the prize is dropped on.
  if (qe_MenuHandler && qe_MenuHandler->Dragged) Hovering = false;
  if (Hovering && CurrentTimeMs - EnterTime > kTipDelayMs) {
    Hovering = false;
    const int variant = ItemIndexOfCode(ItemCode) != 0 ? ItemRecordOfCode(ItemCode).FullDurability : 0;
    ShowItemTooltip(ItemCode, 0, variant, o.x + Left, o.y + Top, -1);
  }
}

void Tqe_PrizeImage::Paint() {
  if (Dragging) return;
  DrawItem();
}

void Tqe_OrderImage::Paint() {
  if (ItemCode != 0) SetDragLocked(false);
  DrawItem();
}

void Tqe_PrizeImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!Dragging && MouseInside(manager)) manager.SetHover(this);
}

void Tqe_PrizeImage::MouseEnter(int x, int y) {
  if (!Hovering) {
    EnterTime = CurrentTimeMs;
    Hovering = true;
  }
  Tqe_Image::MouseEnter(x, y);
}

void Tqe_PrizeImage::MouseLeave(int x, int y) {
  Hovering = false;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
  Tqe_Image::MouseLeave(x, y);
}

void Tqe_PrizeImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  Hovering = false;
  // The tip shown before the press goes with it, as a drag may start.
  HideItemTooltip();
}
