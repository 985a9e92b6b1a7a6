// The mail compose window's friend picker: the friend names of the settings, twelve rows at a time; a click
// marks or unmarks a friend, and on the picker's first opening from a compose window the marked names, each
// followed by ",", become the compose window's receivers.
#pragma once

#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tmef_FriListForm : public Tqe_Form {
 public:
  static constexpr int kRows = 12;
  Tmef_FriListForm();
  ~Tmef_FriListForm() override;
  std::vector<std::string> Friends;
  std::vector<bool> Marks;
  int TopRow = 0;
  int RowsShown = 0;
  // Set when this opening edits the compose window's receivers.
  bool EditsReceivers = false;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;

  void Open(bool editsReceivers);
  // Flips the mark of the friend on the row (window-relative point; nothing outside the rows).
  void ClickRow(int x, int y);
  void ScrollUp();
  void ScrollDown();
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int RowAt(int x, int y) const;
  int mouseX_ = -1, mouseY_ = -1;
};

extern Tmef_FriListForm* qe_MefFriListForm;
// The receivers the picker built ("name," each); emptied when a compose window closes.
std::string& PickedReceivers();
// The compose window's friend button.
void OpenFriendPicker();
