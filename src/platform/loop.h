// Pacing of the main loop: one tick every 20 ms. Each tick's deadline is the previous deadline plus the
// period, so short delays are caught up; when the loop falls behind by more than the clamp (a long load, a
// debugger stop, a suspended machine), the deadline is moved to now instead of running a burst of ticks.
#pragma once

#include <cstdint>

namespace plat {

class TickPacer {
 public:
  static constexpr int kDefaultPeriodMs = 20;
  static constexpr int kDefaultMaxLagMs = 200;

  explicit TickPacer(int periodMs = kDefaultPeriodMs, int maxLagMs = kDefaultMaxLagMs)
      : period_(periodMs), maxLag_(maxLagMs) {}

  // Milliseconds to wait before the next tick, given the monotonic time now; advances the deadline.
  // The first call starts the schedule and gives 0.
  int64_t NextDelay(int64_t nowMs);
  // NextDelay with plat::MonotonicMs, then sleeps that long.
  void WaitNextTick();

  int64_t Deadline() const { return deadline_; }
  bool Started() const { return started_; }

 private:
  int period_;
  int maxLag_;
  bool started_ = false;
  int64_t deadline_ = 0;
};

// Sleeps for ms milliseconds (nothing for 0 or less).
void SleepMs(int64_t ms);

}  // namespace plat
