// The bee-catching game (scene mode 13): bees wander over a meadow below three hives; a click catches a
// bee, which is carried with the button held to the hive marked with honey; a release there scores one.
// The window's cursor shows the state: 19 the open hand, 20 an empty swipe, 21 holding a bee. 60 s, then
// the score is the result: the bees stop, the count stands for 3 s and the game leaves. Window
// coordinates; the system's counter.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

struct BeeSlot {
  int32_t state = -1;  // -1 free, 1 flying
  int32_t x = 0, y = 0, direction = 1, targetX = 0, targetY = 0;
};

class CBee : public TSceneGame {
 public:
  CBee();
  ~CBee() override;
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void Spawn();
  void MoveAll();
  void CheckBee(BeeSlot& b);
  static void RandomBeePoint(int32_t& x, int32_t& y);

  static constexpr int kOpenHand = 19, kSwipe = 20, kHolding = 21, kSlots = 5;
  static constexpr std::array<std::array<int32_t, 2>, 3> kHives{{{210, 86}, {400, 86}, {600, 86}}};
  std::array<BeeSlot, kSlots> slots{};
  int32_t honeyHive = 0, hiveFrame = 0, score = 0, secondsLeft = 60;
  int cursor = kOpenHand;
  uint32_t hiveStamp = 0, moveStamp = 0, secondStamp = 0;
  // The end: the score is decided, nothing moves or is caught, and the game leaves 3 s after it.
  bool over = false;
  uint32_t endStamp = 0;

 private:
  void SetCursor(int kind);

  Tqe_PlainPic meadow_;
  Tqe_Mem8bit sheet_;
};
