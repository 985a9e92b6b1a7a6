#include "features/trade/TDorn_Store.h"

#include <algorithm>
#include <functional>

#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"

TDorn_Store* qe_DornStore = nullptr;
TDorn_Store_Form* qe_DornStoreForm = nullptr;

namespace {

constexpr uint8_t kSellMark = 0x80;
constexpr uint8_t kInBasket = 0x10;

void Notice(const std::string& text) { GameNotice(text, 0); }

void Warn(const std::string& text) {
  if (qe_WarningLog) qe_WarningLog->WriteLine(text, true);
}

const ItemRecord* RecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  return index == 0 ? nullptr : &ItemTable[index];
}

// The bag entry at a position of a list, nullptr outside the list.
Tqe_BagEntry* BagEntry(int list, int position) {
  if (!qe_Role || list < 1 || list > Tqe_Role::kLists || position < 0) return nullptr;
  if (position >= std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize)) return nullptr;
  return &qe_Role->Entry(list, position);
}

void PutLe16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutLe32(std::string& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The model

void TDorn_Store::AddGoods(uint16_t itemCode, uint16_t amountWord, uint32_t price, uint8_t flag) {
  if (price == 0 || Goods.size() >= kMaxGoods) return;
  Goods.push_back({itemCode, amountWord, flag, price});
}

void TDorn_Store::TakeBagClass() {
  BagClass = 3;
  if (Goods.empty()) return;
  const ItemRecord* r = RecordOf(Goods.front().ItemCode);
  const int list = r ? Tqe_Role::ListOfKind(r->Kind) : 0;
  if (list >= 1 && list <= 3) BagClass = list - 1;
}

bool TDorn_Store::IsSellable(int position) const {
  const Tqe_BagEntry* e = BagEntry(BagList(), position);
  return e && qe_Role->IsMarkedEntryMovable(BagList(), position);
}

bool TDorn_Store::CheckLoad(int article) const {
  if (!qe_Role || article < 0 || article >= static_cast<int>(Goods.size())) return true;
  int64_t load = qe_Role->GetCurrentLoad();
  for (int a : BuyBasket)
    if (const ItemRecord* r = RecordOf(Goods[static_cast<size_t>(a)].ItemCode)) load += r->Weight;
  if (const ItemRecord* r = RecordOf(Goods[static_cast<size_t>(article)].ItemCode)) load += r->Weight;
  return load > qe_Role->GetMaxLoad();
}

std::string TDorn_Store::PickGoods(int article) {
  if (!Ready || Mode != 0 || BuyBasket.size() >= kBasketSize) return {};
  if (article < 0 || article >= static_cast<int>(Goods.size()) || Goods[static_cast<size_t>(article)].ItemCode == 0)
    return {};
  if (CheckLoad(article)) return "空间或负重不足";
  BuyBasket.push_back(article);
  SumBuyBasket();
  return {};
}

void TDorn_Store::DropGoods(int place) {
  if (!Ready || Mode != 0 || place < 0 || place >= static_cast<int>(BuyBasket.size())) return;
  BuyBasket.erase(BuyBasket.begin() + place);
  SumBuyBasket();
}

void TDorn_Store::PickBagEntry(int position) {
  if (!Ready || Mode != 1 || SellBasket.size() >= kBasketSize) return;
  Tqe_BagEntry* e = BagEntry(BagList(), position);
  if (!e || e->itemCode == 0 || e->value == 0 || e->state != kSellMark) return;
  e->state = kSellMark | kInBasket;
  SellBasket.push_back(position);
  SumSellBasket();
}

void TDorn_Store::DropBagEntry(int place) {
  if (!Ready || Mode != 1 || place < 0 || place >= static_cast<int>(SellBasket.size())) return;
  if (Tqe_BagEntry* e = BagEntry(BagList(), SellBasket[static_cast<size_t>(place)])) e->state &= ~kInBasket;
  SellBasket.erase(SellBasket.begin() + place);
  SumSellBasket();
}

void TDorn_Store::ClearBuyBasket() {
  BuyBasket.clear();
  BuyTotal = 0;
}

void TDorn_Store::ClearSellBasket() {
  for (int position : SellBasket)
    if (Tqe_BagEntry* e = BagEntry(BagList(), position)) e->state &= ~kInBasket;
  SellBasket.clear();
  SellTotal = 0;
}

int64_t TDorn_Store::SumBuyBasket() {
  BuyTotal = 0;
  for (int a : BuyBasket) BuyTotal += Goods[static_cast<size_t>(a)].Price;
  return BuyTotal;
}

int64_t TDorn_Store::SumSellBasket() {
  SellTotal = 0;
  for (int position : SellBasket)
    if (const Tqe_BagEntry* e = BagEntry(BagList(), position)) SellTotal += e->value;
  return SellTotal;
}

void TDorn_Store::SendSell() {
  std::string records;
  for (int position : SellBasket) {
    const Tqe_BagEntry* e = BagEntry(BagList(), position);
    if (!e) continue;
    PutLe16(records, e->Code());
    PutLe16(records, static_cast<uint16_t>(e->amount));
    records.push_back(static_cast<char>(e->durability));
    PutLe32(records, static_cast<uint32_t>(e->value));
  }
  if (qe_MsgSender) qe_MsgSender->SendShopBasket(records);
  Ready = false;
}

void TDorn_Store::SendBuy() {
  std::string records;
  for (int a : BuyBasket) {
    const TGoods& g = Goods[static_cast<size_t>(a)];
    PutLe16(records, g.ItemCode);
    PutLe16(records, g.AmountWord);
    PutLe32(records, g.Price);
  }
  if (qe_MsgSender) qe_MsgSender->SendShopRecords(records);
  MayClose = false;
}

int TDorn_Store::MaxSellQuantity(int position) const {
  const Tqe_BagEntry* e = BagEntry(BagList(), position);
  if (!e || e->Code() == 0 || e->value == 0 || e->state != kSellMark) return 0;
  return qe_Role->CountBagEntries(e->Code());
}

void TDorn_Store::SellQuantity(uint16_t code, int n) {
  if (!qe_Role || n < 1) return;
  std::string records;
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(BagClass)], Tqe_Role::kListSize);
  for (int i = 0; i < length && n > 0; ++i) {
    Tqe_BagEntry& e = qe_Role->Entry(BagList(), i);
    if (e.Code() != code) continue;
    PutLe16(records, e.Code());
    PutLe16(records, static_cast<uint16_t>(e.amount));
    records.push_back(static_cast<char>(e.durability));
    PutLe32(records, static_cast<uint32_t>(e.value));
    e.state |= kInBasket;
    --n;
  }
  if (qe_MsgSender) qe_MsgSender->SendShopBasket(records);
}

