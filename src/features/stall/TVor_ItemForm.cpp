#include "features/stall/TVor_ItemForm.h"

#include <algorithm>

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_shellwin.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widgethooks.h"

TVor_ItemForm* qe_VorItemForm = nullptr;

namespace {

constexpr uint32_t kTooltipWait = 400;
constexpr int kSlotColumns = 4, kSlotRows = 6;
constexpr uint8_t kDonateSlots = 2, kDonateNumber = 14;
constexpr uint8_t kPoisonPair = 2, kAskMedicineBox = 151, kStoreMedicine = 152, kSectDeposit = 17;
const char* const kRefused = "此物品不能捐";

// Where the parts of a mode's window lie.
struct TLayout {
  int Left, Top, Width, Height;
  int GridX, GridY, ScrollX, ScrollY, CloseX, CloseY, OkX, OkY, CancelX, CancelY;
};
const TLayout& LayoutOf(uint8_t mode) {
  static constexpr TLayout kDonate{130, 40, 549, 435, 66, 210, 269, 205, 484, 40, 333, 342, 405, 342};
  static constexpr TLayout kPoison{230, 30, 362, 482, 69, 134, 269, 130, 320, 35, 102, 384, 199, 384};
  static constexpr TLayout kSect{256, 40, 373, 435, 66, 210, 269, 205, 307, 40, 333, 342, 405, 342};
  return mode == 2 ? kPoison : mode == 4 ? kSect : kDonate;
}

uint8_t TransferType(uint16_t code) {
  return code != 0 && ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Restriction : 0;
}
bool NeverHandedOver(uint16_t code) {
  const uint8_t t = TransferType(code);
  return t == 4 || t == 5 || t == 8 || t == 9 || t == 12;
}
bool NotDonatable(uint16_t code) {
  const uint8_t t = TransferType(code);
  return t == 4 || t == 5 || t == 8 || t == 12;
}

bool Equal(const TVor_PageEntry& e, uint16_t code, int16_t amount, uint8_t variant) {
  return e.Code == code && e.Amount == amount && e.Variant == variant;
}

int PartnerPage(int page) { return page == 1 ? 2 : page == 2 ? 1 : page == 3 ? 4 : 3; }
// The poison window's slot of a page: 0 for pages 1 and 3, 1 for pages 2 and 4.
size_t PoisonSlotOf(int page) { return page == 1 || page == 3 ? 0 : 1; }

void Send98(uint8_t sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(sub, body);
}
void AskMedicineBoxOnce() {
  if (qe_Role && !qe_Role->medicineBoxKnown) Send98(kAskMedicineBox, std::string());
}

}  // namespace

TDonation DonationOf(uint16_t code) {
  static constexpr int kWood[] = {60, 30, 15, 8, 4, 1};
  static constexpr int kStone[] = {60, 30, 16, 8, 4, 2, 1};
  static constexpr int kSteel[] = {60, 30, 16, 8, 4, 2, 1, 200, 100, 50, 25, 13, 7, 4};
  static constexpr int kCharcoal[] = {10, 40, 80, 150, 300};
  if (code >= 44151 && code <= 44156) return {0, kWood[code - 44151]};
  if (code >= 44001 && code <= 44007) return {1, kStone[code - 44001]};
  if (code >= 44008 && code <= 44021) return {2, kSteel[code - 44008]};
  if (code >= 44157 && code <= 44161) return {3, kCharcoal[code - 44157]};
  if (code == 44168) return {3, 300};
  return {};
}

bool InDonationList(uint16_t code) {
  return (code >= 44151 && code <= 44161) || (code >= 44001 && code <= 44021) || code == 44168;
}

// ---- the icons

TVor_HoverIcon::TVor_HoverIcon(TVor_ItemForm* form) : Tqe_Image(form), form_(form) {}

