#include "foundation/qe_textutil.h"

#include "platform/textcase.h"

namespace {

constexpr uint8_t kSymbolPairs[8][2] = {{0xA0, 0xFF}, {0xA1, 0x40}, {0xA3, 0xBC}, {0xC7, 0x3F},
                                        {0xF9, 0xFF}, {0xFA, 0x40}, {0xFC, 0xBC}, {0xFF, 0xFF}};

uint8_t U(char c) { return static_cast<uint8_t>(c); }

}  // namespace

void WrapTextColumns(std::string& text, uint8_t width) {
  const size_t length = text.size();  // the walk stops at the length on entry
  size_t pos = 0;                     // 0-based
  unsigned col = 1;
  while (pos + 1 < length) {
    if (text[pos] == '\r') col = 1;
    if (col >= width) {
      text.insert(pos, 1, '\r');
      ++pos;
      col = 1;
    }
    if (U(text[pos]) > 0x7E) {
      pos += 2;
      col += 2;
    } else {
      pos += 1;
      col += 1;
    }
  }
}

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string StripBlanksAndSymbols(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const uint8_t c = U(text[i]);
    if (c >= 0x80) {
      if (i + 1 >= text.size()) break;  // a lead byte with nothing after it is dropped
      const uint8_t d = U(text[i + 1]);
      bool symbol = false;
      for (const auto& p : kSymbolPairs) symbol |= (p[0] == c && p[1] == d);
      if (!symbol) {
        out.push_back(static_cast<char>(c));
        out.push_back(static_cast<char>(d));
      }
      i += 2;
    } else {
      if (c != 0x00 && c != 0x20) out.push_back(static_cast<char>(c));
      i += 1;
    }
  }
  size_t b = 0, e = out.size();
  while (b < e && U(out[b]) <= 0x20) ++b;
  while (e > b && U(out[e - 1]) <= 0x20) --e;
  return out.substr(b, e - b);
}

std::string ReverseBytes(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

std::string UpperCaseLatin(std::string_view text) { return plat::GbkUpper(text); }

std::string FormatRemainTime(int32_t seconds) {
  const int32_t days = seconds / 86400, hours = (seconds % 86400) / 3600, minutes = (seconds % 3600) / 60;
  std::string text;
  if (days > 0) text += std::to_string(days) + "天";
  if (hours > 0) text += std::to_string(hours) + "小时";
  if (minutes > 0) text += std::to_string(minutes) + "分";
  return text;
}

uint32_t CombineIdParts(uint16_t low, uint8_t high) { return static_cast<uint32_t>(high / 2) * 65536u + low; }

void SortBytesAscending(std::span<uint8_t> bytes) {
  for (size_t i = 1; i < bytes.size(); ++i)
    for (size_t j = i; j > 0 && bytes[j] < bytes[j - 1]; --j) std::swap(bytes[j], bytes[j - 1]);
}

int QuadrantOf(const QePoint& origin, const QePoint& p) {
  if (p == origin) return 0;
  if (p.x >= origin.x && p.y <= origin.y) return 1;
  if (p.x >= origin.x && p.y >= origin.y) return 2;
  if (p.x <= origin.x && p.y >= origin.y) return 3;
  return 4;
}

void SetBitField(std::span<uint8_t> buffer, uint16_t mask, uint32_t position, uint8_t bits) {
  const size_t at = position / 8;
  if (at >= buffer.size()) return;
  const bool second = at + 1 < buffer.size();
  const unsigned s = position % 8;
  const uint16_t m = static_cast<uint16_t>(mask << s);
  uint16_t word = static_cast<uint16_t>(buffer[at] | (second ? buffer[at + 1] << 8 : 0));
  word = static_cast<uint16_t>((word & ~m) | ((static_cast<uint16_t>(bits) << s) & m));
  buffer[at] = static_cast<uint8_t>(word);
  if (second) buffer[at + 1] = static_cast<uint8_t>(word >> 8);
}
