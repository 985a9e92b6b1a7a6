#include "platform/loop.h"

#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace plat {

int64_t TickPacer::NextDelay(int64_t nowMs) {
  if (!started_) {
    started_ = true;
    deadline_ = nowMs;
    return 0;
  }
  deadline_ += period_;
  if (nowMs - deadline_ > maxLag_) {
    // Too far behind: start a new schedule from now instead of a burst of catch-up ticks.
    deadline_ = nowMs;
  } else if (deadline_ - nowMs > period_) {
    deadline_ = nowMs + period_;  // never wait longer than one period
  }
  return deadline_ > nowMs ? deadline_ - nowMs : 0;
}

void TickPacer::WaitNextTick() { SleepMs(NextDelay(MonotonicMs())); }

void SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat
