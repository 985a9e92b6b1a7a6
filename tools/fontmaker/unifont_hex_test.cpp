// The glyphs the font maker draws from Unifont: the small font's 15 rows keep every stroke of a character
// whose 16 rows leave one blank, so that a character inked down to its last row does not lose its foot and
// read as another one (愿 without the foot of 心 reads as 原).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <unordered_set>

#include "unifont_hex.h"

namespace {

using unifont::HexGlyph;

// A 16 x 15 small full-width glyph (2 bytes a row) fitted from g.
std::array<uint8_t, 30> Small(const HexGlyph& g) {
  std::array<uint8_t, 30> bits{};
  unifont::Fit(g, g.width, 16, 15, bits.data(), 2);
  return bits;
}

int InkCount(const HexGlyph& g) {
  int n = 0;
  for (uint16_t row : g.rows) n += __builtin_popcount(row);
  return n;
}

int InkCount(const std::array<uint8_t, 30>& bits) {
  int n = 0;
  for (uint8_t b : bits) n += __builtin_popcount(b);
  return n;
}

HexGlyph FromRows(std::array<uint16_t, 16> rows) {
  HexGlyph g;
  g.width = 16;
  g.rows.assign(rows.begin(), rows.end());
  return g;
}

TEST(UnifontFit, FifteenRowsLeaveOutABlankRow) {
  struct Case {
    const char* what;
    std::array<uint16_t, 16> rows;
    int firstShownRow;  // the source row drawn at row 0
  };
  const Case cases[] = {
      {"last row blank: it goes", {0x8000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0x0001, 0}, 0},
      {"inked to the last row, first blank: the first goes", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x8001}, 1},
  };
  for (const Case& c : cases) {
    const HexGlyph g = FromRows(c.rows);
    const auto bits = Small(g);
    EXPECT_EQ(InkCount(bits), InkCount(g)) << c.what;
    const uint16_t shown = static_cast<uint16_t>(bits[0] << 8 | bits[1]);
    EXPECT_EQ(shown, g.rows[static_cast<size_t>(c.firstShownRow)]) << c.what;
    const uint16_t foot = static_cast<uint16_t>(bits[28] << 8 | bits[29]);
    EXPECT_EQ(foot, g.rows[static_cast<size_t>(c.firstShownRow + 14)]) << c.what;
  }
}

// The real characters: 愿 keeps the foot of 心 and stays unlike 原; every CJK glyph with a blank first or last
// row keeps all its ink.
TEST(UnifontFit, EveryCharacterWithABlankRowKeepsItsStrokes) {
  std::error_code ec;
  if (!std::filesystem::exists(unifont::kDefaultHexPath, ec)) GTEST_SKIP() << "no Unifont (Debian package unifont)";
  const auto glyphs = unifont::LoadHex(unifont::kDefaultHexPath);
  const HexGlyph& wish = glyphs.at(0x613F);    // 愿
  const HexGlyph& origin = glyphs.at(0x539F);  // 原
  const auto wishBits = Small(wish), originBits = Small(origin);
  EXPECT_EQ(InkCount(wishBits), InkCount(wish)) << "愿 loses a stroke";
  EXPECT_NE(wishBits, originBits);
  int checked = 0;
  for (const auto& [cp, g] : glyphs) {
    if (cp < 0x4E00 || cp > 0x9FFF || g.width != 16 || (g.rows[0] != 0 && g.rows[15] != 0)) continue;
    ++checked;
    ASSERT_EQ(InkCount(Small(g)), InkCount(g)) << "U+" << std::hex << cp;
  }
  EXPECT_GT(checked, 3000);
}

}  // namespace
