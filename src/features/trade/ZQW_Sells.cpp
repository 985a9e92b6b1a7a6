#include "features/trade/ZQW_Sells.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/trade/qe_baggrid.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

ZQW_SellsHandle* qe_SellsHandle = nullptr;

namespace {

bool gClosedByFight = false;
const char* const kChannelNames[] = {"一", "二", "三", "四"};

void SellsNotice(const std::string& text) { GameNotice(text, 0); }
void SellsWarn(const std::string& text) {
  if (qe_WarningLog) qe_WarningLog->WriteLine(text, true);
}
std::string SellsItemName(int code) {
  return code > 0 && code <= 0xFFFF && ItemIndexOfCode(static_cast<uint16_t>(code)) != 0
             ? ItemRecordOfCode(static_cast<uint16_t>(code)).Name
             : std::string();
}

void SellsShowModal(Tqe_Form* form) {
  if (!qe_MenuHandler) {
    form->SetVisible(true);
    return;
  }
  qe_MenuHandler->AddWindow(form);
  qe_MenuHandler->SetWindowVisible(form, true);
  qe_MenuHandler->SetFocus(form);
  qe_MenuHandler->SetModal(true, form);
}

// The channel window and the lot-selection window leave; the handle stays.
void DropWindows(ZQW_SellsHandle& h) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (qe_TextInputForm && qe_TextInputForm->Visible) qe_TextInputForm->SetVisible(false);
  if (qe_MsgSender) qe_MsgSender->SendKind24Sub2();
  DropTradeWindow(h.SelectForm);
  h.SelectForm = nullptr;
  DropTradeWindow(h.MainForm);
  h.MainForm = nullptr;
}

// The name of a listed player, empty for one not in the list.
std::string PlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const int32_t index = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = index >= 0 ? qe_PlayerManager->GetPlayer(index) : nullptr;
  return p ? p->GetName() : std::string();
}

bool CargoItem(uint16_t code) {
  return (code >= 47037 && code <= 47072) || (code >= 47085 && code <= 47090) || (code >= 47115 && code <= 47138) ||
         (code >= 47147 && code <= 47160);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The handle

ZQW_SellsHandle::~ZQW_SellsHandle() { ReleasePending(); }

void ZQW_SellsHandle::Create() {
  Channels = {};
  Pending = {};
  PendingCount = 0;
  if (qe_MsgSender) qe_MsgSender->SendStallOpen();  // 0x34: the auction-open request
  MainForm = new ZQW_SellsMainForm();
  SellsShowModal(MainForm);
}

void ZQW_SellsHandle::AskBid(int channel) {
  if (channel < 0 || channel > 3) return;
  Channel = static_cast<uint8_t>(channel);
  if (Channels[Channel].code == 0 || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入金额", 0, [](bool ok, int n) {
    if (qe_SellsHandle) qe_SellsHandle->OnBid(ok, n);
  });
}

void ZQW_SellsHandle::OnBid(bool ok, int amount) {
  if (MainForm && qe_MenuHandler) qe_MenuHandler->SetModal(true, MainForm);
  if (!ok) return;
  const int64_t bid = std::max(0, amount);
  if (bid < 1 || bid <= static_cast<int64_t>(Channels[Channel].counter) + 100) return SellsNotice("您的喊价太低了");
  // The bid request numbers its channel from 0; the builder adds 1 to what it is given.
  if (qe_MsgSender) qe_MsgSender->SendAuctionBid(Channel - 1, static_cast<uint32_t>(bid));
}

void ZQW_SellsHandle::OpenLotSelection(int channel) {
  if (channel < 0 || channel > 3) return;
  Channel = static_cast<uint8_t>(channel);
  if (!SelectForm) SelectForm = new ZQW_SellsSelectObjForm();
  SelectForm->UpdateScrollRanges();
  SellsShowModal(SelectForm);
}

void ZQW_SellsHandle::ReleasePending() {
  for (TSellsPiece& p : Pending) {
    if (p.code != 0) ClearSellMark(static_cast<uint16_t>(p.code), p.amount, p.variant);
    p = {};
  }
  PendingCount = 0;
}

