#include "features/contest/Tsov_FamousSelNpc.h"

#include "core/qe_notice.h"
#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/qe_contestsupport.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tsov_FamousSelNpc* qe_FamousSelNpc = nullptr;
Tsov_Famous_BuyItem* qe_FamousBuyItem = nullptr;

const std::array<TFamousRole, 20> FamousRoleTable = {{{"王重阳", "先天一阳指", 30000, 200, 10023},
                                                       {"洪七公", "降龙十八掌", 30000, 200, 10179},
                                                       {"黄药师", "落英神剑掌", 30000, 200, 10416},
                                                       {"欧阳锋", "蛤蟆吞天式", 30000, 200, 10558},
                                                       {"一灯大师", "一阳指", 30000, 200, 10102},
                                                       {"杨过", "黯然销魂掌", 25000, 150, 10534},
                                                       {"段誉", "六脉神剑", 25000, 150, 10562},
                                                       {"风清扬", "独孤九剑", 30000, 200, 10166},
                                                       {"东方不败", "葵花翻云手", 30000, 200, 10140},
                                                       {"黄蓉", "打狗棒法", 20000, 120, 10086},
                                                       {"小龙女", "银索金铃索法", 20000, 120, 10216},
                                                       {"李莫愁", "赤炼神掌", 20000, 120, 10217},
                                                       {"天山童姥", "天山六阳掌", 30000, 200, 10070},
                                                       {"周伯通", "空明拳", 30000, 200, 10532},
                                                       {"无崖子", "天山折梅手", 30000, 200, 10221},
                                                       {"慕容复", "慕容剑法", 25000, 150, 10554},
                                                       {"血刀老祖", "血刀刀法", 30000, 200, 10235},
                                                       {"张三丰", "太极拳", 30000, 200, 10049},
                                                       {"小石头", "野球拳", 35000, 250, 10178},
                                                       {"胡青牛", "胡青牛医术", 25000, 150, 10134}}};

const std::array<TFamousGoods, 8> FamousGoodsTable = {
    {{28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100}}};

namespace {

void Request(uint8_t action, const std::string& more = std::string()) {
  if (qe_MsgSender) qe_MsgSender->SendRaw('1', std::string{28, static_cast<char>(action)} + more);
}

void ShopText(int x, int y, const std::string& s, uint16_t fore, int back = -1, int font = 0, int style = 0) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, font, x, y, back < 0, s, font == 2 ? 24 : 16, 600, static_cast<uint16_t>(back < 0 ? 0 : back),
                    fore, style);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The role choice

Tsov_FamousSelNpc::~Tsov_FamousSelNpc() {
  if (qe_FamousSelNpc == this) qe_FamousSelNpc = nullptr;
}

const char* Tsov_FamousSelNpc::RoleName(int role) const { return FamousRoleTable[static_cast<size_t>(role - 1)].Name; }
std::string Tsov_FamousSelNpc::RoleColumn(int role) const {
  return std::to_string(FamousRoleTable[static_cast<size_t>(role - 1)].Price);
}

void Tsov_FamousSelNpc::ConfirmClick() {
  const TFamousRole& role = FamousRoleTable[static_cast<size_t>(Chosen - 1)];
  if (FamousWarMoney < role.Price) return GameNotice("战利金金额不足", 0);
  Request(2, plat::ByteWriter().U16(static_cast<uint16_t>(57999 + Chosen)).Take());
  Close();
}

void Tsov_FamousSelNpc::Close() {
  if (qe_FamousSelNpc == this) qe_FamousSelNpc = nullptr;
  DropWindowLater(this);
}

void Tsov_FamousSelNpc::Paint() {
  PaintFrame(std::to_string(Page) + "/3");
  ShopText(540, 420, "累计战利金:" + std::to_string(FamousWarMoney), 0x07E0);
}

void Tsov_FamousSelNpc::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const TFamousRole& chosen = FamousRoleTable[static_cast<size_t>(Chosen - 1)];
  ShopText(Left + 240, Top + 50, "名 门 之 战", 0xFFE0, -1, 2);
  ShopText(390, 170, chosen.Name, 0x07E0, -1, 2);
  ShopText(460, 340, chosen.Skill, 0xFD55, -1, 2);
  ShopText(400, 320, "比武特技", 0xFD55);
  ShopText(Left + 170, Top + 92, "所需战利金:", 0xFD55);
  DrawRoles(RoleAt(manager.MouseX, manager.MouseY), Chosen);
  ShopText(460, 370, "HP:" + std::to_string(chosen.Hp), 0xFFFF);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_FamousSelNpc::MouseDown(uint8_t, int x, int y) {
  TurnPage(x, y, 3);
  if (const int role = RoleAt(x, y)) Chosen = static_cast<uint8_t>(role);
}

// ---------------------------------------------------------------------------------------------------------
// The war-money shop

