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
  // Reads the end text inside the game's picture (74, 4)-(714, 484), above the gauges' frames (their tops at y 124).
  bool EndTextShown(const char* text) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 74, 4, 714, 124, x, y, true, &WineDemoFont());
  }
  // Plays the contest under way to its end and reads its end text.
  void PlayAndReadEndText(bool mustWin = false) {
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest";
    const ContestOutcome outcome = PlayDrinkingContest();
    ASSERT_TRUE(outcome.decided);
    if (mustWin) {
      EXPECT_TRUE(outcome.won) << "the player's gauge filled first";
    }
    const char* text = outcome.won ? "我输了???" : "不自量力";
    EXPECT_TRUE(RunUntil([&] { return EndTextShown(text); }, 20)) << "the end text " << (outcome.won ? "(won)" : "(lost)");
  }
};

// game1 won as ACCOUNTS.md plays it: full bowls poured and drunk fill the own gauge (right) first; the opponent's
// "我输了???" stands for 3 s at the top, then the contest ends.
TEST_F(E2eWineTextTest, TheContestIsWonByDrinkingFullBowlsAndTheEndTextShowsWhole) {
  ASSERT_TRUE(EnterGame("game1"));
  const auto ends = [&] {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x01", 3);
    return n;
  };
  ASSERT_NO_FATAL_FAILURE(PlayAndReadEndText(true));
  const size_t before = ends();
  Ticks(100);  // 2 s on: the text still stands and the game has not ended
  EXPECT_TRUE(EndTextShown("我输了???")) << "the win 2 s on";
  EXPECT_EQ(ends(), before);
  EXPECT_TRUE(RunUntil([&] { return ends() > before; }, 100)) << "the contest's end";
}

// game1 lost: a player who never pours sees the opponent's gauge (left) fill first and his "不自量力" at the top,
// which stands 2 s on before the contest ends.
TEST_F(E2eWineTextTest, TheContestIsLostByAPlayerWhoDoesNotDrink) {
  ASSERT_TRUE(EnterGame("game1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest";
  EXPECT_FALSE(EndTextShown("不自量力"));
  ASSERT_TRUE(RunUntil([&] { return EndTextShown("不自量力"); }, 6000)) << "the loss";
  EXPECT_FALSE(EndTextShown("我输了???"));
  EXPECT_TRUE(AnyPixel(110, 131, 27, 6, kContestFill)) << "the opponent's gauge full";
  EXPECT_FALSE(AnyPixel(650, 131, 27, 6, kContestFill)) << "the own gauge not";
  Ticks(100);
  EXPECT_TRUE(EndTextShown("不自量力")) << "the loss 2 s on";
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100)) << "the contest's end";
}

// game1 played twice with a person's hand (reacting 0.2 to 0.4 s after he sees what the wine does): a careful
// player, who lets go once the wine stands at two thirds, fills his gauge first and "我输了???" stands at the top
// while the contest ends; the contest offered again 8 s later is played by a hasty player, who lets go at a
// third of the bowl, and lost: "不自量力".
TEST_F(E2eWineTextTest, APersonsHandWinsTheContestAndAHastyOneLosesTheNext) {
  ASSERT_TRUE(EnterGame("game1"));
  const auto starts = [&] { return CountSeen(std::string("\x24\x05\x02", 3)); };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Hand().Reseed(static_cast<uint32_t>(round));
    ASSERT_TRUE(RunUntil([&] { return starts() == static_cast<size_t>(round); }, 1500)) << "the contest offered";
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest";
    const ContestOutcome outcome = PlayDrinkingContest(round == 1 ? 30 : 14);
    ASSERT_TRUE(outcome.decided) << outcome.bowls << " bowls";
    EXPECT_EQ(outcome.won, round == 1) << "after " << outcome.bowls << " bowls";
    EXPECT_TRUE(RunUntil([&] { return EndTextShown(round == 1 ? "我输了???" : "不自量力"); }, 20)) << "the end, read while it stands";
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) != kContestGaugeFrame; }, 300)) << "the contest ends";
    ASSERT_TRUE(PressTalkArrow(200)) << "the host's word, read and closed";
  }
}

TEST_F(E2eWineTextTest, TheEventContestsEndTextShowsWholeInTheDemosFont) {
  ASSERT_TRUE(EnterGame("gamenpc1"));
  Noon();     // the figures show their own colours
  Wait(100);  // the town's NPCs stand in their places
  ClickFigureOfColour(NpcFigureColour(9001));  // the event NPC wears the first sample figure
  ASSERT_NO_FATAL_FAILURE(PlayAndReadEndText());
}

}  // namespace
