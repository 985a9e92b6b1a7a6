#include "windows/charwin/qe_itemform.h"

#include <algorithm>
#include <string>

#include "windows/charwin/qe_itemimage.h"
#include "windows/charwin/qe_itemuse.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_worldhelp.h"

Tqe_ItemForm* qe_ItemForm = nullptr;
// The hundred-bag button (qe_itemform_bag.cpp).
void MakeHundredBagButton(Tqe_ItemForm& bag);
void MakeBagControls(Tqe_ItemForm& bag);
Tqe_ItemInfoForm* qe_ItemInfoForm = nullptr;

void Tqe_ItemForm::SetLayout(int kind) {
  if (kind != kLayoutExtended && kind != kLayoutNormal) return;
  Layout = kind;
  for (int n = 0; n < 20; ++n) {
    int x, y;
    ItemSlotPlace(n, x, y);
    if (ItemImages[static_cast<size_t>(n)]) ItemImages[static_cast<size_t>(n)]->SetBounds(x, y, 36, 36);
  }
  for (int slot = 1; slot <= 9; ++slot) {
    int x, y;
    EquipSlotPlace(slot, x, y);
    if (EquipImages[static_cast<size_t>(slot)] && x >= 0) EquipImages[static_cast<size_t>(slot)]->SetBounds(x, y, 36, 36);
  }
  PlaceBeltSlots();
  PlaceControls();
}

void Tqe_ItemForm::SwitchToExtended() {
  BackgroundPicture = UiPictures().IndexOfPicture("Nfrm004");
  SetLayout(kLayoutExtended);
  Extended = true;
}

void Tqe_ItemForm::Paint() {
  if (BackgroundPicture >= 0) UiDrawPicture(BackgroundPicture, Left, Top, true);
  PlaceHundredBagButton();
  if (DrawBagStatsHook)
    DrawBagStatsHook(Left, Top, HundredBagButton != nullptr && HundredBagButton->Visible != 0, Layout);
  DrawBagCaption();
  // The item, equipment and pocket-belt slots and the hundred-bag button draw themselves (children).
}

void Tqe_ItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // The arena maps show no list 3 or 4: the bag falls back to tab 1 (its tab button keeps its look).
  if (qe_Role && (qe_Role->MapId == 1750 || qe_Role->MapId == 1751) && (Tab == 3 || Tab == 4)) Tab = 1;
  Paint();
  UpdateChildren(manager);
  if (MouseInside(manager) && !manager.HoverWidget()) manager.SetHover(this);
}

// ---- the bag window's lists, slots and equipment

Tqe_ItemForm::Tqe_ItemForm() {
  SetBounds(150, 30, 523, 458);
  for (int n = 0; n < 20; ++n) {
    ItemImages[static_cast<size_t>(n)] = new Tqe_ItemImage(this, n);
    ItemImages[static_cast<size_t>(n)]->OnDrop = [this](Tqe_GrBasic* image, Tqe_GrBasic* target) { OnItemDragDrop(image, target); };
  }
  for (int slot = 1; slot <= 9; ++slot) {
    if (slot == 5) continue;
    EquipImages[static_cast<size_t>(slot)] = new Tqe_EquipImage(this, slot);
    EquipImages[static_cast<size_t>(slot)]->OnDrop = [this](Tqe_GrBasic* image, Tqe_GrBasic* target) { OnEquipDragDrop(image, target); };
  }
  for (int row = 0; row < 7; ++row) {
    PocketImages[static_cast<size_t>(row)] = new TVor_PocketImage(this, row);
    PocketImages[static_cast<size_t>(row)]->OnDrop = [this](Tqe_GrBasic* image, Tqe_GrBasic* target) { OnPocketDragDrop(image, target); };
  }
  MakeHundredBagButton(*this);
  MakeBagControls(*this);
  SetLayout(Layout);
  SetVisible(false);
}

