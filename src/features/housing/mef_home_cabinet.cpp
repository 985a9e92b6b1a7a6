#include "features/housing/mef_home_cabinet.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "features/housing/decor_scene.h"
#include "features/housing/home_stall.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

SOV_PlayerBoxHandle* qe_PlayerBoxHandle = nullptr;
SOV_PlayerBookHandle* qe_PlayerBookHandle = nullptr;
SOV_PlayerBoxItemForm* qe_PlayerBoxItemForm = nullptr;
SOV_PlayerBookItemForm* qe_PlayerBookItemForm = nullptr;

namespace {

constexpr uint16_t kCabinetTitleColour = 0x001F, kCabinetHintColour = 0xFFE0;
constexpr const char* kHint = "请点选欲存放或提领的物品";

std::string ItemNameOf(uint16_t code) {
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  return index != 0 ? r.Name : std::string();
}

void CabinetText(const Tqe_Form& f, int font, int x, int y, const std::string& s, uint16_t colour) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, font, f.Left + x, f.Top + y, true, s, font == 2 ? 24 : 16, 300, 0, colour, 0);
}

// The scroll bar of a cabinet window: 26 x 166 with the pictures "scr001".."scr003".
Tqe_ScrollBar* MakeCabinetBar(Tqe_GrBasic* parent, int x, int y, TNotifyEvent change) {
  auto* bar = new Tqe_ScrollBar(parent);
  bar->SetBounds(x, y, 26, 166);
  bar->UpPicture = UiPictures().IndexOfPicture("scr001");
  bar->DownPicture = UiPictures().IndexOfPicture("scr002");
  bar->ThumbPicture = UiPictures().IndexOfPicture("scr003");
  bar->Visible = 1;
  bar->Enabled = 1;
  bar->OnChange = std::move(change);
  bar->SetRange(0, 0, 0);
  return bar;
}

// The close box and the two buttons "pad020"/"pad021": all three close the window.
void CabinetButtons(Tqe_GrBasic* parent, int closeX, int leftX, int rightX, int y, const TNotifyEvent& close) {
  const std::pair<const char*, std::array<int, 4>> buttons[] = {
      {"cls002", {closeX, 30, 16, 16}}, {"pad020", {leftX, y, 74, 32}}, {"pad021", {rightX, y, 74, 32}}};
  for (const auto& [picture, r] : buttons) PlacePictured(new Tqe_Button(parent), r[0], r[1], r[2], r[3], picture)->OnClick = close;
}

void ShowCabinetWindow(Tqe_Form& window) {
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(&window);
    qe_MenuHandler->SetWindowVisible(&window, true);
  } else {
    window.Visible = 1;
  }
}

// Size 1 shows 20 places (no scrolling), size 2 forty (4 rows of scrolling); others change nothing.
void SetCabinetCapacity(Tqe_ScrollBar* bar, int32_t& scroll, int size) {
  if (size != 1 && size != 2) return;
  scroll = 0;
  bar->SetRange(0, size == 2 ? 4 : 0, 0);
}

// Kinds 1..4 and 9..12 are the large furniture, 5..8 and 13..16 the small.
int CapacityOfKind(int kind) { return (kind >= 1 && kind <= 4) || (kind >= 9 && kind <= 12) ? 2 : 1; }

int KindOfObject(uint8_t objectIndex) {
  const auto& kindOf = Tmef_homeHandle::FurnitureKindHook;
  return kindOf && objectIndex >= 1 ? kindOf(static_cast<uint8_t>(objectIndex - 1)) : 0;
}

// The window leaves the window manager at its next step, the handle is freed, then the close request goes.
template <class W, class H>
void CloseCabinet(W*& window, H*& handle) {
  DropGlobalWindowLater(window);
  H* h = handle;
  handle = nullptr;
  const uint8_t n = h ? h->ObjectNumber : 0;
  delete h;
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9D, std::string{'\x0E', static_cast<char>(n)});
}

}  // namespace

// ================================================================ places

CabinetEntry* TCabinetPlaces::Place(int column, int row) {
  if (column < 0 || column >= kCabinetColumns || row < 0 || row >= kCabinetRows) return nullptr;
  return &Places[static_cast<size_t>(row * kCabinetColumns + column)];
}

void TCabinetPlaces::Clear() {
  Places = {};
  Count = 0;
}

bool TCabinetPlaces::PutFirstEmpty(uint16_t code, int16_t amount, uint8_t variant) {
  for (CabinetEntry& e : Places) {
    if (e.ItemCode != 0) continue;
    e = CabinetEntry{code, amount, variant, 0};
    ++Count;
    return true;
  }
  return false;
}

