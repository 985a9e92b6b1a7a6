// Conversion between GB texts (GBK code page 936, double-byte area of GB2312) and Big5 codes through the
// two built-in code tables, and the patching of single table cells at start-up.
//
// A double-byte code is held as a 16-bit value, lead byte high: 0xB0AE stands for the bytes B0 AE. The
// value 0x2020 (two ASCII spaces) marks a cell without a counterpart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint16_t kBlankPair = 0x2020;
constexpr int kGbOrderSize = 13001;     // indices 0..13000
constexpr int kBig5OrderSize = 14758;   // 94 rows x 157 columns

// The two process-wide tables: filled with their built-in contents before main, patched by the shell's
// loader, then only read.
extern uint16_t GBOrder[kGbOrderSize];
extern uint16_t Big5Order[kBig5OrderSize];

// Puts the built-in contents back into both tables (start-up does this; tests use it to undo patches).
void ResetCharsetTables();

// A GB text to Big5 codes; with enabled false, or an empty text, the text itself.
std::string GbToBig5(std::string_view text, bool enabled);
// The two bytes GbToBig5 (enabled) gives for the two-byte slice lead, trail, as a code (lead byte high):
// the table's code for a GB pair, else the slice unchanged. Allocates nothing (the renderer's hot path).
uint16_t GbSliceToBig5(uint8_t lead, uint8_t trail);
// A Big5 text to GB codes.
std::string Big5ToGb(std::string_view text);
// The text with every whole character equal to `from` (one double-byte character) replaced by `to`; a pair
// that only straddles two characters is left alone.
std::string ReplaceGbkCharacter(std::string_view text, std::string_view from, std::string_view to);
// Whether the text begins with a Big5 double-byte character.
bool IsBig5Pair(std::string_view text);

// Stores one cell; false when refused (index out of the table, or for GBOrder a value above 0xFFFF).
// A Big5Order value outside 0..0xFFFF blanks the cell and counts as stored.
bool AddGBOrder(int32_t index, int32_t value);
bool AddBID5Order(int32_t index, int32_t value);
// The value of a text of upper-case hexadecimal digits; 0 for an empty text or any other character.
int32_t HexToInt(std::string_view text);

// Steps of the conversions.
bool IsGbPair(std::string_view pair);        // lead 0xA1..0xF7, trail 0xA1..0xFE
int32_t GbIndex(std::string_view pair);      // -1 for fewer than two bytes
int32_t Big5Index(std::string_view pair);    // -1 for fewer than two bytes or no Big5 trail
std::string CodeToPair(uint16_t code);       // high byte first
