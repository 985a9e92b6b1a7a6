// The bag's gear lines over real TCP on the sample data: whether the bag shows its hundred-bag button (the
// stall seller "stall1" carries the storage bag) or not ("looks3"), the sun, moon and star lines stand at the
// same places of the bag opened by its system button, at its top, and the ice lines low on its left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eBagLinesTest : public e2e::SampleGameTest {
 public:
  struct TLines {
    int sunX = 0, sunY = 0, iceX = 0, iceY = 0, tabX = 0, tabY = 0;
  };

 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }
  // Logs in, opens the bag by its system button (物品) and reads where its first line (日攻) and its ice line
  // (冰攻) stand, and where its tabs' row is.
  void ReadBag(const std::string& account, TLines& lines) {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "系统", box); }, 5000)) << "the town's HUD";
    Wait(20);
    ASSERT_TRUE(PressWordShown("物品"));
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return ScreenText::Shown(Frame(), "日攻   0", 0x001F); }, 100)) << "the bag's lines";
    ASSERT_TRUE(ScreenText::Find(Frame(), "日攻   0", 0x001F, lines.sunX, lines.sunY));
    ASSERT_TRUE(ScreenText::Find(Frame(), "冰攻0", 2047, lines.iceX, lines.iceY)) << "the ice line";
    ASSERT_TRUE(PictureCaption::Find(Frame(), "物品一", box)) << "the bag's first tab";
    lines.tabY = box.y;
    lines.tabX = box.x;
  }
};

// Above the tabs' row the sun line, under the four rows of slots below it the ice line, both at the tabs'
// left edge (where the first tab's word starts).
void ExpectLinesAroundTheSlots(const E2eBagLinesTest::TLines& lines) {
  EXPECT_LT(lines.sunY, lines.tabY) << "the sun line above the tabs";
  EXPECT_GT(lines.iceY, lines.tabY + 4 * 40) << "the ice line below the slots";
  EXPECT_NEAR(lines.sunX, lines.tabX, 4);
  EXPECT_NEAR(lines.iceX, lines.tabX, 4);
}

TEST_F(E2eBagLinesTest, TheGearLinesStandAtTheTopWithTheHundredBagButton) {
  TLines lines;
  ASSERT_NO_FATAL_FAILURE(ReadBag("stall1", lines));  // the storage bag in the bag: its button shows
  ExpectLinesAroundTheSlots(lines);
}

TEST_F(E2eBagLinesTest, TheGearLinesStandAtTheTopWithoutTheHundredBagButton) {
  TLines lines;
  ASSERT_NO_FATAL_FAILURE(ReadBag("looks3", lines));
  ExpectLinesAroundTheSlots(lines);
}

// The four tabs overlap (each over the last columns of the one before, the selected one over both
// neighbours), yet each word reads whole on its own tab, a clear gap before the next, whichever tab is
// selected.
TEST_F(E2eBagLinesTest, EachTabsWordStandsWholeOnItsOwnTab) {
  TLines lines;
  ASSERT_NO_FATAL_FAILURE(ReadBag("looks3", lines));
  const std::u32string words[4] = {U"物品一", U"物品二", U"物品三", U"物品四"};
  for (int selected = 0; selected < 4; ++selected) {
    PictureCaption::Box boxes[4];
    for (int t = 0; t < 4; ++t)
      ASSERT_TRUE(PictureCaption::FindInRect(Frame(), words[t], 0, lines.tabY - 4, 800, lines.tabY + 20, boxes[t]))
          << "tab " << t + 1 << " whole with tab " << selected + 1 << " selected";
    for (int t = 0; t + 1 < 4; ++t) EXPECT_GE(boxes[t + 1].x - (boxes[t].x + boxes[t].w), 2) << "between tabs " << t + 1 << " and " << t + 2;
    Click(boxes[(selected + 1) % 4].CentreX(), boxes[(selected + 1) % 4].CentreY());
    MoveTo(10, 590);
    Wait(5);
  }
}

// The most common colour inside a tab word's box other than the word's own ink: the tab's face.
uint16_t FaceColourIn(const plat::Surface& frame, const PictureCaption::Box& box) {
  std::map<uint16_t, int> all;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) ++all[*frame.View().At(x, y)];
  // The ink is the colour of most pixels on the strokes; the face fills the rest: the two most common colours,
  // of which the ink is the brighter.
  uint16_t first = 0, second = 0;
  int firstN = -1, secondN = -1;
  for (const auto& [c, n] : all) {
    if (n > firstN) {
      second = first, secondN = firstN;
      first = c, firstN = n;
    } else if (n > secondN) {
      second = c, secondN = n;
    }
  }
  const auto light = [](uint16_t c) { return ((c >> 11) & 31) * 2 + ((c >> 5) & 63) + (c & 31) * 2; };
  return light(first) > light(second) ? second : first;
}

int ColourDistance(uint16_t a, uint16_t b) {
  const auto ch = [](uint16_t c, int shift, int bits) { return ((c >> shift) & ((1 << bits) - 1)) * 255 / ((1 << bits) - 1); };
  return std::abs(ch(a, 11, 5) - ch(b, 11, 5)) + std::abs(ch(a, 5, 6) - ch(b, 5, 6)) + std::abs(ch(a, 0, 5) - ch(b, 0, 5));
}

// Each tab reads as a tab of its own: between two tabs' words the window shows through (as it does just
// above the row), and the selected tab's face is of a plainly other colour than the faces of the three
// others, which are alike; a click on another tab moves that colour to it.
TEST_F(E2eBagLinesTest, EachTabIsAFaceOfItsOwnAndTheSelectedOneStandsOut) {
  TLines lines;
  ASSERT_NO_FATAL_FAILURE(ReadBag("looks3", lines));
  const std::u32string words[4] = {U"物品一", U"物品二", U"物品三", U"物品四"};
  for (int selected = 0; selected < 4; ++selected) {
    PictureCaption::Box boxes[4];
    uint16_t faces[4] = {};
    for (int t = 0; t < 4; ++t) {
      ASSERT_TRUE(PictureCaption::FindInRect(Frame(), words[t], 0, lines.tabY - 4, 800, lines.tabY + 20, boxes[t]))
          << "tab " << t + 1;
      faces[t] = FaceColourIn(Frame(), boxes[t]);
    }
    for (int t = 0; t + 1 < 4; ++t)
      for (int x = boxes[t].x + boxes[t].w; x < boxes[t + 1].x; ++x) {
        const uint16_t window = *Frame().View().At(x, boxes[t].y - 8);
        for (int y = boxes[t].y; y < boxes[t].y + boxes[t].h; ++y)
          ASSERT_EQ(*Frame().View().At(x, y), window)
              << "the window between tabs " << t + 1 << " and " << t + 2 << " at (" << x << ", " << y << ") with tab "
              << selected + 1 << " selected";
      }
    for (int t = 0; t < 4; ++t) {
      if (t == selected) continue;
      EXPECT_GE(ColourDistance(faces[t], faces[selected]), 120)
          << "tab " << selected + 1 << " selected stands out from tab " << t + 1;
      EXPECT_LE(ColourDistance(faces[t], faces[(selected + 1) % 4 == t ? (selected + 2) % 4 : (selected + 1) % 4]), 10)
          << "the tabs that are not selected alike";
    }
    const int next = (selected + 1) % 4;
    Click(boxes[next].CentreX(), boxes[next].CentreY());
    MoveTo(10, 590);
    Wait(5);
  }
}

}  // namespace
