// The pet bank window's item slots: 4 pages of 25 slots of 15 bytes, each beginning with the u16 item code.
// The window's global exists while the window does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class Tsov_PetBankForm {
 public:
  static constexpr int kPages = 4;
  static constexpr int kSlotsPerPage = 25;
  static constexpr int kSlotBytes = 15;
  std::array<std::array<uint8_t, kSlotBytes>, kPages * kSlotsPerPage> Slots{};
  uint16_t SlotItemCode(int slot) const {
    const auto& s = Slots[static_cast<size_t>(slot)];
    return static_cast<uint16_t>(s[0] | s[1] << 8);
  }
};

extern Tsov_PetBankForm* qe_PetBankForm;

// A slot of the pet bank holds the pet backpack (item 58205); false while the window does not exist.
bool PetBankHasBackpack();
