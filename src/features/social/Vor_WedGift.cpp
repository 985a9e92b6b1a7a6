#include "features/social/Vor_WedGift.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/social/qe_socialform.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"

TVor_WedGift* qe_VorWedGift = nullptr;

namespace {

constexpr int kGridLeft = 70, kGridTop = 184, kCell = 40, kIcon = 36;
constexpr std::array<int, TVor_WedGift::kSlots> kSlotLeft{94, 162, 230};
constexpr int kSlotTop = 103;
const char* const kRefused = "此物品不能当奖品";

// The tournament prize items, which are never wedding prizes (the zero entries of the table left out).
constexpr uint16_t kPrizeItemCodes[] = {
    12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137,
    12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
    12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
    14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847};

bool Between(uint16_t code, uint16_t low, uint16_t high) { return code >= low && code <= high; }

uint8_t KindOf(uint16_t code) { return ItemIndexOfCode(code) ? ItemRecordOfCode(code).Kind : 0xFF; }

}  // namespace

TVor_WedGift::TVor_WedGift() {
  SetBounds(210, 25, 567, 448);
  const std::string edition = IsSimplifiedMode(false) ? "s" : "";
  Picture = UiPictures().IndexOfPicture("mag001" + edition);
  for (int t = 0; t < kTabs; ++t) {
    auto* tab = PlacePictured(new Tqe_TabButton(this), 68 + 50 * t, 160, 56, 20, "tab00" + std::to_string(t + 1) + edition);
    tab->OnClick = [this, t] { SelectTab(t); };
    TabButtons[static_cast<size_t>(t)] = tab;
  }
  ScrollBar = new Tqe_ScrollBar(this);
  ScrollBar->SetBounds(271, 180, 26, 166);
  ScrollBar->UpPicture = UiPictures().IndexOfPicture("scr001");
  ScrollBar->DownPicture = UiPictures().IndexOfPicture("scr002");
  ScrollBar->ThumbPicture = UiPictures().IndexOfPicture("scr003");
  ScrollBar->OnChange = [this] { ScrollRow[static_cast<size_t>(Tab)] = ScrollBar->Position; };
  std::tie(OkButton, CancelButton) =
      AddOkCancel(*this, TOkCancelLook::Small, 112, 208, 363, [this] { Confirm(); }, [this] { Cancel(); });
  SetVisible(false);
}

TVor_WedGift::~TVor_WedGift() {
  if (qe_VorWedGift == this) qe_VorWedGift = nullptr;
}

int TVor_WedGift::TabOfKind(uint8_t kind) {
  if (kind < 10) return 0;
  if (kind <= 17) return 1;
  if (kind == 34) return 3;
  if (kind <= 39) return 2;
  return -1;
}

bool TVor_WedGift::PrizeAllowed(uint16_t code, uint8_t restriction, int tab) {
  if (restriction == 4 || restriction == 5 || restriction == 8 || restriction == 9 || restriction == 12) return false;
  if (std::find(std::begin(kPrizeItemCodes), std::end(kPrizeItemCodes), code) != std::end(kPrizeItemCodes)) return false;
  if (code == 13017 || Between(code, 18070, 18071) || Between(code, 18112, 18115) || Between(code, 24060, 24070) ||
      Between(code, 58404, 58406))
    return false;
  return !(tab == 2 && code == 40386);
}

void TVor_WedGift::Open(int mode, const std::array<TGift, kSlots>& gifts) {
  Mode = mode;
  Tab = 0;
  Slots = {};
  ScrollRow = {};
  std::array<int, kTabs> preset{};
  for (const TGift& g : gifts)
    if (g.Code != 0 && TabOfKind(KindOf(g.Code)) >= 0) ++preset[static_cast<size_t>(TabOfKind(KindOf(g.Code)))];
  for (int t = 0; t < kTabs; ++t) {
    auto& entries = Tabs[static_cast<size_t>(t)];
    const int length = qe_Role ? std::clamp(qe_Role->listLength[static_cast<size_t>(t)], 0, kTabEntries) : 0;
    entries.assign(static_cast<size_t>(std::min(length + (mode == 2 ? preset[static_cast<size_t>(t)] : 0), kTabEntries)), TEntry{});
    for (int i = 0; i < length; ++i) {
      const Tqe_BagEntry& b = qe_Role->Entry(t + 1, i);
      TEntry& e = entries[static_cast<size_t>(i)];
      e.Code = b.Code();
      e.Amount = static_cast<uint16_t>(b.amount);
      e.Variant = b.durability;
      e.State = b.state;
      e.Availability = b.state == 0 || b.state == 128 ? kAvailable : kLocked;
    }
  }
  OpenedWith = {};
  if (mode == 2) {
    for (int s = 0; s < kSlots; ++s) {
      const TGift& g = gifts[static_cast<size_t>(s)];
      OpenedWith[static_cast<size_t>(s)] = g.Code;
      const int t = g.Code ? TabOfKind(KindOf(g.Code)) : -1;
      if (t < 0) continue;
      auto& entries = Tabs[static_cast<size_t>(t)];
      auto free = std::find_if(entries.begin(), entries.end(), [](const TEntry& e) { return e.Code == 0; });
      if (free == entries.end()) continue;
      *free = TEntry{g.Code, g.Amount, g.Variant, 0, kAvailable};
      Place(t, static_cast<int>(free - entries.begin()), s);
    }
  }
  for (int t = 0; t < kTabs; ++t) {
    const int size = static_cast<int>(Tabs[static_cast<size_t>(t)].size());
    MaxScrollRow[static_cast<size_t>(t)] = std::max(0, (size + kColumns - 1) / kColumns - 1);
  }
  SelectTab(0);
  ShowSocialModal(*this);
}