void TCabinetPlaces::Take(int column, int row) {
  CabinetEntry* p = Place(column, row);
  if (!p || p->ItemCode == 0) return;
  SendItem(0x08, p->ItemCode, p->Amount, p->Variant);
  p->ItemCode = 0;  // the count stays until the server confirms
}

void TCabinetPlaces::Send(uint8_t sub, const std::string& item) const {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9D, std::string{static_cast<char>(sub), static_cast<char>(ObjectNumber)} + item);
}

void TCabinetPlaces::SendItem(uint8_t sub, uint16_t code, int16_t amount, uint8_t variant) const {
  Send(sub, plat::ByteWriter().U16(code).I16(amount).U8(variant).Take());
}

// ================================================================ handles

void SOV_PlayerBoxHandle::Create(uint8_t objectNumber) {
  Clear();
  ObjectNumber = objectNumber;
  if (!qe_PlayerBoxItemForm) qe_PlayerBoxItemForm = new SOV_PlayerBoxItemForm();
  qe_PlayerBoxItemForm->RefreshBagRanges();
  ShowCabinetWindow(*qe_PlayerBoxItemForm);
  Send(0x06);
}

void SOV_PlayerBoxHandle::Close() { CloseCabinet(qe_PlayerBoxItemForm, qe_PlayerBoxHandle); }

void SOV_PlayerBoxHandle::StoreItem(uint16_t code, int16_t amount, uint8_t variant) {
  if (PutFirstEmpty(code, amount, variant)) SendItem(0x07, code, amount, variant);
}

bool SOV_PlayerBookHandle::IsManual(int code) {
  return (code >= 33553 && code <= 33557) || (code >= 33624 && code <= 33635) || (code >= 56001 && code <= 56999) ||
         (code >= 57001 && code <= 57699) || (code >= 57701 && code <= 57999);
}

void SOV_PlayerBookHandle::Create(uint8_t objectNumber) {
  GatherManuals();
  SecondCount = 0;
  ObjectNumber = objectNumber;
  if (!qe_PlayerBookItemForm) qe_PlayerBookItemForm = new SOV_PlayerBookItemForm();
  ShowCabinetWindow(*qe_PlayerBookItemForm);
  Send(0x06);
}

void SOV_PlayerBookHandle::Close() { CloseCabinet(qe_PlayerBookItemForm, qe_PlayerBookHandle); }

void SOV_PlayerBookHandle::GatherManuals() {
  Clear();
  Manuals = {};
  if (!qe_Role) return;
  for (int i = 0; i < Tqe_Role::kListSize; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(3, i);
    if (e.itemCode != 0 && IsManual(e.Code())) AddBagManual(e.Code(), e.amount, e.durability, e.state);
  }
}

void SOV_PlayerBookHandle::AddBagManual(uint16_t code, int16_t amount, uint8_t variant, uint8_t state) {
  for (CabinetManual& m : Manuals) {
    if (m.ItemCode != 0) continue;
    m = CabinetManual{code, amount, variant, state};
    return;
  }
}

void SOV_PlayerBookHandle::StoreBook(uint16_t code, int16_t amount, uint8_t variant) {
  if (PutFirstEmpty(code, amount, variant)) SendItem(0x07, code, amount, variant);
}

// ================================================================ icons

TCabinetIcon::TCabinetIcon(Tqe_GrBasic* parent, int column, int row, uint32_t side)
    : Tqe_Image(parent), Column(column), Row(row), Side(side) {
  Visible = 1;
  Enabled = 1;
}

void TCabinetIcon::Paint() {
  const CabinetEntry e = Contents();
  Picture = e.ItemCode;
  SetDragLocked(e.ItemCode == 0);
  if (Dragging || e.ItemCode == 0) return;
  plat::SurfaceView view = UiBackSurface();
  const plat::Rect r = ScreenRect();
  if (view.pixels) UiItems().DrawIcon(view, r.left, r.top, e.ItemCode, e.Amount, true);
}

void TCabinetIcon::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!Dragging && MouseInside(manager)) manager.SetHover(this);
  if (Hovering && !Dragging && CurrentTimeMs - HoverStart > 400) {
    Hovering = 0;
    const CabinetEntry e = Contents();
    const plat::Rect r = ScreenRect();
    if (e.ItemCode != 0) ShowItemTooltip(e.ItemCode, e.Amount, e.Variant, r.left, r.top, -1);
  }
}

