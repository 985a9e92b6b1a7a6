// The attribute-reset window of the rebirth pills: the seven attribute bytes the server sent (the starting
// values) and the ones the player sets, the pill's mode and option flag.
#pragma once

#include <array>
#include <cstdint>

class ZQWTransmigration {
 public:
  std::array<uint8_t, 7> StartValues{};
  std::array<uint8_t, 7> Values{};
  uint8_t Mode = 0;
  uint8_t OptionFlag = 0;
  bool Visible = false;
  int Left = 250, Top = 50;

  // Takes the seven bytes as both the starting and the current values.
  void Prepare(const std::array<uint8_t, 7>& values) {
    StartValues = values;
    Values = values;
    Visible = true;
  }
  // Back to the opening values (no point is freed or gained).
  void Reset() { Values = StartValues; }
};

// The open window (absent while none is open).
extern ZQWTransmigration* qe_Transmigration;
