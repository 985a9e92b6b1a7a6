#include "features/stall/Tmef_SaveStuffForm.h"

#include <algorithm>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "features/stall/qe_stall.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_enableditems.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

Tmef_SaveStuffForm* qe_SaveStuffForm = nullptr;
Tsov_SaveStuffForm* qe_SovSaveStuffForm = nullptr;

namespace {

constexpr uint16_t kPocketBelt = 40943;
constexpr uint8_t kNotStorableType = 10;
constexpr uint8_t kShortcutState = 20;
constexpr const char* kWillStore = "请问您愿意储存吗";

std::string NameOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  return index != 0 ? ItemTable[index].Name : std::string();
}

std::string FeeQuestion(const std::string& name, int64_t fee) {
  return name + " " + "此物品储存的费用共要" + std::to_string(fee) + "元" + kWillStore;
}

void Remodal(Tqe_Form* form) {
  if (form && qe_MenuHandler) qe_MenuHandler->SetModal(true, form);
}

std::string StoreBody(const std::vector<TStoreGroup>& groups, bool wideCount) {
  plat::ByteWriter w;
  for (const TStoreGroup& g : groups) {
    w.U16(g.Code).U16(g.Amount).U8(g.Variant);
    if (wideCount) w.U16(static_cast<uint16_t>(g.Count));
    else w.U8(static_cast<uint8_t>(g.Count));
  }
  return w.Take();
}

// The porter is dismissed: no hire time and no destination (the slots stay for the caller to decide).
void DismissPorter() {
  if (!qe_HighLevelSkill) return;
  qe_HighLevelSkill->PorterTime = 0;
  qe_HighLevelSkill->PorterDestination = 0;
}

bool PorterSlotSet() {
  if (!qe_HighLevelSkill) return false;
  return std::any_of(qe_HighLevelSkill->PorterGoods.begin(), qe_HighLevelSkill->PorterGoods.end(),
                     [](const Tmef_HighLevelSkill::TPorterGood& g) { return g.Code != 0; });
}

void DropSafeBoxWindow() {
  Tmef_SaveStuffForm* w = qe_SaveStuffForm;
  qe_SaveStuffForm = nullptr;
  DropTradeWindow(w);
}

}  // namespace

std::vector<TStoreGroup> StoreGroups(const std::vector<TStoreGroup>& gathered, int n, int maxCount) {
  std::vector<TStoreGroup> out;
  const auto add = [&](TStoreGroup g, int count) {
    while (count > 0) {
      g.Count = std::min(count, maxCount);
      count -= g.Count;
      out.push_back(g);
    }
  };
  for (const TStoreGroup& slot : gathered) {
    if (n <= 0) break;
    if (slot.Code == 0 || slot.Count <= 0) continue;
    const int take = std::min(n, slot.Count);
    add(slot, take);
    n -= take;
  }
  return out;
}

std::string SafeBoxStoreBody(const std::vector<TStoreGroup>& groups) { return StoreBody(groups, false); }
std::string DepotStoreBody(const std::vector<TStoreGroup>& groups) { return StoreBody(groups, true); }

// ---------------------------------------------------------------------------------------------------------
// The shared window

TStrongBoxDepositForm::TStrongBoxDepositForm() : TBagGridForm({76, 139, 79, 162, 280, 159}) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("frm004");
  PlacePictured(new Tqe_CloseButton(this), 440, 65, 16, 16, "cls002")->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

void TStrongBoxDepositForm::Gather(int listNo, uint16_t code) {
  Gathered.clear();
  GatheredTotal = 0;
  LowestVariant = 200;
  if (!qe_Role || listNo < 1 || listNo > 4) return;
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(listNo - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(listNo, i);
    if (e.Code() != code || code == 0) continue;
    auto slot = std::find_if(Gathered.begin(), Gathered.end(), [&](const TStoreGroup& g) { return g.Variant == e.durability; });
    if (slot == Gathered.end()) {
      if (Gathered.size() >= kGatherSlots) continue;
      Gathered.push_back({code, static_cast<uint16_t>(e.amount), e.durability, 0});
      slot = Gathered.end() - 1;
    }
    slot->Amount = static_cast<uint16_t>(e.amount);
    ++slot->Count;
    LowestVariant = std::min(LowestVariant, e.durability);
    ++GatheredTotal;
  }
}