int TDorn_Store::MaxBuyQuantity(int article) const {
  if (!qe_Role || article < 0 || article >= static_cast<int>(Goods.size())) return -1;
  const TGoods& g = Goods[static_cast<size_t>(article)];
  const ItemRecord* r = RecordOf(g.ItemCode);
  if (g.ItemCode == 0 || !r || r->Weight == 0) return -1;
  int64_t most = g.Price ? static_cast<int64_t>(qe_Role->money) / g.Price : 0;
  most = std::min<int64_t>(most, (static_cast<int64_t>(qe_Role->GetMaxLoad()) - qe_Role->GetCurrentLoad()) / r->Weight);
  most = std::min<int64_t>(most, 300 - qe_Role->CountOccupiedEntries(true));
  return static_cast<int>(std::max<int64_t>(most, 0));
}

void TDorn_Store::BuyQuantity(int article, int n) {
  if (article < 0 || article >= static_cast<int>(Goods.size()) || n < 1) return;
  const TGoods& g = Goods[static_cast<size_t>(article)];
  std::string records;
  for (int i = 0; i < n; ++i) {
    PutLe16(records, g.ItemCode);
    PutLe16(records, g.AmountWord);
    PutLe32(records, g.Price);
  }
  if (qe_MsgSender) qe_MsgSender->SendShopRecords(records);
  MayClose = false;
}

