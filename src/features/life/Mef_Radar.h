// The resource radar: after exploring, the server guides the player to a resource area with a radar in the
// lower right corner. Twelve sweep steps of 400 ms point in one of eight directions, then blinking dots
// whose colour, pace and beep tell how close the resource is (level 0 at the resource .. 5 far away). The
// apply button claims the area (level 0 only); the cancel button gives the search up (at level 0 or five
// minutes after the radar opened). One radar at most, in its global.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class Tmef_Radar : public Tqe_Form {
 public:
  static constexpr uint32_t kCancelDelay = 300000;
  static constexpr uint32_t kSweepStep = 400;
  static constexpr int kSweepSteps = 12;

  Tmef_Radar();

  int Background = -1, Sweep = -1, RedDots = -1, GreenDots = -1, YellowDots = -1, ApplyOff = -1, CancelOff = -1;
  plat::Rect DirectionRect{0, 0, 41, 41};
  int OffsetX = 0, OffsetY = 0;
  uint8_t SweepCount = 0;
  uint8_t DotFrame = 0;
  uint32_t LastSoundTime = 0;
  uint8_t Level = 5;
  uint16_t AreaNumber = 0;
  uint32_t FrameTime = 0;
  uint32_t OpenTime = 0;
  Tqe_Button* ApplyButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  // Direction 1..8 sets the drawn part and its place; 0 keeps the place. Takes the focus (not modal) and
  // hides both buttons until the next paint decides.
  void SetDirection(uint8_t direction);
  void Apply();
  void Cancel();
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void DrawDots(int picture, uint32_t framePeriod);
};

extern Tmef_Radar* qe_Radar;

// Kind 189 sub-code 1 (u8 result, u8 level, u8 direction, u16 area number) and sub-code 5 (u8 level); a
// short body ends with the range error, nothing applied.
void HandleRadarFound(std::string_view body);
void HandleRadarLevel(std::string_view body);
// Drops the radar without a request (the game is left, or the area it found became the player's own).
void FreeRadar();
