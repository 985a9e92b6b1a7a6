// The crystal furnace: which slot takes which item, the start's check and requests, the five-second wait and
// the keyed band copy of its fire and smoke frames.
#include "features/life/Mef_StoneMaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"

namespace {

TEST(StoneMaker, SlotsTakeTheirOwnItems) {
  struct Case {
    uint16_t code;
    bool s1, s2, s3;
  } cases[] = {{36040, true, false, true},  {36051, false, true, true}, {44068, false, false, true},
               {44069, false, false, false}, {59230, false, false, true}, {59231, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(StoneSlotAccepts(1, c.code), c.s1) << c.code;
    EXPECT_EQ(StoneSlotAccepts(2, c.code), c.s2) << c.code;
    EXPECT_EQ(StoneSlotAccepts(3, c.code), c.s3) << c.code;
  }
}

TEST(StoneMaker, BandCopyKeepsZeroPixelsTransparentAndClips) {
  // A 2 x 4 picture of two bands; band 1 is (7, 0 / 0, 9).
  const std::vector<uint16_t> picture = {1, 2, 3, 4, 7, 0, 0, 9};
  std::vector<uint16_t> screen(4 * 3, 5);
  plat::SurfaceView view{screen.data(), 4, 3, 8, {0, 0, 4, 3}};
  DrawNonZeroBand(picture.data(), 2, 4, {0, 2, 2, 4}, 3, 1, view);
  EXPECT_EQ(screen[1 * 4 + 3], 7);  // the right column is clipped away
  EXPECT_EQ(screen[2 * 4 + 3], 5);  // a zero pixel leaves the screen as it was
  DrawNonZeroBand(picture.data(), 2, 4, {0, 2, 2, 4}, -1, 1, view);
  EXPECT_EQ(screen[1 * 4 + 0], 5);
  EXPECT_EQ(screen[2 * 4 + 0], 9);
}

class StoneMakerTest : public testkit::RoleFixture {
 protected:
  void TearDown() override {
    Tmef_StoneMaker::Close();
    RoleFixture::TearDown();
  }
  testkit::NoticeCapture capture;
};

TEST_F(StoneMakerTest, StartWaitsFiveSecondsThenSendsTheThreeCodes) {
  Tmef_StoneMaker::Open();
  ASSERT_NE(qe_StoneMaker, nullptr);
  Tmef_StoneMaker& f = *qe_StoneMaker;
  EXPECT_FALSE(f.AcceptSlot(2, 36040, 0));
  EXPECT_EQ(capture.Notices.back().Text, "该栏位无法放置此物品");
  ASSERT_TRUE(f.AcceptSlot(1, 36040, 3));
  f.Start();
  EXPECT_EQ(capture.Notices.back().Text, "晶炼资料不足喔");
  EXPECT_TRUE(Sent(0x9E).empty());

  ASSERT_TRUE(f.AcceptSlot(2, 36051, 1));
  f.Start();
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], std::string("\x9E\x4D", 2));
  f.Animate(f.StartTime + 5000);
  EXPECT_EQ(Sent(0x9E).size(), 1u);
  f.Animate(f.StartTime + 5001);
  ASSERT_EQ(Sent(0x9E).size(), 2u);
  EXPECT_EQ(Sent(0x9E)[1], std::string("\x9E\x4E\xC8\x8C\xD3\x8C\x00\x00", 8));
  EXPECT_EQ(f.Codes[0], 0);
  EXPECT_EQ(f.StartTime, 0u);
}

}  // namespace
