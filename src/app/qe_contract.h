// The contract window of our toolkit: the user agreement (the contract form's lines) on a full 800 x 600
// window with agree and disagree buttons below a panel line; the text scrolls by line with the arrow keys
// and by page with Page Up and Page Down. Closing by disagree stops the program (the caller decides).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

class Tqe_ContractForm : public Tqe_Form {
 public:
  static constexpr int kPanelHeight = 89;
  static constexpr int kLineHeight = 18;

  Tqe_ContractForm();

  std::vector<std::string> Lines;
  int TopLine = 0;
  int ModalResult = 0;  // 0 open, 1 agreed, 2 refused
  Tqe_Button* AgreeButton = nullptr;
  Tqe_Button* RefuseButton = nullptr;
  // Set by the opener (app/qe_game.cpp).
  std::function<void(bool agreed)> OnClose;

  // Takes the lines (already unscrambled and converted) and lays the buttons out on the panel width.
  void SetContract(std::vector<std::string> lines);
  void Agree();
  void Refuse();
  int VisibleLines() const { return (Height - kPanelHeight) / kLineHeight; }
  void ScrollBy(int lines);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;

 private:
  void Finish(int result);
};
