// Fly swatting (scene mode 27): fifteen flies buzz in a band above the player's figure; the left, up and
// right arrow keys strike to the left, straight up or to the right and kill every fly in the struck box.
// All fifteen within 50 s win. Positions are game coordinates (drawn at + (74, 4)).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Trp_Fly : public Tqe_Mem8bit {
 public:
  Trp_Fly();
  void MoveAndDraw(bool moving);
  void DrawFalling();

  uint32_t flapTime = 0;
  int32_t x = 0, y = 0;
  int32_t direction = 1;
  uint32_t turnTime = 0;
  bool dead = false, resting = false;
};

class Trp_FlapFly : public TSceneGame {
 public:
  Trp_FlapFly();
  ~Trp_FlapFly() override;
  void Reset();
  void Step() override;
  void Frame() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void KeyUp(uint16_t& key, uint8_t shift) override;

  int32_t posture = 0;
  plat::Rect leftBox, upBox, rightBox;
  int32_t flyCount = 15, fliesLeft = 15, hitMark = 0;
  uint32_t startTime = 0, strikeTime = 0, clearedTime = 0;
  bool ready = true;
  std::array<std::unique_ptr<Trp_Fly>, 15> flies;

 private:
  TGameHudKeeper hud_;  // the texts at the field's foot stand where the panel's rows lie
  Tqe_PlainPic background_;
  Tqe_Mem8bit heroIdle_, heroLeft_, heroUp_, heroRight_, hitPicture_, footer_;
};

// The live game's flies (empty while none runs).
extern std::array<Trp_Fly*, 15> FlyTable;
