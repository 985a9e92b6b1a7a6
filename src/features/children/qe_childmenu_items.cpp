// The item pages of the child's panel: 3 equipment (the child's bag and its eight slots), 4 selling (the
// child goes to town with the picked items), 5 storing (the player's bag into the child) and 6 taking out
// (the child's bag into the player's). The pages only ask; the server's answers change the bags.
#include <algorithm>
#include <cstdio>

#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_childroute.h"
#include "features/children/qe_costume.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_facechange.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "world/qe_players.h"

namespace {

constexpr uint16_t kBigBag = 58413, kSmallBag = 58415;
constexpr uint8_t kBagVariant = 200;
constexpr uint8_t kSourceKind = 1, kTargetKind = 2;

const ItemRecord* Record(uint16_t code) { return code != 0 && ItemIndexOfCode(code) != 0 ? &ItemRecordOfCode(code) : nullptr; }
int Weight(uint16_t code) { const ItemRecord* r = Record(code); return r ? r->Weight : 0; }
int EquipKind(uint16_t code) { const ItemRecord* r = Record(code); return r ? r->EquipSlot : 0; }
std::string Name(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}
bool NotStorable(uint16_t code) { return qe_GameSet && qe_GameSet->IsNotStorable(true, code); }
int CarriedBags(uint16_t bag) { return qe_ChildManager ? qe_ChildManager->CountOwnChildItem(bag, kBagVariant) : 0; }
int32_t ChildLoad() { return qe_ChildManager ? qe_ChildManager->GetOwnChildLoad() : 0; }

std::string Entry(uint16_t code, uint16_t amount, uint8_t variant) {
  plat::ByteWriter w;
  w.U16(code).U16(amount).U8(variant);
  return w.Take();
}

// A one-page grid of columns x rows cells with its scroll bar at barX (relative to the grid).
TVor_Grid* PickGrid(Tqe_GrBasic* parent, int x, int y, int w, int h, int columns, int rows, int barX, const char* cell) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, w, h);
  g->SetupPages(rows, columns, 0, kTargetKind);
  g->CreateScrollBar({barX, 0, 27, 168}, "scr001", {barX + 5, 4, 18, 20}, "scr002", {barX + 5, 148, 18, 20}, "scr003",
                     {barX + 1, 27, 24, 20}, 240, static_cast<uint8_t>(rows));
  g->ScrollBar->SetTrackPicture("");
  g->ScrollBar->SetBackPicture("vscrBG1");
  g->ScrollBar->TrackWidth = 26;
  g->ScrollBar->BackPictureHeight = 113;
  g->SetCellPicture(cell);
  growth::ShowGridParts(g);
  return g;
}

TVor_Grid* BagGrid(Tqe_GrBasic* parent, int x, int y, bool child) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, 202, 185);
  if (child) g->SetupChildBagPages();
  else g->SetupPages(0, 0, 0, kSourceKind);
  g->SetCellPicture("market03");
  growth::ShowGridParts(g);
  return g;
}

template <typename F>
void ForEachItem(const TVor_Grid* g, F f) {
  if (!g) return;
  for (const auto& page : g->Pages)
    for (const TVor_GridCell& c : page)
      if (c.ItemCode != 0) f(c);
}

// The sale counts its entries in one byte: the picks stop at 255.
constexpr int kMostPicks = 255;

bool PicksFull(const TVor_Grid* g) {
  int n = 0;
  ForEachItem(g, [&](const TVor_GridCell&) { ++n; });
  return n >= kMostPicks;
}

bool Holds(const TVor_Grid* g) { return g && !g->Pages.empty() && !g->Pages[0].empty() && g->Pages[0][0].ItemCode != 0; }

// The number prompt: the part before the count is cut at a character boundary to `cut` bytes (0: no cut).
std::string CountPrompt(bool store, uint16_t code, int allowed, size_t cut) {
  std::string head = std::string(store ? "请输入要存放於小孩身上「" : "请输入要取出「") + Name(code) + "」" + "物品的数量" + "(1..";
  if (cut) head = CutGbkText(head, cut);
  return head + std::to_string(allowed) + ")";
}

