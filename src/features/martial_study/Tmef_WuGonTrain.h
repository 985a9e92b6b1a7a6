// The master's teaching window: the basic skills or learned arts on the left, the arts offered to
// apprentices on the right with their levels, the self-introduction memo, Confirm and Cancel. A click on a
// left row adds the skill to the offer; a click on a right row asks for the level; Confirm sends the edited
// levels (0x99 0x0C) and, when the memo was edited since Open, the introduction (0x99 0x0D).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_TabButton;
class TVor_Memo;
class TVor_ScrollBar;

class Tmef_WuGonTrain : public Tqe_Form {
 public:
  static constexpr int kRows = 7;

  Tmef_WuGonTrain();
  ~Tmef_WuGonTrain() override;

  TVor_ScrollBar* LeftBar = nullptr;
  TVor_ScrollBar* RightBar = nullptr;
  TVor_Memo* Memo = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_TabButton* Tabs[2] = {nullptr, nullptr};
  std::vector<std::string> ArtNames;  // the learned arts, in slot order
  int Selected = 0;                   // the teaching entry whose level is asked
  uint8_t Saved = 0;                  // 1: nothing unconfirmed
  int Tab = 1;                        // 1 basic skills, 2 martial arts
  std::string MemoAtOpen;             // the memo's text as Open left it
  bool Closed = false;

  // The master menu's opener: makes the window when there is none, registers and opens it.
  static void OpenWindow();
  void Open();
  void SelectTab(int tab);
  void Confirm();
  void Cancel();
  void Close();
  void OnLevelEntered(bool ok, int level);
  // The memo's lines, each followed by CR LF.
  std::string MemoText() const;

  std::string BasicSkillRowText(int index) const;
  std::string ArtRowText(int index) const;
  std::string TeachRowText(int index) const;
  // The visible left or right row under a screen point, -1 for none.
  int LeftRowAt(int x, int y) const;
  int RightRowAt(int x, int y) const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t, int, int) override {}
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_WuGonTrain* qe_WuGonTrain;