bool ZQW_SellsHandle::IsSameBatch(int16_t code, int16_t amount, uint8_t variant) const {
  const TSellsPiece& first = Pending[0];
  return first.code == 0 || (first.code == code && first.amount == amount && first.variant == variant);
}

bool ZQW_SellsHandle::AddPiece(int listNo, int index) {
  if (!qe_Role || PendingCount >= kMaxPieces || listNo < 1 || listNo > 4 || index < 0 || index >= Tqe_Role::kListSize)
    return false;
  Tqe_BagEntry& e = qe_Role->Entry(listNo, index);
  if (!qe_Role->IsBagEntryMovable(listNo, index)) return false;
  const TOfferCheck check = CheckAuctionOffer(*qe_Role, listNo, e.Code());
  if (!check.allowed) {
    if (!check.notice.empty()) SellsNotice(check.notice);
    return false;
  }
  const uint16_t item = ItemIndexOfCode(e.Code());
  // A negative price byte marks an item the house does not take (lists 1, 2 and 4).
  if (listNo != 3 && item != 0 && static_cast<int8_t>(ItemTable[item].Price & 0xFF) < 0) return false;
  if (RefuseIfItemEnabled(e.Code(), static_cast<uint16_t>(e.amount), e.durability)) return false;
  if (!IsSameBatch(e.itemCode, e.amount, e.durability)) {
    SellsNotice("同一批之拍卖物品必须完全相同");
    return false;
  }
  for (TSellsPiece& p : Pending)
    if (p.code == 0) {
      p = {e.itemCode, e.amount, e.durability};
      ++PendingCount;
      e.state = 21;
      return true;
    }
  return false;
}

void ZQW_SellsHandle::RemovePiece(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  TSellsPiece& p = Pending[static_cast<size_t>(column * kRows + row)];
  if (p.code == 0) return;
  ClearSellMark(static_cast<uint16_t>(p.code), p.amount, p.variant);
  p = {};
  PendingCount = std::max(0, PendingCount - 1);
}

void ZQW_SellsHandle::OnPrice(bool ok, int price) {
  if (ok && price > 0 && price < kPriceLimit) {
    TSellsPiece lot;
    int count = 0;
    for (TSellsPiece& p : Pending)
      if (p.code != 0) {
        lot = p;
        ++count;
        p = {};  // the piece keeps its sale mark until the outcome
      }
    PendingCount = 0;
    if (count > 0 && qe_MsgSender)
      qe_MsgSender->SendAuctionItem(Channel + 1, static_cast<uint16_t>(lot.code), static_cast<uint16_t>(lot.amount),
                                    lot.variant, count, static_cast<uint32_t>(price));
  } else {
    if (ok) SellsNotice("数目不能太大或零");
    ReleasePending();
  }
  if (MainForm && qe_MenuHandler) qe_MenuHandler->SetModal(true, MainForm);
}

// ---------------------------------------------------------------------------------------------------------
// The windows

ZQW_SellsMainForm::ZQW_SellsMainForm() {
  SetBounds(0, 0, 800, 548);
  Picture = UiPictures().IndexOfPicture(EditionPicture("Frm008"));
  auto* close = PlacePictured(new Tqe_CloseButton(this), 760, 17, 16, 20, "cls002");
  close->OnClick = [this] { Close(); };
  const int bids[4] = {116, 283, 449, 616}, lots[4] = {193, 361, 526, 694};
  for (int n = 0; n < 4; ++n) {
    PlacePictured(new Tqe_Button(this), bids[n], 422, 60, 24, EditionPicture("saf003"))->OnClick = [n] {
      if (qe_SellsHandle) qe_SellsHandle->AskBid(n);
    };
    PlacePictured(new Tqe_Button(this), lots[n], 422, 60, 24, EditionPicture("saf004"))->OnClick = [n] {
      if (qe_SellsHandle) qe_SellsHandle->OpenLotSelection(n);
    };
  }
  Visible = 1;
  Enabled = 1;
}

ZQW_SellsMainForm::~ZQW_SellsMainForm() {
  if (qe_SellsHandle && qe_SellsHandle->MainForm == this) qe_SellsHandle->MainForm = nullptr;
  delete Pop;
}

