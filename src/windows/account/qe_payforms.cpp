#include "windows/account/qe_payforms.h"

#include "net/qe_msgsend.h"
#include "windows/account/qe_accountforms.h"
#include "windows/account/qe_qrcode.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tqe_SelectRechargeForm* qe_SelectRechargeForm = nullptr;
Tqe_PhoneRechargeForm* qe_PhoneRechargeForm = nullptr;

namespace {
constexpr uint32_t kPaymentMs = 5000;
}

TPaymentWatches& PaymentWatches() {
  static TPaymentWatches watches;
  return watches;
}

// ---------------------------------------------------------------------------------------------------------
// Top-up choice

Tqe_SelectRechargeForm::Tqe_SelectRechargeForm() {
  SetupFormFrame(this, 242, 188, 150, 50, "add002");
  PointCardButton = MakeFormButton<Tqe_ModalButton>(this, 20, 160, 48, 20, "dianka");
  PointCardButton->OnClick = [this] { PointCardClick(); };
  AlipayButton = MakeFormButton<Tqe_ModalButton>(this, 86, 160, 65, 20, "an_zhifubao");
  AlipayButton->OnClick = [this] { AlipayClick(); };
  WeChatButton = MakeFormButton<Tqe_ModalButton>(this, 168, 160, 48, 20, "an_weixin");
  WeChatButton->OnClick = [this] { WeChatClick(); };
  // The way out without a top-up: the close box of the payment window, in the same corner of the same
  // background; it hides the choice (and so ends its modal state) when its pressed frame ends.
  auto* close = new Tqe_CloseButton(this);
  close->SetBounds(222, 10, 16, 16);
  close->Picture = ShellPictureIndex("cls002");
  close->SetVisible(true);
}

void Tqe_SelectRechargeForm::Show() { OpenFocused(this, AlipayButton, true); }

void Tqe_SelectRechargeForm::PointCardClick() { ShowUsePointCardForm(); }

void Tqe_SelectRechargeForm::AlipayClick() {
  if (CurrentTopUpSwitches() & kSwitchAlipay) ShowPhoneRechargeForm(2);
  else AccountNotice("支付宝充值功能暂时未开放");
}

void Tqe_SelectRechargeForm::WeChatClick() {
  if (CurrentTopUpSwitches() & kSwitchWeChat) ShowPhoneRechargeForm(4);
  else AccountNotice("微信充值功能暂时未开放");
}

void Tqe_SelectRechargeForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, Left, Top, {0, 0, 200, 100}, true);
  AccountText(2, Left + 60, Top + 70, "充 值 选 择", 0x0841, 280);
}

void Tqe_SelectRechargeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ShowSelectRechargeForm() {
  AccountWindow(qe_SelectRechargeForm);
  qe_SelectRechargeForm->Show();
}

// ---------------------------------------------------------------------------------------------------------
// Payment window

Tqe_PhoneRechargeForm::Tqe_PhoneRechargeForm() {
  SetupFormFrame(this, 242, 188, 300, 240, "add002");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(270, 10, 16, 16);
  CloseButton->Picture = ShellPictureIndex("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseClick(); };
  RefreshButton = MakeFormButton<Tqe_Button>(this, 116, 196, 48, 20, "shuaxin");
  RefreshButton->OnClick = [this] { RefreshClick(); };
}

void Tqe_PhoneRechargeForm::Show() { OpenFocused(this, nullptr, true); }

void Tqe_PhoneRechargeForm::RefreshClick() {
  if (!PaymentWatches().Refresh.Accept(kPaymentMs)) {
    AccountNotice("还未到刷新时间");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendPointsQuery();
}

void Tqe_PhoneRechargeForm::CloseClick() {
  if (qe_PhoneRechargeForm == this) qe_PhoneRechargeForm = nullptr;
  FreeAccountWindow(this);
}

void Tqe_PhoneRechargeForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, 480, Top, {180, 0, 260, 240}, true);
  const uint32_t points = CurrentPoints();
  if (points > 0) AccountText(0, Left + 190, Top + 206, "点数:" + std::to_string(points), 0x0841, 280);
  else AccountText(0, Left + 190, Top + 206, "点数:0", 0xF800, 280);
  if (Channel == 2) AccountText(2, Left + 105, Top + 15, "支 付 宝", 0x0841, 280);
  else if (Channel == 4) AccountText(2, Left + 115, Top + 15, "微   信", 0x0841, 280);
  const int32_t picture = QRcodeManager ? QRcodeManager->PictureIndexOf(Channel) : 0;
  if (picture == 0) {
    // No picture yet: try again every 5 s while the channels are switched on.
    if (QRcodeManager && CurrentTopUpSwitches() != 0 && PaymentWatches().PictureRetry.Accept(kPaymentMs)) {
      if (QRcodeManager->WriteBitmaps() == 1) QRcodeManager->LoadPictures();
    }
    return;
  }
  UiDrawPicture(picture, Left + 79, Top + 48, false);
}

void Tqe_PhoneRechargeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ShowPhoneRechargeForm(int channel) {
  AccountWindow(qe_PhoneRechargeForm);
  qe_PhoneRechargeForm->Channel = static_cast<uint8_t>(channel);
  qe_PhoneRechargeForm->Show();
}

void FreePaymentWindows() {
  DropAccountWindow(qe_SelectRechargeForm);
  DropAccountWindow(qe_PhoneRechargeForm);
}