const Tqe_BagEntry* TStrongBoxDepositForm::EntryOf(const TBagGridImage* icon) const {
  if (!qe_Role || !icon || icon->Kind != 0) return nullptr;
  const int index = BagIndex(icon->Column, icon->Row);
  if (index < 0 || index >= Tqe_Role::kListSize || index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)]) return nullptr;
  const Tqe_BagEntry& e = qe_Role->Entry(Tab, index);
  if (e.Code() == 0 || e.State() == kShortcutState) return nullptr;
  return &e;
}

bool TStrongBoxDepositForm::Refused(const Tqe_BagEntry& e) const {
  const uint16_t code = e.Code();
  const uint16_t index = ItemIndexOfCode(code);
  const uint8_t type = index ? ItemTable[index].Restriction : 0;
  if ((qe_GameSet && qe_GameSet->IsNotStorable(true, code)) || type == kNotStorableType ||
      !CanTransferItem(code, kTransferKeeping)) {
    StallNotice("此物品不可储存");
    return true;
  }
  if (code == kPocketBelt && qe_Role && qe_Role->IsPocketBeltUsed()) {
    StallNotice("请先卸下霹雳腰包上的东西");
    return true;
  }
  return false;
}

void TStrongBoxDepositForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TStrongBoxDepositForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UpdateScrollRanges();  // the bag changes under the window (stored pieces leave it)
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// The safe box's window

Tmef_SaveStuffForm::Tmef_SaveStuffForm() = default;

Tmef_SaveStuffForm::~Tmef_SaveStuffForm() {
  if (qe_SaveStuffForm == this) qe_SaveStuffForm = nullptr;
}

bool Tmef_SaveStuffForm::PorterMode() const {
  return PorterFlag != 0 && qe_HighLevelSkill && qe_HighLevelSkill->PorterDestination != 0;
}

void TStrongBoxDepositForm::ShowAsModal() {
  UpdateScrollRanges();
  ShowModalWindow(this);
}

void Tmef_SaveStuffForm::Open(uint8_t porterFlag) {
  PorterFlag = porterFlag;
  ShowAsModal();
}

void Tmef_SaveStuffForm::Close() {
  DepositOne = false;
  if (PorterMode()) {
    if (PorterSlotSet()) {
      StallNotice("脚夫运送物品设定完成 雇用成功");
    } else {
      DismissPorter();
      qe_HighLevelSkill->PorterGoods = {};
      if (qe_MsgSender) qe_MsgSender->SendPorterCancel();
      StallNotice("脚夫运送物品尚未设定完成 雇用失败");
    }
  }
  if (qe_SaveStuffForm == this) qe_SaveStuffForm = nullptr;
  DropTradeWindow(this);
}

bool Tmef_SaveStuffForm::IconPressed(TBagGridImage* icon, bool right) {
  const bool porter = PorterMode();
  if (right && porter) return true;
  if (!right && porter && !std::any_of(qe_HighLevelSkill->PorterGoods.begin(), qe_HighLevelSkill->PorterGoods.end(),
                                       [](const Tmef_HighLevelSkill::TPorterGood& g) { return g.Code == 0; })) {
    StallNotice("脚夫要送物品已超过上限3个物品");
    return true;
  }
  // A left click lets the icon's drag start whatever follows; a right click never drags.
  const Tqe_BagEntry* e = EntryOf(icon);
  if (!e) return right;
  const uint16_t code = e->Code(), amount = static_cast<uint16_t>(e->amount);
  const uint8_t variant = e->durability;
  if (!right && RefuseIfItemEnabled(code, amount, variant)) return false;
  if (Refused(*e)) return right;
  Clicked = {code, amount, variant, 0};
  Gather(Tab, code);
  if (right) {
    DepositOne = false;
    if (qe_MsgSender) qe_MsgSender->SendSafeBoxFeeQuery(code, amount, LowestVariant);
    return true;
  }
  if (porter && GatheredTotal > kPorterRun) GatheredTotal -= GatheredTotal % kPorterRun;
  DepositOne = true;
  if (qe_MsgSender) qe_MsgSender->SendSafeBoxFeeQuery(code, amount, variant);
  return false;
}

