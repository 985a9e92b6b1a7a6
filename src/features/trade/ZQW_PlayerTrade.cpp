#include "features/trade/ZQW_PlayerTrade.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_gameset.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/qe_transfer.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_enableditems.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_players.h"

ZQW_PlayerTradeHandle* qe_PlayerTradeHandle = nullptr;
ZQW_PlayerTradeItemForm* qe_PlayerTradeItemForm = nullptr;
uint32_t qe_AmusementCoins = 0;

namespace {

constexpr int kFinalConfirmValue = 929;
constexpr int kTradeSwitchOption = 67;
constexpr uint16_t kGhostItem = 45030;  // the little ghost's item

void PlayerTradeNotice(const std::string& text) { GameNotice(text, 0); }

void PlayerTradeWarn(const std::string& text) {
  if (qe_WarningLog) qe_WarningLog->WriteLine(text, true);
}

int32_t PlayerTradeOwnId() { return qe_Role ? qe_Role->ownId : 0; }
bool GameMaster(int32_t id) { return id >= 351 && id <= 360; }

bool TradeSwitchOn() { return !qe_GameSet || qe_GameSet->Options[kTradeSwitchOption] != 0; }

// The trade messages are dropped while the switch is off or one of the windows that block a trade is open.
bool TradeBlocked() {
  if (!TradeSwitchOn() || qe_DornStoreForm) return true;
  bool studyOpen = false;
  if (RegisteredWindow(TCommandWindow::StudyWugon, &studyOpen) && studyOpen) return true;
  return InputHooks().PracticeWindowOpen() || InputHooks().ComposeChooserOpen();
}

// Removes the trade window from the window manager and hides it through the queue; the window is freed
// with the manager's free queue.
void PlayerTradeDropTradeWindow() {
  ZQW_PlayerTradeItemForm* form = qe_PlayerTradeItemForm;
  qe_PlayerTradeItemForm = nullptr;
  if (!form) return;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == form) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(form);
    qe_MenuHandler->QueueHide(form);
    qe_MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

void FreeHandle() {
  delete qe_PlayerTradeHandle;
  qe_PlayerTradeHandle = nullptr;
}

// Money and the own offer back, handle freed, window dropped (kind 35 sub-codes 0 and 2, the final no).
void CancelTrade() {
  if (!qe_PlayerTradeHandle) return;
  qe_PlayerTradeHandle->Close();
}

template <size_t N>
int FirstMatching(const std::array<TTradeSlot, N>& slots, int16_t code, int16_t amount, uint8_t variant) {
  for (size_t i = 0; i < N; ++i)
    if (slots[i].code == code && code != 0 && slots[i].amount == amount && slots[i].variant == variant)
      return static_cast<int>(i);
  return -1;
}

template <size_t N>
int FirstEmpty(const std::array<TTradeSlot, N>& slots) {
  for (size_t i = 0; i < N; ++i)
    if (slots[i].code == 0) return static_cast<int>(i);
  return -1;
}

void MakeModal() {
  if (qe_MenuHandler && qe_PlayerTradeItemForm) qe_MenuHandler->SetModal(true, qe_PlayerTradeItemForm);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The handle

void ZQW_PlayerTradeHandle::Create() {
  qe_PlayerTradeItemForm = new ZQW_PlayerTradeItemForm();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(qe_PlayerTradeItemForm);
    qe_MenuHandler->SetWindowVisible(qe_PlayerTradeItemForm, true);
    qe_MenuHandler->SetModal(true, qe_PlayerTradeItemForm);
  }
  OwnName = qe_Role ? qe_Role->GetName() : std::string();
  Status.clear();
}

std::string ZQW_PlayerTradeHandle::NameOf(int32_t id) {
  if (GameMaster(id)) return "GM" + std::to_string(id);
  if (qe_PlayerManager) {
    const int32_t index = qe_PlayerManager->IndexOfId(id);
    if (index >= 0)
      if (const Tqe_Player* p = qe_PlayerManager->GetPlayer(index)) return p->GetName();
  }
  return std::to_string(id);
}

void ZQW_PlayerTradeHandle::SetNames(int32_t askerId, int32_t targetId) {
  OwnName = qe_Role ? qe_Role->GetName() : std::string();
  const std::string asker = NameOf(askerId);
  PartnerName = asker != OwnName ? asker : NameOf(targetId);
  PartnerId = askerId == PlayerTradeOwnId() ? targetId : askerId;
}

void ZQW_PlayerTradeHandle::AddOwnOffer(int16_t code, int16_t amount, uint8_t variant) {
  const int slot = FirstEmpty(Own);
  if (slot < 0 || code == 0) return;
  bool took = false;
  if (qe_Role) took = qe_Role->RemoveBagItem(static_cast<uint16_t>(code), amount, 0, variant) != 0;
  Own[static_cast<size_t>(slot)] = {code, amount, variant, 0, took};
  ++OwnCount;
}

void ZQW_PlayerTradeHandle::RemoveOwnOffer(int16_t code, int16_t amount, uint8_t variant) {
  const int slot = FirstMatching(Own, code, amount, variant);
  if (slot < 0) return;
  TTradeSlot& s = Own[static_cast<size_t>(slot)];
  if (s.tookBagEntry && qe_Role) qe_Role->AddBagItem(static_cast<uint16_t>(code), amount, 0, variant);
  s = {};
  --OwnCount;
}

void ZQW_PlayerTradeHandle::AddPartnerOffer(int16_t code, int16_t amount, uint8_t variant) {
  const int slot = FirstEmpty(Partner);
  if (slot < 0 || code == 0) return;
  Partner[static_cast<size_t>(slot)] = {code, amount, variant, 0, false};
  ++PartnerCount;
}

void ZQW_PlayerTradeHandle::RemovePartnerOffer(int16_t code, int16_t amount, uint8_t variant) {
  const int slot = FirstMatching(Partner, code, amount, variant);
  if (slot < 0) return;
  Partner[static_cast<size_t>(slot)] = {};
  --PartnerCount;
}

void ZQW_PlayerTradeHandle::ConfirmOwnMoney(uint32_t amount) {
  if (!qe_Role) {
    OwnMoney = amount;
    return;
  }
  // The role's money without any offer, then the new offer taken from it (never below 0).
  const uint64_t whole = static_cast<uint64_t>(qe_Role->money) + OwnMoney;
  if (amount > whole) {
    PlayerTradeWarn("secure trade money (33): offer above the own money");
    OwnMoney = static_cast<uint32_t>(std::min<uint64_t>(whole, UINT32_MAX));
    qe_Role->money = 0;
    return;
  }
  OwnMoney = amount;
  qe_Role->money = static_cast<uint32_t>(std::min<uint64_t>(whole - amount, UINT32_MAX));
}

void ZQW_PlayerTradeHandle::ReturnOwnOffer() {
  if (!qe_Role) return;
  for (const TTradeSlot& s : Own)
    if (s.code != 0 && s.tookBagEntry) {
      try {
        qe_Role->AddBagItem(static_cast<uint16_t>(s.code), s.amount, 0, s.variant);
      } catch (const std::exception& ex) {
        PlayerTradeWarn(std::string("secure trade: ") + ex.what());
      }
    }
}

void ZQW_PlayerTradeHandle::TakePartnerOffer() {
  if (!qe_Role) return;
  qe_Role->money = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(qe_Role->money) + PartnerMoney, UINT32_MAX));
  for (const TTradeSlot& s : Partner)
    if (s.code != 0) {
      try {
        qe_Role->AddBagItem(static_cast<uint16_t>(s.code), s.amount, 0, s.variant);
      } catch (const std::exception& ex) {
        PlayerTradeWarn(std::string("secure trade: ") + ex.what());
      }
    }
}

