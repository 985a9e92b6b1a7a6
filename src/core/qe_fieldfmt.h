// Byte-wise field formatting of list lines and sort keys (the texts are GBK bytes; widths count bytes),
// and the one seedable random source of the feature handlers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "%-Ns": the text, blanks added on the right up to n bytes (a longer text stays whole).
std::string FieldLeft(std::string_view text, size_t n);
// "%Ns": blanks added on the left up to n bytes.
std::string FieldRight(std::string_view text, size_t n);
// "%.Nd": the number in decimal, zeros added on the left up to n digits (a minus sign goes first).
std::string FieldDigits(int64_t value, size_t n);

// A small generator that tests seed; the client seeds it once from the clock.
class TFeatureRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }
  // 0..n-1 (0 when n <= 0).
  int Below(int n);
  // lo..hi inclusive.
  int Between(int lo, int hi) { return hi < lo ? lo : lo + Below(hi - lo + 1); }

 private:
  uint32_t state_ = 0x9E3779B9u;
};
TFeatureRandom& FeatureRandom();
