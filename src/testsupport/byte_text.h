// Byte strings written as lists of byte values in tests ({0x34, 0x12}).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace testkit {

inline std::string ByteText(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Bytes as upper-case hex pairs joined by blanks ("31 1E 03").
inline std::string HexBytes(std::string_view bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

}  // namespace testkit
