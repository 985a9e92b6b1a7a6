// The chat channel settings window: one switch per chat channel 0..7 (the settings' options 29..36); Open
// reads them, focuses the OK button and makes the window modal; OK writes them back.
#pragma once

#include <array>
#include <cstdint>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tqe_ChannelForm : public Tqe_Form {
 public:
  static constexpr int kChannels = 8;
  static constexpr int kFirstOption = 29;
  Tqe_ChannelForm();
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  std::array<uint8_t, kChannels> Switches{};

  void Open();
  void Refresh();
  void Apply();
  // The switch row under the form-relative point (-1 none).
  static int RowAt(int x, int y);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_ChannelForm* qe_ChannelForm;
