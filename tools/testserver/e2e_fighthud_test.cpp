// The fight's HUD on the sample data as a newcomer meets it: the name a pointed command button shows lies
// over no other button of the bar, and the notices run along the whole strip, none of it under the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e_fight_look.h"

namespace {

class E2eFightHudTest : public e2e::SampleFightTest {
 protected:
  // The points of a rectangle of the frame, row by row.
  std::vector<uint16_t> Pixels(int left, int top, int right, int bottom) const {
    std::vector<uint16_t> out;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) out.push_back(FramePixel(x, y));
    return out;
  }
};

// The first row's commands and the names their hints show; the words of the second row's faces.
struct HintCase {
  const char32_t* word;
  const char* hint;
};

// The player rests the pointer on a command of the bar's first row until its name shows under it: the name
// reads whole, and every face of the second row looks as it did before (no name lies over a button's top).
TEST_F(E2eFightHudTest, APointedButtonsNameLiesOverNoOtherButton) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("fight1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  // The second row's faces: each word's box and the face around it (a button is 50 by 48, its word in the middle).
  static const std::u32string kSecondRow[] = {U"装备", U"武功", U"系统", U"属性", U"阵法", U"内功", U"轻功", U"封穴", U"驯服"};
  int left = 800, top = 600, right = 0, bottom = 0;
  for (const std::u32string& word : kSecondRow) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(faces_.WordBox(Frame(), word, box)) << "the second row's face";
    left = std::min(left, box.x - 12), right = std::max(right, box.x + box.w + 12);
    top = std::min(top, box.y - 16), bottom = std::max(bottom, box.y + box.h + 16);
  }
  const std::vector<uint16_t> before = Pixels(left, top, right, bottom);
  static const HintCase kCases[] = {{U"移动", "移动(W)"}, {U"攻击", "一般攻击(A)"}, {U"防御", "防御(G)"}, {U"逃跑", "逃跑(E)"}};
  for (const HintCase& c : kCases) {
    SCOPED_TRACE(c.hint);
    int x = 0, y = 0;
    ASSERT_TRUE(faces_.Find(Frame(), c.word, x, y)) << "the first row's face";
    Hand().AimAt(x, y);
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), c.hint, 0x0000); }, 50)) << "the name, read whole";
    EXPECT_TRUE(Pixels(left, top, right, bottom) == before) << "a face of the second row changed under the name";
  }
}

// The notices run along the strip at the chat pane's top. With the command bar gone (before the own gauge is
// full) a player sees them come in at the strip's right end; once the bar shows, they come in at the same
// place: no button stands over the strip. Read as the rightmost white points of the strip's row left of the
// move button's word (the words on the faces are white too), over the frames of each phase.
TEST_F(E2eFightHudTest, TheNoticesComeInWholeBesideTheCommandBar) {
  ASSERT_TRUE(EnterGame("fightev1"));
  RestPointer();
  // Every fifth frame: whether the bar shows, and the white points of the rows at the screen's top.
  constexpr int kTop = 40, kRows = 100, kColumns = 400;
  struct Look {
    bool bar;
    std::vector<std::bitset<kColumns>> white;
  };
  std::vector<Look> looks;
  int noticeX = -1, noticeY = -1;
  for (int tick = 0; tick < 1500 && (noticeY < 0 || looks.size() < 200); ++tick) {
    Tick();
    if (tick % 5 != 0) continue;
    Look look{BarShown(), std::vector<std::bitset<kColumns>>(kRows)};
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) look.white[y][x] = FramePixel(x, kTop + y) == 0xFFFF;
    looks.push_back(std::move(look));
    if (noticeY < 0) e2e::ScreenText::FindInRows(Frame(), "内力不足,无法使用", 0xFFFF, 0, 120, noticeX, noticeY);
  }
  ASSERT_GE(noticeY, kTop) << "the refusal along the strip";
  ASSERT_LE(noticeY + 16, kTop + kRows);
  e2e::PictureCaption::Box move;
  ASSERT_TRUE(faces_.WordBox(Frame(), U"移动", move)) << "the move button's face";
  auto rightmost = [&](bool bar) {
    int r = -1;
    for (const Look& look : looks) {
      if (look.bar != bar) continue;
      for (int y = noticeY - kTop; y < noticeY - kTop + 16; ++y)
        for (int x = std::min(move.x - 2, kColumns - 1); x > r; --x)
          if (look.white[y][x]) {
            r = x;
            break;
          }
    }
    return r;
  };
  const int bare = rightmost(false), withBar = rightmost(true);
  ASSERT_GT(bare, 200) << "the notices reach the strip's right end while the bar is gone";
  EXPECT_GE(withBar, bare) << "the strip's end lies under the bar: each notice comes in hidden";
}

}  // namespace
