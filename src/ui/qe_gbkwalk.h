// Character walks over GBK text as the editors and memos make them: from the start of the text, a byte with
// bit 7 set is the lead byte of a two-byte character, any other byte a one-byte character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gbkwalk {

// True for the editing keys that drop a lead byte waiting in an editor for its trail byte: Backspace,
// Delete, Home, End and the arrows.
inline bool KeyDropsWaitingLead(uint16_t key) { return key == 8 || key == 46 || (key >= 35 && key <= 40); }

// Size of the character that starts at byte i (1 or 2; 1 for a lead byte at the very end).
inline int CharSizeAt(std::string_view s, int i) {
  if (i < 0 || i >= static_cast<int>(s.size())) return 0;
  return static_cast<uint8_t>(s[static_cast<size_t>(i)]) >= 0x80 && i + 1 < static_cast<int>(s.size()) ? 2 : 1;
}

// True when the first n bytes end between two characters (n in 0..size).
inline bool EndsOnBoundary(const std::string& s, int n) {
  int i = 0;
  while (i < n) i += CharSizeAt(s, i);
  return i == n;
}

// True when byte index i starts a character.
inline bool StartsCharacter(const std::string& s, int i) {
  int p = 0;
  while (p < i) p += CharSizeAt(s, p);
  return p == i;
}

// The largest character boundary not after byte count n.
inline int AlignDown(std::string_view s, int n) {
  if (n <= 0) return 0;
  if (n >= static_cast<int>(s.size())) return static_cast<int>(s.size());
  int i = 0;
  while (true) {
    int next = i + CharSizeAt(s, i);
    if (next > n) return i;
    i = next;
  }
}

// The length of the first piece of a text cut at `column` (1-based positions below column): column - 1
// bytes, or column bytes when a two-byte character starts at byte column - 1; never less than one byte.
inline int CutBefore(const std::string& s, int column) {
  int i = 0;
  while (i < column - 1 && i < static_cast<int>(s.size())) i += CharSizeAt(s, i);
  return i < 1 ? (s.empty() ? 0 : CharSizeAt(s, 0)) : i;
}

// The caret tests of the memos over a line whose counted length is `length` (positions n count from 1, a
// caret column from 0).
// True when the first n bytes (1..length) end between two characters.
inline bool LineIsCharBoundary(const std::string& line, int length, int n) {
  if (n < 1 || n > length) return false;
  return EndsOnBoundary(line, n);
}
// True when byte n (1-based) starts a character; positions outside 2..length, and lines under two bytes,
// count as starts.
inline bool LineIsCharStart(const std::string& line, int length, int n) {
  if (line.size() < 2 || n < 2 || n > length) return true;
  return StartsCharacter(line, n - 1);
}
// Size of the character after (before) the caret column: 1 or 2, 0 outside the line.
inline int LineNextCharSize(const std::string& line, int length, int column) {
  if (column < 0 || column >= length) return 0;
  return LineIsCharBoundary(line, length, column + 1) ? 1 : 2;
}
inline int LinePrevCharSize(const std::string& line, int length, int column) {
  if (column == 0 || column > length) return 0;
  return LineIsCharStart(line, length, column) ? 1 : 2;
}

}  // namespace gbkwalk
