#include "platform/clock.h"
#include "platform/oledate.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

uint32_t CurrentTimeMs = 0;

namespace plat {
namespace {

// Days from 1899-12-30 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}
constexpr int64_t kOleEpochFromUnixDays = -25569;  // 1899-12-30 is 25,569 days before 1970-01-01

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

class SystemClock : public Clock {
 public:
  int64_t MonotonicMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  LocalDateTime LocalNow() override {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime r;
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon + 1;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    r.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    r.dayOfWeek = tm.tm_wday;
    return r;
  }
};

SystemClock g_system;
Clock* g_clock = &g_system;

}  // namespace

void SetClockForTests(Clock* clock) { g_clock = clock ? clock : &g_system; }
int64_t MonotonicMs() { return g_clock->MonotonicMs(); }
LocalDateTime LocalNow() { return g_clock->LocalNow(); }
void Clock::Wait(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
void WaitMs(int64_t ms) {
  if (ms > 0) g_clock->Wait(ms);
}

double ToOleDate(const LocalDateTime& t) {
  const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) -
                       kOleEpochFromUnixDays;
  const double frac = (t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.millisecond) / 86400000.0;
  // Before the epoch the fraction counts away from day 0 in the OLE convention.
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

LocalDateTime FromOleDate(double ole) {
  if (std::isnan(ole)) ole = 0;
  if (ole < kFirstOleDay) ole = kFirstOleDay;
  if (ole >= kLastOleDay + 1) ole = kLastOleDay + 86399999.0 / 86400000.0;
  double whole = std::trunc(ole);
  double frac = std::fabs(ole - whole);
  int64_t msOfDay = static_cast<int64_t>(std::llround(frac * 86400000.0));
  if (msOfDay >= 86400000) {
    msOfDay -= 86400000;
    whole += ole >= 0 ? 1 : -1;
  }
  LocalDateTime r;
  const int64_t unixDays = static_cast<int64_t>(whole) + kOleEpochFromUnixDays;
  CivilFromDays(unixDays, r.year, r.month, r.day);
  r.hour = static_cast<int>(msOfDay / 3600000);
  r.minute = static_cast<int>(msOfDay / 60000 % 60);
  r.second = static_cast<int>(msOfDay / 1000 % 60);
  r.millisecond = static_cast<int>(msOfDay % 1000);
  r.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return r;
}

void FakeClock::Advance(int64_t ms) {
  monotonic += ms;
  LocalDateTime t = FromOleDate(ToOleDate(local) + static_cast<double>(ms) / 86400000.0);
  local = t;
}

}  // namespace plat