namespace {

constexpr int kPlaceQueryX = 113, kPlaceQueryY = 460, kPlaceQueryRight = 257, kPlaceQueryBottom = 476;
constexpr uint32_t kPlaceQueryPaceMs = 3000;

std::string PlaceLine(const std::string& name, int place) {
  char line[64];
  std::snprintf(line, sizeof line, "%-22s%3s", name.c_str(), std::to_string(place).c_str());
  return line;
}

// The name part (the first 22 bytes, trimmed) and the place of a line.
std::string PlaceName(const std::string& line) {
  std::string name = line.substr(0, std::min<size_t>(22, line.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}
int PlaceOf(const std::string& line) { return line.size() > 22 ? std::atoi(line.c_str() + 22) : 0; }

}  // namespace

void ZQW_SellsMainForm::QueryPlaces(uint32_t now) {
  if (PlaceQueried && now - LastPlaceQuery <= kPlaceQueryPaceMs) return;
  PlaceQueried = true;
  LastPlaceQuery = now;
  if (qe_MsgSender) qe_MsgSender->SendKind94(19, 0, std::string(), 0);
}

void ZQW_SellsMainForm::FillPlaces(const std::string& records) {
  for (auto& list : Places) list.clear();
  PlaceList.clear();
  TMsgBody in(records);
  while (in.Remaining() >= 4) {
    const uint8_t channel = in.U8();
    const uint16_t code = in.U16();
    const uint8_t place = in.U8();
    if (channel < 1 || channel > 4) {
      SellsWarn("auction places (181/32): channel out of range");
      continue;
    }
    Places[static_cast<size_t>(channel - 1)].push_back(PlaceLine(SellsItemName(code), place));
  }
  if (in.Remaining() != 0) SellsWarn("auction places (181/32): trailing bytes");
  ShowPlaces();
}

void ZQW_SellsMainForm::BuildPlaceList() {
  PlaceList.clear();
  std::vector<bool> headers;
  for (size_t n = 0; n < 4; ++n) {
    HeaderLine[n] = -1;
    if (Places[n].empty()) continue;
    char header[64];
    std::snprintf(header, sizeof header, "%-21s", ("第" + std::string(kChannelNames[n]) + "频道").c_str());
    HeaderLine[n] = static_cast<int>(PlaceList.size());
    PlaceList.push_back(std::string(header) + "顺位");
    headers.push_back(true);
    for (const std::string& line : Places[n]) {
      PlaceList.push_back(line);
      headers.push_back(false);
    }
  }
  if (Pop) {
    Pop->Lines = PlaceList;
    Pop->Headers = headers;
    Pop->SetItemCount(static_cast<int>(PlaceList.size()));
  }
}

void ZQW_SellsMainForm::ShowPlaces() {
  if (!Pop) Pop = new TVor_MySellPop();
  BuildPlaceList();
  Pop->SetVisible(true);
  Pop->ShowAt(270, 410);
}

void ZQW_SellsMainForm::UpdatePlaces(int channel, const std::string& name) {
  if (channel < 1 || channel > 4 || HeaderLine[static_cast<size_t>(channel - 1)] < 0) return;
  std::vector<std::string>& lines = Places[static_cast<size_t>(channel - 1)];
  if (!name.empty()) {
    for (std::string& line : lines)
      if (PlaceName(line) == name && PlaceOf(line) != 0) {
        line = PlaceLine(PlaceName(line), 1);
        break;
      }
  } else {
    const TSellsChannel* queue = qe_SellsHandle ? &qe_SellsHandle->Channels[static_cast<size_t>(channel - 1)] : nullptr;
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      const int place = PlaceOf(line);
      int next = place - 1;
      if (place >= 2 && place <= 6 && queue) {
        int found = -1, matches = 0;
        for (size_t q = 0; q < queue->queueNames.size(); ++q)
          if (queue->queueNames[q] == PlaceName(line)) {
            found = static_cast<int>(q);
            ++matches;
          }
        if (matches == 1 && found < 4) next = found + 1;
      }
      if (next >= 0) kept.push_back(PlaceLine(PlaceName(line), next));
    }
    lines = std::move(kept);
  }
  BuildPlaceList();
}

void ZQW_SellsMainForm::MouseDown(uint8_t shift, int x, int y) {
  if (x >= kPlaceQueryX && x < kPlaceQueryRight && y >= kPlaceQueryY && y < kPlaceQueryBottom) {
    QueryPlaces(CurrentTimeMs);
    return;
  }
  Tqe_Form::MouseDown(shift, x, y);
}

TVor_MySellPop::TVor_MySellPop() {
  SetBounds(327, 253, 250, 180);
  Picture = UiPictures().IndexOfPicture("add012");
  CreateParts();
  TrackPicture = UiPictures().IndexOfPicture("cwugon21");
  UpButton->SetBounds(Width - 23, 10, 15, 15);
  UpButton->Picture = UiPictures().IndexOfPicture("cwugon22");
  DownButton->SetBounds(Width - 23, Height - 21, 15, 15);
  DownButton->Picture = UiPictures().IndexOfPicture("cwugon23");
  Thumb->SetBounds(Width - 22, 27, 13, 13);
  Thumb->Picture = UiPictures().IndexOfPicture("cwugon24");
  Thumb->MinPos = 27;
  Thumb->MaxPos = Height - 36;
  Visible = 0;
  Enabled = 1;
}

void TVor_MySellPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 180, 180}, true);
  UiDrawPicturePart(Picture, Left + 180, Top, plat::Rect{130, 0, 200, 180}, true);
  if (TrackPicture >= 0) UiDrawPicture(TrackPicture, Left + Width - 22, Top + 25, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels)
    for (int i = 0; i < RowCapacity && TopLine + i < static_cast<int>(Lines.size()); ++i) {
      const size_t line = static_cast<size_t>(TopLine + i);
      const bool header = line < Headers.size() && Headers[line];
      UiText().DrawText(view, 0, Left + 12, Top + 26 + 20 * i, true, Lines[line], 15, 200, 0, header ? 0x07FF : 0xFFFF, 0);
    }
  UpdateChildren(manager);
}

