#include "features/trade/ZQW_Bank.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <vector>

#include "core/qe_msgbody.h"
#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "features/trade/qe_baggrid.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scenehud.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"

ZQW_BankHandle* qe_BankHandle = nullptr;
int32_t qe_BankBalance = 0;
int32_t qe_BankStorageFee = 0;
bool qe_PortableBank = false;
int32_t qe_PortableBankIndex = 0;

namespace {

// The item whose deposit clears the role's item tally.
constexpr uint16_t kTallyItem = 58099;

bool gDepositOne = false;
bool gPiecesPresent = false;

void BankNotice(const std::string& text) { GameNotice(text, 0); }
void BankWarn(const std::string& text) {
  if (qe_WarningLog) qe_WarningLog->WriteLine(text, true);
}

std::string ItemName(uint16_t code) {
  return ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Name : std::string();
}

void HideNpcTalk() {
  if (qe_SceneHudLink) qe_SceneHudLink->HideTalk();
}

void FreeHandler() {
  ZQW_BankHandle* h = qe_BankHandle;
  qe_BankHandle = nullptr;
  delete h;
}

void ShowModal(Tqe_Form* form) {
  if (!qe_MenuHandler) {
    form->SetVisible(true);
    return;
  }
  qe_MenuHandler->AddWindow(form);
  qe_MenuHandler->SetWindowVisible(form, true);
  qe_MenuHandler->SetModal(true, form);
}

void ClearPending() {
  if (qe_BankHandle) qe_BankHandle->Pending.clear();
}

int MatchingPieces() { return qe_BankHandle ? static_cast<int>(std::min<size_t>(qe_BankHandle->Pending.size(), 255)) : 0; }

std::string FeePrompt(const std::string& name, int64_t fee) {
  return name + " " + "此物品储存的费用共要" + std::to_string(fee) + "元" + "请问您愿意储存吗";
}

void ItemFormModal() {
  if (qe_MenuHandler && qe_BankHandle && qe_BankHandle->ItemForm) qe_MenuHandler->SetModal(true, qe_BankHandle->ItemForm);
}

// The yes/no answer of a deposit of n pieces.
void AnswerStore(bool yes, int n) {
  ItemFormModal();
  if (yes && qe_BankHandle && qe_Role && n > 0) {
    if (static_cast<int64_t>(qe_Role->money) < static_cast<int64_t>(n) * qe_BankStorageFee)
      BankNotice("您的钱不够喔");
    else
      qe_BankHandle->SendDepositRuns(n);
  }
  ClearPending();
}

void AskFee(uint16_t code, int16_t amount, uint8_t variant) {
  const uint16_t index = ItemIndexOfCode(code);
  const uint8_t type = index ? ItemTable[index].Restriction : 0;
  if ((qe_GameSet && qe_GameSet->IsNotStorable(true, code)) || type == 10 || type == 11 ||
      !CanTransferItem(code, kTransferKeeping)) {
    BankNotice("此物品不可储存");
    ClearPending();
    return;
  }
  if (qe_BankHandle) qe_BankHandle->FeeQuery = {code, amount, variant};
  if (qe_MsgSender) qe_MsgSender->SendStoreItem(code, static_cast<uint16_t>(amount), variant);
}

}  // namespace

void ChargePortableBank() {
  if (qe_PortableBank && qe_Role) qe_Role->UseBagItem(3, qe_PortableBankIndex, 0);
}

bool PortableBankLost() {
  if (!qe_PortableBank || !qe_Role) return false;
  const int length = std::min(qe_Role->listLength[2], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    const uint16_t code = qe_Role->Entry(3, i).Code();
    if (code == 48012 || code == 48015) return false;
  }
  qe_PortableBank = false;
  BankNotice("方便袋随身钱庄已损坏");
  if (qe_BankHandle) qe_BankHandle->Close();
  return true;
}

std::string CutOnCharacter(const std::string& text, size_t bytes) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t step = static_cast<uint8_t>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
    if (at + step > bytes) break;
    at += step;
  }
  return text.substr(0, at);
}