void SetEditorLimit(int n) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(n);
}

}  // namespace

void TVor_ChildMenu::BuildItemPage() {
  // Bounds, close button and background by page.
  if (Page == 3) {
    SetBounds(240, 30, 523, 458);
    Picture = UiPictures().IndexOfPicture("frm004");
    CloseButton = PlaceButton(this, 435, 67, 16, 16, "cls002", [] { FreeChildPanel(); });
    Source = BagGrid(this, 76, 159, true);
    Source->Locked = 1;
    Source->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
      UseChildItem(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr), index);
    };
    static const int kAt[8][2] = {{318, 126}, {367, 129}, {375, 217}, {321, 246}, {323, 185}, {395, 174}, {394, 257}, {388, 297}};
    for (size_t g = 0; g < SlotGrids.size(); ++g) {
      auto* grid = new TVor_Grid(this);
      grid->SetBounds(kAt[g][0], kAt[g][1], 36, 36);
      grid->SetupPages(1, 1, 0, kTargetKind);
      grid->Caption = std::to_string(kSlotNumbers[g]);
      grid->Locked = 1;
      growth::ShowGridParts(grid);
      grid->OnCellRightClick = [this](int code, int value, int attr, int, int, int) {
        UnequipSlot(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr));
      };
      if (qe_ChildManager) {
        const ChildEquipSlot& s = qe_ChildManager->Equipment[kSlotNumbers[g]];
        if (s.Item != 0) grid->PutInFreeCell(1, s.Item, s.Amount, s.Variant, 0);
      }
      SlotGrids[g] = grid;
    }
    return;
  }
  if (Page == 4) {
    SetBounds(200, 70, 500, 379);
    Picture = UiPictures().IndexOfPicture("sghost01");
    CloseButton = PlaceButton(this, 472, 12, 16, 16, "cls002", [] { FreeChildPanel(); });
    OkButton = PlaceButton(this, 160, 310, 56, 30, "Buy002", [this] { SendSale(); });
    CancelButton = PlaceButton(this, 290, 310, 56, 30, "Buy003", [this] { CancelPicks(); });
    Source = BagGrid(this, 30, 120, true);
    Target = PickGrid(this, 330, 120, 85, 164, 2, 4, 85, "advskl02");
    Source->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
      PickForSale(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr), index);
    };
    Target->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
      UnpickForSale(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr), index);
    };
    // The grids' own drag and drop stays on; a drop into the picks refuses what may not be stored.
    Target->OnDropQuery = [this](int code, int, int, int, int, const std::string&) {
      if (NotStorable(static_cast<uint16_t>(code))) {
        ChildNotice("此物品不可存放");
        return false;
      }
      return !PicksFull(Target);
    };
    return;
  }
  SetBounds(100, 50, 619, 418);
  Picture = UiPictures().IndexOfPicture("home15");
  CloseButton = PlaceButton(this, 560, 56, 16, 16, "cls002", [] { FreeChildPanel(); });
  OkButton = PlaceButton(this, 170, 332, 74, 32, "pad020", [this] { SendTransfer(); });
  CancelButton = PlaceButton(this, 377, 332, 74, 32, "pad021", [this] { CancelPicks(); });
  Source = BagGrid(this, 77, 121, Page == 6);
  Source->Locked = 1;
  Target = PickGrid(this, 330, 121, 202, 185, 5, 4, 208, "market03");
  Target->Locked = 1;
  Source->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
    MoveToTarget(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr), index);
  };
  Target->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
    MoveBack(static_cast<uint16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr), index);
  };
}

void TVor_ChildMenu::RefreshItemPage() {
  ScrollFramePicture = UiPictures().IndexOfPicture("itmscrl");
  if (Page == 5) {
    ReceivingLoad = ChildLoad();
    ReceivingCount = qe_ChildManager ? qe_ChildManager->CountOwnChildItems() : 0;
  } else if (Page == 6) {
    ReceivingLoad = qe_Role ? qe_Role->GetCurrentLoad() : 0;
    ReceivingCount = qe_Role ? qe_Role->CountItemKinds() : 0;
  }
}