void TVor_MySellPop::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < RowCapacity && TopLine + i < static_cast<int>(Lines.size()); ++i)
    if (x >= Left + 20 && x < Left + 132 && y >= Top + 10 + 20 * i && y < Top + 26 + 20 * i) Selected = TopLine + i;
}

void ZQW_SellsMainForm::Close() {
  ZQW_SellsHandle* h = qe_SellsHandle;
  if (!h) return;
  DropWindows(*h);
  qe_SellsHandle = nullptr;
  delete h;  // the pending pieces get their sale mark lifted
}

void ZQW_SellsMainForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void ZQW_SellsMainForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && qe_SellsHandle) {
    const auto text = [&](int x, int y, const std::string& s, uint16_t fore, int wrap, int style = 0) {
      UiText().DrawText(view, 0, x, y, true, s, 20, wrap, 0, fore, style);
    };
    for (int n = 0; n < 4; ++n) {
      const TSellsChannel& c = qe_SellsHandle->Channels[static_cast<size_t>(n)];
      if (c.code != 0) UiItems().DrawIcon(view, 167 * n + 168, 98, c.code, 0, true);
      text(113 + 167 * n, 162, c.itemName, 0xFFFF, 182, 1);
      text(132 + 168 * n, 187, std::to_string(c.pieces), 0x001F, 150);
      text(123 + 170 * n, 213, c.bidderName, 0xFFFF, 150);
      text(150 + 165 * n, 238, std::to_string(c.counter), 0xF800, 150);
      const std::string price = std::to_string(c.price);
      text(108 + 167 * n + 150 - 8 * static_cast<int>(price.size()), 262, price, 0xFFE0, 150);
      for (int q = 0; q < 5; ++q) text(113 + 167 * n, 287 + 25 * q, c.queueNames[static_cast<size_t>(q)], 0xFFFF, 182);
    }
    const bool over = manager.MouseX >= kPlaceQueryX && manager.MouseX < kPlaceQueryRight &&
                      manager.MouseY >= kPlaceQueryY && manager.MouseY < kPlaceQueryBottom;
    if (over)
      UiText().DrawText(view, 0, kPlaceQueryX, kPlaceQueryY, false, "查询自拍物品的顺位", 20, 250, 0x07E0, 0xF800, 0);
    else
      text(kPlaceQueryX, kPlaceQueryY, "查询自拍物品的顺位", 0xFFE0, 182);
  }
  UpdateChildren(manager);
}