// ---------------------------------------------------------------------------------------------------------
// The handler

ZQW_BankHandle::ZQW_BankHandle() = default;

// Freed without Close (a later bank message ends the action): its windows go with it.
ZQW_BankHandle::~ZQW_BankHandle() {
  DropTradeWindow(ReciveForm);
  DropTradeWindow(ItemForm);
}

ZQW_BankHandle& GetBankHandle() {
  if (!qe_BankHandle) {
    qe_BankHandle = new ZQW_BankHandle();
    gDepositOne = false;
  }
  return *qe_BankHandle;
}

void ZQW_BankHandle::Gather(int listNo, uint16_t code, int16_t amount, uint8_t) {
  Pending.clear();
  if (!qe_Role || listNo < 1 || listNo > 4) return;
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(listNo - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(listNo, i);
    if (e.Code() != code || e.amount != amount || !qe_Role->IsBagEntryMovable(listNo, i)) continue;
    const TBankPiece piece{code, amount, e.durability};
    if (Pending.empty())
      Pending.push_back(piece);
    else if (piece.variant < Pending.front().variant)
      Pending.insert(Pending.begin(), piece);
    else
      Pending.insert(Pending.begin() + 1, piece);
  }
}

void ZQW_BankHandle::SendDepositRuns(int n) {
  n = std::min<int>(n, static_cast<int>(Pending.size()));
  if (n <= 0 || !qe_MsgSender) return;
  TBankPiece run = Pending[0];
  int count = 1;
  for (int i = 1; i < n; ++i) {
    const TBankPiece& p = Pending[static_cast<size_t>(i)];
    if (p.variant == run.variant) {
      ++count;
      continue;
    }
    qe_MsgSender->SendKind22(0, run.code, static_cast<uint16_t>(run.amount), run.variant, count);
    run = p;
    count = 1;
  }
  ChargePortableBank();
  qe_MsgSender->SendKind22(0, run.code, static_cast<uint16_t>(run.amount), run.variant, count);
}

void ZQW_BankHandle::AskWithdrawMoney() {
  HideNpcTalk();
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入金额 1.." + std::to_string(qe_BankBalance), 0, AnswerWithdrawMoney);
}

void ZQW_BankHandle::ShowWithdrawList() {
  if (!ReciveForm) ReciveForm = new ZQW_BankReciveObjForm();
  ReciveForm->Lines.clear();
  ReciveForm->TopLine = 0;
  if (!gPiecesPresent) return BankNotice("您没有任何物品");
  for (const TBankEntry& e : Entries) {
    char line[64];
    std::snprintf(line, sizeof line, "%-15s", ItemName(e.code).c_str());
    ReciveForm->Lines.push_back(std::string(line) + " X " + std::to_string(e.count));
  }
  HideNpcTalk();
  ShowModal(ReciveForm);
}

void ZQW_BankHandle::TakeLine(int line, int count, bool charge) {
  if (line < 0 || line >= static_cast<int>(Entries.size()) || count < 1) return;
  const TBankEntry& e = Entries[static_cast<size_t>(line)];
  if (e.code == 0) return;
  if (charge) ChargePortableBank();
  if (qe_MsgSender) qe_MsgSender->SendKind22(1, e.code, e.amount, e.variant, count);
}

void ZQW_BankHandle::Close() {
  DropTradeWindow(ReciveForm);
  ReciveForm = nullptr;
  DropTradeWindow(ItemForm);
  ItemForm = nullptr;
  if (qe_BankHandle == this) qe_BankHandle = nullptr;
  HideNpcTalk();
  delete this;
}

// ---------------------------------------------------------------------------------------------------------
// Openers and answers

void AskBankDeposit() {
  GetBankHandle();
  HideNpcTalk();
  if (qe_TextInputForm) qe_TextInputForm->AskNumber("请输入存款金额", 0, AnswerDeposit);
}