void Tqe_ItemForm::Prepare() {
  if (Tab < 1 || Tab > 4) Tab = 1;
  if (qe_Role && (qe_Role->MapId == 1750 || qe_Role->MapId == 1751) && (Tab == 3 || Tab == 4)) Tab = 1;
  for (int i = 0; i < 4; ++i) {
    const int n = qe_Role ? qe_Role->listLength[static_cast<size_t>(i)] : 0;
    LastRow[static_cast<size_t>(i)] = std::max(0, (n + 4) / 5 - 1);
    if (FirstRow[static_cast<size_t>(i)] > LastRow[static_cast<size_t>(i)]) FirstRow[static_cast<size_t>(i)] = LastRow[static_cast<size_t>(i)];
    if (FirstRow[static_cast<size_t>(i)] < 0) FirstRow[static_cast<size_t>(i)] = 0;
  }
}

void Tqe_ItemForm::ChooseLayout() {
  if (qe_Role && qe_Role->CheckItemCount(kWaistPackCode, 0, 1)) {
    BackgroundPicture = UiPictures().IndexOfPicture("Nfrm004");
    SetLayout(kLayoutExtended);
    Extended = true;
  } else {
    BackgroundPicture = UiPictures().IndexOfPicture("frm004");
    SetLayout(kLayoutNormal);
    Extended = false;
  }
  TabTop = Layout == kLayoutExtended ? 126 : 139;
}

void Tqe_ItemForm::UpdateItemFlag() { HoldsItem62803 = qe_Role && qe_Role->CountBagEntries(62803) > 0 ? 1 : 0; }

uint8_t Tqe_ItemForm::GetBusyReason(int kind) const {
  if (!qe_Role) return 0;
  if (kind == 1) {
    if (qe_Role->vehicleCode != 0) return 2;
    if (qe_Role->boatValue != 0) return 3;
    // Without a scene controller (-1) nothing is busy; a scene other than the tile and scene maps is.
    const int scene = CurrentSceneKind();
    return scene > 1 ? 4 : 0;
  }
  if (kind == 2) {
    if (qe_Role->SelectedPet()) return 3;
    if (qe_Role->selectedMercenary != 0) return 4;
    if (qe_Role->HasEscortGoods()) return 5;
  }
  return 0;
}

void Tqe_ItemForm::ItemSlotPlace(int n, int& x, int& y) const {
  x = 81 + 40 * (n % 5);
  y = (Layout == kLayoutExtended ? 150 : 163) + 40 * (n / 5);
}

void Tqe_ItemForm::EquipSlotPlace(int slot, int& x, int& y) const {
  static const int places[10][2] = {{-1, -1}, {322, 129}, {371, 132}, {379, 220}, {325, 249},
                                    {-1, -1}, {327, 188}, {399, 177}, {398, 260}, {392, 300}};
  if (slot < 1 || slot > 9 || places[slot][0] < 0) {
    x = y = -1;
    return;
  }
  x = places[slot][0];
  y = places[slot][1] - (Layout == kLayoutExtended ? 35 : 0);
}

int Tqe_ItemForm::ItemSlotAt(int x, int y) const {
  for (int n = 0; n < 20; ++n) {
    int sx, sy;
    ItemSlotPlace(n, sx, sy);
    if (x >= Left + sx && x < Left + sx + 36 && y >= Top + sy && y < Top + sy + 36) return n;
  }
  return -1;
}

void Tqe_ItemForm::RightMouseDown(uint8_t, int x, int y) {
  if (!qe_Role || Tab < 1 || Tab > 4) return;
  if (qe_MenuHandler) {
    x = qe_MenuHandler->MouseX;
    y = qe_MenuHandler->MouseY;
  }
  const int n = ItemSlotAt(x, y);
  if (n < 0) return;
  const int index = FirstRow[static_cast<size_t>(Tab - 1)] * 5 + n;
  if (index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)]) return;
  DispatchItemUse(Tab, index);
}