void ZQW_PlayerTradeHandle::AskFinalConfirm() {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(kFinalConfirmValue, "你确认要完成此交易吗？", [](bool yes, int) {
    if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->OnFinalAnswer(yes);
    else if (qe_MsgSender) qe_MsgSender->SendTradeState(yes ? 3 : 4);
  });
}

void ZQW_PlayerTradeHandle::OnFinalAnswer(bool yes) {
  if (qe_MsgSender) qe_MsgSender->SendTradeState(yes ? 3 : 4);
  if (yes) {
    MakeModal();
  } else {
    Close();
  }
}

void ZQW_PlayerTradeHandle::Close() {
  if (qe_Role)
    qe_Role->money = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(qe_Role->money) + OwnMoney, UINT32_MAX));
  OwnMoney = 0;
  ReturnOwnOffer();
  PlayerTradeDropTradeWindow();
  if (qe_PlayerTradeHandle == this) qe_PlayerTradeHandle = nullptr;
  delete this;
}

// ---------------------------------------------------------------------------------------------------------
// The window

ZQW_PlayerTradeItemForm::ZQW_PlayerTradeItemForm() : TBagGridForm({4 + 50, 111, 56, 134, 257, 130}) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture(EditionPicture("frm005"));
  NumBoxPicture = UiPictures().IndexOfPicture("NumBx");
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 6; ++r) {
      auto* own = new TBagGridImage(this, 1, c, r, 40 * c + 295, 40 * r + 79);
      own->OnDrop = [this, own](Tqe_GrBasic*, Tqe_GrBasic* target) { OnItemDrop(own, target); };
      auto* partner = new TBagGridImage(this, 2, c, r, 40 * c + 404, 40 * r + 79);
      partner->OnDrop = [this, partner](Tqe_GrBasic*, Tqe_GrBasic* target) { OnItemDrop(partner, target); };
    }
  ConfirmButton = PlacePictured(new Tqe_Button(this), 325, 361, 56, 30, "saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  WithdrawButton = PlacePictured(new Tqe_Button(this), 398, 361, 56, 30, "saf002");
  WithdrawButton->OnClick = [] {
    if (qe_MsgSender) qe_MsgSender->SendTradeState(2);
  };
  MoneyButton = PlacePictured(new ZQW_TradeMoneyButton(this), 370, 330, 38, 23, EditionPicture("sil001"));
  MoneyButton->SetHint("请按钮输入交易金额");
  MoneyButton->SetShowHint(true);
  MoneyButton->OnClick = [this] { AskMoney(); };
  PointsButton = PlacePictured(new ZQW_TradeMoneyButton(this), 120, 370, 76, 23, EditionPicture("TrainP", "_s"));
  PointsButton->SetHint("请按钮输入交易点数");
  PointsButton->SetShowHint(true);
  PointsButton->OnClick = [this] { AskPoints(); };
  CoinsButton = PlacePictured(new ZQW_TradeMoneyButton(this), 120, 305, 76, 23, EditionPicture("Bix_Coin"));
  CoinsButton->SetHint("请按钮输入交易金额");
  CoinsButton->SetShowHint(true);
  CoinsButton->OnClick = [this] { AskCoins(); };
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 510, 17, 16, 16, "cls002");
  CloseButton->OnClick = [] {
    if (qe_MsgSender) qe_MsgSender->SendTradeState(0);
  };
  Visible = 1;
  Enabled = 1;
}