void Tmef_SaveStuffForm::FeeArrived(uint16_t code, int32_t fee) {
  FeePerPiece = fee;
  ItemName = NameOf(code);
  const std::string name = ItemName;
  const auto confirm = [](bool yes, int n) {
    if (qe_SaveStuffForm) qe_SaveStuffForm->Confirm(yes, n);
  };
  if (PorterMode()) {
    if (qe_OKCancelForm) qe_OKCancelForm->Ask(GatheredTotal, name + kWillStore, confirm);
    return;
  }
  if (DepositOne) {
    if (qe_OKCancelForm) qe_OKCancelForm->Ask(1, FeeQuestion(name, fee), confirm);
    return;
  }
  if (!qe_TextInputForm) return;
  const int total = GatheredTotal;
  qe_TextInputForm->AskNumber("您将存入" + name + "  请输入数量 1.." + std::to_string(total), 0,
                              [name, total, confirm](bool ok, int n) {
                                Tmef_SaveStuffForm* w = qe_SaveStuffForm;
                                if (!w) return;
                                Remodal(w);
                                if (!ok || n <= 0) return;
                                if (n > total) return StallNotice("您没有那么多 " + name + " 请重新输入");
                                if (qe_OKCancelForm)
                                  qe_OKCancelForm->Ask(n, FeeQuestion(name, static_cast<int64_t>(n) * w->FeePerPiece), confirm);
                              });
}

void Tmef_SaveStuffForm::Confirm(bool yes, int n) {
  const bool porter = PorterMode();
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (!yes) {
    if (!skill || skill->PorterGoods[0].Code == 0) {
      DismissPorter();
      if (porter && qe_MsgSender) qe_MsgSender->SendPorterCancel();
      DropSafeBoxWindow();
    } else {
      Remodal(this);
    }
    return;
  }
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  const int64_t cost = static_cast<int64_t>(std::max(n, 0)) * FeePerPiece;
  if (money < cost) {
    // Outside porter use there is no porter of this window to dismiss.
    if (porter) DismissPorter();
    DropSafeBoxWindow();
    StallNotice("您的钱不够喔");
    if (porter && qe_MsgSender) qe_MsgSender->SendPorterCancel();
    return;
  }
  Remodal(this);
  if (porter) {
    if (money < cost + kPorterReserve) {
      DismissPorter();
      StallNotice("您的钱不够喔");
      if (qe_MsgSender) qe_MsgSender->SendPorterCancel();
      return;
    }
    skill->PorterTime = std::max<uint32_t>(CurrentTimeMs, 1);
    for (Tmef_HighLevelSkill::TPorterGood& g : skill->PorterGoods) {
      if (g.Code != 0) continue;
      g = {Clicked.Code, Clicked.Amount, Clicked.Variant};
      break;
    }
    if (GatheredTotal < kPorterRun || !qe_MsgSender) return;
    if (skill->PorterDestination == 1) {
      qe_MsgSender->SendKind22(0, Clicked.Code, Clicked.Amount, Clicked.Variant, GatheredTotal);
    } else {
      TStoreGroup all = Clicked;
      all.Count = GatheredTotal;
      qe_MsgSender->SendKind99Sub37(SafeBoxStoreBody(StoreGroups({all}, GatheredTotal, 255)));
    }
    StallNotice("脚夫正在帮你存放东西");
    return;
  }
  if (n <= 0 || !qe_MsgSender) return;
  std::vector<TStoreGroup> groups;
  if (DepositOne) {
    TStoreGroup one = Clicked;
    one.Count = n;
    groups = StoreGroups({one}, n, 255);
  } else {
    groups = StoreGroups(Gathered, n, 255);
  }
  if (!groups.empty()) qe_MsgSender->SendKind99Sub37(SafeBoxStoreBody(groups));
}

// ---------------------------------------------------------------------------------------------------------
// The depot's window

Tsov_SaveStuffForm::Tsov_SaveStuffForm() = default;

Tsov_SaveStuffForm::~Tsov_SaveStuffForm() {
  if (qe_SovSaveStuffForm == this) qe_SovSaveStuffForm = nullptr;
}

void Tsov_SaveStuffForm::Open(uint8_t service) {
  Service = service;
  ShowAsModal();
}

void Tsov_SaveStuffForm::Close() {
  DepositOne = false;
  if (qe_SovSaveStuffForm == this) qe_SovSaveStuffForm = nullptr;
  DropTradeWindow(this);
}