bool TDorn_Store::Confirm(uint32_t now) {
  if (!qe_Role || !Ready || (BuyBasket.empty() && SellBasket.empty())) return false;
  if (Confirmed && now - LastConfirm < kConfirmPaceMs) return false;
  if (!qe_Role->RateLimitOk()) return false;
  Confirmed = true;
  LastConfirm = now;
  if (!SellBasket.empty()) {
    SendSell();
  } else {
    ClearSellBasket();
    SendBuy();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Server messages

void HandleShopGoods(const std::string& body) {
  TMsgBody in(body);
  const uint8_t status = in.U8();
  if (status == 1) return Notice("物价更改中,无法交易");
  if (status == 2) return Notice("善恶度不符,无法交易");
  if (in.Remaining() % 8 != 0) Warn("shop goods (9): trailing bytes");
  if (!qe_DornStore) return;
  const bool wasEmpty = qe_DornStore->Goods.empty();
  while (in.Remaining() >= 8) {
    const uint16_t code = in.U16(), amount = in.U16();
    const uint32_t price = in.U32();
    qe_DornStore->AddGoods(code, amount, price, 0);
  }
  if (qe_DornStoreForm) {
    if (wasEmpty) qe_DornStore->TakeBagClass();
    qe_DornStoreForm->UpdatePageCount();
  }
}

void HandleShopBuyResult(const std::string& body) {
  if (body.size() % 9 != 0) Warn("shop buy result (10): trailing bytes");
  TMsgBody in(body);
  while (in.Remaining() >= 9) {
    const uint8_t status = in.U8();
    const uint16_t code = in.U16(), amount = in.U16();
    const uint32_t money = in.U32();
    if (status == 2) {
      Notice("物价更改中,无法交易");
    } else if (status == 3) {
      Notice("钱不够");
    } else if (qe_Role) {
      const ItemRecord* r = RecordOf(code);
      try {
        qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, r ? r->FullDurability : 0);
      } catch (const std::exception& ex) {
        Warn(std::string("shop buy result (10): ") + ex.what());
      }
      qe_Role->money = money;
    }
  }
  if (qe_DornStore) {
    // Every purchase, by the basket or by a quantity, ends with the basket emptied.
    qe_DornStore->Ready = true;
    qe_DornStore->ClearBuyBasket();
    if (qe_MsgSender) qe_MsgSender->SendShopRefresh();
  }
  if (qe_DornStoreForm) qe_DornStoreForm->UpdatePageCount();
}

void HandleShopSellResult(const std::string& body) {
  if (body.size() % 10 != 0) Warn("shop sell result (52): trailing bytes");
  TMsgBody in(body);
  bool priceChanging = false;
  while (in.Remaining() >= 10) {
    const uint8_t status = in.U8();
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8();
    const uint32_t money = in.U32();
    if (status == 2) {
      Notice("物价更改中,无法交易");
      priceChanging = true;
    } else if (status == 3) {
      Notice("东西不足,无法交易");
    } else if (qe_Role && qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 16, variant)) {
      qe_Role->money = money;
    }
  }
  if (priceChanging && qe_MsgSender) qe_MsgSender->SendShopRefresh();
  if (qe_DornStore) {
    qe_DornStore->Ready = true;
    // The sold entries left the bag; the others lose their basket mark.
    qe_DornStore->ClearSellBasket();
    qe_DornStore->SendBuy();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Openers and closers

void OpenNpcShop(int shop) {
  if (!qe_DornStore) qe_DornStore = new TDorn_Store();
  if (qe_MsgSender) qe_MsgSender->SendOpenShop(shop);
}

void OpenShopWindow() {
  if (!qe_DornStore) qe_DornStore = new TDorn_Store();
  qe_DornStore->MayClose = true;
  if (qe_DornStoreForm) return;
  qe_DornStore->TakeBagClass();
  qe_DornStoreForm = new TDorn_Store_Form();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(qe_DornStoreForm);
    qe_MenuHandler->SetWindowVisible(qe_DornStoreForm, true);
    qe_MenuHandler->SetFocus(qe_DornStoreForm);
    qe_MenuHandler->SetModal(true, qe_DornStoreForm);
  }
}

void SetShopSecondFlag() {
  if (qe_DornStore) qe_DornStore->MayClose = true;
}

namespace {
// Frees the model and the window (through the queue), ends the modal state and the waiting map effect.
void FreeShop() {
  if (qe_DornStore) {
    qe_DornStore->ClearSellBasket();
    delete qe_DornStore;
    qe_DornStore = nullptr;
  }
  if (qe_DornStoreForm) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, nullptr);
      qe_MenuHandler->QueueFree(qe_DornStoreForm);
    } else {
      delete qe_DornStoreForm;
    }
    qe_DornStoreForm = nullptr;
  }
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}
}  // namespace

