// The two house dialogs: the confirmation dialog (buy the clicked lot, pay a loan instalment) and the input
// dialog (renter, buyer and their prices, the signboard name). What each shows and does is chosen by the
// house handler's confirmation and input modes; each checks what the client can (the number of own lots,
// money, the form of a name or number) and sends the request; the server decides.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Editor;

class Tmef_OkCancelForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 194, kHeight = 133;
  Tmef_OkCancelForm();
  ~Tmef_OkCancelForm() override;
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tmef_InPutForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 194, kHeight = 133;
  Tmef_InPutForm();
  ~Tmef_InPutForm() override;
  Tqe_Editor* Editor = nullptr;
  void Confirm();
  void Cancel();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_OkCancelForm* qe_HomeOkCancelForm;
extern Tmef_InPutForm* qe_HomeInPutForm;

// Created when absent, registered with the window manager, shown modal (the mode is the handler's).
void OpenHomeConfirmDialog();
void OpenHomeInputDialog();
// Closed through the deferred free queue.
void CloseHomeConfirmDialog();
void CloseHomeInputDialog();
// The house command menu of the handler's menu mode.
void OpenHomeCommandMenu();
// The signboard kind 0..6 chosen in the command menu (input mode 4).
uint8_t& HomeSignboardKind();
void FreeHomeDialogs();

// A notice of the housing windows (colour 0).
void HomeNotice(const std::string& text);
// True when the text is one or more decimal digits whose value is at most 2,147,483,647.
bool IsHomeNumber(const std::string& text);
