#include "features/contest/ZQW_PrizeHunter.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

ZQW_PrizeHunterHandle* qe_PrizeHunter = nullptr;

namespace {
constexpr uint16_t kPermitItem = 40147;
constexpr int kPermitListEntries = 515;
}  // namespace

ZQW_PrizeHunterHandle::ZQW_PrizeHunterHandle() {
  AmountDialog = new Tqe_TextInputForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(AmountDialog);
}

ZQW_PrizeHunterHandle::~ZQW_PrizeHunterHandle() {
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == AmountDialog) qe_MenuHandler->SetModal(false, AmountDialog);
    qe_MenuHandler->RemoveWindow(AmountDialog);
    qe_MenuHandler->ForgetWidget(AmountDialog);
  }
  delete AmountDialog;
  if (qe_PrizeHunter == this) qe_PrizeHunter = nullptr;
}

void ZQW_PrizeHunterHandle::ApplyForPermit() {
  if (!qe_Role) return;
  if (qe_Role->rankByte != 0) return GameNotice("您的PK值需为零", 0);
  const int n = std::min(qe_Role->listLength[2], kPermitListEntries);
  for (int i = 0; i < n; ++i)
    if (static_cast<uint16_t>(qe_Role->Entry(3, i).itemCode) == kPermitItem) return GameNotice("您身上已经有赏金猎人执照了", 0);
  if (qe_MsgSender) qe_MsgSender->SendBountyLicence();
}

void ZQW_PrizeHunterHandle::PostBounty() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入悬赏对象姓名", [](bool ok, const std::string& name) {
    if (qe_PrizeHunter) qe_PrizeHunter->BountyNameAnswer(ok, name);
  });
}

void ZQW_PrizeHunterHandle::BountyNameAnswer(bool ok, const std::string& name) {
  if (!ok) return;
  TargetName = name;
  AmountDialog->AskNumber("请输入悬赏金额", 0, [](bool yes, int amount) {
    if (qe_PrizeHunter) qe_PrizeHunter->BountyAmountAnswer(yes, amount);
  });
}

void ZQW_PrizeHunterHandle::BountyAmountAnswer(bool ok, int amount) {
  if (!ok || amount < 0) return;  // no number: nothing is sent
  Amount = static_cast<uint32_t>(amount);
  if (!qe_Role || qe_Role->money < Amount) return GameNotice("您的钱不够喔", 0);
  if (qe_MsgSender) qe_MsgSender->SendBountyOffer(TargetName, Amount);
}

ZQW_PrizeHunterHandle& PrizeHunter() {
  if (!qe_PrizeHunter) qe_PrizeHunter = new ZQW_PrizeHunterHandle();
  return *qe_PrizeHunter;
}

void DestroyPrizeHunter() {
  ZQW_PrizeHunterHandle* h = qe_PrizeHunter;
  qe_PrizeHunter = nullptr;
  delete h;
}