ZQW_SellsSelectObjForm::ZQW_SellsSelectObjForm() : TBagGridForm({66, 187, 66, 210, 269, 205}) {
  SetBounds(100, 30, 549, 435);
  Picture = UiPictures().IndexOfPicture("ivt001");
  for (int c = 0; c < ZQW_SellsHandle::kColumns; ++c)
    for (int r = 0; r < ZQW_SellsHandle::kRows; ++r) {
      auto* icon = new TBagGridImage(this, 1, c, r, 40 * c + 320, 40 * r + 80);
      icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic* target) { OnItemDrop(icon, target); };
    }
  PlacePictured(new Tqe_Button(this), 333, 342, 56, 30, "saf001")->OnClick = [this] { AskPrice(); };
  PlacePictured(new Tqe_Button(this), 405, 342, 56, 30, "saf002")->OnClick = [] {
    if (qe_SellsHandle) qe_SellsHandle->ReleasePending();
  };
  PlacePictured(new Tqe_CloseButton(this), 484, 38, 16, 20, "cls002")->OnClick = [] {
    if (!qe_SellsHandle) return;
    if (qe_SellsHandle->MainForm && qe_MenuHandler) {
      qe_MenuHandler->SetFocus(qe_SellsHandle->MainForm);
      qe_MenuHandler->SetModal(true, qe_SellsHandle->MainForm);
    }
    qe_SellsHandle->ReleasePending();
  };
  Visible = 0;
  Enabled = 1;
}

ZQW_SellsSelectObjForm::~ZQW_SellsSelectObjForm() {
  if (qe_SellsHandle && qe_SellsHandle->SelectForm == this) qe_SellsHandle->SelectForm = nullptr;
}

bool ZQW_SellsSelectObjForm::ShowsBagEntry(int listNo, int index) const {
  if (!qe_Role || !qe_Role->IsBagEntryMovable(listNo, index)) return false;
  return !(listNo == 3 && CargoItem(qe_Role->Entry(listNo, index).Code()));
}

TGridItem ZQW_SellsSelectObjForm::GridItem(int kind, int column, int row) const {
  if (kind != 1 || !qe_SellsHandle || column < 0 || column >= ZQW_SellsHandle::kColumns || row < 0 ||
      row >= ZQW_SellsHandle::kRows)
    return {};
  const TSellsPiece& p = qe_SellsHandle->Pending[static_cast<size_t>(column * ZQW_SellsHandle::kRows + row)];
  return {static_cast<uint16_t>(p.code), p.amount, p.variant};
}

void ZQW_SellsSelectObjForm::OnItemDrop(TBagGridImage* source, Tqe_GrBasic*) {
  if (!source || !qe_SellsHandle) return;
  if (source->Kind == 0) {
    if (qe_SellsHandle->PendingCount < ZQW_SellsHandle::kMaxPieces)
      qe_SellsHandle->AddPiece(Tab, BagIndex(source->Column, source->Row));
  } else if (source->Kind == 1) {
    qe_SellsHandle->RemovePiece(source->Column, source->Row);
  }
}

bool ZQW_SellsSelectObjForm::IconPressed(TBagGridImage* icon, bool right) {
  if (!right || icon->Kind != 0) return false;
  AskQuantity(Tab, BagIndex(icon->Column, icon->Row));
  return true;
}