bool TVor_WedGift::Place(int tab, int entry, int slot) {
  if (tab < 0 || tab >= kTabs || entry < 0 || entry >= static_cast<int>(Tabs[static_cast<size_t>(tab)].size())) return false;
  TEntry& e = Tabs[static_cast<size_t>(tab)][static_cast<size_t>(entry)];
  if (!Shown(e)) return false;
  if (slot < 0) {
    const auto empty = std::find_if(Slots.begin(), Slots.end(), [](const TGift& g) { return g.Code == 0; });
    if (empty == Slots.end()) return false;
    slot = static_cast<int>(empty - Slots.begin());
  }
  if (slot >= kSlots || Slots[static_cast<size_t>(slot)].Code != 0) return false;
  const uint8_t restriction = ItemIndexOfCode(e.Code) ? ItemRecordOfCode(e.Code).Restriction : 0;
  if (!PrizeAllowed(e.Code, restriction, tab)) {
    GameNotice(kRefused, 0);
    return false;
  }
  Slots[static_cast<size_t>(slot)] = TGift{e.Code, e.Amount, e.Variant, tab};
  e.Availability = kPlaced;
  return true;
}

void TVor_WedGift::GiveBack(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  TGift& g = Slots[static_cast<size_t>(slot)];
  if (g.Code == 0) return;
  if (g.Tab >= 0 && g.Tab < kTabs)
    for (TEntry& e : Tabs[static_cast<size_t>(g.Tab)])
      if (e.Availability == kPlaced && e.Code == g.Code && e.Amount == g.Amount && e.Variant == g.Variant) {
        e.Availability = kAvailable;
        break;
      }
  g = TGift{};
}

void TVor_WedGift::SelectTab(int tab) {
  if (tab < 0 || tab >= kTabs) return;
  Tab = tab;
  for (int t = 0; t < kTabs; ++t)
    if (TabButtons[static_cast<size_t>(t)]) TabButtons[static_cast<size_t>(t)]->SetSelected(t == tab);
  if (ScrollBar) ScrollBar->SetRange(0, MaxScrollRow[static_cast<size_t>(tab)], ScrollRow[static_cast<size_t>(tab)]);
}

bool TVor_WedGift::Shown(const TEntry& e) const {
  return e.Code != 0 && e.Availability == kAvailable && (e.State & 0x7F) < 16 && !(Tab == 2 && Between(e.Code, 47037, 47072));
}

int TVor_WedGift::EntryAt(int x, int y) const {
  if (x < kGridLeft || y < kGridTop) return -1;
  const int c = (x - kGridLeft) / kCell, r = (y - kGridTop) / kCell;
  if (c >= kColumns || r >= kRows || (x - kGridLeft) % kCell >= kIcon || (y - kGridTop) % kCell >= kIcon) return -1;
  const int entry = (ScrollRow[static_cast<size_t>(Tab)] + r) * kColumns + c;
  return entry < static_cast<int>(Tabs[static_cast<size_t>(Tab)].size()) ? entry : -1;
}

int TVor_WedGift::SlotAt(int x, int y) {
  for (int s = 0; s < kSlots; ++s)
    if (x >= kSlotLeft[static_cast<size_t>(s)] && x < kSlotLeft[static_cast<size_t>(s)] + kIcon && y >= kSlotTop &&
        y < kSlotTop + kIcon)
      return s;
  return -1;
}

void TVor_WedGift::Send(int subCode) {
  plat::ByteWriter w;
  for (const TGift& g : Slots) w.U16(g.Code).U16(g.Amount).U8(g.Variant);
  if (qe_MsgSender) qe_MsgSender->SendKind8ASub(subCode, w.Str());
}

void TVor_WedGift::AskNoGifts() {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定结婚当天不送任何礼品给来宾？", [](bool ok, int) {
    TVor_WedGift* w = qe_VorWedGift;
    if (!w) return;
    if (!ok) return ShowSocialModal(*w);
    w->Send(0x03);
    w->Close();
  });
}

