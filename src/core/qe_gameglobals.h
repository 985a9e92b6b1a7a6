// The main window's values that the floors below the program read: the display choice, the game timer's
// measured frame rate, and the main window itself as far as they reach it (its edition flags and its
// close). The main window's unit (app/qe_game.cpp) fills them; their life is that of the program.
#pragma once

#include <array>
#include <cstdint>

extern uint8_t FullScreenChoice;  // 1 full screen, 0 window

// The client's test switch (off at start; nothing in the game messages turns it on). Not the fight's test
// switch.
extern bool qe_TestSwitch;
// The own character's staff flag of the enter state (1 = a staff member's character): the card-market price
// form then carries its re-send button. Its enter-state byte is not known (README, "What it does not do yet").
extern uint8_t qe_StaffFlag;

// The game timer's measured frame rate: the timer events counted since the last measurement x 1000 divided
// by the elapsed milliseconds, rounded, measured again whenever at least 1000 ms have passed; 0 before the
// first measurement. The main window's tick counts every timer event.
struct TFrameRateMeter {
  uint32_t Mark = 0;
  int32_t Events = 0;
  int32_t Rate = 0;
  bool Started = false;
  void Count(uint32_t nowMs);
};
extern TFrameRateMeter DXTimer1FrameRate;

// The main window as the windows reach it: its edition flags (set by its start-up) and its close (the
// program ends after the current tick). Owned here in core; the main window TForm1 (app/qe_game.h)
// implements it and points qe_MainWindow at itself while it lives (nullptr otherwise).
class Tqe_MainWindow {
 public:
  virtual ~Tqe_MainWindow() = default;
  std::array<uint8_t, 4> EditionFlags{};
  virtual void Close() = 0;
};
extern Tqe_MainWindow* qe_MainWindow;
