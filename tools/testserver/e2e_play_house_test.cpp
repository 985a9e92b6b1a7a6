// The demo account "house1" played as a newcomer plays it: he stands in the village 百花村 below his own lot,
// where his house stands (a roof over its walls) with the signboard beside it, the plot's name 李家小院
// written on it top to bottom; the price of a night's rest is asked, OK rests ("过夜休息..." on the notice
// strip) and the logistics centre's contents open in the list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_housing.h"

namespace {

// A box on the screen: [left, right] x [top, bottom]; right < 0 when empty.
struct HouseBox {
  int left = 800, top = 600, right = -1, bottom = -1;
};

class E2ePlayHouseTest : public e2e::SampleGameTest {
 protected:
  // Texts are read off the frame in the text probe's font.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  HouseBox PixelsOf(uint16_t colour) const {
    HouseBox b;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (FramePixel(x, y) == colour) {
          b.left = std::min(b.left, x), b.right = std::max(b.right, x);
          b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
  // A house: its roof over its walls, the walls at least 60 pixels wide.
  bool HouseShown(HouseBox& walls) const {
    const HouseBox roof = PixelsOf(sampledata::kHomeHouseRoofColour);
    walls = PixelsOf(sampledata::kHomeHouseWallColour);
    return roof.right >= 0 && walls.right - walls.left >= 60 && roof.bottom < walls.top + 4 &&
           roof.left < walls.right && roof.right > walls.left;
  }
  // A name written top to bottom in the colour, one character a line (line step 20): where its first one is.
  bool WrittenDown(const std::string& name, uint16_t colour, int& x, int& y) const {
    if (!e2e::ScreenText::Find(Frame(), name.substr(0, 2), colour, x, y)) return false;
    for (size_t i = 2; i < name.size(); i += 2)
      if (!e2e::ScreenText::At(Frame(), name.substr(i, 2), x, y + 10 * static_cast<int>(i), colour)) return false;
    return true;
  }
};

TEST_F(E2ePlayHouseTest, TheOwnHouseWithItsSignboardAndARestedNight) {
  ASSERT_TRUE(EnterGame("house1"));
  Noon();  // the village in its own colours
  HouseBox walls;
  ASSERT_TRUE(RunUntil([&] { return HouseShown(walls); }, 100)) << "the own house";
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return WrittenDown("李家小院", 0xFFE0, sx, sy); }, 50)) << "the signboard's name";
  // The name stands on the signboard, right beside the house.
  EXPECT_TRUE(AnyPixel(sx - 4, sy, 24, 80, sampledata::kHomeSignboardColour)) << "the board behind the name";
  EXPECT_GT(sx, walls.right);
  EXPECT_LT(sx, walls.right + 60);
  // The rest is asked; OK rests. The player reads the question a moment and clicks OK by its word, the pointer
  // left where he clicked; every notice of the strip passes in its turn, none lost behind the others: the
  // nickname the server gave on the entry, the rest begun and, some 10 s later, the man awake.
  PlayAtPersonsPace();
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(DialogSays("休息要花银两 500 两是否要休息？"));
  Wait(50);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(DialogButton(kSampleQuestion.panel, "确定", ok)) << "the question's OK";
  Click(ok.CentreX(), ok.CentreY());
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("外号更改为 飞天侠"), e2e::StripNoticeWatch("过夜休息..."),
                                          e2e::StripNoticeWatch("结束休息,你感到精神饱满.")};
  int x = 0, y = 0;
  bool listed = false;
  // The sleeping cursor keeps the clicks until the man wakes; then the list closes by its cross.
  EXPECT_TRUE(RunUntil([&] {
    listed = listed || e2e::ScreenText::Find(Frame(), "x 12", 0xFFFF, x, y);
    return e2e::AllNoticesSeen(told, Frame());
  }, 3000)) << "the strip's notices, the rest begun and the man awake";
  ASSERT_TRUE(listed) << "the logistics list";
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), x, 0, 800, y, cx, cy)) << "the list's close box";
  Click(cx, cy);
  EXPECT_TRUE(RunUntil([&] { return !e2e::ScreenText::Find(Frame(), "x 12", 0xFFFF, x, y); }, 50)) << "the list closes";
}

}  // namespace
