// The control panel as a game found it. A game whose picture reaches down to the foot of the game area, where the
// panel's shortcut rows with its coordinate and date bar and the chat pane's clock stand, folds the rows away
// (the bar goes down with them) and lets the chat pane give way (its clock goes to the screen's foot), as the
// panel's own toggles do, while it runs; both come back as they were when the game is freed.
#pragma once

class TGameHudKeeper {
 public:
  TGameHudKeeper();
  ~TGameHudKeeper();
  TGameHudKeeper(const TGameHudKeeper&) = delete;
  TGameHudKeeper& operator=(const TGameHudKeeper&) = delete;

 private:
  int savedView_ = -1;  // -1: no control panel when the game was made
  int savedRows_ = -1;
};
