// Glyphs of their own for the GB characters that Big5 lacks. The built-in GB-to-Big5 table sends such a
// character (嘞, 酶 ...) to the white square, so a text that holds it shows an empty box. The font files have
// full-width glyphs that no Big5 character uses: the small font's indexes 13,784 .. 13,909, reached by the
// codes 0xFE7E, 0xFEA1 .. 0xFEFE and 0xFF40 .. 0xFF5E, of which the large font holds those below 13,867. The
// font maker draws the characters there, in both glyph sets, and the sample data's order file
// "dat\FontAr.dat" patches the table to send each character to its glyph's code. There are 126 such glyphs
// for the 190 characters: the first ones in GB code order get them, the rest keep the white square.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "text/qe_charset.h"
#include "text/qe_charset_tables.h"

namespace fontmaker {

// The white square, the built-in table's cell for a GB character without a Big5 counterpart.
constexpr uint16_t kWhiteSquare = 0xA1BC;

// The Big5 codes of the free glyphs, in glyph index order.
inline std::vector<uint16_t> FreeGlyphCodes() {
  std::vector<uint16_t> codes{0xFE7E};
  for (int trail = 0xA1; trail <= 0xFE; ++trail) codes.push_back(static_cast<uint16_t>(0xFE00 | trail));
  for (int trail = 0x40; trail <= 0x5E; ++trail) codes.push_back(static_cast<uint16_t>(0xFF00 | trail));
  return codes;
}

// (GB code, Big5 code of its glyph) for each character that gets a glyph of its own.
inline std::vector<std::pair<uint16_t, uint16_t>> OwnGlyphs() {
  const std::vector<uint16_t> free = FreeGlyphCodes();
  std::vector<std::pair<uint16_t, uint16_t>> out;
  for (int lead = 0xB0; lead <= 0xF7 && out.size() < free.size(); ++lead)
    for (int trail = 0xA1; trail <= 0xFE && out.size() < free.size(); ++trail) {
      const int index = (lead - 0xA1) * 94 + (trail - 0xA1);
      if (kGbOrderInitial[index] == kWhiteSquare) out.emplace_back(static_cast<uint16_t>(lead << 8 | trail), free[out.size()]);
    }
  return out;
}

// The GB-to-Big5 table's index of a GB code.
inline int GbOrderIndexOf(uint16_t gb) { return ((gb >> 8) - 0xA1) * 94 + ((gb & 0xFF) - 0xA1); }

}  // namespace fontmaker