void TCabinetIcon::MouseEnter(int, int) {
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void TCabinetIcon::MouseLeave(int, int) {
  Hovering = 0;
  HideItemTooltip();
}

void TCabinetIcon::MouseDown(uint8_t shift, int x, int y) {
  const CabinetEntry e = Contents();
  Picture = e.ItemCode;
  SetDragLocked(e.ItemCode == 0);
  Hovering = 0;
  Tqe_Image::MouseDown(shift, x, y);
}

CabinetEntry SOV_PlayerBoxItemImage::Contents() const {
  const auto* form = dynamic_cast<const SOV_PlayerBoxItemForm*>(Parent);
  if (!form) return {};
  if (Side == 1) {
    if (!qe_PlayerBoxHandle) return {};
    const CabinetEntry* p = qe_PlayerBoxHandle->Place(Column, form->CabinetScroll + Row);
    return p ? *p : CabinetEntry{};
  }
  const int entry = form->BagEntryOfIcon(Column, Row);
  if (entry < 0 || !qe_Role) return {};
  const Tqe_BagEntry& e = qe_Role->Entry(form->SelectedTab(), entry);
  if (e.itemCode == 0 || !qe_Role->IsBagEntryMovable(form->SelectedTab(), entry)) return {};
  return CabinetEntry{e.Code(), e.amount, e.durability, 0};
}

CabinetEntry SOV_PlayerBookItemImage::Contents() const {
  const auto* form = dynamic_cast<const SOV_PlayerBookItemForm*>(Parent);
  if (!form || !qe_PlayerBookHandle) return {};
  if (Side == 1) {
    const CabinetEntry* p = qe_PlayerBookHandle->Place(Column, form->CaseScroll + Row);
    return p ? *p : CabinetEntry{};
  }
  const size_t n = static_cast<size_t>(Row * 2 + Column);
  if (n >= qe_PlayerBookHandle->Manuals.size()) return {};
  const CabinetManual& m = qe_PlayerBookHandle->Manuals[n];
  return CabinetEntry{m.ItemCode, m.Amount, m.Variant, 0};
}

// ================================================================ the item cabinet's window

void TCabinetForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

SOV_PlayerBoxItemForm::SOV_PlayerBoxItemForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("home15");
  Tag = 1;
  const bool simplified = IsSimplifiedMode(false);
  for (int k = 0; k < 4; ++k) {
    const std::string picture = "tab00" + std::to_string(k + 1) + (simplified ? "s" : "");
    Tqe_TabButton* tab = PlacePictured(new Tqe_TabButton(this), 23 + 50 * (k + 1), 100, 56, 20, picture.c_str());
    tab->Tag = k + 1;
    tab->OnClick = [this, k] { SelectTab(k + 1); };
    Tabs[static_cast<size_t>(k)] = tab;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      const size_t n = static_cast<size_t>(r * 5 + c);
      BagIcons[n] = new SOV_PlayerBoxItemImage(this, c, r, 0);
      BagIcons[n]->SetBounds(79 + 40 * c, 126 + 40 * r, 36, 36);
      CabinetIcons[n] = new SOV_PlayerBoxItemImage(this, c, r, 1);
      CabinetIcons[n]->SetBounds(335 + 40 * c, 124 + 40 * r, 36, 36);
    }
  for (auto* icon : BagIcons) icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic*) { IconDropped(*icon); };
  for (auto* icon : CabinetIcons) icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic*) { IconDropped(*icon); };
  BagBar = MakeCabinetBar(this, 284, 120, [this] {
    TabScroll[static_cast<size_t>(std::clamp(SelectedTab(), 1, 4) - 1)] = std::max(0, BagBar->Position);
  });
  CabinetBar = MakeCabinetBar(this, 540, 120, [this] { CabinetScroll = std::max(0, CabinetBar->Position); });
  CabinetButtons(this, 570, 169, 377, 332, [] {
    if (qe_PlayerBoxHandle) qe_PlayerBoxHandle->Close();
  });
  SelectTab(1);
  Visible = 0;
  Enabled = 1;
}

SOV_PlayerBoxItemForm::~SOV_PlayerBoxItemForm() {
  if (qe_PlayerBoxItemForm == this) qe_PlayerBoxItemForm = nullptr;
}

int SOV_PlayerBoxItemForm::BagEntryOfIcon(int column, int row) const {
  return BagTabEntry(TabScroll, SelectedTab(), column, row);
}

void SOV_PlayerBoxItemForm::SetCapacity(int size) { SetCabinetCapacity(CabinetBar, CabinetScroll, size); }

