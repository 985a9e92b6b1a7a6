#include "text/qe_charset.h"

#include "text/qe_charset_tables.h"

#include <cstring>

uint16_t GBOrder[kGbOrderSize];
uint16_t Big5Order[kBig5OrderSize];

namespace {

// Pairs that take another index than their computed one (lead, trail, index).
struct IndexException {
  uint8_t lead, trail;
  int32_t index;
};
constexpr IndexException kIndexExceptions[] = {{0xDE, 0xB9, 13000}};  // 薰

struct TablesInit {
  TablesInit() { ResetCharsetTables(); }
} tablesInit;

template <typename IsPair, typename Index>
std::string Convert(std::string_view text, IsPair isPair, Index index, const uint16_t* table, int32_t size) {
  std::string out;
  out.reserve(text.size());
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    char pair[2] = {text[p], p + 1 < n ? text[p + 1] : ' '};
    std::string_view pv(pair, 2);
    if (text[p] == '\0') {
      size_t take = n - p < 6 ? n - p : 6;
      out.append(text.substr(p, take));
      p += 6;
      continue;
    }
    if (isPair(pv)) {
      int32_t i = index(pv);
      if (i >= 0 && i < size) {
        uint16_t code = table[i];
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
        p += 2;
        continue;
      }
    }
    out.push_back(text[p]);
    p += 1;
  }
  return out;
}

}  // namespace

void ResetCharsetTables() {
  std::memcpy(GBOrder, kGbOrderInitial, sizeof GBOrder);
  std::memcpy(Big5Order, kBig5OrderInitial, sizeof Big5Order);
}

bool IsGbPair(std::string_view pair) {
  if (pair.size() < 2) return false;
  auto lead = static_cast<uint8_t>(pair[0]), trail = static_cast<uint8_t>(pair[1]);
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

std::string ReplaceGbkCharacter(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    const std::string_view ch = text.substr(i, n);
    out += ch == from ? to : ch;
    i += n;
  }
  return out;
}

bool IsBig5Pair(std::string_view text) {
  if (text.size() < 2) return false;
  auto lead = static_cast<uint8_t>(text[0]), trail = static_cast<uint8_t>(text[1]);
  if (lead < 0xA1) return false;
  return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

int32_t GbIndex(std::string_view pair) {
  if (pair.size() < 2) return -1;
  auto lead = static_cast<uint8_t>(pair[0]), trail = static_cast<uint8_t>(pair[1]);
  int32_t index = (lead - 0xA1) * 94 + (trail - 0xA1);
  for (const auto& e : kIndexExceptions) {
    if (e.lead == lead && e.trail == trail) return e.index;
  }
  return index;
}

int32_t Big5Index(std::string_view pair) {
  if (pair.size() < 2) return -1;
  auto lead = static_cast<uint8_t>(pair[0]), trail = static_cast<uint8_t>(pair[1]);
  if (trail >= 0x40 && trail <= 0x7E) return (lead - 0xA1) * 157 + (trail - 0x40);
  if (trail >= 0xA1 && trail <= 0xFE) return (lead - 0xA1) * 157 + 63 + (trail - 0xA1);
  return -1;
}

std::string CodeToPair(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string GbToBig5(std::string_view text, bool enabled) {
  if (text.empty() || !enabled) return std::string(text);
  return Convert(text, IsGbPair, GbIndex, GBOrder, kGbOrderSize);
}

uint16_t GbSliceToBig5(uint8_t lead, uint8_t trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  if (lead != 0 && IsGbPair(std::string_view(pair, 2))) {
    int32_t i = GbIndex(std::string_view(pair, 2));
    if (i >= 0 && i < kGbOrderSize) return GBOrder[i];
  }
  return static_cast<uint16_t>(lead << 8 | trail);
}

std::string Big5ToGb(std::string_view text) {
  return Convert(text, IsBig5Pair, Big5Index, Big5Order, kBig5OrderSize);
}

bool AddGBOrder(int32_t index, int32_t value) {
  // Negative values are refused like oversized ones: they are no 16-bit code.
  if (index < 0 || index >= kGbOrderSize || value < 0 || value > 0xFFFF) return false;
  GBOrder[index] = static_cast<uint16_t>(value);
  return true;
}

bool AddBID5Order(int32_t index, int32_t value) {
  if (index < 0 || index >= kBig5OrderSize) return false;
  Big5Order[index] = (value < 0 || value > 0xFFFF) ? kBlankPair : static_cast<uint16_t>(value);
  return true;
}

int32_t HexToInt(std::string_view text) {
  int64_t result = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return 0;
    result = result * 16 + digit;
    if (result > INT32_MAX) result = INT32_MAX + int64_t{1};  // kept out of range, never wraps
  }
  return result > INT32_MAX ? INT32_MAX : static_cast<int32_t>(result);
}
