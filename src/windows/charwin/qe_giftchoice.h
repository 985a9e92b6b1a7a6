// The gift choice of a prepaid game-time card: a small modal window with two gift options; OK hands the
// card and the choice to the card request, cancel returns to an empty top-up window. The card number and
// password stay in the window only until it is answered (global qe_ShoesOrDrug).
#pragma once

#include <string>

#include "ui/qe_widget.h"

class Tqe_ModalButton;

class Tqe_ShoesOrDrug : public Tqe_Form {
 public:
  Tqe_ShoesOrDrug();
  ~Tqe_ShoesOrDrug() override;
  int OptionSet = 1;
  int Choice = 1;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  // The option texts of a set (1 or 2) and the option (1 or 2); empty outside.
  static std::string OptionText(int set, int option);
  // The option (1, 2) whose rectangle holds a window-relative point, 0 for none.
  int OptionAt(int x, int y) const;
  void Open(const std::string& cardNumber, const std::string& cardPassword, int optionSet);
  void OnOkClick();
  void OnCancelClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tqe_ShoesOrDrug* qe_ShoesOrDrug;
