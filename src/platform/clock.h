// Time sources. The game reads one global millisecond count, CurrentTimeMs, written once at the start of
// every tick; everything that waits compares it with a kept value by unsigned 32-bit subtraction. Below it
// are the monotonic and wall clocks, which tests replace with a fake.
#pragma once

#include <cstdint>

// Milliseconds of the game clock, stored at the start of every tick (read everywhere, written by the tick).
extern uint32_t CurrentTimeMs;
// The same global under the name the window and network code use.
inline uint32_t& qe_CurrentTime = CurrentTimeMs;

namespace plat {

struct LocalDateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

// The clock behind everything below; tests install a fake with SetClockForTests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t MonotonicMs() = 0;   // never goes back
  virtual LocalDateTime LocalNow() = 0;  // the local wall clock (may be set back)
  // Lets ms milliseconds of this clock go by: the system clock sleeps that long.
  virtual void Wait(int64_t ms);
};

// Installs a clock (nullptr restores the system clock). Not thread-safe: tests only.
void SetClockForTests(Clock* clock);

int64_t MonotonicMs();
LocalDateTime LocalNow();
// A wait that paces the game by its clock (nothing for 0 or less).
void WaitMs(int64_t ms);

// OLE Automation dates: days since 1899-12-30 00:00 as a double, the fraction being the time of day.
double ToOleDate(const LocalDateTime& t);
LocalDateTime FromOleDate(double oleDate);
inline double OleNow() { return ToOleDate(LocalNow()); }

// A settable clock for tests.
class FakeClock : public Clock {
 public:
  int64_t monotonic = 0;
  LocalDateTime local{2026, 1, 1, 12, 0, 0, 0, 4};
  int64_t MonotonicMs() override { return monotonic; }
  LocalDateTime LocalNow() override { return local; }
  // Only the test moves this clock (Advance): a wait returns at once, as a sleep would leave it unmoved.
  void Wait(int64_t) override {}
  void Advance(int64_t ms);  // moves both clocks
};

}  // namespace plat