bool Tsov_SaveStuffForm::IconPressed(TBagGridImage* icon, bool right) {
  const Tqe_BagEntry* e = EntryOf(icon);
  if (!e) return right;
  if (Refused(*e)) return right;
  const uint16_t code = e->Code();
  Clicked = {code, static_cast<uint16_t>(e->amount), e->durability, 0};
  const std::string name = NameOf(code);
  if (!right) {
    DepositOne = true;
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(1, name + kWillStore, [](bool yes, int n) {
        if (qe_SovSaveStuffForm) qe_SovSaveStuffForm->Confirm(yes, n, true);
      });
    return false;
  }
  DepositOne = false;
  Gather(Tab, code);
  if (!qe_TextInputForm) return true;
  const int total = GatheredTotal;
  qe_TextInputForm->AskNumber("您将存入" + name + "  请输入数量 1.." + std::to_string(total), 0, [name, total](bool ok, int n) {
    Tsov_SaveStuffForm* w = qe_SovSaveStuffForm;
    if (!w) return;
    Remodal(w);
    if (!ok || n <= 0) return;
    if (n > total) return StallNotice(std::string("您没有那么多 ") + " 请重新输入");
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(n, name + " " + kWillStore, [](bool yes, int count) {
        if (qe_SovSaveStuffForm) qe_SovSaveStuffForm->Confirm(yes, count, false);
      });
  });
  return true;
}

void Tsov_SaveStuffForm::Confirm(bool yes, int n, bool single) {
  Remodal(this);
  if (!yes || n <= 0 || !qe_MsgSender) return;
  TStoreGroup one = Clicked;
  one.Count = 1;
  const std::vector<TStoreGroup> groups = single ? std::vector<TStoreGroup>{one} : StoreGroups(Gathered, n, 0xFFFF);
  if (groups.empty()) return;
  qe_MsgSender->SendRaw(0x31, std::string(1, '\x79') + std::string(1, static_cast<char>(Service)) + DepotStoreBody(groups));
}

// ---------------------------------------------------------------------------------------------------------
// Openers and messages

void OpenSaveStuffForm(uint8_t porterFlag) {
  if (!qe_SaveStuffForm) {
    qe_SaveStuffForm = new Tmef_SaveStuffForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SaveStuffForm);
  }
  qe_SaveStuffForm->Open(porterFlag);
}

void OpenSovSaveStuffForm(uint8_t service) {
  if (!qe_SovSaveStuffForm) {
    qe_SovSaveStuffForm = new Tsov_SaveStuffForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovSaveStuffForm);
  }
  qe_SovSaveStuffForm->Open(service);
}

void DropSaveStuffForms() {
  for (Tqe_Form* w : {static_cast<Tqe_Form*>(qe_SaveStuffForm), static_cast<Tqe_Form*>(qe_SovSaveStuffForm)})
    DeleteStallWindow(w);  // the destructors clear their globals
}

void HandlePorterFee(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  const int32_t fee = in.I32();
  Tmef_SaveStuffForm* w = qe_SaveStuffForm;
  if (!w) return WriteWarningLog("family 185 sub-code 37: no deposit window open, message dropped");
  // The fee answers the query of the clicked item; a fee for another item would store one and name another.
  if (code != w->Clicked.Code) return WriteWarningLog("family 185 sub-code 37: fee for an item not asked, message dropped");
  if (fee < 0) return WriteWarningLog("family 185 sub-code 37: negative fee, message dropped");
  w->FeeArrived(code, fee);
}

void HandlePorterOpen(const std::string&) { OpenSaveStuffForm(0); }

void OpenPorterChoice() {
  TVor_Form* w = Vor_Form;
  if (!w) return;
  if (w->IsOpen) w->Close();
  w->SetBounds(300, 200, 194, 133);
  w->PictureName = "add009";
  w->Title = "请选择要存放的方式";
  w->AddLine(std::string("1.") + "存放钱庄");
  w->AddLine(std::string("2.") + "存放保险箱");
  w->SetTextTop(56);
  w->SetRowHeight(30);
  w->OnChoose = {[](void*, int row) { OnPorterMethodChoose(row); }, nullptr};
  w->Open(1);
}

void RegisterSaveStuffMessages() {
  // The command bar's porter hire asks how the porter should store.
  RegisterWindow(TCommandWindow::PorterChoice, [](int) { OpenPorterChoice(); });
  RegisterFamily185Handler(37, [](uint8_t, const std::string& rest) { HandlePorterFee(rest); });
  RegisterFamily185Handler(40, [](uint8_t, const std::string& rest) { HandlePorterOpen(rest); });
}
