#include "e2e_text_probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "platform/surface.h"
#include "testsupport/font_renderer.h"
#include "text/qe_chinesetype.h"

namespace {

using e2e::ScreenText;

constexpr uint16_t kProbeInk = 0xFFFF;
constexpr uint16_t kProbeBack = 0x2104;
constexpr uint8_t kProbePlain = 0;

// A frame with the probe's font installed; texts are drawn by the client's own text drawing.
class TextProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenText::Font().Install(false);
    frame_ = plat::Surface(320, 120);
    frame_.Fill(kProbeBack);
  }
  void Draw(std::string_view text, int x, int y) {
    renderer_->DrawText(x, y, kProbePlain, kProbeInk, 0, 1000, 16, text, frame_.View(), true);
  }
  testkit::TestFontRenderer renderer_;
  plat::Surface frame_;
};

constexpr std::string_view kProbeTexts[] = {"A", "Gold 12", "\xC4\xBE\xCD\xB7", "x\xC4\xBEy"};

TEST_F(TextProbeTest, TextOnAPlainBackIsFoundAtItsPlace) {
  for (std::string_view text : kProbeTexts) {
    SCOPED_TRACE(text);
    frame_.Fill(kProbeBack);
    Draw(text, 37, 50);
    int x = -1, y = -1;
    ASSERT_TRUE(ScreenText::Find(frame_, text, kProbeInk, x, y));
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 50);
    EXPECT_TRUE(ScreenText::At(frame_, text, 37, 50, kProbeInk));
    EXPECT_FALSE(ScreenText::At(frame_, text, 38, 50, kProbeInk));
    EXPECT_FALSE(ScreenText::Shown(frame_, text, 0x07E0));  // another colour
  }
}

TEST_F(TextProbeTest, TextOverANoisyPictureIsFound) {
  // A back where a quarter of the points already show the text's colour.
  uint32_t r = 12345;
  for (std::string_view text : kProbeTexts) {
    SCOPED_TRACE(text);
    for (int y = 0; y < frame_.Height(); ++y)
      for (int x = 0; x < frame_.Width(); ++x) {
        r = r * 1103515245u + 12345u;
        *frame_.View().At(x, y) = ((r >> 16) & 3) == 0 ? kProbeInk : static_cast<uint16_t>(r >> 16 | 1);
      }
    Draw(text, 100, 20);
    EXPECT_TRUE(ScreenText::At(frame_, text, 100, 20, kProbeInk));
  }
}

TEST_F(TextProbeTest, SolidBlockOfTheColourShowsNoText) {
  frame_.Fill(kProbeInk);
  for (std::string_view text : kProbeTexts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ScreenText::Shown(frame_, text, kProbeInk));
    EXPECT_FALSE(ScreenText::At(frame_, text, 10, 10, kProbeInk));
    EXPECT_FALSE(ScreenText::WrappedAt(frame_, text, 10, 10, 8, 16, kProbeInk));
  }
  // A text drawn with blank glyphs on a back of the colour is such a block too.
  frame_.Fill(kProbeBack);
  frame_.FillRect({40, 40, 160, 56}, kProbeInk);
  for (std::string_view text : kProbeTexts) EXPECT_FALSE(ScreenText::Shown(frame_, text, kProbeInk)) << text;
}

TEST_F(TextProbeTest, TextRunningOnIntoABlockIsNotShown) {
  // "Gold" drawn, then a block of the colour where " 12" would follow.
  Draw("Gold", 20, 30);
  frame_.FillRect({52, 30, 76, 45}, kProbeInk);
  EXPECT_TRUE(ScreenText::Shown(frame_, "Gold", kProbeInk));
  EXPECT_FALSE(ScreenText::Shown(frame_, "Gold 12", kProbeInk));
  EXPECT_FALSE(ScreenText::At(frame_, "Gold 12", 20, 30, kProbeInk));
}

// Labels drawn outlined in the dark ink, whose outline is the ink itself (each glyph a spread blot of it): the
// self-outlined reader finds them at their place, digits among digits too, and neither a plain text of that ink
// nor the same text one pixel off.
TEST_F(TextProbeTest, TextOutlinedInItsOwnInkIsFoundAtItsPlace) {
  constexpr uint16_t kProbeDark = 0x0841;
  for (std::string_view text : {std::string_view("HP:280/300"), std::string_view("经验值:150"),
                                kProbeTexts[1], kProbeTexts[2], std::string_view("2"), std::string_view("5")}) {
    SCOPED_TRACE(text);
    frame_.Fill(kProbeBack);
    renderer_->DrawText(23, 41, 1, kProbeDark, 0, 1000, 20, text, frame_.View(), true);
    int x = -1, y = -1;
    ASSERT_TRUE(e2e::SelfOutlinedTextIn(frame_, text, kProbeDark, 0, 0, 320, 120, x, y));
    EXPECT_EQ(x, 23);
    EXPECT_EQ(y, 41);
    EXPECT_FALSE(e2e::SelfOutlinedTextAt(frame_, text, 24, 41, kProbeDark));
    frame_.Fill(kProbeBack);
    renderer_->DrawText(23, 41, kProbePlain, kProbeDark, 0, 1000, 20, text, frame_.View(), true);
    EXPECT_FALSE(e2e::SelfOutlinedTextIn(frame_, text, kProbeDark, 0, 0, 320, 120, x, y)) << "drawn plain";
  }
}

// Large texts drawn outlined, in a colour the renderer outlines in the ink itself (a game's end words and score
// line) and in one with its own outline colour: the large-font reader finds each at its place, and not another
// text of its length in its place (a score one digit off, the other end word).
TEST_F(TextProbeTest, LargeOutlinedTextIsFoundAtItsPlaceWhateverItsOutline) {
  struct Case {
    std::string_view drawn, other;
  };
  for (uint16_t colour : {uint16_t{0xFE04}, uint16_t{0xFFFF}})
    for (const Case& c : {Case{"得到38分", "得到36分"}, Case{"游戏胜利", "游戏失败"}, Case{"得到0分", "得到8分"},
                          Case{"30", "38"}, Case{"误触炸弹数:7", "误触炸弹数:1"}}) {
      SCOPED_TRACE(c.drawn);
      SCOPED_TRACE(colour);
      frame_.Fill(kProbeBack);
      renderer_->DrawTextLarge(31, 47, 1, colour, 0, 300, 60, c.drawn, frame_.View(), true);
      int x = -1, y = -1;
      ASSERT_TRUE(e2e::LargeScreenText::FindIn(frame_, c.drawn, colour, 0, 0, 320, 120, x, y, true));
      EXPECT_EQ(x, 31);
      EXPECT_EQ(y, 47);
      EXPECT_FALSE(e2e::LargeScreenText::FindIn(frame_, c.other, colour, 0, 0, 320, 120, x, y, true)) << c.other;
    }
}

}  // namespace