void TVor_HoverIcon::Update(Tqe_MenuHandler& manager) {
  Tqe_Image::Update(manager);
  if (!waiting_ || !MouseInside(manager) || CurrentTimeMs - enteredMs_ <= kTooltipWait) return;
  waiting_ = false;
  const TShown item = Shown();
  if (item.Code == 0) return;
  const plat::Rect r = ScreenRect();
  ShowItemTooltip(item.Code, item.Amount, item.Variant, r.left, r.top, -1);
}

void TVor_HoverIcon::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  enteredMs_ = CurrentTimeMs;
  waiting_ = true;
}

void TVor_HoverIcon::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  waiting_ = false;
  HideItemTooltip();
}

void TVor_HoverIcon::BeginDrag(uint8_t shift, int x, int y) {
  waiting_ = false;
  const TShown item = Shown();
  SetDragLocked(item.Code == 0);
  Picture = item.Code;
  Tqe_Image::MouseDown(shift, x, y);
}

TVor_ItemImage::TVor_ItemImage(TVor_ItemForm* form, int column, int row)
    : TVor_HoverIcon(form), Column(column), Row(row) {
  const TLayout& l = LayoutOf(form->Mode);
  SetBounds(l.GridX + 40 * column, l.GridY + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

TVor_HoverIcon::TShown TVor_ItemImage::Shown() const {
  const TVor_PageEntry* e = form_->EntryAt(Column, Row);
  if (!e || !form_->Drawable(form_->CurrentPage, *e)) return {};
  return {e->Code, e->Amount, e->Variant};
}

void TVor_ItemImage::Paint() {
  const TShown item = Shown();
  SetDragLocked(item.Code == 0);
  if (item.Code == 0) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, item.Code, item.Amount, true);
}

void TVor_ItemImage::MouseDown(uint8_t shift, int x, int y) { BeginDrag(shift, x, y); }

void TVor_ItemImage::MouseUp(uint8_t shift, int x, int y) {
  if (!Dragging) return;
  TVor_ItemForm* form = form_;
  const int column = Column, row = Row;
  OnDrop = [form, column, row](Tqe_GrBasic*, Tqe_GrBasic* target) {
    TVor_PageEntry* e = form->EntryAt(column, row);
    if (!e || !form->Drawable(form->CurrentPage, *e)) return;
    for (TVor_PutOnImage* slot : form->Slots)
      if (slot == target) {
        form->DropOnSlot(slot, form->CurrentPage);
        break;
      }
    form->PlaceEntry(e);
  };
  Tqe_Image::MouseUp(shift, x, y);
}

void TVor_ItemImage::RightMouseDown(uint8_t, int, int) {
  const TVor_PageEntry* e = form_->EntryAt(Column, Row);
  if (e && form_->Drawable(form_->CurrentPage, *e)) form_->RightClick(*e);
}

TVor_PutOnImage::TVor_PutOnImage(TVor_ItemForm* form, int row, int column)
    : TVor_HoverIcon(form), SlotRow(row), SlotColumn(column) {
  if (form->Mode == 2)
    SetBounds(column == 0 ? 113 : 208, 326, 36, 36);
  else
    SetBounds(318 + 40 * column, 79 + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

TVor_HoverIcon::TShown TVor_PutOnImage::Shown() const {
  if (!Filled) return {};
  return {Code, Amount, Variant};
}

void TVor_PutOnImage::Clear() {
  Filled = false;
  Code = 0;
  Amount = 0;
  Variant = 0;
  FromPage = 0;
}

void TVor_PutOnImage::Paint() {
  SetDragLocked(!Filled);
  if (!Filled) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, Code, Amount, true);
}

void TVor_PutOnImage::MouseDown(uint8_t shift, int x, int y) { BeginDrag(shift, x, y); }

void TVor_PutOnImage::MouseUp(uint8_t shift, int x, int y) {
  if (!Dragging) return;
  TVor_ItemForm* form = form_;
  OnDrop = [form, this](Tqe_GrBasic*, Tqe_GrBasic*) { form->TakeBack(this); };
  Tqe_Image::MouseUp(shift, x, y);
}

// ---- TVor_ItemForm

TVor_ItemForm::TVor_ItemForm(uint8_t mode) : Mode(mode >= 1 && mode <= 4 ? mode : 1) {
  const TLayout& l = LayoutOf(Mode);
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  Picture = UiPictures().IndexOfPicture(Mode == 2 ? "psn001" : "ivt001");
  CurrentPage = Mode == 1 || Mode == 3 ? 4 : 1;
  // The children are updated last to first: the close button is made first so that it comes last.
  PlacePictured(new Tqe_Button(this), l.CloseX, l.CloseY, 16, 20, "cls002")->OnClick = [] { CloseVorItemForm(); };
  auto* cancel = PlacePictured(new Tqe_Button(this), l.CancelX, l.CancelY, 56, 30, "saf002");
  auto* ok = PlacePictured(new Tqe_Button(this), l.OkX, l.OkY, 56, 30, "saf001");
  cancel->OnClick = [this] { CancelSlots(); };
  ok->OnClick = [this] { Confirm(); };
  if (Mode == 4) ok->Visible = cancel->Visible = ok->Enabled = cancel->Enabled = 0;
  // The bag's scroll bar (its face belongs to the window's picture; the bar draws its thumb and a pressed
  // arrow), its position the current page's first row.
  ScrollBar = NewBagScrollBar(this, l.ScrollX, l.ScrollY);
  ScrollBar->OnChange = [this] {
    const size_t page = static_cast<size_t>(CurrentPage - 1);
    ScrollPosition[page] = std::clamp(ScrollBar->Position, 0, ScrollMaximum[page]);
  };
  const int slotCount = Mode == 2 ? 2 : Mode == 4 ? 0 : kSlotColumns * kSlotRows;
  for (int i = slotCount - 1; i >= 0; --i) {
    const int row = Mode == 2 ? 0 : i / kSlotColumns, column = Mode == 2 ? i : i % kSlotColumns;
    Slots.insert(Slots.begin(), new TVor_PutOnImage(this, row, column));
  }
  for (int i = 19; i >= 0; --i) Icons.insert(Icons.begin(), new TVor_ItemImage(this, i % 5, i / 5));
  static const char* const kPoisonTabs[] = {"psn004", "psn005", "psn003", "psn006"};
  static const char* const kSectTabs[] = {"tab001", "tab002", "tab003", "tab004"};
  for (int page = 4; page >= 1; --page) {
    if ((Mode == 1 || Mode == 3) && page != 4) continue;
    auto* tab = new Tqe_TabButton(this);
    const int x = Mode == 2 || Mode == 4 ? 16 + 50 * page : 216;
    const int y = Mode == 2 ? 112 : 187;
    tab->SetBounds(x, y, 56, 20);
    tab->Picture = ShellPicture(Mode == 2 ? kPoisonTabs[page - 1] : kSectTabs[page - 1], true);
    tab->Visible = 1;
    tab->Enabled = 1;
    tab->OnClick = [this, page] { SelectPage(page); };
    Tabs[static_cast<size_t>(page - 1)] = tab;
  }
  if (Tabs[static_cast<size_t>(CurrentPage - 1)]) Tabs[static_cast<size_t>(CurrentPage - 1)]->SetSelected(true);
  OkTime = CurrentTimeMs;
  Visible = 1;
  Enabled = 1;
}

TVor_ItemForm::~TVor_ItemForm() {
  if (qe_VorItemForm == this) qe_VorItemForm = nullptr;
}

void TVor_ItemForm::Open(const std::string& body) {
  if (Mode != 2 && qe_Role) qe_Role->CompactBag();
  if (Mode == 1) SetBaseTotals(body);
  FillPages();
  SelectPage(CurrentPage);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_ItemForm::SetBaseTotals(const std::string& body) {
  // Totals past the body's end keep their values.
  TMsgBody in(body);
  for (int64_t& total : BaseTotals) {
    if (in.Remaining() < 4) break;
    total = in.U32();
  }
}

void TVor_ItemForm::FillPages() {
  for (auto& p : Pages) p.clear();
  if (!qe_Role) return;
  const int poisonLevel = qe_Role->arts[8].level;
  const auto add = [&](int page, int list, auto take) {
    auto& out = Pages[static_cast<size_t>(page - 1)];
    for (const Tqe_BagEntry& b : qe_Role->bag[static_cast<size_t>(list - 1)]) {
      if (out.size() >= kPageCapacity) return;
      if (b.itemCode == 0 || !take(b.Code())) continue;
      const uint8_t state = b.state == 0 || b.state == 0x80 ? TVor_PageEntry::kAvailable : TVor_PageEntry::kUnavailable;
      out.push_back({b.Code(), b.amount, b.durability, b.state, state});
    }
  };
  const auto all = [](uint16_t) { return true; };
  const auto record = [](uint16_t code) -> const ItemRecord* {
    return ItemIndexOfCode(code) != 0 ? &ItemRecordOfCode(code) : nullptr;
  };
  const auto ranged = [&](uint16_t lo, uint16_t hi, auto test) {
    return [=](uint16_t code) {
      const ItemRecord* r = code >= lo && code <= hi ? record(code) : nullptr;
      return r && test(*r);
    };
  };
  switch (Mode) {
    case 1: add(4, 4, all); break;
    case 2: {
      const auto weapon = ranged(11001, 19999, [](const ItemRecord& r) { return r.SubKind == 1; });
      add(1, 1, weapon);
      add(1, 2, weapon);
      add(2, 3, ranged(46001, 46999, [&](const ItemRecord& r) { return r.NeedValue <= poisonLevel; }));
      add(3, 3, ranged(31001, 34999, [](const ItemRecord& r) { return r.SubKind == 2; }));
      add(4, 3, ranged(43001, 43999, [&](const ItemRecord& r) { return r.NeedValue <= poisonLevel; }));
      break;
    }
    case 3: {
      const auto herb = [](uint16_t c) {
        return (c >= 40805 && c <= 40813) || (c >= 44213 && c <= 44217) || (c >= 55004 && c <= 55027) ||
               (c >= 55601 && c <= 55605) || (c >= 55701 && c <= 55717);
      };
      add(4, 3, herb);
      add(4, 4, herb);
      break;
    }
    default:
      for (int page = 1; page <= 4; ++page) add(page, page, all);
  }
  for (size_t i = 0; i < 4; ++i) {
    const int rows = (static_cast<int>(Pages[i].size()) + 4) / 5;
    ScrollMaximum[i] = rows > 0 ? rows - 1 : 0;
    ScrollPosition[i] = 0;
  }
}

void TVor_ItemForm::SelectPage(int page) {
  if (page < 1 || page > 4) return;
  CurrentPage = page;
  for (size_t i = 0; i < Tabs.size(); ++i)
    if (Tabs[i]) Tabs[i]->SetSelected(static_cast<int>(i) == page - 1);
  const size_t i = static_cast<size_t>(page - 1);
  ScrollBar->SetRange(0, ScrollMaximum[i], std::clamp(ScrollPosition[i], 0, ScrollMaximum[i]));
}

TVor_PageEntry* TVor_ItemForm::EntryAt(int column, int row) {
  auto& page = Pages[static_cast<size_t>(CurrentPage - 1)];
  const size_t index = static_cast<size_t>((ScrollPosition[static_cast<size_t>(CurrentPage - 1)] + row) * 5 + column);
  return index < page.size() ? &page[index] : nullptr;
}

bool TVor_ItemForm::Drawable(int page, const TVor_PageEntry& e) const {
  if (e.Code == 0 || (e.BagState & 0x7F) >= 16 || e.PageState != TVor_PageEntry::kAvailable) return false;
  return !(page == 3 && e.Code >= 47037 && e.Code <= 47072);
}

TVor_PutOnImage* TVor_ItemForm::FirstFreeSlot() const {
  for (TVor_PutOnImage* s : Slots)
    if (!s->Filled) return s;
  return nullptr;
}

bool TVor_ItemForm::DropOnSlot(TVor_PutOnImage* slot, int page) {
  if (!slot || Mode == 4) return false;
  if (Mode == 2) {
    const size_t index = slot == Slots[0] ? 0 : 1;
    const TVor_PutOnImage* other = Slots[1 - index];
    if (index != PoisonSlotOf(page) || (other->Filled && other->FromPage != PartnerPage(page))) return false;
    if (slot->Filled) TakeBack(slot);
    return true;
  }
  if (slot->Filled) TakeBack(slot);
  PickedRow = slot->SlotRow;
  PickedColumn = slot->SlotColumn;
  return true;
}

void TVor_ItemForm::PlaceEntry(TVor_PageEntry* e) {
  if (!e) return;
  const int page = CurrentPage;
  TVor_PutOnImage* target = nullptr;
  if (Mode == 4) {
    StallNotice("按右键可输入数量");
  } else if (Mode == 2) {
    TVor_PutOnImage* slot = Slots[PoisonSlotOf(page)];
    const TVor_PutOnImage* other = Slots[1 - PoisonSlotOf(page)];
    if (!slot->Filled && (!other->Filled || other->FromPage == PartnerPage(page))) target = slot;
  } else {
    for (TVor_PutOnImage* s : Slots)
      if (PickedRow != 255 && s->SlotRow == PickedRow && s->SlotColumn == PickedColumn && !s->Filled) target = s;
    if (!target && PickedRow == 255) target = FirstFreeSlot();
  }
  PickedRow = 255;
  if (target) PutOn(target, *e, page);
}

void TVor_ItemForm::PutOn(TVor_PutOnImage* slot, TVor_PageEntry& e, int page) {
  if (Mode == 1 && (page != 4 || !InDonationList(e.Code))) return StallNotice(kRefused);
  if (NeverHandedOver(e.Code)) return StallNotice(kRefused);
  slot->Code = e.Code;
  slot->Amount = e.Amount;
  slot->Variant = e.Variant;
  slot->FromPage = static_cast<uint8_t>(page);
  slot->Filled = true;
  e.PageState = TVor_PageEntry::kLaid;
  if (Mode == 1) {
    const TDonation d = DonationOf(e.Code);
    if (d.Material >= 0) DonatedTotals[static_cast<size_t>(d.Material)] += d.Value;
  }
}

void TVor_ItemForm::TakeBack(TVor_PutOnImage* slot) {
  if (!slot || !slot->Filled) return;
  if (slot->FromPage >= 1 && slot->FromPage <= 4)
    for (TVor_PageEntry& e : Pages[slot->FromPage - 1u])
      if (e.PageState == TVor_PageEntry::kLaid && Equal(e, slot->Code, slot->Amount, slot->Variant)) {
        e.PageState = TVor_PageEntry::kAvailable;
        if (Mode == 1) {
          const TDonation d = DonationOf(e.Code);
          if (d.Material >= 0) DonatedTotals[static_cast<size_t>(d.Material)] -= d.Value;
        }
        break;
      }
  slot->Clear();
}

void TVor_ItemForm::CancelSlots() {
  for (TVor_PutOnImage* s : Slots) TakeBack(s);
}

void TVor_ItemForm::Confirm() {
  if (Mode == 4 || CurrentTimeMs - OkTime < static_cast<uint32_t>(kOkPause)) return;
  // Marks the page entry a filled slot came from as handed over.
  const auto handOver = [this](const TVor_PutOnImage* s) {
    if (s->FromPage < 1 || s->FromPage > 4) return;
    for (TVor_PageEntry& e : Pages[s->FromPage - 1u])
      if (e.PageState == TVor_PageEntry::kLaid && Equal(e, s->Code, s->Amount, s->Variant)) {
        e.PageState = TVor_PageEntry::kHandedOver;
        return;
      }
  };
  if (Mode == 2) {
    if (!Slots[0]->Filled || !Slots[1]->Filled) return;
    plat::ByteWriter w;
    for (const TVor_PutOnImage* s : Slots) w.U16(s->Code).U16(static_cast<uint16_t>(s->Amount)).U8(s->Variant);
    Send98(kPoisonPair, w.Str());
    return CloseVorItemForm();
  }
  plat::ByteWriter w;
  std::vector<std::pair<uint16_t, uint16_t>> perCode;
  for (TVor_PutOnImage* s : Slots) {
    if (!s->Filled) continue;
    handOver(s);
    if (Mode == 1) {
      w.U16(s->Code).U16(static_cast<uint16_t>(s->Amount)).U8(s->Variant);
      continue;
    }
    auto it = std::find_if(perCode.begin(), perCode.end(), [s](const auto& p) { return p.first == s->Code; });
    if (it == perCode.end()) perCode.emplace_back(s->Code, 1);
    else ++it->second;
  }
  if (Mode == 3)
    for (const auto& [code, n] : perCode) w.U16(code).U16(n);
  const std::string body = w.Str();
  if (body.empty()) return;
  if (Mode == 1) {
    if (qe_MsgSender) qe_MsgSender->SendKind93(kDonateSlots, 0, body);
  } else {
    AskMedicineBoxOnce();
    Send98(kStoreMedicine, body);
  }
  OkTime = CurrentTimeMs;
  for (TVor_PutOnImage* s : Slots) s->Clear();
}

int TVor_ItemForm::CountSelection(int page, uint8_t state) const {
  int n = 0;
  for (const TVor_PageEntry& e : Pages[static_cast<size_t>(page - 1)])
    if (e.PageState == state && Equal(e, SelCode, SelAmount, SelVariant)) ++n;
  return n;
}

int TVor_ItemForm::MarkSelection(int page, int n) {
  int changed = 0;
  for (TVor_PageEntry& e : Pages[static_cast<size_t>(page - 1)]) {
    if (changed >= n) break;
    if (e.PageState != TVor_PageEntry::kAvailable || !Equal(e, SelCode, SelAmount, SelVariant)) continue;
    e.PageState = TVor_PageEntry::kHandedOver;
    ++changed;
    if (Mode == 1) {
      const TDonation d = DonationOf(e.Code);
      if (d.Material >= 0) DonatedTotals[static_cast<size_t>(d.Material)] += d.Value;
    }
  }
  return changed;
}

void TVor_ItemForm::Remodal() {
  if (qe_MenuHandler && qe_VorItemForm == this) qe_MenuHandler->SetModal(true, this);
}

void TVor_ItemForm::RightClick(const TVor_PageEntry& e) {
  if (e.Code == 0 || Mode == 2) return;
  SelCode = e.Code;
  SelAmount = e.Amount;
  SelVariant = e.Variant;
  const std::string name = StallItemName(e.Code);
  std::string prompt;
  if (Mode == 1) {
    if (!InDonationList(e.Code) || NotDonatable(e.Code)) return StallNotice(kRefused);
    prompt = "请输入要捐「" + name + "」的数量";
  } else if (Mode == 3) {
    if (NotDonatable(e.Code)) return StallNotice(kRefused);
    prompt = "请输入要存放「" + name + "」的数量(1.." + std::to_string(CountSelection(4, 1)) + ")";
  } else {
    if (qe_GameSet && qe_GameSet->IsNotStorable(true, e.Code)) return StallNotice("此物品不可储存");
    if (RefuseIfItemEnabled(e.Code, static_cast<uint16_t>(e.Amount), e.Variant)) return;
    prompt = "请输入要存放「" + name + "」的数量(1.." + std::to_string(CountSelection(CurrentPage, 1)) + ")";
  }
  if (!qe_TextInputForm) return;
  TVor_ItemForm* self = this;
  qe_TextInputForm->AskNumber(prompt, 0, [self](bool ok, int number) {
    if (qe_VorItemForm != self) return;  // the window went while the question was open
    self->HandOver(ok, number);
  });
}

void TVor_ItemForm::HandOver(bool ok, int number) {
  if (Mode == 1 || Mode == 3) {
    if (ok && number > 255) StallNotice("数量过多");
    if (ok && number >= 1 && number <= 255) {
      const int changed = MarkSelection(4, number);
      if (changed > 0 && Mode == 1 && qe_MsgSender) {
        plat::ByteWriter w;
        w.U16(SelCode).U16(static_cast<uint16_t>(SelAmount)).U8(SelVariant).U8(static_cast<uint8_t>(changed));
        qe_MsgSender->SendKind93(kDonateNumber, 0, w.Str());
      } else if (changed > 0 && Mode == 3) {
        AskMedicineBoxOnce();
        plat::ByteWriter w;
        w.U16(SelCode).U8(static_cast<uint8_t>(changed));
        Send98(kStoreMedicine, w.Str());
      }
    }
  } else if (Mode == 4 && ok) {
    const int n = std::min(number, CountSelection(CurrentPage, 1));
    if (n > 0) {
      MarkSelection(CurrentPage, n);
      plat::ByteWriter w;
      w.U16(SelCode).U16(static_cast<uint16_t>(SelAmount)).U8(SelVariant).U16(static_cast<uint16_t>(n));
      if (qe_MsgSender) qe_MsgSender->SendKindA1(kSectDeposit, w.Str());
    }
  }
  if (Mode == 3 || Mode == 4) Remodal();
}

void TVor_ItemForm::Close() { CloseVorItemForm(); }

void TVor_ItemForm::Paint() {
  if (Mode == 4) {
    UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 306, Height}, true);
    UiDrawPicturePart(Picture, Left + 306, Top, plat::Rect{484, 0, 550, Height}, true);
  } else {
    UiDrawPicture(Picture, Left, Top, true);
  }
  if (Mode == 2) UiDrawPicture(ShellPicture("psn002", true), Left + 90, Top + 43, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto text = [&](int font, int x, int y, const std::string& s, uint16_t colour) {
    UiText().DrawText(view, font, Left + x, Top + y, true, s, font == 2 ? 24 : 20, 800, 0, colour, 0);
  };
  if (Mode == 1) {
    text(0, 100, 45, "目前组织总坛物资总量", 0x07FF);
    text(2, 348, 45, "组织情报", 0x07FF);
    text(0, 66, 70, " 种类       数量       捐量", 0x07FF);
    static const char* const kLabels[] = {"木材", "石头", "钢铁", "炭火"};
    for (size_t i = 0; i < 4; ++i) {
      const int y = 90 + 20 * static_cast<int>(i);
      text(0, 66, y, kLabels[i], 0xFFE0);
      const std::string base = std::to_string(BaseTotals[i]), given = std::to_string(DonatedTotals[i]);
      text(0, 206 - 8 * static_cast<int>(base.size()), y, base, 0xFFFF);
      text(0, 290 - 8 * static_cast<int>(given.size()), y, given, 0xFFFF);
    }
  } else if (Mode == 4) {
    text(2, 132, 40, "门派物品", 0x07FF);
    text(0, 65, 379, "按右键可输入数量", 0xFE04);
  }
}

void TVor_ItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenVorItemForm(uint8_t mode, const std::string& body) {
  if (qe_VorItemForm || mode < 1 || mode > 4) return;
  qe_VorItemForm = new TVor_ItemForm(mode);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorItemForm);
  qe_VorItemForm->Open(body);
}

void CloseVorItemForm() {
  TVor_ItemForm* w = qe_VorItemForm;
  if (!w) return;
  qe_VorItemForm = nullptr;
  HideItemTooltip();
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

void HandleBaseDonation(const std::string& totals) {
  if (totals.size() < 16) WriteWarningLog("kind 180 sub-code 4: fewer than four base totals, the rest kept");
  if (qe_VorItemForm) return qe_VorItemForm->SetBaseTotals(totals);
  OpenVorItemForm(1, totals);
}