void TVor_ChildMenu::PaintItemPage() {
  if (Page == 3) {
    ChildWindowText(Left + 105, Top + 345, "(请按滑鼠右键装备)", 0xFFE0);
    return;
  }
  plat::SurfaceView view = UiBackSurface();
  auto large = [&](int x, int y, const char* text, uint16_t colour) {
    if (view.pixels) UiText().DrawText(view, 1, Left + x, Top + y, true, text, 30, 250, 0, colour, 0);
  };
  if (Page == 4) {
    UiDrawPicture(ScrollFramePicture, Left + 415, Top + 120, true);
    large(200, 35, "贩卖物品", 0x07FF);
    ChildWindowText(Left + 354, Top + 100, "欲卖物品", 0xFFFF);
    return;
  }
  UiDrawPicture(ScrollFramePicture, Left + 282, Top + 120, true);
  UiDrawPicture(ScrollFramePicture, Left + 538, Top + 120, true);
  if (Page == 5) {
    large(265, 43, "放置物品", 0x0015);
    ChildWindowText(Left + 123, Top + 75, "本身物品", 0x001F);
    ChildWindowText(Left + 407, Top + 75, "小孩", 0x001F);
  } else {
    large(265, 43, "取出物品", 0xA815);
    ChildWindowText(Left + 123, Top + 75, "小孩物品", 0xF81F);
    ChildWindowText(Left + 407, Top + 75, "本身", 0xF81F);
  }
}

// ---------------------------------------------------------------- page 3: equipment

void TVor_ChildMenu::UseChildItem(uint16_t code, int16_t amount, uint8_t variant, int cell) {
  if (EquipAsked && CurrentTimeMs - LastEquipTime < 500) return;
  const TVor_ChildMan* own = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  if (code == 40759) {
    const uint8_t look = own ? own->Look : 0, style = own ? own->Style : 0;
    Close();
    // The child's own look picker (the own character's face change is another window).
    if (ItemUseHooks().openWindow) ItemUseHooks().openWindow("TSov_FaceOffForm.Open", {look, style});
    return;
  }
  const int kind = EquipKind(code);
  if (kind >= 1 && kind <= 9) {
    SendChildRequest(10, Entry(code, static_cast<uint16_t>(amount), variant) + std::string(1, static_cast<char>(kind)));
    if (qe_ChildManager) qe_ChildManager->MarkOwnChildItem(code, amount, 18, variant);
    LastEquipTime = CurrentTimeMs;
    EquipAsked = true;
    PendingEquipPage = static_cast<uint8_t>((Source ? Source->CurrentPage() : 0) + 1);
    PendingEquipCell = static_cast<uint8_t>(cell);
    return;
  }
  if (code == 58011) {
    Close();
    if (qe_MsgSender) qe_MsgSender->SendKind98B0(std::string("\x01\x00", 2) + std::string(1, static_cast<char>(variant)));
    if (qe_ChildManager) qe_ChildManager->RemoveOwnChildItem(1, 58011, variant, amount);
    return;
  }
  if (code >= 58012 && code <= 58016) {
    Close();
    OpenCostumeList(code - 58011, 10, variant);
  }
}

void TVor_ChildMenu::UnequipSlot(uint16_t code, int16_t amount, uint8_t variant) {
  if (EquipAsked && CurrentTimeMs - LastEquipTime < 500) return;
  const int32_t limit = WeightLimit();
  if (limit < ChildLoad() + Weight(code)) return ChildNotice("负重不足");
  if (limit + 8 < (qe_ChildManager ? qe_ChildManager->CountOwnChildItems() : 0) + 1) return ChildNotice("空间不足");
  const int kind = EquipKind(code);
  if (kind < 1 || kind > 9) return;
  SendChildRequest(11, Entry(code, static_cast<uint16_t>(amount), variant) + std::string(1, static_cast<char>(kind)));
  LastEquipTime = CurrentTimeMs;
  EquipAsked = true;
}

