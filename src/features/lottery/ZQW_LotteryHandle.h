// The three-number lottery ticket: three numbers 0..31 in three fields; confirming checks the money and the
// numbers and sends the ticket. Opened by its map-event effect, modal while it exists, freed when it closes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_Editor;

class ZQW_LotteryHandle : public Tqe_Form {
 public:
  ZQW_LotteryHandle();
  ~ZQW_LotteryHandle() override;
  static constexpr int kLeft = 350, kTop = 150;
  static constexpr uint32_t kTicketMoney = 300;

  std::array<int32_t, 3> TicketNumbers{};
  std::array<Tqe_Editor*, 3> Fields{};

  // Creates, registers and shows the window with the first field focused.
  static void Open();
  static void Close();
  void ConfirmClick();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern ZQW_LotteryHandle* qe_LotteryHandle;
