#include "ui/qe_tagtext.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"

namespace {

TEST(GameClock, StartsAt432000AndWrapsWithoutBreakingWaits) {
  testkit::UiTestEnv env(false);
  EXPECT_EQ(ElapsedMsSinceStart(), 432000u);
  env.Advance(1234);
  EXPECT_EQ(ElapsedMsSinceStart(), 433234u);
  // 49.7 days later the 32-bit count wraps; a wait measured across the wrap still works.
  uint32_t before = ElapsedMsSinceStart();
  env.clock.Advance((int64_t{1} << 32) - before - 10);
  uint32_t justBefore = ElapsedMsSinceStart();
  EXPECT_EQ(justBefore, 0xFFFFFFF6u);
  env.clock.Advance(30);
  uint32_t after = ElapsedMsSinceStart();
  EXPECT_EQ(after, 20u);
  EXPECT_TRUE(MsPassed(after, justBefore, 30));
  EXPECT_FALSE(MsPassed(after, justBefore, 31));
}

TEST(FontCells, ThreeTypesAndOthersUnchanged) {
  struct Case {
    int type, w, h;
  } cases[] = {{0, 8, 15}, {1, 10, 19}, {2, 12, 24}, {3, 99, 98}, {-1, 99, 98}};
  for (const Case& c : cases) {
    int w = 99, h = 98;
    GetFontCellSize(c.type, w, h);
    EXPECT_EQ(w, c.w) << c.type;
    EXPECT_EQ(h, c.h) << c.type;
  }
}

TEST(ColorTypes, NamesAndValues) {
  EXPECT_EQ(ColorTypeValue(*ColorTypeByName("darkgray")), 0x528A);
  EXPECT_EQ(ColorTypeValue(*ColorTypeByName("Gold")), 0xFE04);
  EXPECT_EQ(ColorTypeValue(*ColorTypeByName("ORANGE")), 0xFC00);
  EXPECT_FALSE(ColorTypeByName("Nope").has_value());
  EXPECT_EQ(*ColorTypeByName("DarkGray"), 22);
  EXPECT_EQ(ColorTypeValue(23), 0);
}

struct TagCase {
  const char* text;
  std::vector<std::tuple<std::string, uint16_t, uint16_t>> draws;  // text, fore, back
};

TEST(TaggedText, ColoursUnknownKeysAndBadValues) {
  const TagCase cases[] = {
      {"[[[FontColor=Red]]]abc", {{"abc", 0xF800, 0x1111}}},
      {"[[[fontcolor=red BackColor=Blue]]]abc", {{"abc", 0xF800, 0x001F}}},
      {"ab[[[FontColor=Gold]]]cd", {{"ab", 0x2222, 0x1111}, {"cd", 0xFE04, 0x1111}}},
      {"[[[FontColor=Nope]]]abc", {}},
      {"x[[[FontColor=Red]]]y[[[FontColor=Nope]]]z", {{"x", 0x2222, 0x1111}, {"y", 0xF800, 0x1111}}},
      {"[[[Size=3]]]abc", {{"abc", 0x2222, 0x1111}}},
      {"a]]]b[[[c", {{"a]]]b[[[c", 0x2222, 0x1111}}},
  };
  for (const TagCase& c : cases) {
    testkit::UiTestEnv env(false);
    DrawTaggedText(100, 50, 200, 0x2222, 0x1111, 0, c.text);
    ASSERT_EQ(env.text.calls.size(), c.draws.size()) << c.text;
    for (size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(env.text.calls[i].text, std::get<0>(c.draws[i])) << c.text;
      EXPECT_EQ(env.text.calls[i].fore, std::get<1>(c.draws[i])) << c.text;
      EXPECT_EQ(env.text.calls[i].back, std::get<2>(c.draws[i])) << c.text;
      EXPECT_TRUE(env.text.calls[i].transparent);
    }
  }
}

TEST(TaggedText, SegmentAfterTagContinuesOnTheSameLine) {
  testkit::UiTestEnv env(false);
  DrawTaggedText(100, 50, 200, 0x2222, 0, 0, "ab[[[FontColor=Gold]]]cd");
  // cd starts two cells right of ab; its glyph pixels are gold, the cells before are untouched.
  EXPECT_EQ(env.back.GetPixel(100 + 16 + 2, 50 + 5), 0xFE04);
  EXPECT_EQ(env.back.GetPixel(100 + 2, 50 + 5), 0x2222);
  EXPECT_EQ(env.back.GetPixel(100 + 32 + 2, 50 + 5), 0);
}

TEST(TaggedText, LongSegmentBeforeTagIsDrawnInTwoPieces) {
  testkit::UiTestEnv env(false);
  // width 40 = 5 cells: 7 bytes ahead of the tag: 2 on the first line, the last 5 one line lower.
  DrawTaggedText(10, 20, 40, 0x2222, 0, 0, "abcdefg[[[FontColor=Red]]]h");
  ASSERT_EQ(env.text.calls.size(), 3u);
  EXPECT_EQ(env.text.calls[0].text, "ab");
  EXPECT_EQ(env.text.calls[1].text, "cdefg");
  EXPECT_EQ(env.text.calls[1].x, 10);
  EXPECT_EQ(env.text.calls[1].y, 35);
  EXPECT_EQ(env.text.calls[2].x, 50);
  EXPECT_EQ(env.text.calls[2].y, 35);
}

TEST(TaggedText, Strip) {
  EXPECT_EQ(StripTextTags("x[[[FontColor=Red]]]y[[[BackColor=Blue]]]z"), "xyz");
  EXPECT_EQ(StripTextTags("a]]]b[[[c"), "a]]]b[[[c");
  EXPECT_EQ(StripTextTags("[[[unclosed"), "[[[unclosed");
  EXPECT_EQ(StripTextTags(""), "");
}

}  // namespace