void CloseShopForFight() {
  if (!qe_DornStore && !qe_DornStoreForm) return;
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 1);
  FreeShop();
}

// ---------------------------------------------------------------------------------------------------------
// The window

namespace {
constexpr int kIconSize = 36, kPitch = 40;
}

TDorn_ItemImage::TDorn_ItemImage(Tqe_GrBasic* parent, int kind, int column, int row)
    : Tqe_Image(parent), Kind(kind), Column(column), Row(row) {
  if (kind <= 1) {
    SetBounds(kPitch * column + (kind == 0 ? 72 : 320), kPitch * row + 128, kIconSize, kIconSize);
  } else {
    SetBounds(kPitch * column + 572, kPitch * row + 71, kIconSize, kIconSize);
  }
  Visible = 1;
  Enabled = 1;
}

int TDorn_ItemImage::Slot() const {
  const TDorn_Store_Form* form = qe_DornStoreForm;
  if (!qe_DornStore || !form) return -1;
  switch (Kind) {
    case 0:
      return (form->BagRow + Row) * 5 + Column;
    case 1:
      return (form->GoodsRow + Row) * 5 + Column;
    default:
      return Row * 2 + Column;
  }
}

uint16_t TDorn_ItemImage::ShownCode() const {
  const int slot = Slot();
  if (slot < 0) return 0;
  const TDorn_Store& s = *qe_DornStore;
  switch (Kind) {
    case 0:
      return s.IsSellable(slot) ? qe_Role->Entry(s.BagList(), slot).Code() : 0;
    case 1:
      return slot < static_cast<int>(s.Goods.size()) ? s.Goods[static_cast<size_t>(slot)].ItemCode : 0;
    case 2:
      return slot < static_cast<int>(s.BuyBasket.size())
                 ? s.Goods[static_cast<size_t>(s.BuyBasket[static_cast<size_t>(slot)])].ItemCode
                 : 0;
    default: {
      if (slot >= static_cast<int>(s.SellBasket.size())) return 0;
      const Tqe_BagEntry* e = BagEntry(s.BagList(), s.SellBasket[static_cast<size_t>(slot)]);
      return e ? e->Code() : 0;
    }
  }
}

void TDorn_ItemImage::Paint() {
  const uint16_t code = ShownCode();
  if (code == 0) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, code, 0, true);
}

