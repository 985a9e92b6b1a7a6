#include "foundation/qe_timer.h"

#include <cmath>

#include "platform/clock.h"

int64_t NowMs64() {
  const plat::LocalDateTime t = plat::LocalNow();
  plat::LocalDateTime midnight = t;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  const int64_t day = std::llround(plat::ToOleDate(midnight));
  return day * 86400000LL + (t.hour * 3600LL + t.minute * 60LL + t.second) * 1000LL + t.millisecond;
}

ZqwTime::ZqwTime() : created_(NowMs64()) {}

int64_t ZqwTime::ElapsedMs() const { return NowMs64() - created_; }

void ZqwTime::Start() {
  if (!idle_) return;
  mark_ = ElapsedMs();
  idle_ = false;
}

bool ZqwTime::Expired(uint32_t interval) {
  const int64_t diff = ElapsedMs() - mark_;
  if (diff < 0 || diff < static_cast<int64_t>(interval)) return false;
  idle_ = true;
  return true;
}

SOVTime::SOVTime() : created_(NowMs64()) {}

int64_t SOVTime::ElapsedMs() const { return NowMs64() - created_; }

void SOVTime::Start() {
  if (!idle_) return;
  mark_ = ElapsedMs();
  idle_ = false;
}

bool SOVTime::Elapsed(int32_t interval) {
  const int64_t diff = ElapsedMs() - mark_;
  if (diff < static_cast<int64_t>(interval)) return false;
  idle_ = true;
  return true;
}

void ZqwTime_New::Restart() { mark_ = NowMs64(); }

int64_t ZqwTime_New::Elapsed() const { return NowMs64() - mark_; }

bool ZqwTime_New::Reached(uint32_t interval) const { return Elapsed() >= static_cast<int64_t>(interval); }

namespace {

struct Span {
  int64_t days, hours, minutes, seconds;
};

Span Split(int64_t ms) {
  int64_t s = ms / 1000;
  Span r{};
  r.days = s / 86400;
  s -= r.days * 86400;
  r.hours = s / 3600;
  s -= r.hours * 3600;
  r.minutes = s / 60;
  r.seconds = (s - r.minutes * 60) % 60;
  return r;
}

void Part(std::string& text, int64_t v, const char* word) {
  if (v > 0) text += std::to_string(v) + word;
}

}  // namespace

std::string ZqwTime_New::FormatSpan(int64_t milliseconds) {
  const Span s = Split(milliseconds);
  std::string text;
  Part(text, s.days, "天");
  Part(text, s.hours, "时");
  Part(text, s.minutes, "分");
  Part(text, s.seconds, "秒");
  return text;
}

std::string ZqwTime_New::FormatSpanBrief(int64_t milliseconds) {
  const Span s = Split(milliseconds);
  std::string text;
  Part(text, s.days, "天");
  Part(text, s.hours, "时");
  if (s.days == 0 && s.hours == 0) {
    Part(text, s.minutes, "分");
    Part(text, s.seconds, "秒");
  }
  return text;
}
