// The attribute-reset window of the rebirth pills: the seven attribute values (codes 30..36) with a "+"
// and a "-" each and the unspent points. The pill's mode decides how far and which way the values move;
// OK sends the values with the mode (request 141), the server's answer closes the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class ZQWTransmigration : public Tqe_Form {
 public:
  ZQWTransmigration();

  std::array<uint8_t, 7> StartValues{};  // the opening values: they bound the changes, Reset restores them
  std::array<uint8_t, 7> Values{};
  int32_t Unspent = 0;
  int32_t OpeningUnspent = 0;
  uint8_t Mode = 0;
  uint8_t OptionFlag = 0;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* ResetButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  std::array<Tqe_Button*, 7> PlusButtons{};
  std::array<Tqe_Button*, 7> MinusButtons{};

  // Takes the seven bytes as both the starting and the current values.
  void Prepare(const std::array<uint8_t, 7>& values);
  // The mode with its opening unspent points.
  void SetMode(uint8_t mode, int32_t unspent);
  // Back to the opening values and the opening unspent points (no point is freed or gained).
  void Reset();
  static bool StepAllowed(int opening, int value, bool up);
  void PlusClick(int row);
  void MinusClick(int row);
  // OK: "属性点未分配完毕" while points are unspent, else the request 141 with the values and the mode.
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void ShowStepButtons(bool on);
};

// The open window (absent while none is open).
extern ZQWTransmigration* qe_Transmigration;