ZQW_PlayerTradeItemForm::~ZQW_PlayerTradeItemForm() {
  if (qe_PlayerTradeItemForm == this) qe_PlayerTradeItemForm = nullptr;
}

TGridItem ZQW_PlayerTradeItemForm::GridItem(int kind, int column, int row) const {
  if (!qe_PlayerTradeHandle || column < 0 || column > 1 || row < 0 || row > 5) return {};
  const auto& slots = kind == 1 ? qe_PlayerTradeHandle->Own : qe_PlayerTradeHandle->Partner;
  const TTradeSlot& s = slots[static_cast<size_t>(column * 6 + row)];
  return {static_cast<uint16_t>(s.code), s.amount, s.variant};
}

void ZQW_PlayerTradeItemForm::OnItemDrop(TBagGridImage* source, Tqe_GrBasic*) {
  if (!source || GameMaster(PlayerTradeOwnId())) return;
  if (source->Kind == 0) {
    OfferBagEntry(BagIndex(source->Column, source->Row));
  } else if (source->Kind == 1) {
    WithdrawItem(source->Column, source->Row);
  }
}

void ZQW_PlayerTradeItemForm::OfferBagEntry(int index) {
  if (!qe_Role || !qe_PlayerTradeHandle || GameMaster(PlayerTradeOwnId())) return;
  if (index < 0 || index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)] || index >= Tqe_Role::kListSize) return;
  if (!qe_Role->IsBagEntryMovable(Tab, index)) return;
  const Tqe_BagEntry& e = qe_Role->Entry(Tab, index);
  const TOfferCheck check = CheckTradeOffer(*qe_Role, Tab, e.Code());
  if (!check.allowed) {
    if (!check.notice.empty()) PlayerTradeNotice(check.notice);
    return;
  }
  if (qe_PlayerTradeHandle->OwnCount >= ZQW_PlayerTradeHandle::kSlots) return;
  OfferItem(e.Code(), e.amount, e.durability);
}

