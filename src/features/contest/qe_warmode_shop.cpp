#include "features/contest/qe_warmode_shop.h"

#include <cstring>

#include "core/qe_notice.h"
#include "features/contest/qe_warmode_hud.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "fight/RV_WarMode.h"
#include "fight/sov_Warkind19Form.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "stage/qe_scene_effects.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TSov_DotaStore* qe_DotaStore = nullptr;

namespace {

int ShopMap() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0; }
bool ShopIn(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The own seat the HUD holds (0 without a HUD or a seat).
int ShopSeat() {
  if (!sov_Warkind19Form) return 0;
  const int s = sov_Warkind19Form->OwnSeat;
  return ShopIn(s, 1, 14) ? s : 0;
}

uint16_t SlotCode(const WarSeatRecord& s, int slot) {
  const size_t at = 3 * static_cast<size_t>(slot - 1);
  return static_cast<uint16_t>(s.ItemBlock[at] | s.ItemBlock[at + 1] << 8);
}
uint8_t SlotCount(const WarSeatRecord& s, int slot) { return s.ItemBlock[3 * static_cast<size_t>(slot - 1) + 2]; }
uint8_t Shown(uint8_t count) { return count == 200 ? 199 : count; }

void QueueShop(const std::string& m) {
  if (qe_Commute) qe_Commute->QueueMessage(m);
}

}  // namespace

std::string BattleGoodsFileName(int32_t map, uint8_t kind) {
  if (ShopIn(map, 17011, 17090)) return "dat\\dthing2.tbl";
  if (map == 17128 || map == 17129 || ShopIn(map, 17164, 17172) || map == 17174 || map == 17175 ||
      ShopIn(map, 17316, 17333))
    return kind == 3 ? "dat\\dthing4.tbl" : "dat\\dthing3.tbl";
  if (map == 17339) return "dat\\dthing5.tbl";
  if (map == 17341) return "dat\\dthing6.tbl";
  return "dat\\dthing.tbl";
}

int WarShopKindAt(int32_t map, int x, int y) {
  if (map == 17001 && ShopIn(x, 73, 74) && ShopIn(y, 43, 45)) return 0;
  if (map == 17129 && y == 72 && ShopIn(x, 71, 74)) return 3;
  if (map == 17129 && y == 52 && ShopIn(x, 71, 75)) return 4;
  if (map == 17128 && y == 51 && ShopIn(x, 37, 41)) return 3;
  if (map == 17128 && y == 75 && ShopIn(x, 37, 41)) return 4;
  if (map == 17339 && ShopIn(x, 78, 82) && ShopIn(y, 43, 44)) return 5;
  if (map == 17341 && ShopIn(x, 80, 84) && ShopIn(y, 42, 43)) return 6;
  return -1;
}

TSov_DotaStore::TSov_DotaStore(uint8_t kind) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("psn001");
  LoadFrameSet2();
  PlacePictured(new Tqe_Button(this), 320, 30, 16, 16, "cls002")->OnClick = [this] { Close(); };
  Goods = new TVor_Grid(this);
  Goods->SetBounds(64, 88, 272, 50);
  Goods->SetupPages(4, 5, 0, 1);
  Goods->CreateScrollBar({0, 0, 27, 168}, "scr001", {211, 5, 18, 20}, "scr002", {211, 144, 18, 20}, "scr003",
                         {206, 28, 24, 20}, 120, 4);
  Goods->SetCellPicture("market03");
  Goods->OnCanDrop = [](int, int) { return false; };
  growth::ShowGridParts(Goods);
  Bag = new TVor_Grid(this);
  Bag->SetBounds(64, 260, 123, 85);
  Bag->SetupPages(2, 3, 0, 0);
  Bag->SetCellPicture("Dota115");
  Bag->OnCanDrop = [](int, int) { return false; };
  growth::ShowGridParts(Bag);
  const bool simplified = IsSimplifiedMode(false);
  BuyTab = PlacePictured(new Tqe_TabButton(this), 195, 285, 56, 30, simplified ? "Buy004s" : "Buy004");
  BuyTab->SetSelected(true);
  BuyTab->OnClick = [this] {
    SellFlag = 0;
    SellTab->SetSelected(false);
  };
  SellTab = PlacePictured(new Tqe_TabButton(this), 260, 285, 56, 30, simplified ? "Buy005s" : "Buy005");
  SellTab->OnClick = [this] {
    SellFlag = 1;
    BuyTab->SetSelected(false);
  };
  Visible = 1;
  Enabled = 1;
  // The goods of the map's table; a missing or short file leaves the shop empty.
  const std::string name = BattleGoodsFileName(ShopMap(), kind);
  const auto path = plat::ResolveExisting(qe_ShareRoot, name);
  std::string bytes;
  if (!path) return;
  if (!plat::ReadWholeFile(*path, bytes) || bytes.size() < kBattleGoodsRecords * kBattleGoodsRecordSize) {
    WriteWarningLog("war shop: goods table too short: " + name);
    return;
  }
  plat::ByteReader r(bytes);
  for (TBattleGoodsRecord& g : Table) {
    const size_t start = r.Pos();
    g.ItemCode = r.I16();
    r.U8();
    g.Variant = r.U8();
    g.Price = r.I32();
    r.Seek(start + kBattleGoodsRecordSize);
  }
  // The first page holds exactly the goods, in file order.
  if (!Goods->Pages.empty()) {
    Goods->Pages[0].clear();
    Goods->PageCellCounts[0] = 0;
  }
  for (const TBattleGoodsRecord& g : Table)
    if (g.ItemCode != 0) Goods->PutInFreeCell(1, g.ItemCode, 0, g.Variant, 0);
  if (!Bag->Pages.empty()) {
    Bag->Pages[0].assign(BagSize, TVor_GridCell{});
    Bag->PageCellCounts[0] = BagSize;
  }
  Goods->OnCellClick = [this](int code, int, int, int, int, int) { GoodsClick(code); };
  if (const int seat = ShopSeat())
    for (int i = 1; i <= 6; ++i) {
      const WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
      if (SlotCode(s, i) != 0) Bag->PutInFreeCell(1, SlotCode(s, i), 0, Shown(SlotCount(s, i)), 0);
    }
  Bag->OnCellClick = [this](int code, int, int attr, int, int, int) { BagClick(code, attr); };
}

