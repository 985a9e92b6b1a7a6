#include "core/qe_gameglobals.h"

uint8_t FullScreenChoice = 0;
bool qe_TestSwitch = false;
uint8_t qe_StaffFlag = 0;
TFrameRateMeter DXTimer1FrameRate;
Tqe_MainWindow* qe_MainWindow = nullptr;

void TFrameRateMeter::Count(uint32_t nowMs) {
  if (!Started) {
    Started = true;
    Mark = nowMs;
    Events = 0;
    return;
  }
  ++Events;
  const uint32_t elapsed = nowMs - Mark;
  if (elapsed < 1000) return;
  Rate = static_cast<int32_t>((static_cast<int64_t>(Events) * 1000 + elapsed / 2) / elapsed);
  Mark = nowMs;
  Events = 0;
}
