// The quick-blade duel (scene mode 28): each bout eight arrows spin for 4 s and stop; the player types the
// eight directions with the arrow keys within 3 s. Eight right keys strike the opponent, a wrong key or the
// deadline lets him strike; five won bouts win, five lost ones lose. No message of its own: the result is
// set and the game leaves 3 s after the end.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class TNim_FastBlade : public TSceneGame {
 public:
  TNim_FastBlade();
  void Step() override;
  void Frame() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;

  void NewArrows();
  void RunTimer(int which);

  uint8_t timerShown = 0, typedShown = 0, opponentStrikes = 0, inputOpen = 0, playerStrikes = 0, opponentBlow = 0,
          playerBlow = 0, deadlineRunning = 0, deadlineMissed = 0, bloodShown = 0, boutOver = 0, endTimePending = 1;
  int32_t lives = 5, wins = 0, typedCount = 0, strikePhases = 0, outcome = 0;
  uint8_t gameOver = 0;
  std::array<uint8_t, 8> arrows{};
  uint32_t spinTime = 0, boutStart = 0, countdownTime = 0, opponentStrikeTime = 0, playerStrikeTime = 0,
           bloodTime = 0, deadlineStart = 0, endTime = 0;
  uint8_t spinning = 1;
  std::array<uint8_t, 8> typed{};
  float countdown = 3.0f;

 private:
  void DrawBars();

  Tqe_PlainPic background_;
  Tqe_Mem8bit left_, right_, opponentStop_, playerStop_, arrowStrip_, inputBoard_, slotMarks_, typedArrows_,
      opponentWindUp_, opponentBlowPic_, playerHit_, playerWindUp_, playerBlowPic_, opponentHit_, blood_;
};
