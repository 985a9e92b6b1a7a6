#include <gtest/gtest.h>

#include "fight/RV_Time.h"
#include "platform/clock.h"

namespace {

class FightTimeTest : public ::testing::Test {
 protected:
  FightTimeTest() { plat::SetClockForTests(&clock); }
  ~FightTimeTest() override { plat::SetClockForTests(nullptr); }
  plat::FakeClock clock;
};

TEST_F(FightTimeTest, TimerCountsAndReportsASetBackClock) {
  TGTime t;
  clock.Advance(330);
  EXPECT_EQ(t.ElapsedMs(), 330u);
  t.Counter = 2999;
  t.Tick();
  EXPECT_EQ(t.Counter, 0);
  t.Counter = 2998;
  t.Step = 3;
  t.Tick();
  EXPECT_EQ(t.Counter, 3001) << "a step over 3000 never wraps";
  clock.local.hour -= 1;
  EXPECT_EQ(t.ElapsedMs(), 1000000u);
  clock.local.year += 1;
  EXPECT_EQ(t.ElapsedMs(), 0xFFFFFFFFu) << "held at the largest value";
}

TEST_F(FightTimeTest, StopwatchMarksOnceAndRearmsWhenExpired) {
  KTime k;
  clock.Advance(100);
  k.Start();
  clock.Advance(50);
  k.Start();
  EXPECT_EQ(k.Mark, 100);
  EXPECT_FALSE(k.Expired(60));
  EXPECT_TRUE(k.Expired(50));
  EXPECT_EQ(k.Armed, 1);
  EXPECT_TRUE(k.Expired(0));
  clock.local.year += 1;
  EXPECT_EQ(k.ElapsedMs(), 0x7FFFFFFF);
}

TEST_F(FightTimeTest, CountdownShowsForOneSecond) {
  TJumpTimeText j;
  j.Start(1, 0);
  EXPECT_FALSE(j.IsShowing());
  j.Start(2, 30);
  EXPECT_TRUE(j.IsShowing());
  std::string text = "x";
  j.Text(text);
  EXPECT_EQ(text, "x");
  clock.Advance(1001);
  EXPECT_FALSE(j.IsShowing());
  EXPECT_EQ(j.Active, 0);
  j.Start(1, 90);
  j.Text(text);
  EXPECT_EQ(text, "模拟比武再过 1分30秒 即将结束");
}

TEST_F(FightTimeTest, ImageWithoutOpenArchivesHasNoPicture) {
  TKImage image("014");
  EXPECT_EQ(image.Picture, nullptr);
}

}  // namespace
