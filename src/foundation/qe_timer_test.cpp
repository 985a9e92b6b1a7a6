#include "foundation/qe_timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetClockForTests(&clock_); }
  void TearDown() override { plat::SetClockForTests(nullptr); }
  // Moves the local clock by ms (either way), through day changes.
  void Move(int64_t ms) { clock_.local = plat::FromOleDate(plat::ToOleDate(clock_.local) + ms / 86400000.0); }
  plat::FakeClock clock_;
};

TEST_F(TimerTest, ZqwTimeExpiresOncePerIntervalAndRearmsOnStart) {
  ZqwTime w;
  EXPECT_TRUE(w.Expired(0));
  EXPECT_FALSE(w.Expired(500));
  Move(500);
  EXPECT_TRUE(w.Expired(500));  // never started: counted from creation
  w.Start();
  Move(200);
  w.Start();  // running: keeps its mark
  Move(300);
  EXPECT_TRUE(w.Expired(500));
  w.Start();
  Move(499);
  EXPECT_FALSE(w.Expired(500));
  Move(1);
  EXPECT_TRUE(w.Expired(500));
}

TEST_F(TimerTest, ClockSetBackIsNotExpiredAndLongRunsDoNotFail) {
  SOVTime s;
  ZqwTime z;
  s.Start();
  z.Start();
  Move(-3600000);
  EXPECT_FALSE(s.Elapsed(1000));
  EXPECT_FALSE(z.Expired(1000));
  EXPECT_LT(z.ElapsedMs(), 0);
  Move(3600000 + 999);
  EXPECT_FALSE(s.Elapsed(1000));
  Move(1);
  EXPECT_TRUE(s.Elapsed(1000));
  Move(60LL * 86400000);  // 60 days: past both 32-bit ranges
  EXPECT_TRUE(z.Expired(1000));
  EXPECT_GT(s.ElapsedMs(), 50LL * 86400000);
}

TEST_F(TimerTest, ZqwTimeNewAndNowMs64) {
  clock_.local = plat::LocalDateTime{2000, 1, 1, 0, 0, 0, 0, 6};
  EXPECT_EQ(NowMs64(), 36526LL * 86400000);
  ZqwTime_New w;
  EXPECT_TRUE(w.Reached(4000000000u));
  w.Restart();
  EXPECT_FALSE(w.Reached(100));
  Move(100);
  EXPECT_TRUE(w.Reached(100));
  EXPECT_EQ(w.Elapsed(), 100);
  Move(-1000);
  EXPECT_FALSE(w.Reached(0));
}

TEST(SpanTexts, FormatSpanAndBrief) {
  EXPECT_EQ(ZqwTime_New::FormatSpan(90061000), "1天1时1分1秒");
  EXPECT_EQ(ZqwTime_New::FormatSpan(3600000), "1时");
  EXPECT_EQ(ZqwTime_New::FormatSpan(999), "");
  EXPECT_EQ(ZqwTime_New::FormatSpan(-5000), "");
  EXPECT_EQ(ZqwTime_New::FormatSpanBrief(90061000), "1天1时");
  EXPECT_EQ(ZqwTime_New::FormatSpanBrief(61500), "1分1秒");
  EXPECT_EQ(ZqwTime_New::FormatSpan(int64_t{100} * 365 * 86400000), "36500天");  // no overflow
}

}  // namespace
