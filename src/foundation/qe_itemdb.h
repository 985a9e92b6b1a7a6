// The item table: every item of the game as one fixed 566-byte record, read once at start-up from
// "Dat\Item3.dat" and "Dat\Item4.dat", completed by three built-in records and found by item code through a
// 65,536-entry code index. Beside it: the suit-stone table ("Dat\SuitStone.dat"), the inlay table that the
// server fills, and two fixed classifications of item codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/qe_bytes.h"
#include "platform/bytes.h"

// One item as stored in the item files (566 bytes, little-endian). Texts hold GBK bytes; the stored form is
// a length byte followed by a fixed area, of which only the text's bytes are kept here.
struct ItemRecord {
  static constexpr size_t kSize = 566;

  std::string Name;                      // 0: length byte + up to 64 bytes
  std::array<uint8_t, 65> Unread65{};    // 65
  uint16_t Code = 0;                     // 130: item code, the key of ItemCodeIndex
  uint8_t SubKind = 0;                   // 132
  uint8_t Kind = 0;                      // 133: item class
  int32_t Attr1 = 0, Value1 = 0;         // 134, 138
  int32_t Attr2 = 0, Value2 = 0;         // 142, 146
  int32_t Attr3 = 0, Value3 = 0;         // 150, 154
  uint16_t NeedArt = 0;                  // 158: required martial art, 0 = none
  uint16_t NeedArtLevel = 0;             // 160
  uint8_t EquipSlot = 0;                 // 162
  uint8_t FightValue = 0;                // 163
  uint8_t Unread164 = 0;                 // 164
  uint8_t School = 0;                    // 165: required school id, 0 = any
  int32_t NeedCode = 0;                  // 166: requirement code
  uint16_t NeedValue = 0;                // 170
  uint8_t Durability172 = 0;             // 172: the built-in records store the full durability here too
  uint8_t FullDurability = 0;            // 173
  uint16_t KindParam = 0;                // 174
  uint8_t Restriction = 0;               // 176: restriction class
  std::array<uint8_t, 2> Unread177{};    // 177
  int32_t Price = 0;                     // 179: price in taels
  uint8_t Weight = 0;                    // 183
  uint16_t BigPicture = 0;               // 184: number of the big picture and of the icon
  std::string FemaleGear;                // 186: length byte + up to 6 bytes
  std::string Description;               // 193: length byte + up to 255 bytes
  uint8_t Unread449 = 0;                 // 449
  std::string SmallPicture;              // 450: length byte + up to 5 bytes, the ground picture's entry name
  int32_t GradeOrLimit = 0;              // 456
  std::string MaleGear;                  // 460: length byte + up to 6 bytes
  uint8_t UseAction = 0;                 // 467: 6 = using the item applies EffectId
  int32_t EffectId = 0;                  // 468
  std::array<uint16_t, 15> ContentCodes{};   // 472: items a package holds; 0 ends the list
  std::array<uint8_t, 15> ContentCounts{};   // 502
  std::array<uint8_t, 49> Unread517{};   // 517

  // Reads one plain (unscrambled) record of kSize bytes; a short reader gives zeros for the missing part.
  static ItemRecord FromBytes(plat::ByteReader& in);
  // The same into this record, every field overwritten.
  void ReadFrom(plat::ByteReader& in);
  // Appends the record's kSize plain bytes.
  void ToBytes(plat::ByteWriter& out) const;
};

// Layout and scramble constants of the item files. The stored records hide the first 20 name bytes and the
// 254 description bytes in a fixed byte order and XOR fourteen fields with fixed masks. This is obfuscation of
// the file format (the files are ours to write), not security; the reader and the file writer share these.
namespace ItemFileFormat {
constexpr size_t kNameTextOffset = 1;          // first text byte of the name area
constexpr size_t kNameScrambledBytes = 20;
constexpr size_t kDescriptionTextOffset = 194;  // first text byte of the description area
constexpr size_t kDescriptionScrambledBytes = 254;

using MaskedField = QeMaskedField;
inline constexpr std::array<MaskedField, 14> kMaskedFields{{
    {130, 2, 0x5A3Cu},        // item code
    {133, 1, 0x6Bu},          // kind
    {134, 4, 0x1F3D5B79u},    // attribute 1
    {138, 4, 0x2C4E6A08u},    // value 1
    {142, 4, 0x7193B5D7u},    // attribute 2
    {146, 4, 0x0E2A4C6Eu},    // value 2
    {150, 4, 0x5D7F9BB3u},    // attribute 3
    {154, 4, 0x36587A9Cu},    // value 3
    {162, 1, 0x2Du},          // equipment slot
    {163, 1, 0x71u},          // fight value
    {173, 1, 0x93u},          // full durability
    {179, 4, 0x3C6EF372u},    // price
    {183, 1, 0x4Eu},          // weight
    {184, 2, 0xA7D1u},        // big picture number
}};

// Stored byte i of a scrambled area holds plain byte Order[i] of that area.
template <size_t N, size_t Step, size_t Start>
constexpr std::array<uint16_t, N> MakeOrder() {
  std::array<uint16_t, N> order{};
  for (size_t i = 0; i < N; ++i) order[i] = static_cast<uint16_t>((i * Step + Start) % N);
  return order;
}
inline constexpr auto kNameOrder = MakeOrder<kNameScrambledBytes, 7, 3>();             // 7 is prime to 20
inline constexpr auto kDescriptionOrder = MakeOrder<kDescriptionScrambledBytes, 37, 11>();  // 37 prime to 254
}  // namespace ItemFileFormat

