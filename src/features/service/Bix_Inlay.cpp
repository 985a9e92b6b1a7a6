#include "features/service/Bix_Inlay.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "world/qe_worldhelp.h"

TBix_Inlay* qe_BixInlay = nullptr;

namespace {

constexpr const char* kStoneAttributeNames[] = {"", "攻加", "防加", "闪避加", "反击加", "爆击加"};

uint8_t KindOf(uint16_t code) { return ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Kind : 0; }

TVor_Grid* InlaySlot(Tqe_GrBasic* parent, int x, int y, int kind, bool cellPicture) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, 38, 38);
  g->SetupPages(1, 1, 0, kind);
  if (cellPicture) g->SetCellPicture("itmcell");
  growth::ShowGridParts(g);
  return g;
}

void EmptyCell(TVor_GridCell* c) {
  if (c) *c = {0, 0, 0, 0, 3, 0, c->Kind};
}

const SuitStoneRecord* StoneOf(uint16_t code) {
  const int32_t i = FindSuitStoneEntry(code);
  return i >= 1 && i <= static_cast<int32_t>(SuitStoneCount) ? &SuitStoneTable[static_cast<size_t>(i)] : nullptr;
}

// The effect value of a level 1..15 (levels outside have none).
int32_t EffectOf(const SuitStoneRecord& s, int32_t level) {
  return level >= 1 && level <= 15 ? s.Values[static_cast<size_t>(level - 1)] : 0;
}

std::string AttributeName(const SuitStoneRecord& s) {
  return s.AttrKind >= 1 && s.AttrKind <= 5 ? kStoneAttributeNames[s.AttrKind] : "";
}

}  // namespace

const char* TBix_Inlay::Title(int mode) {
  switch (mode) {
    case 1: return "属性镶嵌";
    case 2: return "天勤强化";
    case 3: return "武防镶嵌";
    case 4: return "石头强化";
    default: return "";
  }
}

TBix_Inlay::TBix_Inlay(uint8_t mode) : Mode(mode) {
  const bool stones = mode == 4;
  // Modes 1..3: 420 high so that the buttons at y 385 lie inside the window.
  if (stones) SetBounds(199, 24, 402, 500);
  else SetBounds(277, 24, 483, 420);
  Picture = UiPictures().IndexOfPicture(stones ? "Suit001" : "psn001");
  const int buttonY = stones ? 410 : 385;
  ConfirmButton = PlacePictured(new Tqe_Button(this), stones ? 114 : 100, buttonY, 70, 30, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CloseButton = PlacePictured(new Tqe_Button(this), stones ? 219 : 200, buttonY, 70, 30, "advskl01");
  CloseButton->OnClick = [] { TBix_Inlay::Close(); };
  BagGrid = new TVor_Grid(this);
  BagGrid->SetBounds(stones ? 85 : 64, stones ? 110 : 131, 272, 50);
  BagGrid->SetupPages(4, 5, 4, 1);
  BagGrid->SetCellPicture("market03");
  growth::ShowGridParts(BagGrid);
  BagGrid->OnDropQuery = [this](int, int, int, int, int index, const std::string&) { return AcceptIntoBag(index); };
  EquipSlot = InlaySlot(this, stones ? 127 : 110, stones ? 350 : 322, 2, stones);
  EquipSlot->OnDropQuery = [this](int code, int value, int, int, int, const std::string&) {
    return AcceptEquipment(static_cast<uint16_t>(code), static_cast<uint16_t>(value));
  };
  MaterialSlot = InlaySlot(this, stones ? 232 : 204, stones ? 350 : 322, 3, stones);
  MaterialSlot->OnDropQuery = [this](int code, int, int, int, int, const std::string&) {
    return AcceptMaterial(static_cast<uint16_t>(code));
  };
  Visible = 1;
  Enabled = 1;
}

TBix_Inlay::~TBix_Inlay() {
  if (qe_BixInlay == this) qe_BixInlay = nullptr;
}

void TBix_Inlay::OpenMode(int mode) {
  Close();
  if (mode < 1 || mode > 4) return;
  qe_BixInlay = new TBix_Inlay(static_cast<uint8_t>(mode));
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixInlay);
  qe_BixInlay->LoadBag();
  qe_BixInlay->Show();
}

void TBix_Inlay::Close() {
  if (qe_BixInlay) DropGlobalWindowLater(qe_BixInlay);
}

void TBix_Inlay::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

bool TBix_Inlay::ListedInMode(int mode, int bagList, uint16_t code) {
  const int32_t special = SpecialItemKind(code);
  const bool gear = bagList == 1 || bagList == 2;
  switch (mode) {
    case 1: return (gear && special == 1) || (bagList == 4 && code >= 61901 && code <= 61921);
    case 2: return (gear && special == 2) || (bagList == 3 && (code == 37297 || code == 37298 || code == 37305));
    case 3: return (gear && IsReservedSpecialItemCode(code)) || (bagList == 4 && special == 4);
    case 4: return bagList == 4 && (special == 4 || special == 5);
    default: return false;
  }
}