TSov_DotaStore::~TSov_DotaStore() {
  if (qe_DotaStore == this) qe_DotaStore = nullptr;
}

void TSov_DotaStore::Open() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_DotaStore::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_DotaStore == this) qe_DotaStore = nullptr;
  DropWindowLater(this);
  if (ShopIn(ShopMap(), 17011, 17090)) return;
  if (ActiveFight) {
    HandleFightCellClick(*ActiveFight, 0, 0, 1);
    SetWarHudMode(0);
  }
}

void TSov_DotaStore::GoodsClick(int itemCode) {
  if (SellFlag) return GameNotice("次区只许「买」！", 0);
  const int seat = ShopSeat();
  if (!qe_WarHud || seat == 0) return;
  const WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
  int32_t money = 0;
  std::memcpy(&money, s.HeroBlock.data() + 38, 4);
  for (const TBattleGoodsRecord& g : Table)
    if (g.ItemCode == static_cast<int16_t>(itemCode)) {
      if (g.Price >= 0 && static_cast<uint32_t>(g.Price) > static_cast<uint32_t>(money))
        return GameNotice("玩家身上无足够金额！", 0);
      break;
    }
  for (int i = 1; i <= BagSize; ++i)
    if (SlotCode(s, i) == 0) {
      const uint16_t code = static_cast<uint16_t>(itemCode);
      return QueueShop(std::string("\xD1\x03", 2) + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8));
    }
}

void TSov_DotaStore::BagClick(int itemCode, int variant) {
  if (!SellFlag) return GameNotice("次区只许「卖」！", 0);
  const int seat = ShopSeat();
  if (!qe_WarHud || seat == 0) return;
  const WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
  for (int i = 1; i <= 6; ++i)
    if (SlotCode(s, i) == static_cast<uint16_t>(itemCode) && Shown(SlotCount(s, i)) == variant) {
      const uint16_t code = static_cast<uint16_t>(itemCode);
      return QueueShop(std::string("\xD1\x0D", 2) + static_cast<char>(i) + static_cast<char>(code & 0xFF) +
                       static_cast<char>(code >> 8));
    }
}

void TSov_DotaStore::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 363, 280}, true);
  UiDrawPicturePart(Picture, Left, Top + 270, plat::Rect{0, 360, 363, 483}, true);
  UiDrawPicturePart(Picture, Left + 64, Top + 250, plat::Rect{50, 72, 285, 130}, true);
  UiDrawPicturePart(Picture, 374, 284, plat::Rect{100, 34, 260, 110}, true);
  const plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 2, Left + 142, Top + 58, true, "商  店", 18, 180, 0, 0xFE04, 0);
}

void TSov_DotaStore::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenWarShop(uint8_t kind) {
  if (!qe_DotaStore) {
    qe_DotaStore = new TSov_DotaStore(kind);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DotaStore);
  }
  qe_DotaStore->Open();
}

void WarFightStarting() {
  const int map = qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0;
  if (qe_DotaStore && map >= 17011 && map <= 17090) qe_DotaStore->Close();
}

void RegisterWarShopOpener() {
  // The lobby's shop event: on map 17011 only.
  RegisterEffectHandler(19, 156, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    const int map = qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0;
    if (map == 17011) OpenWarShop(0);
    return true;
  });
}

void WarShopSlotChanged(uint16_t oldCode, uint8_t oldCount, uint16_t code, uint8_t count) {
  if (!qe_DotaStore || !qe_DotaStore->Bag) return;
  TVor_Grid& bag = *qe_DotaStore->Bag;
  if (code == 0) {
    for (int i = 0; i < 6; ++i) {
      TVor_GridCell* c = bag.Cell(0, i);
      if (c && c->ItemCode == static_cast<int16_t>(oldCode) && c->Attr == Shown(oldCount)) {
        c->ItemCode = 0;
        c->Value = 0;
        c->Attr = 0;
        break;
      }
    }
    return;
  }
  bag.PutInFreeCell(1, code, 0, Shown(count), 0);
}

void FreeWarShop() {
  if (!qe_DotaStore) return;
  TSov_DotaStore* s = qe_DotaStore;
  qe_DotaStore = nullptr;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, s);
  DropWindowLater(s);
}