void ZQW_SellsSelectObjForm::AskQuantity(int listNo, int index) {
  if (!qe_Role || !qe_SellsHandle || listNo < 1 || listNo > 4 || index < 0 || index >= Tqe_Role::kListSize ||
      index >= qe_Role->listLength[static_cast<size_t>(listNo - 1)])
    return;
  const Tqe_BagEntry& e = qe_Role->Entry(listNo, index);
  const uint16_t code = e.Code();
  const int16_t amount = e.amount;
  const uint8_t variant = e.durability;
  if (code == 0) return;
  const TOfferCheck check = CheckAuctionOffer(*qe_Role, listNo, code);
  if (!check.allowed) {
    if (!check.notice.empty()) SellsNotice(check.notice);
    return;
  }
  std::vector<int> pieces;
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(listNo - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length && static_cast<int>(pieces.size()) < ZQW_SellsHandle::kMaxPieces; ++i) {
    const Tqe_BagEntry& o = qe_Role->Entry(listNo, i);
    if (o.Code() == code && o.amount == amount && o.durability == variant && o.State() != 21 && o.State() != 20)
      pieces.push_back(i);
  }
  const int free = ZQW_SellsHandle::kMaxPieces - qe_SellsHandle->PendingCount;
  if (free <= 0 || !qe_TextInputForm) return;
  const int offer = std::min(static_cast<int>(pieces.size()), free);
  if (offer <= 0) return;
  const std::string prompt = "请输入要拍卖" + SellsItemName(code) + "的数量" + "(1.." + std::to_string(offer) + ")";
  qe_TextInputForm->AskNumber(prompt, 0, [listNo, pieces, offer, code, amount, variant](bool ok, int n) {
    if (!qe_SellsHandle || !qe_Role) return;
    n = ok ? std::min(n, offer) : 0;
    for (int i = 0; i < n; ++i) {
      const Tqe_BagEntry& o = qe_Role->Entry(listNo, pieces[static_cast<size_t>(i)]);
      if (o.Code() != code || o.amount != amount || o.durability != variant) continue;
      qe_SellsHandle->AddPiece(listNo, pieces[static_cast<size_t>(i)]);
    }
    if (qe_MenuHandler && qe_SellsHandle->SelectForm) qe_MenuHandler->SetModal(true, qe_SellsHandle->SelectForm);
  });
}

void ZQW_SellsSelectObjForm::AskPrice() {
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == this) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->QueueHide(this);
  }
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入拍卖金额", 0, [](bool ok, int n) {
    if (qe_SellsHandle) qe_SellsHandle->OnPrice(ok, n);
  });
}

void ZQW_SellsSelectObjForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Openers

void OpenAuctionHouse() {
  if (qe_SellsHandle) return;
  qe_SellsHandle = new ZQW_SellsHandle();
  qe_SellsHandle->Create();
}

bool AuctionHouseOpen() { return qe_SellsHandle != nullptr && qe_SellsHandle->MainForm != nullptr; }

void CloseAuctionForFight() {
  if (!qe_SellsHandle || !qe_SellsHandle->MainForm) return;
  DropWindows(*qe_SellsHandle);
  gClosedByFight = true;
}

// ---------------------------------------------------------------------------------------------------------
// Server messages

void HandleAuctionList(const std::string& body) {
  TMsgBody in(body);
  in.Need(16);
  if (!qe_SellsHandle) return;
  const uint8_t channel = in.U8();
  if (channel < 1 || channel > 4) return SellsWarn("auction list (55): channel out of range");
  TSellsChannel& c = qe_SellsHandle->Channels[static_cast<size_t>(channel - 1)];
  c = {};
  c.code = in.I16();
  c.amount = in.I16();
  c.variant = in.U8();
  c.pieces = in.U8();
  const int32_t bidder = in.I32();
  c.counter = in.U8();
  c.price = in.I32();
  c.itemName = SellsItemName(c.code);
  c.bidderName = PlayerName(bidder);
  for (size_t q = 0; q < c.queueNames.size() && in.Remaining() >= 6; ++q) {
    const uint16_t code = in.U16();
    in.Skip(4);
    c.queueNames[q] = SellsItemName(code);
  }
  ZQW_SellsMainForm* form = qe_SellsHandle->MainForm;
  if (c.pieces == 0 && form && form->Pop && form->Pop->Visible) form->UpdatePlaces(channel, std::string());
}