void SOV_PlayerBoxItemForm::SelectTab(int tab) {
  Tag = std::clamp(tab, 1, 4);
  for (Tqe_TabButton* b : Tabs) b->SetSelected(b->Tag == Tag);
  RefreshBagRanges();
}

void SOV_PlayerBoxItemForm::RefreshBagRanges() { RefreshBagTabRanges(TabScroll, TabMax, *BagBar, SelectedTab()); }

void SOV_PlayerBoxItemForm::TakeItem(int column, int row) {
  if (qe_PlayerBoxHandle) qe_PlayerBoxHandle->Take(column, row);
}

void SOV_PlayerBoxItemForm::IconDropped(const SOV_PlayerBoxItemImage& icon) {
  SOV_PlayerBoxHandle* h = qe_PlayerBoxHandle;
  if (!h) return;
  if (icon.Side == 1) {
    if (h->Count >= 1) TakeItem(icon.Column, CabinetScroll + icon.Row);
    return;
  }
  const int entry = BagEntryOfIcon(icon.Column, icon.Row);
  if (entry < 0 || !qe_Role) return;
  const Tqe_BagEntry& e = qe_Role->Entry(SelectedTab(), entry);
  if (e.itemCode == 0 || !qe_Role->IsBagEntryMovable(SelectedTab(), entry)) return;
  const uint16_t code = e.Code();
  if (!CanTransferItem(code, 0)) return HomeNotice("此物品不可存放");
  if (SelectedTab() == 3) {
    if (code == 48012 || code == 48013 || code == 48015) return HomeNotice("此物品不可存放");
    if (code == 40943 && qe_Role->IsPocketBeltUsed()) return HomeNotice("请先卸下霹雳腰包上的东西");
  }
  if (SOV_PlayerBookHandle::IsManual(code)) return HomeNotice("秘笈手札只能存放于书柜");
  if (RefuseIfItemEnabled(code, static_cast<uint16_t>(e.amount), e.durability)) return;
  if (h->Count >= kCabinetPlaces) return;
  h->StoreItem(code, e.amount, e.durability);
}

void SOV_PlayerBoxItemForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  CabinetText(*this, 2, 270, 50, "杂 物 柜", kCabinetTitleColour);
  CabinetText(*this, 0, 58, 366, kHint, kCabinetHintColour);
}


// ================================================================ the book case's window

SOV_PlayerBookItemForm::SOV_PlayerBookItemForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("home14");
  for (int n = 0; n < kCabinetManuals; ++n) {
    const int c = n % 2, r = n / 2;
    auto* icon = new SOV_PlayerBookItemImage(this, c, r, 0);
    icon->SetBounds(94 + 40 * c, 100 + 40 * r, 36, 36);
    icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic*) { IconDropped(*icon); };
    ManualIcons[static_cast<size_t>(n)] = icon;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      auto* icon = new SOV_PlayerBookItemImage(this, c, r, 1);
      icon->SetBounds(202 + 41 * c, 100 + 40 * r, 36, 36);
      icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic*) { IconDropped(*icon); };
      CaseIcons[static_cast<size_t>(r * 5 + c)] = icon;
    }
  CaseBar = MakeCabinetBar(this, 411, 98, [this] { CaseScroll = std::max(0, CaseBar->Position); });
  CabinetButtons(this, 476, 227, 344, 308, [] {
    if (qe_PlayerBookHandle) qe_PlayerBookHandle->Close();
  });
  Visible = 0;
  Enabled = 1;
}

SOV_PlayerBookItemForm::~SOV_PlayerBookItemForm() {
  if (qe_PlayerBookItemForm == this) qe_PlayerBookItemForm = nullptr;
}

void SOV_PlayerBookItemForm::SetCapacity(int size) { SetCabinetCapacity(CaseBar, CaseScroll, size); }

void SOV_PlayerBookItemForm::TakeBook(int column, int row) {
  if (qe_PlayerBookHandle) qe_PlayerBookHandle->Take(column, row);
}

void SOV_PlayerBookItemForm::IconDropped(const SOV_PlayerBookItemImage& icon) {
  SOV_PlayerBookHandle* h = qe_PlayerBookHandle;
  if (!h) return;
  if (icon.Side == 1) {
    if (h->Count >= 1) TakeBook(icon.Column, CaseScroll + icon.Row);
    return;
  }
  const size_t n = static_cast<size_t>(icon.Row * 2 + icon.Column);
  if (n >= h->Manuals.size() || h->Count >= kCabinetPlaces) return;
  CabinetManual& m = h->Manuals[n];
  if (m.ItemCode == 0) return;
  h->StoreBook(m.ItemCode, m.Amount, m.Variant);
  m.ItemCode = 0;
}

