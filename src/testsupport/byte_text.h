// Byte strings written as lists of byte values in tests ({0x34, 0x12}).
#pragma once

#include <initializer_list>
#include <string>

namespace testkit {

inline std::string ByteText(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace testkit
