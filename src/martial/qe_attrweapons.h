// The attribute weapons of the own player (slots 1..2) and of another player (slots 3..4) as the activity
// message reports them, and the display text of one of their two attributes (the item tooltip's line). The
// 40-slot table of the same weapons is WeaponAttributeRecord's (martial/qe_martialrecords.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One record of 24 bytes, kept as received.
struct AttributeWeaponRecord {
  static constexpr size_t kSize = 24;
  std::array<uint8_t, kSize> Bytes{};

  int16_t ItemCode() const { return static_cast<int16_t>(Word(0)); }  // 0 = empty
  uint32_t OwnerId() const { return Word(2) | static_cast<uint32_t>(Word(4)) << 16; }
  uint8_t Kind(int which) const { return Bytes[which == 1 ? 8 : 10]; }
  uint8_t Value(int which) const { return Bytes[which == 1 ? 9 : 11]; }
  int16_t ArtId() const { return static_cast<int16_t>(Word(22)); }
  // The weapon's state byte (13), value B (14) and value A (18).
  void SetState(uint16_t valueA, uint16_t valueB, uint8_t state);

 private:
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(Bytes[at] | Bytes[at + 1] << 8); }
};

// Slots 1..4 (index 0 unused); they live for the whole run of the client.
std::array<AttributeWeaponRecord, 5>& AttributeWeapons();
void ResetAttributeWeapons();

// The text of attribute 1 (which = 1) or 2 (any other value) of slot 1..4: "属性:" with the attribute's
// name and value; "尚未设定武器属性" for an empty kind or a slot outside 1..4.
void AttributeWeaponText(uint8_t slot, uint8_t which, std::string& text);
