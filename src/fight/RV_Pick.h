// Small value tests shared by the fight screen's files: a value within a closed range, or one of a list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

inline bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
// The same test over 64-bit values, for sums and products that may pass the int range.
inline bool InWide(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }
inline bool OneOf(int v, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
inline bool KindIn(uint8_t kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
