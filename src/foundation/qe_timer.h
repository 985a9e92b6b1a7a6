// Stopwatches on the local date and time. ZqwTime and SOVTime are armed with Start and polled with
// Expired / Elapsed: an action paced by them runs at most once per interval. ZqwTime_New keeps a 64-bit mark
// and formats spans of milliseconds as text. Elapsed times are kept in 64 bits: a clock set back makes a
// watch not expired (never an error), and nothing fails after 24.8 or 49.7 days.
#pragma once

#include <cstdint>
#include <string>

// The local date and time in milliseconds since 30 December 1899.
int64_t NowMs64();
inline int64_t GetLocalTimeMs() { return NowMs64(); }

class ZqwTime {
 public:
  ZqwTime();
  // Milliseconds since creation (negative when the clock was set back before it).
  int64_t ElapsedMs() const;
  // When idle, takes a new mark; a running watch keeps its mark.
  void Start();
  // True when interval milliseconds have passed since the mark (since creation when never started); the
  // watch then becomes idle, so the next Start marks anew.
  bool Expired(uint32_t interval);

 private:
  int64_t created_;
  int64_t mark_ = 0;
  bool idle_ = true;
};

// The same stopwatch with a signed interval.
class SOVTime {
 public:
  SOVTime();
  int64_t ElapsedMs() const;
  void Start();
  bool Elapsed(int32_t interval);

 private:
  int64_t created_;
  int64_t mark_ = 0;
  bool idle_ = true;
};

class ZqwTime_New {
 public:
  ZqwTime_New() { Clear(); }
  void Clear() { mark_ = 0; }    // a cleared watch counts as long expired
  void Restart();                // mark = now
  int64_t Elapsed() const;       // now - mark
  bool Reached(uint32_t interval) const;  // Elapsed() >= interval; a negative elapsed time is never reached

  // "1天1时1分1秒": whole days, hours, minutes and seconds, each only when above 0; milliseconds dropped.
  static std::string FormatSpan(int64_t milliseconds);
  // Days and hours for a span of an hour or more, else minutes and seconds.
  static std::string FormatSpanBrief(int64_t milliseconds);

 private:
  int64_t mark_ = 0;
};
