#include "charwin/qe_itemform.h"

#include <algorithm>
#include <string>

#include "charwin/qe_itemimage.h"
#include "charwin/qe_itemuse.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_worldhelp.h"

Tqe_ItemForm* qe_ItemForm = nullptr;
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
}

void Tqe_ItemForm::SwitchToExtended() {
  BackgroundPicture = UiPictures().IndexOfPicture("Nfrm004");
  SetLayout(kLayoutExtended);
  Extended = true;
}

void Tqe_ItemForm::Paint() {
  if (BackgroundPicture >= 0) UiDrawPicture(BackgroundPicture, Left, Top, true);
  // The item, equipment and pocket-belt slots draw themselves (children).
}

void Tqe_ItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
  if (MouseInside(manager) && !manager.HoverWidget()) manager.SetHover(this);
}

Tqe_ItemInfoForm::Tqe_ItemInfoForm() {
  SetBounds(242, 112, 316, 288);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add014");
  NameLine = {"", 0, 148, 160, 0xFFFF, 0, true};
  PriceLine = {"", 0, 166, 160, 0x07FF, 0, true};
  RightLine1 = {"", 170, 140, 128, 0xFFE0, 0, false};
  RightLine2 = {"", 170, 158, 128, 0x07E0, 0, false};
  RightLine3 = {"", 170, 176, 128, 0x07FF, 0, false};
}

std::string Tqe_ItemInfoForm::AttributeName(int code) {
  static const std::pair<int, const char*> kNames[] = {
      {22, "精"},      {24, "气"},      {26, "神"},       {27, "内力"},     {28, "最大内力"}, {30, "臂力"},
      {31, "胆识"},    {32, "悟性"},    {33, "福缘"},     {34, "定力"},     {35, "机敏"},     {36, "根骨"},
      {40, "学点"},    {41, "武器强度"}, {42, "防具强度"}, {44, "武攻"},     {45, "暗攻"},     {47, "武器强度"},
      {48, "防具强度"}, {52, "饱食度"},  {54, "饮水度"},   {55, "杀气"},     {61, "声望"},     {171, "读书"},
      {6201, "酒醉"},  {6202, "内伤"},  {6203, "麻痹"},   {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"},
      {6208, "流血"},  {6209, "昏迷"},  {6210, "混乱"},   {6211, "玉蜂毒"}, {6212, "生死符"},   {6215, "无力"},
      {6216, "赤炼毒"}, {6218, "七心海棠"}, {6220, "情花毒"}, {10007, "照明"}};
  for (const auto& [c, name] : kNames)
    if (c == code) return std::string(name) + " ";
  return {};
}

void Tqe_ItemInfoForm::PlaceRight(TLine& line) {
  line.Y = RightY;
  RightY += 18;
}

void Tqe_ItemInfoForm::ShowItem(int itemCode, int amount, int variant, int x, int y, int price) {
  // Centred near the point, kept inside the screen's margins.
  int left = x - Width / 2, top = y - Height / 2;
  if (left < 20) left = 20;
  if (left > 780 - Width) left = 780 - Width;
  if (top < 20) top = 20;
  if (top > 580 - Height) top = 580 - Height;
  ItemCode = itemCode & 0xFFFF;
  Amount = amount & 0xFFFF;
  Variant = variant & 0xFF;
  Price = price;
  const uint16_t code = static_cast<uint16_t>(ItemCode);
  const ItemRecord* r = ItemIndexOfCode(code) != 0 ? &ItemRecordOfCode(code) : nullptr;
  NameLine.Text = r ? r->Name : std::string();
  Description = r ? r->Description : std::string();
  RightY = 140;
  LeftY = 166;
  PriceLine.Text.clear();
  RightLine1.Text.clear();
  RightLine2.Text.clear();
  RightLine3.Text.clear();
  if (r) {
    const uint8_t kind = r->Kind;
    if (price == -1) {
      if (kind == 32) PriceLine.Text = "用毒物";
      else if (kind == 33) PriceLine.Text = "施毒物";
      else if (kind == 36) PriceLine.Text = "抹毒物";
      if (kind == 51) {
        const int64_t sale = static_cast<int64_t>(r->Price) * 70 / 100;
        const int maximum = r->FullDurability;
        PriceLine.Text = "价格 " + std::to_string(r->Price) + " 两";
        if (Variant >= 1 && Variant <= 198 && Variant < maximum)
          PriceLine.Text = "卖价 " + std::to_string(Variant * sale / std::max(1, maximum)) + " 两";
        else if (Variant == 199)
          PriceLine.Text = "卖价 " + std::to_string(sale) + " 两";
      }
      if (kind == 32 || kind == 33 || kind == 36 || kind == 51) LeftY += 18;
    } else {
      PriceLine.Text = "价格 " + std::to_string(price) + " 两";
      LeftY += 18;
    }
    TLine* lines[3] = {&RightLine1, &RightLine2, &RightLine3};
    const int32_t pairs[3][2] = {{r->Attr1, r->Value1}, {r->Attr2, r->Value2}, {r->Attr3, r->Value3}};
    for (int k = 0; k < 3; ++k) {
      const int32_t c = pairs[k][0], v = pairs[k][1];
      if (c == 0) continue;
      const std::string name = AttributeName(c);
      if (!name.empty()) {
        lines[k]->Text = v < 0 ? name + " " + std::to_string(v) : name + "+" + std::to_string(v);
        lines[k]->Colour = v < 0 ? 0x07E0 : 0xFFE0;
      } else if (c == 6205) {
        lines[k]->Text = (v < 1 ? "中毒 " : "解毒 ") + std::to_string(v);
        lines[k]->Colour = 0xFFE0;
      } else {
        continue;
      }
      PlaceRight(*lines[k]);
    }
    if (code >= 14901 && code <= 14908) {
      const int loaded = (Amount >> 2) & 63;
      RightLine2 = {"已装填:" + std::to_string(loaded) + "发", 170, 0, 128, 0xFFE0, 0, false};
      PlaceRight(RightLine2);
      RightLine3 = {"还能发射" + std::to_string(r->FullDurability - (Amount >> 10) + loaded) + "次", 170, 0, 128,
                    0xFFE0, 0, false};
      PlaceRight(RightLine3);
    }
  }
  SetBounds(left, top, Width, Height);
  SetVisible(true);
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(this);
}

void Tqe_ItemInfoForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiItems().DrawIcon(UiBackSurface(), Left + 28, Top + 28, ItemCode, Amount, true);
  for (const TLine* l : {&NameLine, &PriceLine, &RightLine1, &RightLine2, &RightLine3}) {
    if (l->Text.empty()) continue;
    int x = Left + l->X;
    if (l->Centred) x += std::max(0, (l->Width - 8 * static_cast<int>(l->Text.size())) / 2);
    UiText().DrawText(UiBackSurface(), 0, x, Top + l->Y, l->Back == 0, l->Text, 15, std::max(l->Width, 8), l->Back,
                      l->Colour, 0);
  }
  if (!Description.empty())
    UiText().DrawText(UiBackSurface(), 0, Left + 159, Top + 34, true, Description, 16, 128, 0, 0xFFFF, 0);
}

void Tqe_ItemInfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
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
