// The fruit-catching game (scene modes 12 and 54): fruit and bombs fall in an orchard; the catcher walks
// toward the last point clicked; a fruit scores 1, a bomb costs 5 (never below 0). The step that spawns the
// 60th fruit ends the game with the score as the result: the things in the air vanish, the catcher stops and
// the score line stands for 3 s before the game leaves. Window coordinates; the timers read the system's
// counter.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

struct FruitSlot {
  int32_t state = -1;  // -1 free, 1 falling
  int32_t type = 0;    // 0..4 fruits, 5 the bomb
  int32_t x = 0, y = 0;
};

class CFruit : public TSceneGame {
 public:
  // The catcher.
  class Role {
   public:
    void Step();
    int32_t x = 400, y = 405;
    int32_t state = 1;  // 1 standing, 2 walking
    int32_t direction = 0;
    int32_t walkFrame = 0;
    int32_t targetX = 400, targetY = 405;
    int32_t flash = -1, flashTicks = -1;
  };

  CFruit();
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void Spawn();
  void Fall();
  void CatchTest();

  static constexpr int kSlots = 20, kBomb = 5, kLastFruit = 60;
  std::array<FruitSlot, kSlots> slots{};
  Role catcher;
  int32_t splashX = 0, splashY = 0, dropped = 0, score = 0;
  // The four timers' stamps (0 at the start, so that each first step runs at once).
  uint32_t fallStamp = 0, spawnStamp = 0, walkStamp = 0, flashStamp = 0;
  // The end: the score is decided, nothing moves, and the game leaves 3 s after it.
  bool over = false;
  uint32_t endStamp = 0;

 private:
  Tqe_PlainPic orchard_;
  Tqe_Mem8bit sheet_;
};
