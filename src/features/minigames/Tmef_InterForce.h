// Inner-force keeping (scene mode 29): six fighters with a circle of inner force each; the circles drain at
// random and a click on a fighter refills his by one step. A circle past 15 loses at once; 60 s survived
// win. Window coordinates.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Tmef_InterForce : public TSceneGame {
 public:
  Tmef_InterForce();
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void Drain();

  struct ForceFighter {
    plat::Rect box;
    int32_t x = 0, y = 0;
    uint8_t drain = 0;
    Tqe_Mem8bit standing, circle, fallen;
  };
  struct TSpot {
    int32_t x, y;
  };
  static const std::array<TSpot, 6> ForceFighterSpots;

  std::array<ForceFighter, 6> fighters;
  uint32_t lastDrain = 0, failTime = 0, startTime = 0;
  uint8_t failed = 0, ended = 0, started = 0;
  int32_t fallX = 15, fallY = 10;

 private:
  Tqe_PlainPic background_;
  Tqe_Mem8bit player_, ring_;
  scenegames_b::TGameWatch successWatch_;
};