// Turns the kSize plain bytes of a record into its stored form, and back.
// Reads a whole record file in one block (false when it cannot be read). The table loaders of this unit and
// of the NPC and effect units share it.
bool ReadTableFile(const std::filesystem::path& path, std::string& out);
// The same, writing the warning line "cannot read <shownName>" when it fails.
bool ReadTableFileOrWarn(const std::filesystem::path& path, std::string_view shownName, std::string& out);
// The existing file of a data file name: qe_ShareRoot followed by a Windows relative name ("dat\Effect.dat"),
// or the relative name alone; resolved under the data root. Nothing when missing or not a safe name.
std::optional<std::filesystem::path> ResolveDataFile(std::string_view name);
// qe_ShareRoot as a folder path ("." while it is not set).
std::filesystem::path DataRootPath();

void ScrambleItemRecordBytes(std::span<uint8_t, ItemRecord::kSize> bytes);
void UnscrambleItemRecordBytes(std::span<uint8_t, ItemRecord::kSize> bytes);

// One suit stone ("Dat\SuitStone.dat", 65 bytes).
struct SuitStoneRecord {
  static constexpr size_t kSize = 65;
  uint16_t Code = 0;       // stone item code; 0 ends the file
  uint8_t Position = 0;    // position the stone belongs to
  uint8_t AttrKind = 0;    // 1..5
  uint8_t MaxLevel = 0;    // highest strengthening level
  std::array<int32_t, 15> Values{};  // one per level 1..15

  static SuitStoneRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// One inlay entry as the server sends it (47 bytes): the item code of an inlaid item at offset 0 and 45 bytes
// that the inlay and character windows read.
struct InlayRecord {
  static constexpr size_t kSize = 47;
  uint16_t Key = 0;
  std::array<uint8_t, 45> Data{};  // record bytes 2..46
  // The record byte at a record offset (2..46); 0 for other offsets.
  uint8_t ByteAt(size_t offset) const { return offset >= 2 && offset < kSize ? Data[offset - 2] : 0; }

  static InlayRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

constexpr size_t kItemSlots = 30001;     // slots 0..30000; slot 0 is the no-item record
constexpr size_t kItemBuiltIns = 3;
constexpr size_t kSuitStoneSlots = 100;  // positions 1..100
constexpr size_t kInlaySlots = 500;      // positions 1..500

extern std::array<ItemRecord, kItemSlots> ItemTable;
extern uint16_t ItemCount;  // number of the last valid record
extern std::array<uint16_t, 65536> ItemCodeIndex;
extern const std::array<const char*, 2> ItemTableFiles;  // "Dat\Item3.dat", "Dat\Item4.dat"

// Position 0 of both small tables is unused, so the positions that the finders give index them directly.
extern std::array<SuitStoneRecord, kSuitStoneSlots + 1> SuitStoneTable;
extern uint16_t SuitStoneCount;
extern std::array<InlayRecord, kInlaySlots + 1> InlayTable;
extern uint16_t InlayCount;

// Fills ItemTable and ItemCount from the item files under the data root, then loads the suit-stone table.
void LoadItemTable();
void LoadItemTableFrom(const std::filesystem::path& root);
// The same from the files' contents (an empty text for a missing file).
void LoadItemTableFromData(std::string_view item3, std::string_view item4, std::string_view suitStone);
void BuildItemCodeIndex();
uint16_t ItemIndexOfCode(uint16_t code);
ItemRecord& ItemRecordOfCode(uint16_t code, uint16_t& index);
ItemRecord& ItemRecordOfCode(uint16_t code);
uint16_t ItemIndexOfName(std::string_view name);

void LoadSuitStoneTable();
void LoadSuitStoneTableFrom(const std::filesystem::path& root);
void LoadSuitStoneTableFromData(std::string_view data);
int32_t FindSuitStoneEntry(uint16_t code);
int32_t FindInlayEntry(uint16_t code);
// Replaces the entry with the record's key, or appends it; false (and nothing stored) when the table is full.
bool StoreInlayRecord(const InlayRecord& record);

int32_t SpecialItemKind(uint16_t code);
bool IsReservedSpecialItem(uint16_t code, int32_t& value);
bool IsReservedSpecialItemCode(uint16_t code);
int32_t ItemGradeAndLimit(uint16_t code, int32_t& limit);
uint8_t SpecialItemNumber(uint16_t code);
// The martial-art manuals that cannot be bound into a compendium.
bool IsUnbindableManual(uint16_t code);