namespace {
// The slot grid of a slot index (slot number - 1); -1 for slot 5 or outside the slots.
int SlotGridOf(int s) {
  if (s < 0 || s > 8 || s == 4) return -1;
  return s > 4 ? s - 1 : s;
}
}  // namespace

void TVor_ChildMenu::EquipDone(uint16_t code, int16_t amount, int slotIndex, uint8_t variant) {
  const int g = SlotGridOf(slotIndex);
  if (Page != 3 || g < 0 || !Source) return;
  TVor_Grid* slot = SlotGrids[static_cast<size_t>(g)];
  Source->RemoveCell(code, amount, variant, PendingEquipPage, PendingEquipCell);
  if (Holds(slot)) {
    const TVor_GridCell old = slot->Pages[0][0];
    slot->RemoveCell(old.ItemCode, old.Value, old.Attr, 1, 0);
    Source->AppendCell(PendingEquipPage, old.ItemCode, old.Value, old.Attr, 1);
  }
  slot->PutInFreeCell(1, code, amount, variant, 0);
  PendingEquipPage = 0;
  PendingEquipCell = 0;
}

void TVor_ChildMenu::UnequipDone(int slotIndex) {
  const int g = SlotGridOf(slotIndex);
  if (Page != 3 || g < 0 || !Source) return;
  TVor_Grid* slot = SlotGrids[static_cast<size_t>(g)];
  if (!Holds(slot)) return;
  const TVor_GridCell old = slot->Pages[0][0];
  slot->RemoveCell(old.ItemCode, old.Value, old.Attr, 1, 0);
  Source->AddByCategory(old.ItemCode, old.Value, old.Attr, 0, 1);
}

// ---------------------------------------------------------------- page 4: selling

void TVor_ChildMenu::PickForSale(uint16_t code, int16_t amount, uint8_t variant, int cell) {
  if (NotStorable(code)) return ChildNotice("此物品不可存放");
  if (PicksFull(Target)) return;
  Source->RemoveCell(code, amount, variant, Source->CurrentPage() + 1, cell);
  Target->PutInFreeCell(1, code, amount, variant, 0);
}

void TVor_ChildMenu::UnpickForSale(uint16_t code, int16_t amount, uint8_t variant, int cell) {
  Target->RemoveCell(code, amount, variant, 1, cell);
  Source->AddByCategory(code, amount, variant, 0, 1);
}

std::string TVor_ChildMenu::TargetEntries() const {
  std::string body;
  ForEachItem(Target, [&](const TVor_GridCell& c) {
    body += Entry(static_cast<uint16_t>(c.ItemCode), static_cast<uint16_t>(c.Value), c.Attr);
  });
  return body;
}

void TVor_ChildMenu::SendSale() {
  const std::string entries = TargetEntries();
  // With nothing to sell the child stays: an errand the server never heard of would walk off on its own.
  if (entries.empty()) return Close();
  if (qe_ChildManager)
    ForEachItem(Target, [](const TVor_GridCell& c) {
      qe_ChildManager->MarkOwnChildItem(static_cast<uint16_t>(c.ItemCode), c.Value, 16, c.Attr);
    });
  int32_t town = ChildCurrentMap();
  if (town == 9804) town = 7000;
  uint16_t c1 = 0, c2 = 0, c3 = 0;
  TChild_Route::CityRoutes(town, c1, c2, c3);
  if (qe_ChildManager) {
    qe_ChildManager->RouteLegs = {c1, c2, c3};
    qe_ChildManager->LegCounter = 0;
  }
  plat::ByteWriter w;
  w.U16(c1).U8(static_cast<uint8_t>(entries.size() / 5));
  SendChildRequest(15, w.Take() + entries);
  TVor_ChildMan* own = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  if (own && qe_ChildRoute && c1 != 0) {
    own->Route = qe_ChildRoute->GetRoute(c1);
    own->StartRoute();
  }
  Close();
}

// ---------------------------------------------------------------- pages 5 and 6: storing and taking out

