// The light jump (scene mode 4): logs and rocks drift from side to side and rise toward a spiked ceiling;
// the figure stands on them, walks toward the mouse and leaps with a click (left: up and left, right: up
// and right). Spikes and spiked rocks cost life; falling out of the area or a negative life loses;
// surviving the 60-second countdown wins (result 1). TFlyStone holds the platforms and the countdown,
// TPlayerJump the figure, its life bar (drawn over the composed frame) and the end; TLightJump runs both.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

struct TJumpPlatform {
  int32_t x = 0, y = 0, legStartX = 0, riseStartY = 0, leftBound = 0, rightBound = 0, target = 0;
  uint8_t kind = 1;
  uint16_t animFrame = 1;
  uint32_t legMark = 0, riseMark = 0, animMark = 0;
  bool risen = false;  // false until it first comes in at the bottom
};

class TPlayerJump;

class TFlyStone {
 public:
  static constexpr int kPlatforms = 6;
  struct TKind {
    int32_t w, h, c;
  };
  static TKind KindOf(uint8_t kind);
  static constexpr const char* kPattern = "121131411311311141141211141121";

  explicit TFlyStone(bool loadPictures = true);
  void Step(TPlayerJump& player);
  void Frame(TPlayerJump& player);
  void Respawn(int i);

  std::array<TJumpPlatform, kPlatforms> platforms{};
  int32_t active = 1;
  int32_t countdown = 60;
  uint32_t countdownMark = 0, spawnMark = 0;
  uint16_t speed = 20, riseSpeed = 7;
  int32_t colW = 168, colH = 34;
  bool breaking = false;
  uint32_t breakingMark = 0;
  TVor_Number number;
  Tqe_PlainPic background;

 private:
  void DrawPlatform(const TJumpPlatform& p, bool broken) const;
  Tqe_Mem8bit trunk_, rock1_, rock2_;
};

class TPlayerJump {
 public:
  TPlayerJump(const TFlyStone& stones, bool loadPictures = true);
  void Step(TFlyStone& stones, int32_t gx);
  void Frame(const TFlyStone& stones);
  // The life bar over the composed frame (window coordinates of the target surface).
  void DrawOverlay(plat::SurfaceView target) const;

  int32_t x = 0, y = 0, jumpStartX = 0, jumpStartY = 0;
  int32_t dx = 0;
  int32_t halfWidth = 42;
  int32_t life = 37;
  uint32_t damageMark = 0;
  uint16_t fallFactor = 7, speed = 45;
  uint32_t jumpMark = 0, walkMark = 0, endMark = 0;
  uint16_t walkFrame = 1, idleFrame = 1;
  bool inAir = false, fallen = false, endPending = true, facingRight = false, facingLeft = false;
  bool leftRequest = false, rightRequest = false;

 private:
  void RestartWalk();
  Tqe_Mem8bit sheet_, ceiling_;
};

class TLightJump : public TSceneGame {
 public:
  explicit TLightJump(bool loadPictures = true);
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  TFlyStone stones;
  TPlayerJump player;
};

// Draws the running light jump's life bar over the composed frame (the scene's overlay pass).
void DrawLightJumpOverlay();
