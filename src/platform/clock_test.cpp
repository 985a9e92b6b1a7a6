#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, OleDatesRoundTrip) {
  plat::LocalDateTime t{2026, 12, 13, 14, 5, 6, 789, 0};
  double ole = plat::ToOleDate(t);
  EXPECT_NEAR(ole, 46369.0 + (14 * 3600 + 5 * 60 + 6.789) / 86400.0, 1e-9);
  plat::LocalDateTime back = plat::FromOleDate(ole);
  EXPECT_EQ(back.year, 2026);
  EXPECT_EQ(back.month, 12);
  EXPECT_EQ(back.day, 13);
  EXPECT_EQ(back.hour, 14);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.second, 6);
  EXPECT_EQ(back.millisecond, 789);
  EXPECT_EQ(back.dayOfWeek, 0);  // a Sunday
  EXPECT_EQ(plat::ToOleDate(plat::LocalDateTime{1899, 12, 30}), 0.0);
}

TEST(Clock, FakeClockReplacesTheSystemClock) {
  plat::FakeClock fake;
  plat::SetClockForTests(&fake);
  fake.Advance(1500);
  EXPECT_EQ(plat::MonotonicMs(), 1500);
  EXPECT_EQ(plat::LocalNow().second, 1);
  plat::SetClockForTests(nullptr);
}

}  // namespace