void TBix_Inlay::LoadBag() {
  if (!qe_Role) return;
  for (int list = 1; list <= 4; ++list)
    for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(list - 1)]; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      if (e.Code() != 0 && ListedInMode(Mode, list, e.Code())) BagGrid->AppendCell(list, e.Code(), e.amount, e.durability, 1);
    }
  // The grid opens on the first page that lists an item (the stones of mode 4 are all on page 4), not on an
  // empty first page.
  for (size_t page = 0; page < BagGrid->Pages.size(); ++page) {
    if (BagGrid->Pages[page].empty()) continue;
    BagGrid->Id = static_cast<int>(page);
    for (size_t t = 0; t < BagGrid->Tabs.size(); ++t) BagGrid->Tabs[t]->SetSelected(t == page);
    break;
  }
}

TVor_GridCell* TBix_Inlay::EquipCell() const { return EquipSlot->Cell(EquipSlot->CurrentPage(), 0); }
TVor_GridCell* TBix_Inlay::MaterialCell() const { return MaterialSlot->Cell(MaterialSlot->CurrentPage(), 0); }

bool TBix_Inlay::AcceptEquipment(uint16_t code, uint16_t value) {
  const uint8_t kind = KindOf(code);
  switch (Mode) {
    case 1:
      if (IsBagList4Kind(kind)) return false;
      if ((value >> 12) != 0 && ((value >> 5) & 0xF) != 0) {
        GameNotice("镶嵌格数已满", 0);
        return false;
      }
      return true;
    case 2: return !IsBagList3Kind(kind);
    case 3: return IsReservedSpecialItemCode(code);
    case 4: {
      if (SpecialItemKind(code) != 4) return false;
      StonePosition = FindSuitStoneEntry(code);
      if (const SuitStoneRecord* s = StoneOf(code)) {
        StoneMaxLevel = s->MaxLevel;
        PipOffset = (Width - 21 * StoneMaxLevel) / 2;
        ShowLevelTexts(value);
      }
      return true;
    }
    default: return false;
  }
}

bool TBix_Inlay::AcceptMaterial(uint16_t code) {
  const uint8_t kind = KindOf(code);
  const TVor_GridCell* e = EquipCell();
  const bool held = e && e->ItemCode != 0;
  switch (Mode) {
    case 1: return IsBagList4Kind(kind);
    case 2: return IsBagList3Kind(kind);
    case 3: {
      const SuitStoneRecord* stone = SpecialItemKind(code) == 4 ? StoneOf(code) : nullptr;
      const int32_t entry = held ? FindInlayEntry(static_cast<uint16_t>(e->Value)) : -1;
      if (!held || !stone || entry < 1 || entry > static_cast<int32_t>(InlayCount)) {
        GameNotice("未放入武器防具,或武器防具不符", 0);
        return false;
      }
      const InlayRecord& r = InlayTable[static_cast<size_t>(entry)];
      const int k = stone->Position;
      if (k >= 1 && k <= 3 && (k > r.ByteAt(5) || r.ByteAt(static_cast<size_t>(6 + 4 * k)) != 0)) {
        GameNotice("请放入相对应之原料", 0);
        return false;
      }
      return true;
    }
    case 4: {
      if (!held || SpecialItemKind(static_cast<uint16_t>(e->ItemCode)) != 4) {
        GameNotice("未放入武器防具,或武器防具不符", 0);
        return false;
      }
      const int level = e->Value;
      uint16_t wanted = 0;
      if (level >= 0 && level <= 2) wanted = 44119;
      else if (level >= 3 && level <= 6) wanted = 44120;
      else if (level >= 7 && level <= 10) wanted = 44121;
      if (wanted != 0 && code != wanted) {
        GameNotice("请放入强化石", 0);
        return false;
      }
      return true;
    }
    default: return false;
  }
}

bool TBix_Inlay::AcceptIntoBag(int index) {
  const int page = BagGrid->CurrentPage();
  if (page < 0 || page >= static_cast<int>(BagGrid->Pages.size()) || BagGrid->Pages[static_cast<size_t>(page)].empty())
    return true;
  const TVor_GridCell* c = BagGrid->Cell(page, index);
  return !c || c->ItemCode == 0;
}

