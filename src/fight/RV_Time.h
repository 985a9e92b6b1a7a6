// The fight's clocks and its small image element: TGTime (a counting timer with a caption), KTime (a
// millisecond stopwatch with an armed flag), TJumpTimeText (the one-second countdown banner) and TKImage (a
// picture looked up in the martial-art archives). Times are wall-clock date-times in days.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Tqe_Mem8bit;
class Tqe_MrgFile;

// The wall clock as a date-time in days (one day = 86,400,000 ms).
double FightNowDays();
// Whole milliseconds between two date-times, rounded to the nearest.
double DaysToMs(double days);

class TGTime {
 public:
  TGTime();
  // Restarted at a moment already read (a caller making many timers reads the clock once).
  explicit TGTime(double now) : StartedAt(now) {}
  int32_t Counter = 0;
  int32_t Step = 1;
  double StartedAt = 0;
  std::string Caption;

  void Restart();
  // 1,000,000 when the clock was set back before StartedAt; the elapsed milliseconds otherwise, held at the
  // largest 32-bit value once they pass it.
  uint32_t ElapsedMs() const;
  void Tick();
};

class KTime {
 public:
  KTime();
  double CreatedAt = 0;
  int32_t Mark = 0;
  uint8_t Armed = 1;
  double StartedAt = 0;
  int32_t Seconds = 0;
  uint8_t Active = 0;

  // Milliseconds since creation, held within the signed 32-bit range.
  int32_t ElapsedMs() const;
  void Start();
  bool Expired(int32_t ms);
};

class TJumpTimeText {
 public:
  TJumpTimeText();
  uint8_t Active = 0;
  uint8_t Kind = 0;
  int32_t Seconds = 0;
  std::unique_ptr<TGTime> Timer;

  void Start(uint8_t kind, int32_t seconds);
  void Reset();
  bool IsShowing();
  void Text(std::string& text) const;
};

// The martial-art picture archives in the order an image element searches them.
inline constexpr std::string_view kArtArchiveSearchOrder[] = {
    "pic\\KongFu2.mrg", "pic\\KongFu7.mrg", "pic\\KongFu6.mrg", "pic\\KongFu5.mrg",
    "pic\\KongFu4.mrg", "pic\\KongFu3.mrg", "pic\\KongFu.mrg"};
// The martial-art database's open archive of a name (nullptr while it is not open). Set by the martial-art
// database; absent: no archive is open.
// Owned by the fight; the app installs it.
extern std::function<Tqe_MrgFile*(std::string_view archiveName)> qe_FightArtArchive;

class TKImage {
 public:
  explicit TKImage(std::string_view entryName);
  ~TKImage();
  uint8_t State[16] = {};
  std::unique_ptr<Tqe_Mem8bit> Picture;
};
