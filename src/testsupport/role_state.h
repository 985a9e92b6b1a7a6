// Writers of the own character's state messages: the 879-byte state block, the item list body and the
// entry message (kind 30) in the layout the role reads. Tests, the test server and the sample data build
// their role fixtures with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qe_itemdb.h"

namespace testkit {

struct TRoleItem {
  uint16_t code = 0;
  int16_t amount = 0;
  uint8_t durability = 0;
};

// The state block: every value at its offset, little-endian.
class TRoleStateBlock {
 public:
  static constexpr size_t kSize = 879;
  std::array<uint8_t, kSize> bytes{};

  void Put(size_t offset, int width, uint64_t value) {
    for (int i = 0; i < width && offset + static_cast<size_t>(i) < kSize; ++i)
      bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  }
  // A few named values (the others through Put).
  TRoleStateBlock& EnergyMax(uint16_t v) { Put(0, 2, v); return *this; }
  TRoleStateBlock& Energy(uint16_t v) { Put(2, 2, v); return *this; }
  TRoleStateBlock& QiMax(int32_t v) { Put(4, 4, static_cast<uint32_t>(v)); return *this; }
  TRoleStateBlock& Qi(int32_t v) { Put(8, 4, static_cast<uint32_t>(v)); return *this; }
  TRoleStateBlock& SpiritMax(uint16_t v) { Put(12, 2, v); return *this; }
  TRoleStateBlock& Spirit(uint16_t v) { Put(14, 2, v); return *this; }
  TRoleStateBlock& Strength(uint8_t v) { Put(24, 1, v); return *this; }
  TRoleStateBlock& Constitution(uint8_t v) { Put(30, 1, v); return *this; }
  TRoleStateBlock& StudyPoints(uint16_t v) { Put(32, 2, v); return *this; }
  TRoleStateBlock& CombatExperience(uint32_t v) { Put(42, 4, v); return *this; }
  TRoleStateBlock& Money(uint32_t v) { Put(87, 4, v); return *this; }
  TRoleStateBlock& Fame(uint32_t v) { Put(91, 4, v); return *this; }
  TRoleStateBlock& StatusWord(int i, int16_t v) {
    if (i >= 0 && i <= 20) Put(95 + 2 * static_cast<size_t>(i), 2, static_cast<uint16_t>(v));
    if (i >= 21 && i <= 27) Put(865 + 2 * static_cast<size_t>(i - 21), 2, static_cast<uint16_t>(v));
    return *this;
  }
  TRoleStateBlock& Sex(uint8_t v) { Put(145, 1, v); return *this; }
  // The 8-byte birth date: its fifth byte the month, its sixth the day.
  TRoleStateBlock& Birthday(uint8_t month, uint8_t day) {
    Put(137 + 4, 1, month);
    Put(137 + 5, 1, day);
    return *this;
  }
  TRoleStateBlock& SectId(uint16_t v) { Put(146, 2, v); return *this; }
  TRoleStateBlock& Attribute69(int16_t v) { Put(160, 2, static_cast<uint16_t>(v + 2000)); return *this; }
  TRoleStateBlock& Attribute80(int16_t v) { Put(171, 2, static_cast<uint16_t>(v + 2000)); return *this; }
  TRoleStateBlock& Level(int32_t v) { Put(167, 4, static_cast<uint32_t>(v)); return *this; }
  TRoleStateBlock& SkillCount(uint8_t v) { Put(316, 1, v); return *this; }
  // Skill entry 0..49: flag byte, level, value, id.
  TRoleStateBlock& Skill(int i, uint16_t id, uint16_t level, int32_t value) {
    const size_t at = i < 16 ? 317 + 9 * static_cast<size_t>(i) : 559 + 9 * static_cast<size_t>(i - 16);
    Put(at + 1, 2, level);
    Put(at + 3, 4, static_cast<uint32_t>(value));
    Put(at + 7, 2, id);
    return *this;
  }
  TRoleStateBlock& Looks(uint8_t head, uint8_t body) { Put(516, 1, head); Put(517, 1, body); return *this; }
  std::string Bytes(size_t length = kSize) const {
    return std::string(reinterpret_cast<const char*>(bytes.data()), length < kSize ? length : kSize);
  }
};

// u16 count and the 5-byte entries.
std::string RoleItemListBytes(const std::vector<TRoleItem>& items);
// The item list message body (kind 29 after its head): items then the block.
std::string RoleItemListBody(const std::vector<TRoleItem>& items, const TRoleStateBlock& block);
// The enter state as the role reads it: items, nine equipment entries (slots 1..9), the block, the 22-byte
// tail.
std::string RoleEnterStateBody(const std::vector<TRoleItem>& items, const std::array<TRoleItem, 9>& equipment,
                               const TRoleStateBlock& block, size_t blockLength = TRoleStateBlock::kSize);
// The whole kind-30 body: game time, then the enter state with the own man's 50-byte identity block put
// behind the equipment (id, name, nickname, map, x, y; by default "Hero" on no map).
struct TRoleIdentity {
  uint32_t id = 0;
  std::string name = "Hero";
  uint16_t map = 0, x = 0, y = 0;
};
std::string RoleIdentityBlock(const TRoleIdentity& identity, const std::string& nickname = {});
std::string RoleEnterWorldBody(int32_t gameTime, const std::vector<TRoleItem>& items,
                               const std::array<TRoleItem, 9>& equipment, const TRoleStateBlock& block,
                               const TRoleIdentity& identity = {}, const std::string& nickname = {});

// The sample character's items: one or more of every bag list, each with its own icon number (entry
// "bm<number>" of the item archives) and icon colour.
struct TSampleItem {
  uint16_t code;
  uint8_t kind;
  const char* name;
  uint8_t equipSlot;
  uint16_t icon;
  uint16_t colour;  // RGB565 of the generated icon
};
const std::vector<TSampleItem>& RoleSampleItems();
// Item records of the sample items (for the item table).
std::vector<ItemRecord> RoleSampleItemRecords();
// The sample character's entry (kind-30 body): two warning letters, a sword in slot 6, a blade, armour,
// medicine, a hoe, food and a pet token in the bag, and a state block with round values and a birthday.
// The weapons' amount words are 0 (no poison put on them).
// The own man's identity: the id and the name "Hero"; no map (the scenarios place him).
std::string RoleSampleEnterWorldBody(uint32_t ownId = 0);
// A character the new-character window made, as its creation record names it: birthplace, name, nickname,
// the seven attribute values, portrait, figure, birth month and day.
struct TNewCharacter {
  uint16_t birthplace = 0;
  std::string name, nickname;
  std::array<uint8_t, 7> attributes{};
  uint8_t head = 1, body = 1;
  uint8_t month = 1, day = 1;
};
// Reads a creation record (the character selection's text after its slot byte); false when it is short or its
// name is empty.
bool ReadNewCharacterRecord(std::string_view record, TNewCharacter& out);
// The sample character's entry as that new character: its name and nickname, attributes, looks, sex (a figure
// of 128 or more is a woman's) and birthday in place of the sample's.
std::string RoleSampleEnterWorldBody(uint32_t ownId, const TNewCharacter& created);
// The values the sample state block carries.
constexpr uint16_t kSampleEnergy = 80, kSampleEnergyMax = 120;
constexpr uint32_t kSampleMoney = 123456;
constexpr uint16_t kSampleSword = 11001, kSampleArmour = 12001;

}  // namespace testkit