void ZQW_PlayerTradeItemForm::OfferItem(uint16_t code, int16_t amount, uint8_t variant) {
  if (RefuseIfItemEnabled(code, static_cast<uint16_t>(amount), variant)) return;
  if (qe_MsgSender) qe_MsgSender->SendTradeItem(1, code, static_cast<uint16_t>(amount), variant, 1);
}

void ZQW_PlayerTradeItemForm::Confirm() {
  if (qe_MsgSender) qe_MsgSender->SendTradeState(1);
  // The little ghost stays with its item: once the item is gone from the bag an idle ghost leaves.
  const auto& ghostIdle = ItemUseHooks().ghostWindowIdle;
  if (qe_Role && qe_Role->CheckItemCount(kGhostItem, 1, 1) && ghostIdle && ghostIdle()) {
    PlayerTradeNotice("小鬼离开了");
    if (qe_MsgSender) qe_MsgSender->SendKind97(41);
  }
}

void ZQW_PlayerTradeItemForm::WithdrawItem(int column, int row) {
  if (!qe_PlayerTradeHandle || column < 0 || column > 1 || row < 0 || row > 5) return;
  const TTradeSlot& s = qe_PlayerTradeHandle->Own[static_cast<size_t>(column * 6 + row)];
  if (s.code == 0) return;
  if (qe_MsgSender) qe_MsgSender->SendTradeItem(2, static_cast<uint16_t>(s.code), static_cast<uint16_t>(s.amount), s.variant, 1);
}

std::string ZQW_PlayerTradeItemForm::AmountPrompt(const std::string& heading, uint64_t value, const std::string& unit) {
  const std::string range = "0~" + std::to_string(value) + unit;
  const size_t half = range.size() / 2;
  return heading + std::string(half < 10 ? 10 - half : 0, ' ') + range;
}

void ZQW_PlayerTradeItemForm::AskMoney() {
  if (GameMaster(PlayerTradeOwnId()) || !qe_Role || !qe_TextInputForm) return;
  // The offer is asked again from the whole money: what the server holds in the offer comes back first.
  const uint64_t whole = static_cast<uint64_t>(qe_Role->money) + (qe_PlayerTradeHandle ? qe_PlayerTradeHandle->OwnMoney : 0);
  qe_TextInputForm->AskNumber(AmountPrompt("     请输入金额     ", whole, "两"), 0,
                              [this](bool ok, int n) { OnMoneyEntered(ok, n); });
}

void ZQW_PlayerTradeItemForm::OnMoneyEntered(bool ok, int n) {
  if (!ok) {
    if (qe_MsgSender) qe_MsgSender->SendTradeMoney(0);
  } else if (qe_Role) {
    const uint64_t want = n < 0 ? 0 : static_cast<uint64_t>(n);
    const uint64_t whole = static_cast<uint64_t>(qe_Role->money) + (qe_PlayerTradeHandle ? qe_PlayerTradeHandle->OwnMoney : 0);
    if (whole >= want && qe_MsgSender) qe_MsgSender->SendTradeMoney(static_cast<uint32_t>(want));
  }
  MakeModal();
}

void ZQW_PlayerTradeItemForm::AskPoints() {
  if (!qe_Role || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber(AmountPrompt("     请输入点数     ", qe_Role->Points & 0xFFFF, "点"), 0,
                              [this](bool ok, int n) { OnPointsEntered(ok, n); });
}

void ZQW_PlayerTradeItemForm::OnPointsEntered(bool ok, int n) {
  if (ok && qe_Role) {
    const uint32_t want = n < 0 ? 0 : static_cast<uint32_t>(n);
    if ((qe_Role->Points & 0xFFFF) < want) {
      PlayerTradeNotice("你没这么多点数喔!");
    } else if (qe_MsgSender) {
      qe_MsgSender->SendRaw(28, std::string("\x01\x06", 2) + plat::ByteWriter().U32(want).Take());
    }
  }
  MakeModal();
}

void ZQW_PlayerTradeItemForm::AskCoins() {
  if (GameMaster(PlayerTradeOwnId()) || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber(AmountPrompt("     请输入金额     ", qe_AmusementCoins, "两"), 0,
                              [this](bool ok, int n) { OnCoinsEntered(ok, n); });
}

void ZQW_PlayerTradeItemForm::OnCoinsEntered(bool ok, int n) {
  if (ok) {
    const uint32_t want = n < 0 ? 0 : static_cast<uint32_t>(n);
    if (qe_AmusementCoins >= want) {
      if (qe_MsgSender) qe_MsgSender->SendRaw(28, std::string("\x01\x05", 2) + plat::ByteWriter().U32(want).Take());
    } else {
      PlayerTradeNotice("你没这么多娱乐币喔!");
    }
  }
  MakeModal();
}

void ZQW_TradeMoneyButton::Paint() {
  DrawFrame(true);
  Tqe_Button::Paint();
}

void ZQW_TradeMoneyButton::ShowHint() {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top, width = static_cast<int>(Hint.size()) * 8 + 4;
  plat::FillRect(view, plat::Rect{x, y, x + width, y + 19}, 0xFFE0);
  UiText().DrawText(view, 0, x + 2, y + 2, true, Hint, 19, width, 0, 0x0841, 0);
}

std::string ZQW_PlayerTradeItemForm::ConvertName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (b < 0x80 || i + 1 >= name.size()) {
      out.push_back(name[i]);
      continue;
    }
    const uint8_t t = static_cast<uint8_t>(name[i + 1]);
    if (b == 0xA1 && t == 0x40) {
      out += "\xA1\xB7";
    } else {
      out.push_back(name[i]);
      out.push_back(name[i + 1]);
    }
    ++i;
  }
  return out;
}

