// Odd-or-even dice (scene mode 21): the player picks odd or even and throws two dice; the parity of their
// sum decides. The dice are the client's own random numbers: the server decides what a result is worth.
// The leave button ends the game at any time. Window coordinates.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Tmef_OddEvenGame : public TSceneGame {
 public:
  Tmef_OddEvenGame();
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  bool SumIsEven() const { return (die1 + die2) % 2 == 0; }

  static constexpr plat::Rect kThrowBox{200, 420, 338, 463}, kLeaveBox{480, 420, 618, 463}, kOddBox{150, 80, 220, 125},
                              kEvenBox{150, 150, 220, 195};

  int32_t frame = 0, stepCount = 0;
  uint8_t throwing = 0;
  int32_t die1 = 0, die2 = 0;
  uint8_t oddChosen = 0, evenChosen = 0, pick = 0, picked = 0, animating = 0;
  uint32_t endTime = 0;
  uint8_t ended = 0, leaving = 0, throwDown = 0, leaveDown = 0;

 private:
  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 6> faces_;
  std::array<Tqe_Mem8bit, 12> throwFrames_;
  Tqe_Mem8bit throwUp_, throwDownPic_, leaveUp_, leaveDownPic_;
  bool simplified_ = false;
  scenegames_b::TGameWatch stepWatch_;
};
