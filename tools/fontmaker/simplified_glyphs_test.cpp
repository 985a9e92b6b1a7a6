// The simplified glyph set draws, at the glyph a GB character reaches through the GB-to-Big5 table, that GB
// character: a character of the GB texts draws as itself wherever no other GB character shares its glyph.
#include "simplified_glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "text/qe_charset.h"

namespace {

uint16_t Code(const std::string& gb) {
  return static_cast<uint16_t>(static_cast<uint8_t>(gb[0]) << 8 | static_cast<uint8_t>(gb[1]));
}

// The GB code the simplified set draws for the GB character (0 when it reaches no glyph).
uint16_t DrawnFor(const std::unordered_map<uint16_t, uint16_t>& drawn, uint16_t gb) {
  const auto it = drawn.find(GbSliceToBig5(static_cast<uint8_t>(gb >> 8), static_cast<uint8_t>(gb & 0xFF)));
  return it == drawn.end() ? 0 : it->second;
}

TEST(SimplifiedGlyphs, CharactersOfTheTextsDrawAsThemselves) {
  ResetCharsetTables();
  const auto drawn = fontmaker::SimplifiedGbOfBig5();
  // 乾, 钜 and the bracket 〔 reach Big5 characters whose Big5-to-GB cell names another character (干, 巨, ﹝);
  // the others are plain: a simplified character (爱 -> 愛), one of the same shape (啊) and a sign (、).
  for (const char* text : {"乾", "钜", "〔", "〕", "爱", "后", "啊", "、", "励"})
    EXPECT_EQ(DrawnFor(drawn, Code(text)), Code(text)) << text;
}

// Across the table: every GB character that reaches a glyph of its own draws as itself, and a glyph that
// several GB characters reach (后 and 後 reach Big5 後) draws one of them, never a character no text reaches.
TEST(SimplifiedGlyphs, EveryGlyphDrawsACharacterThatReachesIt) {
  ResetCharsetTables();
  const auto drawn = fontmaker::SimplifiedGbOfBig5();
  std::map<uint16_t, int> reaching;
  for (int lead = 0xA1; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail)
      ++reaching[GbSliceToBig5(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail))];
  int own = 0;
  for (int lead = 0xA1; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      const uint16_t big5 = GbSliceToBig5(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if ((big5 >> 8) < 0xA1) continue;  // the blank pair: no glyph
      const uint16_t shown = DrawnFor(drawn, gb);
      ASSERT_NE(shown, 0) << std::hex << gb;
      EXPECT_EQ(GbSliceToBig5(static_cast<uint8_t>(shown >> 8), static_cast<uint8_t>(shown & 0xFF)), big5)
          << std::hex << gb << " reaches a glyph that draws " << shown;
      if (reaching[big5] == 1) {
        ++own;
        EXPECT_EQ(shown, gb) << std::hex << gb << " does not draw as itself";
      }
    }
  EXPECT_GT(own, 6000);
}

}  // namespace
