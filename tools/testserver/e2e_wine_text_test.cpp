// The drinking contest's end text in the demo's large font: the demo draws with glyphs that the font maker makes
// from GNU Unifont (24 x 24, scaled by one and a half); this case makes the end texts' glyphs the same way and
// plays the contest of "game1" and the event's contest of "gamenpc1" (its event NPC clicked) to the end: the
// end text ("不自量力" when the opponent drank first, "我输了???" when the player did) shows whole, in yellow,
// inside the game's picture above the gauges.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "e2e_drinking.h"
#include "e2e_large_text_probe.h"
#include "testsupport/font_builder.h"
#include "text/qe_tpu_chin_fonts.h"
#include "unifont_hex.h"

namespace {

// The end texts as the program holds them and as code points, character by character.
struct WineEndText {
  const char* gbk;
  std::u32string points;
};
const WineEndText kWineEndTexts[] = {{"不自量力", U"不自量力"}, {"我输了???", U"我输了???"}};

// The end texts' glyphs as the font maker makes them (every other glyph blank).
const testkit::FontBuilder& WineDemoFont() {
  static const testkit::FontBuilder font = [] {
    testkit::FontBuilder b;
    std::unordered_set<uint32_t> wanted;
    for (const WineEndText& t : kWineEndTexts) wanted.insert(t.points.begin(), t.points.end());
    const auto glyphs = unifont::LoadHex(unifont::kDefaultHexPath, &wanted);
    for (const WineEndText& t : kWineEndTexts) {
      const std::string gbk = t.gbk;
      size_t p = 0;
      for (char32_t c : t.points) {
        const auto it = glyphs.find(static_cast<uint32_t>(c));
        const bool full = c >= 0x80;
        const int index = full ? e2e::ScreenText::FullGlyphIndex(gbk[p], gbk[p + 1]) : static_cast<uint8_t>(gbk[p]);
        p += full ? 2 : 1;
        if (it == glyphs.end() || index < 0) continue;
        std::vector<uint8_t> cell(full ? kLargeFullBytes : kLargeHalfBytes, 0);
        if (full) unifont::Fit(it->second, it->second.width, 24, 24, cell.data(), 3);
        else unifont::Fit(it->second, 8, 12, 24, cell.data(), 2);
        const int rowBytes = full ? 3 : 2;
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 8 * rowBytes; ++x)
            if (cell[static_cast<size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) b.Pixel(full ? 3 : 2, index, x, y);
      }
    }
    return b;
  }();
  return font;
}

class E2eWineTextTest : public e2e::DrinkingContestTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(unifont::kDefaultHexPath)) << "GNU Unifont (Debian package unifont)";
    StartOnSampleData(&WineDemoFont());
  }
  // Plays the contest under way to its end and reads its end text inside the game's picture (74, 4)-(714, 484),
  // above the gauges' frames (their tops at y 124).
  void PlayAndReadEndText() {
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest";
    const ContestOutcome outcome = PlayDrinkingContest();
    ASSERT_TRUE(outcome.decided);
    const char* text = outcome.won ? "我输了???" : "不自量力";
    int x = 0, y = 0;
    EXPECT_TRUE(RunUntil([&] {
      return e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 74, 4, 714, 124, x, y, true, &WineDemoFont());
    }, 20)) << "the end text " << (outcome.won ? "(won)" : "(lost)");
  }
};

TEST_F(E2eWineTextTest, TheContestsEndTextShowsWholeInTheDemosFont) {
  ASSERT_TRUE(EnterGame("game1"));
  PlayAndReadEndText();
}

TEST_F(E2eWineTextTest, TheEventContestsEndTextShowsWholeInTheDemosFont) {
  ASSERT_TRUE(EnterGame("gamenpc1"));
  Noon();     // the figures show their own colours
  Wait(100);  // the town's NPCs stand in their places
  ClickFigureOfColour(NpcFigureColour(9001));  // the event NPC wears the first sample figure
  PlayAndReadEndText();
}

}  // namespace