void SOV_PlayerBookItemForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  CabinetText(*this, 2, 240, 50, "书   柜", kCabinetTitleColour);
  CabinetText(*this, 0, 58, 352, kHint, kCabinetHintColour);
}


// ================================================================ kind 187 sub-codes 5..8

namespace {

bool CabinetGranted(TMsgBody& in) {
  const uint8_t object = in.U8(), result = in.U8();
  if (result == 1) {
    const int kind = KindOfObject(object);
    if (kind < 1 || kind > 16) throw TNetRangeError("malformed object " + std::to_string(object) + ": no cabinet");
    HomeHandle().FurnitureNumber = object;
    if (kind <= 8) {
      delete qe_PlayerBoxHandle;
      qe_PlayerBoxHandle = new SOV_PlayerBoxHandle();
      qe_PlayerBoxHandle->Create(object);
    } else {
      delete qe_PlayerBookHandle;
      qe_PlayerBookHandle = new SOV_PlayerBookHandle();
      qe_PlayerBookHandle->Create(object);
    }
  } else if (result == 2) {
    const int32_t id = in.I32();
    HomeNotice(DecoratingPlayerName(id) + "正在使用此家俱");
  } else if (result == 3) {
    HomeNotice("您无权使用此柜");
  }
  return true;
}

bool CabinetContents(TMsgBody& in) {
  const int kind = KindOfObject(in.U8());
  if (in.Remaining() % 5 != 0) throw TNetRangeError("an entry cut short");
  TCabinetPlaces* h = nullptr;
  if (kind >= 1 && kind <= 8 && qe_PlayerBoxHandle) {
    h = qe_PlayerBoxHandle;
    if (qe_PlayerBoxItemForm) qe_PlayerBoxItemForm->SetCapacity(CapacityOfKind(kind));
  } else if (kind >= 9 && kind <= 16 && qe_PlayerBookHandle) {
    h = qe_PlayerBookHandle;
    if (qe_PlayerBookItemForm) qe_PlayerBookItemForm->SetCapacity(CapacityOfKind(kind));
  }
  if (!h) return true;
  while (!in.AtEnd()) {
    const uint16_t code = in.U16();
    const int16_t amount = in.I16();
    if (!h->PutFirstEmpty(code, amount, in.U8())) {
      WriteWarningLog("kind 187 sub-code 6: entries past the cabinet's forty places dropped");
      break;
    }
  }
  return true;
}

bool CabinetStored(TMsgBody& in) {
  in.Need(5);  // the object, the item's code and two bytes more
  const uint8_t object = in.U8();
  const uint16_t code = in.U16();
  if (qe_PlayerBookHandle && qe_PlayerBookHandle->ObjectNumber == object) --qe_PlayerBookHandle->SecondCount;
  HomeNotice("您已经成功存入" + ItemNameOf(code));
  return true;
}

bool CabinetTaken(TMsgBody& in) {
  const uint8_t object = in.U8();
  const uint16_t code = in.U16();
  const int16_t amount = in.I16();
  const uint8_t variant = in.U8();
  const int kind = KindOfObject(object);
  if (kind >= 1 && kind <= 8 && qe_PlayerBoxHandle) {
    if (qe_PlayerBoxHandle->Count > 0) --qe_PlayerBoxHandle->Count;
  } else if (kind >= 9 && kind <= 16 && qe_PlayerBookHandle && qe_PlayerBookHandle->Count > 0) {
    --qe_PlayerBookHandle->Count;
    qe_PlayerBookHandle->AddBagManual(code, amount, variant, 0);
  }
  HomeNotice("您已经成功提出" + ItemNameOf(code));
  return true;
}

}  // namespace

bool HandleHomeCabinetMessage(const std::string& body) {
  if (body.empty()) return false;
  TMsgBody in(body, 1);
  switch (static_cast<uint8_t>(body[0])) {
    case 5: return CabinetGranted(in);
    case 6: return CabinetContents(in);
    case 7: return CabinetStored(in);
    case 8: return CabinetTaken(in);
    default: return false;
  }
}

void FreeHomeCabinets() {
  DropGlobalWindow(qe_PlayerBoxItemForm);
  DropGlobalWindow(qe_PlayerBookItemForm);
  delete qe_PlayerBoxHandle;
  qe_PlayerBoxHandle = nullptr;
  delete qe_PlayerBookHandle;
  qe_PlayerBookHandle = nullptr;
}
