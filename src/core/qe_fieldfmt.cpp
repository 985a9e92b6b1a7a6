#include "core/qe_fieldfmt.h"

std::string FieldLeft(std::string_view text, size_t n) {
  std::string out(text);
  if (out.size() < n) out.append(n - out.size(), ' ');
  return out;
}

std::string FieldRight(std::string_view text, size_t n) {
  std::string out;
  if (text.size() < n) out.assign(n - text.size(), ' ');
  out.append(text);
  return out;
}

std::string FieldDigits(int64_t value, size_t n) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < n) digits.insert(0, n - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

int TFeatureRandom::Below(int n) {
  if (n <= 0) return 0;
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<int>(state_ % static_cast<uint32_t>(n));
}

TFeatureRandom& FeatureRandom() {
  static TFeatureRandom random;
  return random;
}
