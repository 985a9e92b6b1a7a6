// The login window: account and password editors and the log-in, re-enter and quit buttons on one
// background picture. It checks what was typed and hands it to the stage controller, which connects or
// logs in again on the open connection; after every attempt it rewrites the login marker file.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_DoCloseButton;
class Tqe_Editor;
class Tqe_PasswdEditor;

class Tqe_LoginForm : public Tqe_Form {
 public:
  Tqe_LoginForm();

  Tqe_Button* LoginButton = nullptr;
  Tqe_Button* ReenterButton = nullptr;
  Tqe_DoCloseButton* QuitButton = nullptr;
  uint8_t Busy = 0;         // 1 from an accepted press until its message box is closed
  uint8_t LastRefusal = 0;  // the reason byte of the last failed login reply
  Tqe_Editor* AccountEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  int32_t AcceptedPresses = 0;

  void LoginClick();
  void ReenterClick();
  void AfterMessage();
  void QuitClick();
  void SetAccountAndPassword(const std::string& account, const std::string& password);
  void SetAccount(const std::string& text);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_LoginForm* qe_LoginForm;

// The login marker file "prlfile\login.dat" below the program folder. Mode 1 opens and closes it when it
// exists (nothing is read; the out-texts stay untouched); mode 2 creates or truncates it; other modes do
// nothing.
void LoginMarker(int mode, std::string& account, std::string& password);
