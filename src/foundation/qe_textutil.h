// Small text routines shared by windows and message handlers. Texts are GBK byte strings: a byte of 0x80
// or more starts a double-byte character whose second byte follows it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/qe_bytes.h"

// Inserts CR bytes so that lines stay within width columns: a break goes in front of the character that
// would start at column width; a double-byte character is never split; an existing CR restarts the count.
// The last byte of the text as it was on entry is not examined.
void WrapTextColumns(std::string& text, uint8_t width);
// True when the text is not empty and every byte is a digit.
bool IsAllDigits(std::string_view text);
// The text without blanks, zero bytes and the eight symbol pairs (A0 FF, A1 40, A3 BC, C7 3F, F9 FF, FA 40,
// FC BC, FF FF), and without leading and trailing bytes 0x00..0x20.
std::string StripBlanksAndSymbols(std::string_view text);
// The bytes in reverse order.
std::string ReverseBytes(std::string_view text);
// Latin a..z become capitals; double-byte characters pass unchanged.
std::string UpperCaseLatin(std::string_view text);
// Days, hours and minutes of a span of seconds ("1天1小时1分"); seconds are not shown.
std::string FormatRemainTime(int32_t seconds);
// (high div 2) * 65,536 + low.
uint32_t CombineIdParts(uint16_t low, uint8_t high);
// Insertion sort, smallest first, equal values keeping their order.
void SortBytesAscending(std::span<uint8_t> bytes);
// 0 at the origin; 1 up-right, 2 down-right, 3 down-left, 4 up-left (screen y grows downwards; the axes
// belong to the first quadrant that names them).
int QuadrantOf(const QePoint& origin, const QePoint& p);
// Sets the bits of mask, shifted to bit position (bit b is bit b mod 8 of byte b div 8), from bits, in the
// 16-bit little-endian word at that byte. The byte after it is touched only when the buffer has it.
void SetBitField(std::span<uint8_t> buffer, uint16_t mask, uint32_t position, uint8_t bits);

// The same routines under the names other parts of the program use.
inline void StoreBitField(std::span<uint8_t> buffer, uint16_t mask, uint32_t position, uint8_t bits) {
  SetBitField(buffer, mask, position, bits);
}
inline std::string ReverseText(std::string_view text) { return ReverseBytes(text); }
inline void WrapText(std::string& text, uint8_t columns) { WrapTextColumns(text, columns); }
