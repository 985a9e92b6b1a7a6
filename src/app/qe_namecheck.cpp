#include "app/qe_namecheck.h"

#include <algorithm>
#include <array>


namespace {

// The hidden characters, sorted (lead byte high).
constexpr std::array<uint16_t, 60> kHidden = [] {
  std::array<uint16_t, 60> t = {
      0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
      0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
      0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
      0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
      0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};
  std::sort(t.begin(), t.end());
  return t;
}();

bool IsBig5Shaped(uint8_t lead, uint8_t trail) {
  return lead > 0xA0 && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

char LeadSymbol(uint8_t v) {
  if (v <= 159) return '$';
  if (v <= 165) return '!';
  static const char k[] = "#$%&()\\+<=>?/[]{";  // 166..245 in steps of 5
  if (v <= 245) return k[(v - 166) / 5];
  return '}';
}

char TrailSymbol(uint8_t v) {
  if (v <= 15) return '!';
  static const char k[] = "#$%&()\\+<=>?/[]";  // 16..240 in steps of 15
  if (v <= 240) return k[(v - 16) / 15];
  return '{';
}

}  // namespace

bool IsHiddenNameChar(uint8_t lead, uint8_t trail) {
  const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
  return std::binary_search(kHidden.begin(), kHidden.end(), code);
}

bool IsForbiddenNameByte(uint8_t b) {
  if (b == 0 || b == ' ') return true;
  static constexpr std::string_view kSymbols = "!#$%&()+/<=?[\\]{}";
  return kSymbols.find(static_cast<char>(b)) != std::string_view::npos;
}

bool IsAcceptableNameText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (IsForbiddenNameByte(b)) return false;
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return false;  // a lead byte without its trail
    const uint8_t t = static_cast<uint8_t>(text[i + 1]);
    if (IsHiddenNameChar(b, t) || !IsBig5Shaped(b, t)) return false;
    if (b == 0xC7 && t >= 0x89) return false;
    if (b == 0xC8 && t >= 0x2B && t <= 0xD3) return false;
    if (b == 0xA1 || b == 0xFA) return false;
    i += 2;
  }
  return true;
}

std::string EncodeCharAsSymbols(uint8_t lead, uint8_t trail) {
  return std::string{LeadSymbol(lead), TrailSymbol(trail)};
}

std::string RevealHiddenNameChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      out.push_back(b == 0 || b == ' ' ? EncodeCharAsSymbols(0, b)[1] : static_cast<char>(b));
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return {};
    const uint8_t t = static_cast<uint8_t>(text[i + 1]);
    if (IsHiddenNameChar(b, t) || !IsBig5Shaped(b, t))
      out += EncodeCharAsSymbols(b, t);
    else
      out.append(text.substr(i, 2));
    i += 2;
  }
  return out;
}
