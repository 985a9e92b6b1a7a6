// Byte strings: numbers to little-endian byte strings and back, taking bytes off the front of a message,
// and two grid and line helpers. Positions in the routines' arguments count from 1, as the message
// handlers that call them do. The checked-arithmetic errors of the foundation live here too.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// An index outside a string or an array.
class ERangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};
// A signed result that does not fit its width, or an unsigned subtraction below 0.
class EOverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};
// An integer division by zero.
class EDivisionError : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};
// TakeBytes asked for more bytes than the message has.
class ECommandTooShort : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A point of two signed 32-bit integers, x first.
struct QePoint {
  int32_t x = 0;
  int32_t y = 0;
  constexpr bool operator==(const QePoint&) const = default;
};

// ---- encoders ----
// count bytes of the buffer; empty when count is 0 or less.
std::string BytesToStr(const void* buffer, int32_t count);
std::string Int64ToBytes8(int64_t v);
// The 8-byte value's bytes as they lie in memory (a 64-bit integer, a double, an 8-byte record).
template <typename T>
std::string RawToBytes8(const T& value) {
  static_assert(sizeof(T) == 8, "RawToBytes8 takes an 8-byte value");
  std::string s(8, '\0');
  std::memcpy(s.data(), &value, 8);
  return s;
}
// A sign byte (0 for negative, 1 otherwise) and 4 bytes; v must lie in -2,147,483,648..4,294,967,295, else
// ERangeError.
std::string Int64ToBytes5(int64_t v);
// The 64-bit value of (low 32 bits, high 32 bits) as 8 bytes, little-endian.
std::string Int64ToBytes(uint32_t low, uint32_t high);

// ---- decoders ----
// These raise ERangeError when the string is too short.
uint16_t ReadWordLE(std::string_view s);
uint16_t ReadWordLEAt(std::string_view s, int32_t p);  // p counts from 1
int32_t ReadLongLE(std::string_view s);
int32_t StrToLongLE(std::string_view s);
bool FirstByteIsOne(std::string_view s);
// These read a fixed number of leading bytes; missing bytes read as 0.
uint16_t ReadWordRaw(std::string_view s);
int16_t ReadSmallIntLE(std::string_view s);
int64_t ReadInt64Raw(std::string_view s);
double ReadDoubleRaw(std::string_view s);
int64_t ReadInt64Bytes5(std::string_view s);  // first byte 0: signed 32-bit; otherwise unsigned 32-bit
bool ByteIsOne(uint8_t b);
// The same readings under the names other parts of the program use.
inline bool ReadFlagByte(std::string_view s) { return FirstByteIsOne(s); }
// The first four (two) bytes little-endian; 0 for a shorter text, never an error.
int32_t ReadLongFromText(std::string_view s);
uint16_t ReadWordFromText(std::string_view s);
// A sign byte (1 for zero or positive, 0 for negative) and the value's 32 bits little-endian.
inline std::string IntToTaggedBytes(int32_t v) { return Int64ToBytes5(v); }

// Copies the first count bytes of message to destination and deletes them from the message. Raises
// ECommandTooShort ("command string size too small: <count> <length>") when the message is shorter, and
// ERangeError for an empty message; the message is then unchanged.
void TakeBytes(std::string& message, void* destination, int32_t count);

// A field of a fixed-size stored record that is XOR-masked (the record files' obfuscation): width 1, 2 or 4
// bytes at offset, the mask's low byte over the field's first byte.
struct QeMaskedField {
  uint16_t offset;
  uint8_t width;
  uint32_t mask;
};
// Masks or unmasks the field in place (the same operation both ways). The record must hold the field.
inline void XorMaskedField(std::span<uint8_t> record, const QeMaskedField& f) {
  for (size_t k = 0; k < f.width; ++k) record[f.offset + k] ^= static_cast<uint8_t>(f.mask >> (8 * k));
}

// Stores (scramble) or restores the N bytes of a scrambled record area whose stored byte i holds plain byte
// order[i]; order must be a permutation of 0..N-1.
template <size_t N>
void ApplyByteOrder(uint8_t* area, const std::array<uint16_t, N>& order, bool scramble) {
  uint8_t plain[N];
  if (scramble) {
    std::memcpy(plain, area, N);
    for (size_t i = 0; i < N; ++i) area[i] = plain[order[i]];
  } else {
    for (size_t i = 0; i < N; ++i) plain[order[i]] = area[i];
    std::memcpy(area, plain, N);
  }
}

// Column and row (from 0) of the 1-based index in a grid of the given number of columns. Index 0 raises
// EOverflowError, columns 0 EDivisionError.
void IndexToColRow(uint32_t columns, uint32_t index, QePoint& point);
// The point n steps from (x1, y1) towards (x2, y2), a step being dx along x or dy along y, whichever has the
// larger magnitude; the other coordinate follows the line. When the line has no extent along the major
// axis the other coordinate stays where it starts. Results outside 32 bits raise EOverflowError.
void PointOnLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy, int32_t n, QePoint& point);