void ZQW_PlayerTradeItemForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (const auto& [x, y] : {std::pair{49, 371}, {199, 371}, {49, 306}, {199, 306}})
    UiDrawPicture(NumBoxPicture, Left + x, Top + y, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || !qe_PlayerTradeHandle) return;
  const ZQW_PlayerTradeHandle& h = *qe_PlayerTradeHandle;
  UiText().DrawText(view, 0, Left + 58, Top + 366, true, h.Status, 20, 300, 0, 0xFFE0, 0);
}

void ZQW_PlayerTradeItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || !qe_PlayerTradeHandle) return;
  const ZQW_PlayerTradeHandle& h = *qe_PlayerTradeHandle;
  const auto text = [&](int x, int y, const std::string& s, uint16_t back, uint16_t fore) {
    UiText().DrawText(view, 0, x, y, back == 0, s, 20, 100, back, fore, 0);
  };
  text(434, 80, ConvertName(h.OwnName), 0xF800, 0xFFFF);
  text(550, 80, ConvertName(h.PartnerName), 0xF800, 0xFFFF);
  text(312, 371, std::to_string(qe_Role ? qe_Role->money : 0), 0, 0xF800);
  text(455, 365, std::to_string(h.OwnMoney), 0, 0xF800);
  text(565, 365, std::to_string(h.PartnerMoney), 0, 0xF800);
  text(200, 405, std::to_string(OwnPoints), 0, 0xF800);
  text(350, 405, std::to_string(PartnerPoints), 0, 0xF800);
  text(200, 340, std::to_string(OwnCoins), 0, 0xF800);
  text(350, 340, std::to_string(PartnerCoins), 0, 0xF800);
}

// ---------------------------------------------------------------------------------------------------------
// Server messages

void HandleSecureTradeAsk(const std::string& body) {
  TMsgBody in(body);
  const int32_t asker = in.I32(), target = in.I32();
  const int32_t own = PlayerTradeOwnId();
  bool inlayOpen = false;
  if (TradeBlocked() || (RegisteredWindow(TCommandWindow::InlayChoice, &inlayOpen) && inlayOpen)) {
    if (own == target && qe_PlayerManager && qe_PlayerManager->IndexOfId(asker) >= 0)
      PlayerTradeNotice(ZQW_PlayerTradeHandle::NameOf(asker) + "要求进行安全交易");
    if (own == asker) PlayerTradeNotice("对方没空进行安全交易");
    return;
  }
  if (own != asker && own != target) return PlayerTradeWarn("secure trade ask (31): the own character takes no part");
  // A second opening drops the old trade (its window too) before the new one starts.
  if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->Close();
  qe_PlayerTradeHandle = new ZQW_PlayerTradeHandle();
  qe_PlayerTradeHandle->Create();
  qe_PlayerTradeHandle->SetNames(asker, target);
}

namespace {
// An id of the trade: the own one or the partner bound at the opening; any third id is dropped.
bool TradeSide(int32_t id, bool& own) {
  own = id == PlayerTradeOwnId();
  return own || (qe_PlayerTradeHandle && id == qe_PlayerTradeHandle->PartnerId);
}
}  // namespace