int TVor_ChildMenu::CountTargetCells(uint16_t code, uint8_t variant) const {
  int n = 0;
  ForEachItem(Target, [&](const TVor_GridCell& c) { n += static_cast<uint16_t>(c.ItemCode) == code && c.Attr == variant; });
  return n;
}

int TVor_ChildMenu::CountSourceCells(uint16_t code, uint8_t variant) const {
  int n = 0;
  ForEachItem(Source, [&](const TVor_GridCell& c) { n += static_cast<uint16_t>(c.ItemCode) == code && c.Attr == variant; });
  return n;
}

int TVor_ChildMenu::CountSourceThirdPage(uint16_t code) const {
  if (!Source || Source->Pages.size() < 3) return 0;
  return static_cast<int>(std::count_if(Source->Pages[2].begin(), Source->Pages[2].end(),
                                        [&](const TVor_GridCell& c) { return static_cast<uint16_t>(c.ItemCode) == code; }));
}

int32_t TVor_ChildMenu::GetSourceLoad() const {
  int32_t load = 0;
  ForEachItem(Source, [&](const TVor_GridCell& c) { load += Weight(static_cast<uint16_t>(c.ItemCode)); });
  return load;
}

bool TVor_ChildMenu::IsOverweight(int32_t extra) const {
  int32_t sum = ReceivingLoad + extra;
  ForEachItem(Target, [&](const TVor_GridCell& c) { sum += Weight(static_cast<uint16_t>(c.ItemCode)); });
  if (Page == 6) return (qe_Role ? qe_Role->GetMaxLoad() : 0) < sum;
  if (CarriedBags(kBigBag) > 0) return sum > 350;
  if (CarriedBags(kSmallBag) > 0) return sum > 250;
  return sum > 50;
}

void TVor_ChildMenu::MoveToTarget(uint16_t code, int16_t amount, uint8_t variant, int cell) {
  const int page = Source->CurrentPage() + 1;
  auto move = [&] {
    Source->RemoveCell(code, amount, variant, page, cell);
    Target->PutInFreeCell(1, code, amount, variant, 0);
    Moved = 1;
  };
  auto ask = [&](int allowed, bool store) {
    MoveItem = code;
    MoveAmount = static_cast<uint16_t>(amount);
    MoveVariant = variant;
    MovePage = static_cast<uint32_t>(page);
    MoveCell = static_cast<uint32_t>(cell);
    if (store) {
      if (CarriedBags(kBigBag) > 0) GameNotice("小孩剩余负重:" + std::to_string(300 - ChildLoad()), 2);
      else if (CarriedBags(kSmallBag) > 0) GameNotice("小孩剩余负重:" + std::to_string(200 - ChildLoad()), 2);
    }
    if (!qe_TextInputForm) return;
    SetEditorLimit(3);
    qe_TextInputForm->AskNumber(CountPrompt(store, code, allowed, 0), allowed,
                                [](bool ok, int n) { if (qe_ChildMenu) qe_ChildMenu->StoreCountEntered(ok, n); });
  };
  if (Page == 5) {
    if (RefuseIfItemEnabled(code, static_cast<uint16_t>(amount), variant)) return;
    const int available = qe_Role ? qe_Role->CountFreeEntriesOfDurability(code, variant) : 0;
    if (available == 1) {
      if (NotStorable(code)) return ChildNotice("此物品不可存放");
      if (IsOverweight(Weight(code))) return ChildNotice("负重不足");
      if (GetChildSpace() < ReceivingCount + 1) return ChildNotice("空间不足");
      return move();
    }
    AllowedStore = available - CountTargetCells(code, variant);
    return ask(AllowedStore, true);
  }
  const int32_t map = ChildCurrentMap();
  if ((map == 1744 || map == 1755 || (map >= 1706 && map <= 1721)) && code >= 58404 && code <= 58406)
    return ChildNotice("特殊场景,不能取出此物品");
  int available = CountSourceCells(code, variant);
  if ((code == kBigBag || code == kSmallBag) && available > 0) available = 1;
  if (available > 1) {
    AllowedStore = available;
    return ask(available, false);
  }
  const int32_t load = GetSourceLoad();
  const char* kHeavy = "取出后负重将不足,请先取出其它物品";
  if (code == kBigBag && CountSourceThirdPage(kBigBag) < 2 &&
      ((CountSourceThirdPage(kSmallBag) == 0 && load > 50) || load > 150))
    return ChildNotice(kHeavy);
  if (code == kSmallBag && CountSourceThirdPage(kSmallBag) < 2 && load > 50 && CountSourceThirdPage(kBigBag) == 0)
    return ChildNotice(kHeavy);
  if (qe_Role && qe_Role->GetMaxLoad() < qe_Role->GetCurrentLoad() + Weight(code)) return ChildNotice("负重不足");
  if (qe_Role && qe_Role->CountItemKinds() + 1 > 300) return ChildNotice("空间不足");
  move();
}

