// The name pop-up of the chat window: five commands about the player who wrote the right-clicked row
// (ignore him, befriend him, choose the chat colours, invite him to a duel, copy the row's line). The
// chat window creates it and remembers the row, its sender and its line at the right click.
#pragma once

#include <array>

#include "ui/qe_widget.h"

class Tqe_NoteForm;

class TVor_NotePop : public Tqe_PopForm {
 public:
  static constexpr std::array<const char*, 5> kCommands{"设成拒听者", "设成好友", "设定字型颜色", "邀请对方切磋",
                                                        "复制"};
  TVor_NotePop();

  Tqe_NoteForm* Note = nullptr;
  // The command (1..5) under a screen point, 0 when none.
  int CommandAt(int x, int y) const;
  // Runs command 1..5 (3 to 5 only while the cursor kind is 0).
  void RunCommand(int command);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  int hover_ = 0;
};
