// The password set-up window: the password and the second code, each typed twice. A valid entry is kept
// by the stage controller and sent to the server; refusals show as full pictures for 2000 ms.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_PasswdEditor;

class Tqe_DarkCodeForm : public Tqe_Form {
 public:
  static constexpr uint32_t kErrorShowMs = 2000;

  Tqe_DarkCodeForm();

  uint8_t Sent = 0;
  uint32_t ErrorTime = 0;
  int ErrorPicture = -1;
  std::string ErrorName;  // the name of the error picture shown ("pserr", "dpserr", "psscope", "dpsscope")
  std::array<Tqe_PasswdEditor*, 4> Editors{};  // password, password again, second code, second code again
  Tqe_Button* ConfirmButton = nullptr;
  uint8_t ErrorShown = 0;

  void ConfirmClick();
  static bool IsPrintableText(const std::string& text);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void ShowError(const char* name);
};

extern Tqe_DarkCodeForm* qe_DarkCodeForm;
