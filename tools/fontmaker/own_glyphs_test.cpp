// The GB characters that Big5 lacks get glyphs no Big5 character uses: 嘞 among them, drawn by both font sizes,
// and once the order file's cell is in the table, a text's 嘞 reaches that glyph in place of the white square.
#include "own_glyphs.h"

#include <gtest/gtest.h>

#include <set>

#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace {

int32_t GlyphOf(uint16_t big5) {
  return Tqe_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
}

TEST(OwnGlyphs, EachCharacterWithoutABig5CounterpartGetsAFreeGlyph) {
  // The glyphs every Big5 character of the standard and extension rows reaches.
  std::set<int32_t> used;
  for (int lead = 0xA1; lead <= 0xF9; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) used.insert(GlyphOf(static_cast<uint16_t>(lead << 8 | trail)));
  const auto own = fontmaker::OwnGlyphs();
  ASSERT_EQ(own.size(), fontmaker::FreeGlyphCodes().size());
  EXPECT_EQ(own.size(), 126u);
  std::set<int32_t> glyphs;
  for (const auto& [gb, big5] : own) {
    EXPECT_EQ(kGbOrderInitial[fontmaker::GbOrderIndexOf(gb)], fontmaker::kWhiteSquare) << std::hex << gb;
    const int32_t glyph = GlyphOf(big5);
    EXPECT_LT(glyph, kSmallFullGlyphs) << std::hex << big5;
    EXPECT_EQ(used.count(glyph), 0u) << std::hex << big5 << " is a Big5 character's glyph";
    EXPECT_TRUE(glyphs.insert(glyph).second) << std::hex << big5 << " serves two characters";
  }
}

TEST(OwnGlyphs, TheOrderCellSendsTheCharacterToItsGlyph) {
  ResetCharsetTables();
  const uint16_t lei = 0xE0CF;  // 嘞
  ASSERT_EQ(GbSliceToBig5(0xE0, 0xCF), fontmaker::kWhiteSquare);
  uint16_t code = 0;
  for (const auto& [gb, big5] : fontmaker::OwnGlyphs())
    if (gb == lei) code = big5;
  ASSERT_NE(code, 0) << "嘞 has a glyph of its own";
  EXPECT_LT(GlyphOf(code), kLargeFullGlyphs) << "in the large font too";
  ASSERT_TRUE(AddGBOrder(fontmaker::GbOrderIndexOf(lei), code));
  EXPECT_EQ(GbSliceToBig5(0xE0, 0xCF), code);
  ResetCharsetTables();
}

}  // namespace