// Any whole amount from 0 on goes to the server, which answers it; a negative one is never sent.
void AnswerDeposit(bool ok, int amount) {
  if (!ok || amount < 0 || !qe_Role) return;
  if (qe_Role->money >= static_cast<uint32_t>(amount)) {
    ChargePortableBank();
    if (qe_MsgSender) qe_MsgSender->SendBankMoney(0, static_cast<uint32_t>(amount));
  } else {
    BankNotice("您的钱不够喔");
    FreeHandler();
  }
}

void AnswerWithdrawMoney(bool ok, int amount) {
  if (!ok || amount < 0) return;
  if (amount > qe_BankBalance) {
    BankNotice("您的存款不足");
    FreeHandler();
    return;
  }
  ChargePortableBank();
  if (qe_MsgSender) qe_MsgSender->SendBankMoney(1, static_cast<uint32_t>(amount));
}

void OpenBankWithdrawal(int mode) {
  GetBankHandle().Mode = mode;
  if (qe_MsgSender) qe_MsgSender->SendBankOpen();
}

void ShowBankItemForm() {
  ZQW_BankHandle& h = GetBankHandle();
  if (!h.ItemForm) h.ItemForm = new ZQW_BankItemForm();
  h.ItemForm->UpdateScrollRanges();
  ShowModal(h.ItemForm);
  HideNpcTalk();
}

void AskBankRemitName() {
  GetBankHandle();
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入对方姓名", [](bool ok, const std::string& name) {
    if (!ok || !qe_BankHandle) return;
    if (name.empty()) return BankNotice("姓名不可为空白");
    qe_BankHandle->Receiver = name;
    if (qe_TextInputForm) qe_TextInputForm->AskNumber("请输入汇款金额", 0, AnswerRemitAmount);
  });
}

void AnswerRemitAmount(bool ok, int amount) {
  if (!ok || amount < 0 || !qe_BankHandle || !qe_Role) return;
  if (qe_Role->money < static_cast<uint32_t>(amount)) return BankNotice("您的钱不够喔");
  ChargePortableBank();
  if (qe_MsgSender) qe_MsgSender->SendBankMoneyText(2, static_cast<uint32_t>(amount), qe_BankHandle->Receiver);
}

// ---------------------------------------------------------------------------------------------------------
// Server messages

void HandleBankResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t code = in.U8();
  const int32_t amount = in.I32(), money = in.I32();
  const std::string name = in.Rest();
  if (qe_Role) qe_Role->money = static_cast<uint32_t>(std::max(0, money));
  switch (code) {
    case 0: BankNotice("您已经成功存入" + std::to_string(amount) + "元"); break;
    case 1: BankNotice("您已经成功提出" + std::to_string(amount) + "元"); break;
    case 2: BankNotice("你已成功汇款给" + name + "  " + std::to_string(amount) + "元，目前余额：" + std::to_string(money)); break;
    case 3: GameChatLine("你收到" + name + "汇给你" + " " + std::to_string(amount) + "元", 12, true, -1); break;
    default: break;
  }
  FreeHandler();
}

void HandleBankStore(const std::string& body) {
  TMsgBody in(body);
  const uint8_t result = in.U8();
  const uint16_t code = in.U16(), amount = in.U16(), count = in.U16();
  if (!qe_Role) return;
  if (result == 0) in.Need(5);  // the money and the variant, before the bag changes
  const std::string name = ItemName(code);
  try {
    if (result == 0) {
      const int32_t money = in.I32();
      const uint8_t variant = in.U8();
      if (code == kTallyItem) qe_Role->ClearItemTally();
      for (int i = 0; i < count; ++i)
        if (!qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 0, variant) &&
            !qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 20, variant))
          break;
      GameChatLine("钱庄老板:您的" + name + "已经成功存入钱庄", 10, true, -1);
      qe_Role->money = static_cast<uint32_t>(std::max(0, money));
    } else if (result == 1) {
      GameChatLine(CutOnCharacter("钱庄老板:您已经成功提出" + name, 87), 10, true, -1);
      const uint16_t index = ItemIndexOfCode(code);
      const uint8_t variant = index ? ItemTable[index].FullDurability : 0;
      for (int i = 0; i < count; ++i) qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
      if (qe_MsgSender) qe_MsgSender->SendBankOpen();
    }
  } catch (const std::exception& ex) {
    BankWarn(std::string("bank store (39): ") + ex.what());
  }
}

