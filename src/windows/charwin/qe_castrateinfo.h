// The self-castration warning: a small modal window whose OK passes on to the password confirmation
// (purpose 4) and whose cancel only closes it (global Mef_CastrateInfo).
#pragma once

#include "ui/qe_widget.h"

class Tqe_Button;

class Tmef_CastrateInfo : public Tqe_Form {
 public:
  Tmef_CastrateInfo();
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  void Open();
  void Confirm();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_CastrateInfo* Mef_CastrateInfo;

// Creates the warning when absent (added to the window manager) and opens it.
void OpenCastrateInfo();