void TVor_ChildMenu::StoreCountEntered(bool ok, int n) {
  SetEditorLimit(16);
  TakeBack();
  if (!ok) return;  // a cancelled question changes nothing
  if (n < 1 || n > AllowedStore) return ChildNotice("请输入正确数量");
  if (Page == 5) {
    if (NotStorable(MoveItem)) return ChildNotice("此物品不可存放");
    if (IsOverweight(n * Weight(MoveItem))) return ChildNotice("负重不足");
    if (GetChildSpace() < n + ReceivingCount) return ChildNotice("空间不足");
  } else if (ReceivingCount + 1 > 500) {
    return ChildNotice("空间不足");
  }
  for (int i = 0; i < n; ++i) {
    if (CountSourceCells(MoveItem, MoveVariant) == 0) break;
    Source->RemoveCell(MoveItem, static_cast<int16_t>(MoveAmount), MoveVariant, static_cast<int>(MovePage), -1);
    Target->PutInFreeCell(1, MoveItem, static_cast<int16_t>(MoveAmount), MoveVariant, 0);
  }
  Moved = 1;
}

void TVor_ChildMenu::MoveBack(uint16_t code, int16_t amount, uint8_t variant, int cell) {
  if (NotStorable(code)) return ChildNotice("此物品不可存放");
  AllowedReturn = CountTargetCells(code, variant);
  if (AllowedReturn == 1) {
    Target->RemoveCell(code, amount, variant, 1, cell);
    Source->AddByCategory(code, amount, variant, 0, 1);
    return;
  }
  MoveItem = code;
  MoveAmount = static_cast<uint16_t>(amount);
  MoveVariant = variant;
  MovePage = 1;
  MoveCell = static_cast<uint32_t>(cell);
  if (!qe_TextInputForm) return;
  SetEditorLimit(3);
  qe_TextInputForm->AskNumber(CountPrompt(Page == 6, code, AllowedReturn, Page == 6 ? 104 : 94), AllowedReturn,
                              [](bool ok, int n) { if (qe_ChildMenu) qe_ChildMenu->ReturnCountEntered(ok, n); });
}

void TVor_ChildMenu::ReturnCountEntered(bool ok, int n) {
  SetEditorLimit(16);
  TakeBack();
  if (!ok) return;
  if (n < 1 || n > AllowedReturn) return ChildNotice("请输入正确数量");
  for (int i = 0; i < n; ++i) {
    if (CountTargetCells(MoveItem, MoveVariant) == 0) break;
    Target->RemoveCell(MoveItem, static_cast<int16_t>(MoveAmount), MoveVariant, 1, -1);
    Source->AddByCategory(MoveItem, static_cast<int16_t>(MoveAmount), MoveVariant, 0, 1);
  }
  Moved = 1;
}

void TVor_ChildMenu::SendTransfer() {
  const std::string body = TargetEntries();
  if (!body.empty()) SendChildRequest(Page == 5 ? 8 : 9, body);
  Close();
}

void TVor_ChildMenu::CancelPicks() {
  if (Target && Source) Target->MovePageTo(1, Source);
}
