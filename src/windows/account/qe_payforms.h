// The top-up choice (point card, Alipay, WeChat) and the payment window that shows the account's points
// and the QR code of the chosen channel.
#pragma once

#include <cstdint>

#include "windows/account/qe_topupforms.h"
#include "ui/qe_widget.h"

class Tqe_ModalButton;
class Tqe_Button;
class Tqe_CloseButton;

class Tqe_SelectRechargeForm : public Tqe_Form {
 public:
  Tqe_SelectRechargeForm();
  Tqe_ModalButton* PointCardButton = nullptr;
  Tqe_ModalButton* AlipayButton = nullptr;
  Tqe_ModalButton* WeChatButton = nullptr;

  void Show();
  void PointCardClick();
  void AlipayClick();
  void WeChatClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_PhoneRechargeForm : public Tqe_Form {
 public:
  Tqe_PhoneRechargeForm();
  uint8_t Channel = 2;  // 2 Alipay, 4 WeChat
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* RefreshButton = nullptr;

  void Show();
  void RefreshClick();
  void CloseClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The payment module's two stopwatches: the refresh of the points and the retry of a missing picture.
struct TPaymentWatches {
  TRefreshWatch Refresh;
  TRefreshWatch PictureRetry;
};
TPaymentWatches& PaymentWatches();

extern Tqe_SelectRechargeForm* qe_SelectRechargeForm;
extern Tqe_PhoneRechargeForm* qe_PhoneRechargeForm;

void ShowSelectRechargeForm();
// Creates the payment window when missing, sets the channel and shows it.
void ShowPhoneRechargeForm(int channel);
void FreePaymentWindows();
