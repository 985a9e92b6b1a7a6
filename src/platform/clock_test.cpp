#include "platform/clock.h"
#include "platform/oledate.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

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

// A date from outside may be anything: NaN, infinities and days off the calendar give its nearest end.
TEST(Clock, OleDatesOutsideTheCalendarGiveItsEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double ole;
    int year, month, day, hour, minute;
  };
  const Case cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), 1899, 12, 30, 0, 0},
      {inf, 9999, 12, 31, 23, 59},
      {-inf, 100, 1, 1, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0},
      {-657434, 100, 1, 1, 0, 0},
      {-1e300, 100, 1, 1, 0, 0},
      {2958465.5, 9999, 12, 31, 12, 0},
      {2958466, 9999, 12, 31, 23, 59},
      {1e18, 9999, 12, 31, 23, 59},
      {std::numeric_limits<double>::max(), 9999, 12, 31, 23, 59},
  };
  for (const Case& c : cases) {
    const plat::LocalDateTime t = plat::FromOleDate(c.ole);
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute}))
        << c.ole;
    EXPECT_GE(t.dayOfWeek, 0);
    EXPECT_LE(t.dayOfWeek, 6);
  }
  EXPECT_FALSE(plat::IsCalendarOleDate(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(plat::IsCalendarOleDate(2958466));
  EXPECT_TRUE(plat::IsCalendarOleDate(2958465.75));
  EXPECT_FALSE(plat::IsCalendarOleDate(-657435));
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