void TBix_Inlay::Confirm() {
  const TVor_GridCell none{};
  const TVor_GridCell& e = EquipCell() ? *EquipCell() : none;
  const TVor_GridCell& m = MaterialCell() ? *MaterialCell() : none;
  plat::ByteWriter w;
  const auto common = [&](char letter) {
    w.U8(0x9F).U8(static_cast<uint8_t>(letter));
    w.U16(static_cast<uint16_t>(e.ItemCode)).U16(static_cast<uint16_t>(e.Value)).U8(e.Attr);
    w.U16(static_cast<uint16_t>(m.ItemCode));
  };
  switch (Mode) {
    case 1: common('4'); break;
    case 2:
      common('5');
      if (qe_Role) qe_Role->heavenHammer = qe_Role->goldHammer = 0;
      break;
    case 3:
      common('7');
      w.U16(static_cast<uint16_t>(m.Value)).U8(m.Attr);
      break;
    case 4: {
      const SuitStoneRecord* s = e.ItemCode != 0 ? StoneOf(static_cast<uint16_t>(e.ItemCode)) : nullptr;
      if (!s) return;
      if (e.Value >= s->MaxLevel) {
        GameNotice("已达强化上限", 0);
        return;
      }
      common('8');
      w.U16(static_cast<uint16_t>(m.Value)).U8(m.Attr);
      if (qe_MsgSender) qe_MsgSender->SendQueued(w.Take());
      return;
    }
    default: return;
  }
  if (qe_MsgSender) qe_MsgSender->SendQueued(w.Take());
  Close();
}

void TBix_Inlay::ShowLevelTexts(int32_t level) {
  const SuitStoneRecord* s = StonePosition >= 1 && StonePosition <= static_cast<int32_t>(SuitStoneCount)
                                 ? &SuitStoneTable[static_cast<size_t>(StonePosition)]
                                 : nullptr;
  if (!s) return;
  const std::string name = AttributeName(*s);
  CurrentText.Text = level == 0 ? std::string("0") + "级:" + "效果无"
                                : std::to_string(level) + "级:" + name + std::to_string(EffectOf(*s, level));
  NextText.Text = level == s->MaxLevel ? std::string("已达上限")
                                       : std::to_string(level + 1) + "级:" + name + std::to_string(EffectOf(*s, level + 1));
  const int32_t centre = Left + Width / 2;
  // The level texts are drawn outlined, a pixel wider a byte than plain ones (9): each stays on one line.
  CurrentText.Wrap = 9 * static_cast<int32_t>(CurrentText.Text.size());
  CurrentText.X = centre - CurrentText.Wrap - 16;
  NextText.Wrap = 9 * static_cast<int32_t>(NextText.Text.size());
  NextText.X = centre + 16;
  CurrentText.Y = NextText.Y = Top + 320;
}

void TBix_Inlay::ShowStrengthenResult(uint8_t result, uint8_t newLevel) {
  if (Mode != 4) return;
  if (result == 0) GameNotice("强化失败", 0);
  else if (result == 1) GameNotice("强化成功", 0);
  EmptyCell(MaterialCell());
  TVor_GridCell* e = EquipCell();
  if (newLevel != 0) {
    if (e && e->ItemCode != 0) {
      if (e->Value < newLevel) GameNotice("物品升级", 0);
      e->Value = newLevel;
    }
    ShowLevelTexts(newLevel);
  } else {
    GameNotice("物品损毁", 0);
    EmptyCell(e);
  }
}

void TBix_Inlay::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  // The bag grid's and, in mode 4, the two slots' cell pictures under their icons.
  BagGrid->Paint();
  if (Mode == 4) {
    EquipSlot->Paint();
    MaterialSlot->Paint();
    const TVor_GridCell* e = EquipCell();
    const bool held = e && e->ItemCode != 0;
    const int32_t maximum = held ? StoneMaxLevel : 0;
    const int32_t level = held ? e->Value : 0;
    const int32_t pips = UiPictures().IndexOfPicture("Suit002");
    for (int32_t i = 0; i < maximum; ++i) {
      const plat::Rect part = i < level ? plat::Rect{19, 0, 38, 20} : plat::Rect{0, 0, 19, 20};
      UiDrawPicturePart(pips, Left + PipOffset + 21 * i, Top + 290, part, true);
    }
    if (maximum > 0 && qe_Chinese) {
      for (const TLevelText* t : {&CurrentText, &NextText})
        qe_Chinese->DrawText(t->X, t->Y, 1, 0xFFFF, 0, std::max(t->Wrap, 8), 18, t->Text, UiBackSurface(), true);
      qe_Chinese->DrawText(Left + 193, Top + 320, 1, 0xFE04, 0, 18, 18, "=>", UiBackSurface(), true);
    }
  }
  if (!qe_Chinese) return;
  const int tx = Mode == 4 ? 153 : 132, ty = Mode == 4 ? 40 : 58;
  qe_Chinese->DrawTextLarge(Left + tx, Top + ty, 1, 0xFE04, 0, 180, 18, Title(Mode), UiBackSurface(), true);
  if (Mode == 4) qe_Chinese->DrawText(Left + 189, Top + 360, 1, 0xF800, 0, 16, 18, "?", UiBackSurface(), true);
}

void TBix_Inlay::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