void HandleBankList(const std::string& body) {
  if (!qe_BankHandle) return;
  TMsgBody in(body);
  in.Need(4);
  if ((in.Remaining() - 4) % 7 != 0) BankWarn("bank list (40): trailing bytes");
  ZQW_BankHandle& h = *qe_BankHandle;
  if (h.ReciveForm) {
    h.ReciveForm->Lines.clear();
    h.ReciveForm->Selected = -1;
  }
  h.SelectedLine = -1;
  gPiecesPresent = false;
  qe_BankBalance = in.I32();
  // Ordered by the texts of their numbers (digits and at-signs compared as bytes); equal texts are one. A
  // text padded with zero bytes compares as the text itself.
  struct TKeyed {
    std::array<char, 32> key{};
    TBankEntry e;
  };
  std::vector<TKeyed> sorted;
  sorted.reserve(in.Remaining() / 7);
  while (in.Remaining() >= 7) {
    TKeyed k;
    k.e.code = in.U16();
    k.e.amount = in.U16();
    k.e.variant = in.U8();
    k.e.count = in.U16();
    char* at = k.key.data();
    char* const end = k.key.data() + k.key.size();
    const auto put = [&](uint32_t v, int signs) {
      at = std::to_chars(at, end, v).ptr;
      for (int i = 0; i < signs; ++i) *at++ = '@';
    };
    put(k.e.code, 1);
    put(k.e.amount, 2);
    put(k.e.variant, 3);
    put(static_cast<uint32_t>(k.e.count), 0);
    sorted.push_back(k);
  }
  const auto less = [](const TKeyed& a, const TKeyed& b) { return std::memcmp(a.key.data(), b.key.data(), a.key.size()) < 0; };
  const auto same = [](const TKeyed& a, const TKeyed& b) { return std::memcmp(a.key.data(), b.key.data(), a.key.size()) == 0; };
  std::sort(sorted.begin(), sorted.end(), less);
  sorted.erase(std::unique(sorted.begin(), sorted.end(), same), sorted.end());
  h.Entries.clear();
  for (const TKeyed& k : sorted) {
    const TBankEntry& e = k.e;
    if (h.Entries.size() >= ZQW_BankHandle::kEntries) {
      BankWarn("bank list (40): more than 1001 entries");
      break;
    }
    h.Entries.push_back(e);
    if (e.count > 0) gPiecesPresent = true;
  }
  if (h.Mode == 0) {
    if (qe_BankBalance != 0) {
      h.AskWithdrawMoney();
    } else {
      BankNotice("您在钱庄没有任何存款");
      FreeHandler();
    }
  } else if (h.Mode == 1) {
    if (gPiecesPresent) {
      h.ShowWithdrawList();
    } else {
      BankNotice("您没有任何物品");
      if (h.ReciveForm && qe_MenuHandler) {
        if (qe_MenuHandler->ModalWindow == h.ReciveForm) qe_MenuHandler->SetModal(false, nullptr);
        qe_MenuHandler->RemoveWindow(h.ReciveForm);
        qe_MenuHandler->QueueHide(h.ReciveForm);
      }
    }
  }
}

