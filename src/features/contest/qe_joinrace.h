// The registration result of a tournament played on its own match account: a small modal message window that
// shows the account and password the server gave until OK is pressed. The two texts live only in the window's
// labels; they are never logged and are cleared when the window closes.
#pragma once

#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class Tqe_FixedLabel;
class Tqe_DoCloseButton;

class Tqe_JoinRaceForm : public Tqe_Form {
 public:
  Tqe_JoinRaceForm();
  ~Tqe_JoinRaceForm() override;

  Tqe_FixedLabel* AccountLabel = nullptr;
  Tqe_FixedLabel* PasswordLabel = nullptr;
  Tqe_DoCloseButton* OkButton = nullptr;

  void Open(const std::string& account, const std::string& password);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_JoinRaceForm* qe_JoinRaceForm;

// The events message's sub-code 1 (the sub-code taken off): account bytes 0..9, password bytes 10..19; a
// shorter body gives shorter texts.
void HandleJoinRaceResult(std::string_view data);
void FreeJoinRaceWindow();