bool HandleAuctionPlaces(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 32) return false;
  if (qe_SellsHandle && qe_SellsHandle->MainForm) qe_SellsHandle->MainForm->FillPlaces(body.substr(1));
  return true;
}

void HandleAuctionResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t result = in.U8(), channel = in.U8();
  const int16_t code = in.I16(), amount = in.I16();
  const uint8_t variant = in.U8(), n = in.U8();
  const bool hasMoney = in.Remaining() >= 4;  // the money is optional: a body without it leaves the money
  const uint32_t money = hasMoney ? in.U32() : 0;
  const std::string name = SellsItemName(code);
  const auto setMoney = [&] {
    if (qe_Role && hasMoney) qe_Role->money = money;
  };
  const auto clearMarks = [&] {
    for (int i = 0; i < n; ++i) ClearSellMark(static_cast<uint16_t>(code), amount, variant);
  };
  const auto removeMarked = [&] {
    if (qe_Role)
      for (int i = 0; i < n; ++i) qe_Role->RemoveBagItem(static_cast<uint16_t>(code), amount, 21, variant);
  };
  const std::string channelName = channel >= 1 && channel <= 4 ? kChannelNames[channel - 1] : std::to_string(channel);
  switch (result) {
    case 1: SellsNotice("您的" + name + "已经列入" + "第" + channelName + "拍卖" + "频道"); break;
    case 2: SellsNotice("该频道的拍卖物品已满"); clearMarks(); break;
    case 3: clearMarks(); SellsNotice("您的钱不够喔"); break;
    case 4: SellsNotice("您的" + name + "已经" + "拍卖成功"); setMoney(); removeMarked(); break;
    case 5: SellsNotice("拍卖失败"); clearMarks(); break;
    case 6: SellsNotice("拍卖失败您的物品将存放于镖局"); removeMarked(); break;
    case 7: SellsNotice("拍卖失败"); removeMarked(); break;
    case 8:
      SellsNotice("您的" + name + "将在" + "第" + channelName + "频道" + "拍卖");
      if (qe_SellsHandle && qe_SellsHandle->MainForm && qe_SellsHandle->MainForm->Pop &&
          qe_SellsHandle->MainForm->Pop->Visible)
        qe_SellsHandle->MainForm->UpdatePlaces(channel, name);
      break;
    case 9:
      setMoney();
      SellsNotice("您已经成功买到" + name);
      if (qe_Role) {
        try {
          for (int i = 0; i < n; ++i) qe_Role->AddBagItem(static_cast<uint16_t>(code), amount, 0, variant);
        } catch (const std::exception& ex) {
          SellsWarn(std::string("auction result (56): ") + ex.what());
        }
      }
      break;
    case 10: setMoney(); SellsNotice("您已经成功买到" + name + "您的物品将存放于镖局"); break;
    case 11: setMoney(); SellsNotice("您已经成功买到"); break;
    default: break;
  }
  if (result >= 4 && result <= 7 && gClosedByFight) {
    gClosedByFight = false;
    if (qe_SellsHandle && !qe_SellsHandle->MainForm) {
      delete qe_SellsHandle;
      qe_SellsHandle = nullptr;
    }
  }
}

void HandleAuctionBid(const std::string& body) {
  TMsgBody in(body);
  in.Need(9);
  if (!qe_SellsHandle) return;
  const int32_t bidder = in.I32();
  const uint8_t channel = in.U8();
  const int32_t price = in.I32();
  if (channel < 1 || channel > 4) return SellsWarn("auction bid (58): channel out of range");
  TSellsChannel& c = qe_SellsHandle->Channels[static_cast<size_t>(channel - 1)];
  c.bidderName = PlayerName(bidder);
  c.price = price;
  c.counter = 0;
}

void HandleAuctionState(const std::string& body) {
  TMsgBody in(body);
  const uint8_t channel = in.U8(), counter = in.U8();
  if (!qe_SellsHandle || gClosedByFight) return;
  if (channel < 1 || channel > 4) return SellsWarn("auction state (60): channel out of range");
  qe_SellsHandle->Channels[static_cast<size_t>(channel - 1)].counter = counter;
}