void HandleStorageFee(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16(), amount = in.U16();
  const uint8_t variant = in.U8();
  qe_BankStorageFee = in.I32();
  if (!qe_BankHandle) return;
  qe_BankHandle->FeeQuery = {code, static_cast<int16_t>(amount), variant};
  const std::string name = ItemName(code);
  if (gDepositOne) {
    if (qe_OKCancelForm) qe_OKCancelForm->Ask(1, FeePrompt(name, qe_BankStorageFee), AnswerStore);
    return;
  }
  const int matching = MatchingPieces();
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("您将存入" + name + "  请输入数量 1.." + std::to_string(matching), 0, [name, matching](bool ok, int n) {
    ItemFormModal();
    if (!ok || n <= 0) return ClearPending();
    if (n > matching) {
      BankNotice("您没有那么多 " + name + " 请重新输入");
      return ClearPending();
    }
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(n, FeePrompt(name, static_cast<int64_t>(n) * qe_BankStorageFee), AnswerStore);
  });
}

// ---------------------------------------------------------------------------------------------------------
// The windows

ZQW_BankItemForm::ZQW_BankItemForm() : TBagGridForm({76, 139, 79, 162, 280, 159}) {
  SetBounds(150, 30, 523, 458);
  Picture = UiPictures().IndexOfPicture("frm004");
  auto* close = new Tqe_CloseButton(this);
  close->SetBounds(440, 65, 16, 16);
  close->Picture = UiPictures().IndexOfPicture("cls002");
  close->Visible = 1;
  close->Enabled = 1;
  close->OnClick = [] {
    qe_PortableBank = false;
    if (qe_BankHandle) qe_BankHandle->Close();
  };
  Visible = 0;
  Enabled = 1;
}

ZQW_BankItemForm::~ZQW_BankItemForm() {
  if (qe_BankHandle && qe_BankHandle->ItemForm == this) qe_BankHandle->ItemForm = nullptr;
}

bool ZQW_BankItemForm::IconPressed(TBagGridImage* icon, bool right) {
  if (!qe_Role || !qe_BankHandle || icon->Kind != 0) return true;
  const int index = BagIndex(icon->Column, icon->Row);
  if (index < 0 || index >= Tqe_Role::kListSize || index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)]) return true;
  const Tqe_BagEntry& e = qe_Role->Entry(Tab, index);
  if (Tab == 3 && e.Code() == 40943 && qe_Role->IsPocketBeltUsed()) {
    BankNotice("请先卸下霹雳腰包上的东西");
    return true;
  }
  gDepositOne = !right;
  qe_BankHandle->Gather(Tab, e.Code(), e.amount, e.durability);
  if (!right) {
    AskFee(e.Code(), e.amount, e.durability);
    return true;
  }
  // The quantity asks the fee of the piece with the smallest variant of that code.
  const Tqe_BagEntry* least = nullptr;
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(Tab - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    const Tqe_BagEntry& o = qe_Role->Entry(Tab, i);
    if (o.Code() == e.Code() && (!least || o.durability < least->durability)) least = &o;
  }
  if (least) AskFee(e.Code(), least->amount, least->durability);
  return true;
}

void ZQW_BankItemForm::Paint() { PaintDepositWindow(*this); }

void ZQW_BankItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible || PortableBankLost()) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

ZQW_BankReciveObjForm::ZQW_BankReciveObjForm() {
  SetBounds(230, 80, 232, 278);
  Picture = UiPictures().IndexOfPicture("get003");
  PlacePictured(new Tqe_Button(this), 357, 34, 18, 20, "Scr001")->OnClick = [this] {
    if (TopLine - kLines >= 0) TopLine -= kLines;
  };
  PlacePictured(new Tqe_Button(this), 357, 313, 18, 20, "Scr002")->OnClick = [this] {
    if (static_cast<int>(Lines.size()) >= TopLine + kLines) TopLine += kLines;
  };
  const auto end = [] {
    if (qe_BankHandle) qe_BankHandle->Close();
  };
  PlacePictured(new Tqe_Button(this), 175, 329, 48, 20, "bok002")->OnClick = end;
  PlacePictured(new Tqe_Button(this), 376, 25, 16, 16, "cls002")->OnClick = end;
  Visible = 0;
  Enabled = 1;
}