void HandleSecureTradeItems(const std::string& body) {
  TMsgBody in(body);
  in.Need(14);
  if (TradeBlocked()) return;
  const uint8_t a = in.U8(), b = in.U8();
  const int32_t id = in.I32();
  const uint8_t op = in.U8();
  in.Skip(2);  // the item text's length (4)
  const int16_t code = in.I16(), amount = in.I16();
  const uint8_t variant = in.U8();
  if (a != 1 || b != 1 || !qe_PlayerTradeHandle) return;
  bool own = false;
  if (!TradeSide(id, own)) return PlayerTradeWarn("secure trade items (32): an id outside the trade");
  ZQW_PlayerTradeHandle& h = *qe_PlayerTradeHandle;
  if (op == 1) {
    own ? h.AddOwnOffer(code, amount, variant) : h.AddPartnerOffer(code, amount, variant);
  } else if (op == 2) {
    own ? h.RemoveOwnOffer(code, amount, variant) : h.RemovePartnerOffer(code, amount, variant);
  }
  if (qe_PlayerTradeItemForm) qe_PlayerTradeItemForm->UpdateScrollRanges();
}

void HandleSecureTradeMoney(const std::string& body) {
  TMsgBody in(body);
  in.Need(8);
  if (TradeBlocked() || !qe_PlayerTradeHandle) return;
  const int32_t id = in.I32();
  const uint32_t amount = in.U32();
  bool own = false;
  if (!TradeSide(id, own)) return PlayerTradeWarn("secure trade money (33): an id outside the trade");
  if (own)
    qe_PlayerTradeHandle->ConfirmOwnMoney(amount);
  else
    qe_PlayerTradeHandle->PartnerMoney = amount;
}

void HandleSecureTradeDone(const std::string&) {
  if (TradeBlocked() || !qe_PlayerTradeHandle) return;
  qe_PlayerTradeHandle->TakePartnerOffer();
  FreeHandle();
  PlayerTradeNotice("交易完成");
  PlayerTradeDropTradeWindow();
}

void HandleSecureTradeStatus(const std::string& body) {
  TMsgBody in(body);
  const uint8_t status = in.U8();
  if (TradeBlocked()) return;
  const int32_t id = status <= 3 ? in.I32() : 0;
  const bool other = id != PlayerTradeOwnId();
  switch (status) {
    case 0:
      PlayerTradeNotice("交易取消");
      CancelTrade();
      if (qe_OKCancelForm && qe_OKCancelForm->Visible && qe_OKCancelForm->ValueKind == 1 &&
          qe_OKCancelForm->IntValue == kFinalConfirmValue && qe_OKCancelForm->CancelButton &&
          qe_OKCancelForm->CancelButton->OnClick)
        qe_OKCancelForm->CancelButton->OnClick();
      break;
    case 1:
      if (other && qe_PlayerTradeHandle) PlayerTradeNotice("对方已经确认交易");
      break;
    case 2:
      if (!qe_PlayerTradeHandle) break;
      CancelTrade();
      PlayerTradeNotice("Server取消交易");
      break;
    case 3:
      if (other) PlayerTradeNotice("对方已经取消确认交易");
      break;
    case 4:
      if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->AskFinalConfirm();
      break;
    case 5:
      if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->Status = "对方已经再度确认了";
      break;
    default:
      break;
  }
}

bool HandleTradePoints(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 93) return false;
  TMsgBody in(body, 1);
  in.Need(6);
  if (!TradeSwitchOn() || !qe_PlayerTradeItemForm) return true;
  const int32_t id = in.I32();
  const uint16_t points = in.U16();
  (id == PlayerTradeOwnId() ? qe_PlayerTradeItemForm->OwnPoints : qe_PlayerTradeItemForm->PartnerPoints) = points;
  return true;
}

bool HandleTradeCoins(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub != 50 && sub != 51) return false;
  TMsgBody in(body, 1);
  if (sub == 50) {
    qe_AmusementCoins = in.U32();
    return true;
  }
  in.Need(8);
  if (!TradeSwitchOn() || !qe_PlayerTradeItemForm) return true;
  const int32_t id = in.I32();
  const uint32_t coins = in.U32();
  (id == PlayerTradeOwnId() ? qe_PlayerTradeItemForm->OwnCoins : qe_PlayerTradeItemForm->PartnerCoins) = coins;
  return true;
}
