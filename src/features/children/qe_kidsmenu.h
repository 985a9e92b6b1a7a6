// The children function menu (`TVor_KidsMenu`): opened by a click on the own child figure; twelve commands
// in two columns of picture buttons. It exists at most once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TVor_KidsMenu : public Tqe_Form {
 public:
  static constexpr int kLeft = 280, kTop = 65, kWidth = 317, kHeight = 449;
  TVor_KidsMenu();
  std::vector<std::string> Captions;
  void Open();
  void Close();
  // The command (1..12) under a window-relative point, 0 on none.
  static int CommandAt(int x, int y);
  void RunCommand(int command);
  void RenameEntered(bool ok, const std::string& text);
  // The one-shot click of the nanny cursor: the spouse under the mouse, at most 150 pixels away, is asked.
  static void NannyPicked();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_KidsMenu* qe_KidsMenu;
bool KidsMenuOpen();
void OpenKidsMenu();
void FreeKidsMenu();

// What the menu needs of the stage: the name check of renames.
struct TChildrenHooks {
  std::function<bool(const std::string& name)> isValidName;
};
TChildrenHooks& ChildrenHooks();
