// Which GB character the simplified glyph set draws at each Big5 glyph. A simplified text reaches a glyph
// through the GB-to-Big5 table (the renderer turns each GB character into its Big5 code and looks that code
// up among the glyphs), so the glyph of a Big5 code draws a GB character that the table sends there: the one
// the Big5-to-GB table names when the table sends it there too, else the first GB character (in code order)
// that the table sends there. The Big5-to-GB table alone would draw 乾 as 干 and 钜 as 巨: it names the
// simplified form of the traditional character, while the GB text holds the character itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/qe_charset.h"

namespace fontmaker {

// Big5 code -> the GB code its simplified glyph draws, for every Big5 code a GB character reaches (the blank
// pair and the single bytes some GB signs turn into reach no glyph).
inline std::unordered_map<uint16_t, uint16_t> SimplifiedGbOfBig5() {
  std::unordered_map<uint16_t, std::vector<uint16_t>> senders;
  for (int lead = 0xA1; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const uint16_t big5 = GbSliceToBig5(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if ((big5 >> 8) < 0xA1) continue;
      senders[big5].push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  std::unordered_map<uint16_t, uint16_t> drawn;
  for (const auto& [big5, gbs] : senders) {
    const char pair[2] = {static_cast<char>(big5 >> 8), static_cast<char>(big5 & 0xFF)};
    const int32_t i = Big5Index(std::string_view(pair, 2));
    const uint16_t named = i >= 0 && i < kBig5OrderSize ? Big5Order[i] : kBlankPair;
    drawn[big5] = std::find(gbs.begin(), gbs.end(), named) != gbs.end() ? named : gbs.front();
  }
  return drawn;
}

}  // namespace fontmaker