Tsov_Famous_BuyItem::Tsov_Famous_BuyItem() {
  SetBounds(220, 80, 357, 217);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("amuse21");
  OkButton = PlacePictured(new Tqe_Button(this), 110, 315, 56, 30, "saf001");
  OkButton->OnClick = [this] { BuyClick(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 265, 315, 56, 30, "saf002");
  CancelButton->OnClick = [this] { Close(); };
  for (size_t g = 0; g < Names.size(); ++g) {
    const uint16_t code = FamousGoodsTable[g].Item;
    if (ItemIndexOfCode(code) != 0) Names[g] = CutGbkText(ItemRecordOfCode(code).Name, 30);
  }
  Visible = 1;
  Enabled = 1;
}

Tsov_Famous_BuyItem::~Tsov_Famous_BuyItem() {
  if (qe_FamousBuyItem == this) qe_FamousBuyItem = nullptr;
}

int Tsov_Famous_BuyItem::GoodsAt(int x, int y) const {
  for (int g = 1; g <= 8; ++g) {
    const int len = static_cast<int>(Names[static_cast<size_t>(g - 1)].size());
    const int row = Top + 53 + 35 * (g <= 4 ? g : g - 4);
    const int left = g <= 4 ? Left + 68 : Left + 268, right = g <= 4 ? Left + 16 * len : Left + 200 + 16 * len;
    if (x >= left && x < right && y >= row && y < row + 17) return g;
  }
  return 0;
}

void Tsov_Famous_BuyItem::TakeFocus() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_Famous_BuyItem::BuyClick() {
  if (Selected < 1 || Selected > 8) return;
  const TFamousGoods& goods = FamousGoodsTable[static_cast<size_t>(Selected - 1)];
  if (FamousWarMoney < goods.Price) return GameNotice("战利金金额不足", 0);
  uint8_t variant = 0;
  uint16_t code = goods.Item;
  if (ItemIndexOfCode(goods.Item) != 0) {
    const ItemRecord& r = ItemRecordOfCode(goods.Item);
    code = r.Code;
    variant = r.FullDurability;
  }
  AddShortcutToFreeSlot(static_cast<int16_t>(code), 0, variant);
  Request(3, plat::ByteWriter().U16(goods.Item).Take());
  Close();
}

void Tsov_Famous_BuyItem::Close() {
  if (qe_FamousBuyItem == this) qe_FamousBuyItem = nullptr;
  DropWindowLater(this);
}

void Tsov_Famous_BuyItem::Paint() {
  // Six pieces of the 357 x 217 picture cover 417 x 382.
  const int w = Width, h = Height;
  UiDrawPicturePart(Picture, Left, Top + 160, plat::Rect{0, 55, w - 70, h - 55}, true);
  UiDrawPicturePart(Picture, Left + 260, Top + 160, plat::Rect{200, 55, w, h - 55}, true);
  UiDrawPicturePart(Picture, Left, Top + 220, plat::Rect{0, 55, w - 70, h}, true);
  UiDrawPicturePart(Picture, Left + 260, Top + 220, plat::Rect{200, 55, w, h}, true);
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, w - 70, h - 55}, true);
  UiDrawPicturePart(Picture, Left + 260, Top, plat::Rect{200, 0, w, h - 55}, true);
}

void Tsov_Famous_BuyItem::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TakeFocus();
  ShopText(Left + 140, Top + 25, "名 门 之 战", 0xFC00, -1, 2, 1);
  ShopText(Left + 50, Top + 60, "物品:", 0xFD55, -1, 0, 1);
  ShopText(Left + 130, Top + 60, "所需战利金:", 0xFD55, -1, 0, 1);
  ShopText(Left + 270, Top + 300, "剩余战利金:" + std::to_string(FamousWarMoney), 0x001F, 0x07E0);
  const int over = GoodsAt(manager.MouseX, manager.MouseY);
  for (int g = 1; g <= 8; ++g) {
    const TFamousGoods& goods = FamousGoodsTable[static_cast<size_t>(g - 1)];
    const bool left = g <= 4;
    const int y = Top + 53 + 35 * (left ? g : g - 4);
    if (UiBackSurface().pixels)
      UiItems().DrawIcon(UiBackSurface(), left ? Left + 20 : Left + 220, left ? Top + 35 + 36 * g : Top + 36 * g - 106,
                         goods.Item, 0, true);
    const std::string& name = Names[static_cast<size_t>(g - 1)];
    const int x = left ? Left + 68 : Left + 268;
    if (g == Selected) ShopText(x, y, name, 0x07E0, 0xF800);
    else if (g == over) ShopText(x, y, name, 0x001F, 0x07E0);
    else ShopText(x, y, name, 0x0841);
    ShopText(left ? Left + 158 : Left + 358, y, std::to_string(goods.Price), 0xFFFF);
  }
  const int described = Selected >= 1 ? Selected : over;
  if (described >= 1) {
    const uint16_t code = FamousGoodsTable[static_cast<size_t>(described - 1)].Item;
    ShopText(Left + 50, Top + 220, "物品说明:", 0x001F);
    if (ItemIndexOfCode(code) != 0) ShopText(Left + 100, Top + 250, ItemRecordOfCode(code).Description, 0x001F);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_Famous_BuyItem::MouseDown(uint8_t, int x, int y) {
  if (const int g = GoodsAt(x, y)) Selected = g;
}

void RunFamousLobbyEvent(int parameter) {
  switch (parameter) {
    case 1: return Request(1);
    case 4: return Request(6);
    case 2:
      if (qe_FamousBuyItem) return;
      qe_FamousBuyItem = new Tsov_Famous_BuyItem();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_FamousBuyItem);
      return qe_FamousBuyItem->TakeFocus();
    case 3:
      if (qe_FamousSelNpc) return;
      qe_FamousSelNpc = new Tsov_FamousSelNpc();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_FamousSelNpc);
      return qe_FamousSelNpc->TakeFocus();
    default: return;
  }
}

void FreeFamousSpendingWindows() {
  DropGlobalWindow(qe_FamousSelNpc);
  DropGlobalWindow(qe_FamousBuyItem);
}