void TDorn_ItemImage::Update(Tqe_MenuHandler& manager) {
  if (Kind >= 2 && qe_DornStore) Visible = (Kind == 2) == (qe_DornStore->Mode == 0) ? 1 : 0;
  if (!Visible) return;
  Paint();
  // A question asked over the shop (a quantity, an amount) takes the tooltip away.
  const bool inside = MouseInsideReachable(manager);
  if (inside) manager.SetHover(this);
  if (Kind >= 2) return;
  if (inside && !Resting) {
    Resting = true;
    EnterTime = CurrentTimeMs;
  } else if (!inside && Resting) {
    Resting = false;
    if (TipShown) manager.SetPopup(nullptr);
    TipShown = false;
  }
  if (!Resting || TipShown || CurrentTimeMs - EnterTime <= 400 || !qe_ItemInfoForm || !qe_DornStore || !qe_Role) return;
  const int slot = Slot();
  if (slot < 0 || ShownCode() == 0) return;
  const TPoint o = Origin();
  if (Kind == 0) {
    const Tqe_BagEntry& e = qe_Role->Entry(qe_DornStore->BagList(), slot);
    qe_ItemInfoForm->ShowItem(e.Code(), e.amount, 0, o.x + Left, o.y + Top, -1);
  } else {
    const TDorn_Store::TGoods& g = qe_DornStore->Goods[static_cast<size_t>(slot)];
    qe_ItemInfoForm->ShowItem(g.ItemCode, static_cast<int16_t>(g.AmountWord), 0, o.x + Left, o.y + Top,
                              static_cast<int32_t>(g.Price));
  }
  TipShown = true;
}

void TDorn_ItemImage::MouseDown(uint8_t, int, int) {
  TDorn_Store* s = qe_DornStore;
  const int slot = Slot();
  if (!s || slot < 0) return;
  switch (Kind) {
    case 0:
      s->PickBagEntry(slot);
      break;
    case 1:
      if (const std::string refusal = s->PickGoods(slot); !refusal.empty()) Notice(refusal);
      break;
    case 2:
      s->DropGoods(slot);
      break;
    default:
      s->DropBagEntry(slot);
      break;
  }
}

namespace {

// The shared number input, then the yes/no dialog with the trade's amount; `deal` runs on yes.
void AskTradeQuantity(const std::string& prompt, int most, const char* aboveMost, int64_t price,
                      std::function<void(int)> deal) {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber(prompt, 0, [most, aboveMost, price, deal](bool ok, int n) {
    if (!ok) return;
    if (n <= 0) return Notice("请输入大于1的正整数");
    if (n > most) return Notice(aboveMost);
    if (!qe_OKCancelForm) return;
    qe_OKCancelForm->Ask(n, "本次交易金额共" + std::to_string(static_cast<int64_t>(n) * price) + "两，确定吗？",
                         [deal](bool yes, int count) {
                           if (yes) deal(count);
                         });
  });
}

}  // namespace

void TDorn_ItemImage::RightMouseDown(uint8_t, int, int) {
  TDorn_Store* s = qe_DornStore;
  const int slot = Slot();
  if (!s || slot < 0 || !qe_Role) return;
  if (Kind == 0 && s->Mode == 1) {
    const int most = s->MaxSellQuantity(slot);
    if (most <= 0) return;
    const Tqe_BagEntry& e = qe_Role->Entry(s->BagList(), slot);
    const uint16_t code = e.Code();
    const std::string name = RecordOf(code) ? RecordOf(code)->Name : std::string();
    AskTradeQuantity("请输入要卖掉〈" + name + "〉的数量(1~" + std::to_string(most) + ")", most, "数字已超过上限",
                     e.value, [code](int n) {
                       if (qe_DornStore) qe_DornStore->SellQuantity(code, n);
                     });
  } else if (Kind == 1 && s->Mode == 0) {
    const int most = s->MaxBuyQuantity(slot);
    if (most < 0) return;
    if (most == 0) return Notice("空间或负重不足");
    const TDorn_Store::TGoods& g = s->Goods[static_cast<size_t>(slot)];
    const std::string name = RecordOf(g.ItemCode) ? RecordOf(g.ItemCode)->Name : std::string();
    AskTradeQuantity("请输入要购买〈" + name + "〉的数量(1~" + std::to_string(most) + ")", most, "空间或负重不足",
                     g.Price, [slot](int n) {
                       if (qe_DornStore) qe_DornStore->BuyQuantity(slot, n);
                     });
  }
}

