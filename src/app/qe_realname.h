// The real-name registration window of the anti-addiction rules: legal name and 18-character ID number,
// checked here (length, date of birth, the GB 11643 check character, at least 18 years of age) and sent as
// a login-kind message. Neither text is logged or kept once it has been sent.
#pragma once

#include <string>

#include "platform/clock.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_PasswdEditor;
class Tqe_ModalButton;
class Tqe_Button;

// 0 accepted; 1 malformed; 2 century; 3 month; 4, 5, 6 day; 7 check character; 8 younger than 18 (today).
int CheckIdNumber(const std::string& text, const plat::LocalDateTime& today);
int CheckIdNumber(const std::string& text);
// The check character of GB 11643 over the first 17 digits.
char IdCheckCharacter(const std::string& text);

class Tqe_MonthCardForm3 : public Tqe_Form {
 public:
  Tqe_MonthCardForm3();

  Tqe_Editor* NameEditor = nullptr;
  Tqe_PasswdEditor* IdEditor = nullptr;
  Tqe_ModalButton* SubmitButton = nullptr;
  Tqe_Button* ClearButton = nullptr;

  void Show();
  void Close();
  void OkClick();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Refuse(const char* text, bool endsGame);
  void EmptyEditors();
};

extern Tqe_MonthCardForm3* qe_MonthCardForm3;