void TVor_WedGift::Confirm() {
  const bool empty = std::all_of(Slots.begin(), Slots.end(), [](const TGift& g) { return g.Code == 0; });
  if (empty) return AskNoGifts();
  if (Mode == 1) {
    Send(0x03);
  } else {
    // Changed unless every slot's code takes one of the codes the window was opened with.
    std::vector<uint16_t> left(OpenedWith.begin(), OpenedWith.end());
    for (const TGift& g : Slots)
      if (const auto it = std::find(left.begin(), left.end(), g.Code); it != left.end()) left.erase(it);
    if (!left.empty()) Send(0x08);
  }
  Close();
}

void TVor_WedGift::Cancel() {
  const bool empty = std::all_of(Slots.begin(), Slots.end(), [](const TGift& g) { return g.Code == 0; });
  if (Mode == 1 && empty) return AskNoGifts();
  Close();
}

void TVor_WedGift::Close() {
  if (Mode == 1) {
    char text[96];
    std::snprintf(text, sizeof text, "收到%d封喜帖，可以利用「寄喜帖」指令发给亲朋好友", 50);
    GameNotice(text, 0);
  }
  CloseSocialWindow(*this);
}

void TVor_WedGift::MouseDown(uint8_t, int x, int y) {
  const int rx = x - Left, ry = y - Top;
  heldEntry_ = pressedSlot_ = -1;
  if (const int slot = SlotAt(rx, ry); slot >= 0) {
    if (Slots[static_cast<size_t>(slot)].Code != 0) pressedSlot_ = slot;
    return;
  }
  const int entry = EntryAt(rx, ry);
  if (entry >= 0 && Shown(Tabs[static_cast<size_t>(Tab)][static_cast<size_t>(entry)])) heldEntry_ = entry;
}

void TVor_WedGift::MouseUp(uint8_t, int x, int y) {
  const int held = heldEntry_, pressed = pressedSlot_;
  heldEntry_ = pressedSlot_ = -1;
  if (pressed >= 0) return GiveBack(pressed);
  if (held >= 0) Place(Tab, held, SlotAt(x - Left, y - Top));
}

void TVor_WedGift::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto& entries = Tabs[static_cast<size_t>(Tab)];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const size_t i = static_cast<size_t>((ScrollRow[static_cast<size_t>(Tab)] + r) * kColumns + c);
      if (i < entries.size() && Shown(entries[i]))
        UiItems().DrawIcon(view, Left + kGridLeft + kCell * c, Top + kGridTop + kCell * r, entries[i].Code, entries[i].Amount, true);
    }
  for (int s = 0; s < kSlots; ++s) {
    const TGift& g = Slots[static_cast<size_t>(s)];
    if (g.Code) UiItems().DrawIcon(view, Left + kSlotLeft[static_cast<size_t>(s)], Top + kSlotTop, g.Code, g.Amount, true);
  }
}

void TVor_WedGift::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
  if (!Visible) return;
  // What the mouse rests on: a shown icon of the grid or a filled slot.
  int on = -1;
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
  if (const int slot = SlotAt(x, y); slot >= 0 && Slots[static_cast<size_t>(slot)].Code != 0) {
    const TGift& g = Slots[static_cast<size_t>(slot)];
    on = 1000 + slot;
    std::tie(code, amount, variant) = std::tuple(g.Code, g.Amount, g.Variant);
  } else if (const int entry = EntryAt(x, y); entry >= 0) {
    const TEntry& e = Tabs[static_cast<size_t>(Tab)][static_cast<size_t>(entry)];
    if (Shown(e)) {
      on = entry;
      std::tie(code, amount, variant) = std::tuple(e.Code, e.Amount, e.Variant);
    }
  }
  if (on != restOn_) {
    if (tipShown_) manager.SetPopup(nullptr);
    tipShown_ = false;
    restOn_ = on;
    restSince_ = CurrentTimeMs;
  }
  if (on >= 0 && !tipShown_ && CurrentTimeMs - restSince_ > kTooltipMs && qe_ItemInfoForm) {
    qe_ItemInfoForm->ShowItem(code, amount, variant, manager.MouseX, manager.MouseY, -1);
    tipShown_ = true;
  }
}

void OpenWeddingGifts(int mode, const std::string& gifts) {
  if (qe_VorWedGift) return;
  std::array<TVor_WedGift::TGift, TVor_WedGift::kSlots> list{};
  TMsgBody r(gifts);
  for (auto& g : list) {
    if (r.Remaining() < 5) break;
    g.Code = r.U16();
    g.Amount = r.U16();
    g.Variant = r.U8();
  }
  if (r.Remaining() > 0) WriteWarningLog("wedding gifts: more than three entries; the rest skipped");
  qe_VorWedGift = new TVor_WedGift();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorWedGift);
  qe_VorWedGift->Open(mode, list);
}