int TDorn_Store_Form::RowsOf(int entries) { return entries / 5 + (entries % 5 != 0 ? 4 : 3); }

int TDorn_Store_Form::BagRows() const {
  if (!qe_DornStore || !qe_Role) return RowsOf(0);
  return RowsOf(qe_Role->listLength[static_cast<size_t>(qe_DornStore->BagClass)]);
}

int TDorn_Store_Form::GoodsRows() const {
  return RowsOf(qe_DornStore ? static_cast<int>(qe_DornStore->Goods.size()) : 0);
}

TDorn_Store_Form::TDorn_Store_Form() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture(EditionPicture("buy001"));
  BuyTab = PlacePictured(new Tqe_TabButton(this), 77, 67, 56, 30, EditionPicture("Buy004"));
  SellTab = PlacePictured(new Tqe_TabButton(this), 150, 67, 56, 30, EditionPicture("Buy005"));
  BuyTab->SetSelected(true);
  BuyTab->OnClick = [this] { SetBuyMode(); };
  SellTab->OnClick = [this] { SetSellMode(); };
  for (int kind = 0; kind < 4; ++kind) {
    const int columns = kind <= 1 ? 5 : 2, rows = kind <= 1 ? 4 : 6;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) Icons.push_back(new TDorn_ItemImage(this, kind, c, r));
  }
  PlacePictured(new Tqe_Button(this), 277, 129, 18, 20, "Scr001")->OnClick = [this] { ScrollBag(-1); };
  PlacePictured(new Tqe_Button(this), 277, 268, 18, 20, "Scr002")->OnClick = [this] { ScrollBag(1); };
  PlacePictured(new Tqe_Button(this), 525, 129, 18, 20, "Scr001")->OnClick = [this] { ScrollGoods(-1); };
  PlacePictured(new Tqe_Button(this), 525, 268, 18, 20, "Scr002")->OnClick = [this] { ScrollGoods(1); };
  // A thumb rests at the top of its track (just below the up button) until a scroll places it; its hit area
  // is its picture, the bounds span the track.
  const auto thumb = [this](int x) {
    auto* t = new Tqe_ScrollButton(this);
    t->SetBounds(x, 149, 18, 119);
    t->Picture = UiPictures().IndexOfPicture("Scr003");
    t->Axis = 1;
    t->MinPos = kThumbTop;
    t->MaxPos = kThumbBottom;
    t->Visible = 1;
    t->Enabled = 1;
    return t;
  };
  BagThumb = thumb(273);
  BagThumb->OnMove = [this] { BagThumbMoved(); };
  BagThumb->OnRelease = [this] { PlaceThumbs(); };
  GoodsThumb = thumb(522);
  GoodsThumb->OnMove = [this] { GoodsThumbMoved(); };
  GoodsThumb->OnRelease = [this] { PlaceThumbs(); };
  ConfirmButton = PlacePictured(new Tqe_Button(this), 546, 327, 56, 30, "Buy002");
  ConfirmButton->OnClick = [] {
    if (qe_DornStore) qe_DornStore->Confirm(CurrentTimeMs);
  };
  ClearButton = PlacePictured(new Tqe_Button(this), 619, 327, 56, 30, "Buy003");
  ClearButton->OnClick = [this] { Clear(); };
  CloseButton = PlacePictured(new Tqe_Button(this), 666, 46, 16, 16, "cls002");
  CloseButton->Tag = 9;
  CloseButton->OnClick = [this] { Close(); };
  BlinkStart = CurrentTimeMs;
  Visible = 1;
  Enabled = 1;
  UpdatePageCount();
}

TDorn_Store_Form::~TDorn_Store_Form() {
  if (qe_DornStoreForm == this) qe_DornStoreForm = nullptr;
}

