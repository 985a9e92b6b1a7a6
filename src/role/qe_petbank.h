// The open pet bank window's pet grid as the role sees it: 4 pages of 25 slots of 15 bytes, each beginning
// with the u16 item code. The pet bank window (companions feature) keeps it and sets the global while it is
// open; the role's pet-load limit asks it for the pet backpack.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TPetBankGrid {
 public:
  virtual ~TPetBankGrid() = default;
  static constexpr int kPages = 4;
  static constexpr int kSlotsPerPage = 25;
  static constexpr int kSlotBytes = 15;
  std::array<std::array<uint8_t, kSlotBytes>, kPages * kSlotsPerPage> Slots{};
  uint16_t SlotItemCode(int slot) const {
    const auto& s = Slots[static_cast<size_t>(slot)];
    return static_cast<uint16_t>(s[0] | s[1] << 8);
  }
  void SetSlotItemCode(int slot, uint16_t code) {
    auto& s = Slots[static_cast<size_t>(slot)];
    s[0] = static_cast<uint8_t>(code & 0xFF);
    s[1] = static_cast<uint8_t>(code >> 8);
  }
};

extern TPetBankGrid* qe_PetBankGrid;

// A slot of the pet bank holds the pet backpack (item 58205); false while the window does not exist.
bool PetBankHasBackpack();
