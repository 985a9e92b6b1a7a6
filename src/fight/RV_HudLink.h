// What the fight asks of the main-screen windows around it: pressing one of the six system buttons (the
// fight's window commands open their windows through them). Owned here in fight; the main-screen windows
// implement it (windows/hud/qe_hudlinks.h) and the app installs it with the stage controller
// (app/qe_shellhooks.cpp). Absent: nothing is pressed.
#pragma once

class TRV_HudLink {
 public:
  virtual ~TRV_HudLink() = default;
  // Presses system button n (0..5) at a screen point; nothing when that button does not exist.
  virtual void PressSystemButton(int n, int x, int y) = 0;
};

extern TRV_HudLink* qe_RVHudLink;