void TDorn_Store_Form::UpdatePageCount() {
  const size_t n = qe_DornStore ? qe_DornStore->Goods.size() : 0;
  PageCount = n == 0 ? 1 : static_cast<int32_t>((n + 11) / 12);
  BagRow = std::clamp(BagRow, 0, std::max(0, BagRows() - 4));
  GoodsRow = std::clamp(GoodsRow, 0, std::max(0, GoodsRows() - 4));
  PlaceThumbs();
}

void TDorn_Store_Form::SetBuyMode() {
  if (qe_DornStore) qe_DornStore->Mode = 0;
  BuyTab->SetSelected(true);
  SellTab->SetSelected(false);
}

void TDorn_Store_Form::SetSellMode() {
  if (qe_DornStore) qe_DornStore->Mode = 1;
  BuyTab->SetSelected(false);
  SellTab->SetSelected(true);
}

void TDorn_Store_Form::Clear() {
  TDorn_Store* s = qe_DornStore;
  if (!s || !s->Ready) return;
  if (s->Mode == 0)
    s->ClearBuyBasket();
  else
    s->ClearSellBasket();
}

void TDorn_Store_Form::Close() {
  TDorn_Store* s = qe_DornStore;
  if (s && (!s->Ready || !s->MayClose)) return;
  if (s) {
    if (s->Mode == 0)
      s->ClearBuyBasket();
    else
      s->ClearSellBasket();
  }
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 1);
  FreeShop();
}

void TDorn_Store_Form::ScrollBag(int delta) {
  BagRow = std::clamp(BagRow + delta, 0, std::max(0, BagRows() - 4));
  PlaceThumbs();
}

void TDorn_Store_Form::ScrollGoods(int delta) {
  GoodsRow = std::clamp(GoodsRow + delta, 0, std::max(0, GoodsRows() - 4));
  PlaceThumbs();
}

void TDorn_Store_Form::PlaceThumbs() {
  const auto place = [](Tqe_ScrollButton* t, int row, int rows) {
    if (t && rows > 4) t->Top = kThumbTop + (kThumbBottom - kThumbTop) * row / (rows - 4);
  };
  place(BagThumb, BagRow, BagRows());
  place(GoodsThumb, GoodsRow, GoodsRows());
}

void TDorn_Store_Form::BagThumbMoved() {
  const int rows = BagRows();
  if (BagThumb && rows > 4)
    BagRow = std::clamp((BagThumb->Top - kThumbTop) * (rows - 4) / (kThumbBottom - kThumbTop), 0, rows - 4);
}

void TDorn_Store_Form::GoodsThumbMoved() {
  const int rows = GoodsRows();
  if (GoodsThumb && rows > 4)
    GoodsRow = std::clamp((GoodsThumb->Top - kThumbTop) * (rows - 4) / (kThumbBottom - kThumbTop), 0, rows - 4);
}

void TDorn_Store_Form::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const TDorn_Store* s = qe_DornStore;
  const int64_t total = s ? (s->Mode == 0 ? s->BuyTotal : s->SellTotal) : 0;
  // The total and the money labels, right-aligned in 100 pixels.
  const auto right = [&](int x, int y, const std::string& text) {
    const int w = UiText().TextWidth(0, text, 0);
    UiText().DrawText(view, 0, Left + x + 100 - w, Top + y, false, text, 16, 100, 0, 0xFFFF, 0);
  };
  right(343, 74, std::to_string(total));
  right(154, 324, std::to_string(qe_Role ? qe_Role->money : 0));
  // The empty shop's text blinks on a 500 ms phase.
  if (s && s->Goods.empty() && ((CurrentTimeMs - BlinkStart) / 500) % 2 == 0)
    UiText().DrawText(view, 0, Left + 235, Top + 45, true, " 目前东西都已卖光,明日请早 ", 20, 300, 0, 0xFFE0, 0);
}

void TDorn_Store_Form::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
