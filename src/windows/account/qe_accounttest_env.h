// Test set-up shared by the tests of the account, top-up and payment windows: the UI fakes with the
// window manager and message box, a request sender whose requests are captured, a role, the notices shown.
#pragma once

#include <string>
#include <vector>

#include "foundation/qe_textnum.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/account/qe_accountforms.h"
#include "windows/account/qe_form4.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dialogs.h"

namespace testkit {

class AccountWindowsEnv {
 public:
  AccountWindowsEnv() {
    qe_MsgSender = &sender;
    qe_Role = &role;
    savedPrc_ = SystemLocaleIsPrc;
    SystemLocaleIsPrc = true;  // texts for the edition stay as written
    UiHooks().addNotice = [this](const std::string& text, int) { notices.push_back(text); };
  }
  ~AccountWindowsEnv() {
    if (qe_MenuHandler) qe_MenuHandler->ProcessQueues();
    FreeAccountWindows();
    delete Form4;
    Form4 = nullptr;
    AccountHooks() = TAccountHooks{};
    qe_MsgSender = nullptr;
    qe_Role = nullptr;
    SystemLocaleIsPrc = savedPrc_;
  }
  // The requests sent since the last call.
  std::vector<std::string> Sent() { return std::exchange(hooks.sent, {}); }
  std::vector<std::string> Notices() { return std::exchange(notices, {}); }
  // The text of the message box shown since the last call (empty when none); the box is closed.
  std::string Box() {
    if (!qe_MessageForm) return {};
    std::string t = std::exchange(qe_MessageForm->Caption, std::string());
    if (!t.empty()) qe_MessageForm->Close();
    return t;
  }

  UiTestEnv ui;
  FakeSendHooks hooks;
  Tqe_MsgSender sender;
  Tqe_Role role{10001, "Hero"};
  std::vector<std::string> notices;

 private:
  bool savedPrc_ = false;
};

}  // namespace testkit
