// The fixed equip slot of the special arts 5500..5529: the choose-art request carries this slot byte for
// them, whatever slot the caller gives. The table is plain data; the martial-arts folder's
// SpecialArtEquipSlot is this function.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Slot byte of each special art 5500..5529; -1 keeps the caller's slot (art 5506).
inline constexpr std::array<int8_t, 30> kSpecialArtSlots{
    11, 2, 11, 2, 11, 2, -1, 0, 11, 3,   // 5500..5509
    4, 11, 2, 11, 2, 11, 2, 0, 11, 3,    // 5510..5519
    4, 4, 1, 11, 11, 11, 2, 11, 3, 11};  // 5520..5529

// The slot byte that the choose-art request carries for artId; every id outside the table keeps `slot`.
inline constexpr int SpecialArtSlotOf(int slot, int32_t artId) {
  if (artId < 5500 || artId > 5529) return slot;
  const int8_t fixed = kSpecialArtSlots[static_cast<size_t>(artId - 5500)];
  return fixed < 0 ? slot : fixed;
}