ZQW_BankReciveObjForm::~ZQW_BankReciveObjForm() {
  if (qe_BankHandle && qe_BankHandle->ReciveForm == this) qe_BankHandle->ReciveForm = nullptr;
}

int ZQW_BankReciveObjForm::LineAt(int x, int y) const {
  const TPoint o = GetClientOrigin();
  const int lx = x - o.x - kListX, ly = y - o.y - kListY - 10;
  if (lx < 0 || lx >= kListWidth || ly < 0 || ly / kLineHeight >= kLines) return -1;
  const int line = TopLine + ly / kLineHeight;
  return line < static_cast<int>(Lines.size()) ? line : -1;
}

bool ZQW_BankReciveObjForm::InList(int x, int y) const {
  const TPoint o = GetClientOrigin();
  return plat::MakeRect(o.x + kListX, o.y + kListY, kListWidth, kListHeight).Contains(x, y);
}

void ZQW_BankReciveObjForm::MouseDown(uint8_t, int x, int y) {
  // A click on the list takes one piece, at most once a second: of the line under the mouse, or, below the
  // last line, of the line chosen before.
  if (!qe_BankHandle || !InList(x, y)) return;
  if (Clicked && CurrentTimeMs - LastClick < 1000) return;
  ChargePortableBank();
  if (const int line = LineAt(x, y); line >= 0) Selected = line;
  qe_BankHandle->TakeLine(Selected, 1, false);
  Clicked = true;
  LastClick = CurrentTimeMs;
}

void ZQW_BankReciveObjForm::RightMouseDown(uint8_t, int x, int y) {
  if (!qe_BankHandle || !qe_TextInputForm) return;
  qe_BankHandle->SelectedLine = LineAt(x, y);
  TipsOn = false;
  qe_TextInputForm->AskNumber("请输入欲提领之数量", 0, [this](bool ok, int n) {
    if (qe_BankHandle && qe_BankHandle->ReciveForm == this) TipsOn = true;
    if (ok && qe_BankHandle) qe_BankHandle->TakeLine(qe_BankHandle->SelectedLine, n);
    if (qe_MenuHandler && qe_BankHandle && qe_BankHandle->ReciveForm == this) qe_MenuHandler->SetModal(true, this);
  });
}

void ZQW_BankReciveObjForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible || PortableBankLost()) return;
  UiDrawPicture(Picture, Left, Top, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const TPoint o = GetClientOrigin();
    const int hovered = LineAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < kLines && TopLine + i < static_cast<int>(Lines.size()); ++i) {
      const int line = TopLine + i;
      const bool over = line == hovered;
      UiText().DrawText(view, 0, o.x + kListX + 20, o.y + kListY + 10 + kLineHeight * i, !over,
                        Lines[static_cast<size_t>(line)], kLineHeight, kListWidth, over ? 0xF800 : 0,
                        over ? 0x07E0 : 0xFFFF, 0);
    }
    // The hovered line's item, once, after 400 ms on that line.
    if (hovered != HoverLine) {
      HoverLine = hovered;
      HoverStart = CurrentTimeMs;
      TipShown = false;
    } else if (hovered >= 0 && TipsOn && !TipShown && CurrentTimeMs - HoverStart > 400 && qe_ItemInfoForm && qe_BankHandle &&
               hovered < static_cast<int>(qe_BankHandle->Entries.size())) {
      const TBankEntry& e = qe_BankHandle->Entries[static_cast<size_t>(hovered)];
      qe_ItemInfoForm->ShowItem(e.code, e.amount, e.variant, o.x + 440, o.y + 170, -1);
      TipShown = true;
    }
    const std::string count = "目前已存放" + std::to_string(qe_BankHandle ? qe_BankHandle->Entries.size() : 0);
    UiText().DrawText(view, 0, 456, 412, true, count, 18, 180, 0, 0x07E0, 0);
    UiText().DrawText(view, 0, 566, 412, true, "种物品", 18, 180, 0, 0x07E0, 0);
  }
  UpdateChildren(manager);
}
