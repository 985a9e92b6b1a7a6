// The NPC table: every type of non-player character as one fixed 237-byte record, read at start-up from
// "Dat\Npc3.Dat" and merged with "Dat\Npc4.Dat" (whose records replace those of the same id or join the
// table in id order), found by id through a search of the id-sorted table or a 65,536-entry id index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/qe_bytes.h"
#include "platform/bytes.h"

class Tqe_Mem8bit;

// One NPC type as stored in the NPC files (237 bytes, little-endian). The fields from offset 23 on are copied
// one by one, in this order, into the world model's NPC object, which gives them their meaning; here they are
// named by their offset.
struct NpcRecord {
  static constexpr size_t kSize = 237;

  struct ArtEntry {
    uint16_t Art = 0;    // martial-art number
    uint16_t Level = 0;
  };
  struct ValueEntry {
    int32_t Value = 0;
    uint8_t Flag = 0;
  };

  uint16_t Id = 0;             // 0: the sort key of the table
  std::string Name;            // 2: length byte + up to 20 bytes
  uint16_t Portrait = 0;       // 23: window picture "s" + number; 0 = none
  uint16_t Figure = 0;         // 25: the NPC's sprite
  uint16_t Word27 = 0;         // 27
  int32_t Long29 = 0;          // 29
  uint16_t Word33 = 0;         // 33
  uint16_t Word35 = 0;         // 35
  int32_t Long37 = 0;          // 37
  uint16_t Word41 = 0;         // 41
  int32_t Long43 = 0;          // 43
  std::array<uint8_t, 8> Bytes47{};    // 47
  uint16_t Word55 = 0;         // 55
  std::array<int32_t, 5> Longs57{};    // 57
  uint16_t Word77 = 0;         // 77
  std::array<uint8_t, 4> Bytes79{};    // 79
  uint16_t Word83 = 0;         // 83
  int32_t Long85 = 0;          // 85
  uint16_t Word89 = 0;         // 89
  uint16_t Word91 = 0;         // 91
  std::array<uint16_t, 15> Words93{};  // 93
  std::array<ArtEntry, 16> Arts{};     // 123: martial arts with their levels
  std::array<ValueEntry, 10> Entries{};  // 187

  static NpcRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// Scramble constants of the NPC files: the first 20 name bytes are stored in a fixed byte order of their own
// and a fixed set of fields is XOR-masked, each with its own mask. Obfuscation of the file format (the files
// are ours to write), not security; the reader and the file writer share these.
namespace NpcFileFormat {
constexpr size_t kNameTextOffset = 3;  // first text byte of the name area
constexpr size_t kNameScrambledBytes = 20;

using MaskedField = QeMaskedField;

// A fixed mask per field, derived from its offset by a constant mixing function.
constexpr uint32_t MaskAt(uint32_t offset, uint32_t width) {
  uint32_t x = offset * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  uint32_t m = width == 4 ? x : width == 2 ? (x & 0xFFFFu) : (x & 0xFFu);
  return m == 0 ? 0x5Au : m;
}

constexpr size_t kMaskedFieldCount = 1 + 5 + 3 + 7 + 3 + 1 + 15 + 30 + 10;
constexpr std::array<MaskedField, kMaskedFieldCount> MakeMaskedFields() {
  std::array<MaskedField, kMaskedFieldCount> f{};
  size_t n = 0;
  auto add = [&](uint32_t offset, uint32_t width) {
    f[n++] = MaskedField{static_cast<uint16_t>(offset), static_cast<uint8_t>(width), MaskAt(offset, width)};
  };
  add(0, 2);                                             // id
  for (uint32_t o : {25u, 27u, 33u, 35u, 41u}) add(o, 2);  // 16-bit values
  for (uint32_t o : {29u, 37u, 43u}) add(o, 4);          // 32-bit values
  for (uint32_t o = 47; o <= 53; ++o) add(o, 1);         // seven of the eight bytes at 47
  for (uint32_t o : {65u, 69u, 73u}) add(o, 4);          // three of the five 32-bit values at 57
  add(82, 1);                                            // the last of the four bytes at 79
  for (uint32_t k = 0; k < 15; ++k) add(93 + 2 * k, 2);  // the fifteen 16-bit values
  for (uint32_t k = 0; k < 15; ++k) {                    // the first fifteen martial-art entries
    add(123 + 4 * k, 2);
    add(125 + 4 * k, 2);
  }
  for (uint32_t k = 0; k < 10; ++k) add(187 + 5 * k, 2);  // low 16 bits of each entry's 32-bit value
  return f;
}
inline constexpr auto kMaskedFields = MakeMaskedFields();

// Stored byte i of the name area holds plain byte kNameOrder[i].
constexpr std::array<uint16_t, kNameScrambledBytes> MakeNameOrder() {
  std::array<uint16_t, kNameScrambledBytes> order{};
  for (size_t i = 0; i < kNameScrambledBytes; ++i) order[i] = static_cast<uint16_t>((i * 13 + 5) % 20);
  return order;
}
inline constexpr auto kNameOrder = MakeNameOrder();
}  // namespace NpcFileFormat

void ScrambleNpcRecordBytes(std::span<uint8_t, NpcRecord::kSize> bytes);
void UnscrambleNpcRecordBytes(std::span<uint8_t, NpcRecord::kSize> bytes);

constexpr size_t kNpcSlots = 10001;  // slots 0..10000; slot 0 is not an NPC

extern std::array<NpcRecord, kNpcSlots> NpcTable;
extern uint16_t NpcCount;
extern std::array<NpcRecord, kNpcSlots> NpcTable4;
extern uint16_t NpcCount4;
extern std::array<uint16_t, 65536> NpcIdIndex;

// mode 0: reads "Dat\Npc3.Dat", then mode 2, then merges; mode 1: only "Dat\Npc3.Dat"; mode 2: only
// "Dat\Npc4.Dat" into NpcTable4, with the first byte of every name removed. Files are read from the data root.
void LoadNpcTable(uint8_t mode);
void LoadNpcTableFrom(const std::filesystem::path& root, uint8_t mode);
// Reads one NPC file's contents into the table of the mode (1: "Dat\Npc3.Dat", 2: "Dat\Npc4.Dat" with its
// names trimmed); nothing stands for a missing file. Neither merges.
void LoadNpcRecords(uint8_t mode, std::optional<std::string_view> data);
void MergeNpcTables();
void BuildNpcIdIndex();
uint16_t FindNpcRecord(uint16_t id);

// Where the NPC loader's messages go ("Npc3.Dat档不存在", "Npc3.Dat读档错误"): the system's message box (as
// an edition text) unless a test or the shell sets another target.
extern void (*qe_NpcMessageHook)(const std::string& text);

// The NPC role holder kept for the whole run: an owned object reference (never set) and 20 entries, each 13
// data bytes and a paletted picture made with the holder and freed with it, and a 32-bit value.
class Tqe_NPCRole {
 public:
  struct Entry {
    std::array<uint8_t, 13> Data{};
    std::unique_ptr<Tqe_Mem8bit> Picture;
  };
  Tqe_NPCRole();
  ~Tqe_NPCRole();
  Tqe_NPCRole(const Tqe_NPCRole&) = delete;
  Tqe_NPCRole& operator=(const Tqe_NPCRole&) = delete;

  void* Owned = nullptr;
  std::array<Entry, 20> Entries;
  int32_t Value = 0;
};

// The holder of the whole run (made when the program starts).
extern Tqe_NPCRole qe_NpcRole;
