// Letter-case helpers for byte texts, the one set every layer uses.
//
// Two kinds of folding:
//  - Ascii*: every byte 'A'..'Z' (or 'a'..'z') is folded, whatever comes before it. For texts that are
//    plain ASCII by nature (host-side file names, colour names, tags, URL schemes).
//  - Gbk*: texts that may hold double-byte GBK characters. A byte 0x81..0xFE starts a double-byte character
//    and its trail byte is kept as it is (trail bytes 0x40..0x7E include ASCII letters, so folding them
//    would make two different names equal). A lead byte at the very end has no trail byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

inline char AsciiLowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool IsGbkLeadByte(uint8_t c) { return c >= 0x81 && c <= 0xFE; }

inline std::string AsciiLower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiLowerByte(c);
  return r;
}

inline std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiUpperByte(c);
  return r;
}

// Equal without regard to ASCII letter case, byte by byte.
inline bool AsciiSameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLowerByte(a[i]) != AsciiLowerByte(b[i])) return false;
  return true;
}

// True when s begins with prefix, without regard to ASCII letter case.
inline bool AsciiStartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && AsciiSameNoCase(s.substr(0, prefix.size()), prefix);
}

namespace detail {
template <char (*Fold)(char)>
std::string GbkFold(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    if (IsGbkLeadByte(static_cast<uint8_t>(r[i])))
      ++i;  // the trail byte is not a letter
    else
      r[i] = Fold(r[i]);
  }
  return r;
}
}  // namespace detail

// ASCII letters lowered (raised); double-byte characters pass unchanged.
inline std::string GbkLower(std::string_view s) { return detail::GbkFold<AsciiLowerByte>(s); }
inline std::string GbkUpper(std::string_view s) { return detail::GbkFold<AsciiUpperByte>(s); }

// Equal without regard to the case of ASCII letters; double-byte characters must match exactly.
inline bool GbkSameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsGbkLeadByte(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (AsciiLowerByte(a[i]) != AsciiLowerByte(b[i])) return false;
  }
  return true;
}

// The byte position of needle in text, matched only where a character starts (a lead byte 0x81..0xFE
// starts a double-byte character); npos when absent or when needle is empty.
inline size_t GbkFind(std::string_view text, std::string_view needle) {
  if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
  for (size_t i = 0; i + needle.size() <= text.size();) {
    if (text.compare(i, needle.size(), needle) == 0) return i;
    i += IsGbkLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

}  // namespace plat
