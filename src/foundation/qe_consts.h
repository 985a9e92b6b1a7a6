// Fixed game tables: the double hours of the game clock, the martial-arts schools, the book-to-manual pairs, the manuals that cannot be
// exchanged, the server-id bands and the equipment barred from contests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The names of the twelve double hours of the game day, 0..11 ("子" .. "亥").
extern const std::array<const char*, 12> DoubleHourNames;

constexpr int kSchoolCount = 17;
// Positions 1..17 are indexes 0..16.
extern const std::array<uint8_t, kSchoolCount> SchoolIds;
extern const std::array<const char*, kSchoolCount> SchoolNames;

struct ContestBannedRow {
  int32_t count = 0;
  std::vector<int32_t> codes;
};
constexpr int kContestBannedRowCount = 19;
// Rows 1..19 are indexes 0..18; rows 1..16 are filled at start-up, 17..19 stay empty.
extern std::array<ContestBannedRow, kContestBannedRowCount> ContestBannedRows;

// The value's low 16 bits.
uint16_t ItemCodeOfValue(int32_t value);
bool IsUnexchangeableManual(uint16_t code);
// The manual paired with a book, 0 for every other code.
uint16_t ManualOfBook(uint16_t code);
// 1..9, the role's equipment slots.
bool IsEquipSlotNumber(int32_t number);
// Position 1..17 of the school id, 0 when not in the table (and for 0).
int SchoolIndexOfId(int32_t id);
// The school's name, empty when not in the table.
void SchoolNameOfId(int32_t id, std::string& name);
std::string SchoolNameOfId(int32_t id);
// 1 for 1..100, 2 for 101..200, 3 for 201..300, 4 for 301..400, else 0.
int ServerBand(int32_t number);
// The same band under the name the stage controller's helpers use.
inline int LevelBand(int32_t number) { return ServerBand(number); }
// Appends a code to row 1..19 (other rows are ignored).
void AddContestBannedCode(int row, int32_t code);
// Fills rows 1..16 (done once at start-up; a later call starts the rows afresh).
void FillContestBannedRows();
