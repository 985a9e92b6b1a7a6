// The poison-catching game (scene modes 7 and 49): five kinds of poisonous creatures run between five holes;
// the player grabs them with the drawn hand and drops the kind the box asks for into the jar. A dropped
// creature scores its kind + 1. After 60 s "Time is up!" shows, the score becomes the result and the game
// leaves 3,000 ms later. Positions are game coordinates (window - (74, 4)).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/TVor_Number.h"
#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

struct PoisonCreature {
  int32_t x = 0, y = 0, drawY = 0;
  int32_t startX = 0, startY = 0;
  int32_t dx = 0, dy = 0;
  int16_t halfW = 46, halfH = 30;
  int16_t holeX = 0, holeY = 0;
  uint16_t speed = 40;
  int8_t fromHole = 1, toHole = 1;
  bool hidden = true, facesLeft = false, facesRight = false;
  uint32_t legStart = 0;
  int32_t targetX = 0, targetY = 0;
  bool caught = false, halfwayPaused = false;
  uint32_t pauseStart = 0;
  bool picked = false, rising = true, falling = false;
};

class TPoison : public TSceneGame {
 public:
  TPoison();
  void Step() override;
  void Frame() override;
  // The ground (640 x 480 over the game area, with the covers over the holes and the border that lie over
  // the pieces) is the first thing each frame draws, the same in every frame.
  plat::Rect OpaqueGround() const override { return plat::Rect{kGameAreaLeft, kGameAreaTop, kGameAreaRight, kGameAreaBottom}; }
  bool HasFixedGround() const override { return true; }
  void DrawGround() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  // The same with the mouse point of the step (game coordinates).
  void StepAt(int32_t mouseX, int32_t mouseY);
  void FrameAt(int32_t mouseX, int32_t mouseY);  // the ground and the rest
  void FrameOverGround(int32_t mouseX, int32_t mouseY);

  void NewWave();
  void NewWanted();
  void NextHole(PoisonCreature& c);
  void MoveCreature(int k);

  static constexpr uint16_t kNone = 7;
  static constexpr const char* kWantedDigits = "0113001234012000123401210";
  // The hit box of a kind: offset in the sprite, width, height.
  struct Box {
    int32_t dx, dy, w, h;
  };
  static constexpr std::array<Box, 5> kBoxes{{{6, 6, 55, 35}, {17, 16, 54, 31}, {24, 19, 34, 29}, {17, 21, 57, 24}, {13, 24, 58, 19}}};
  static constexpr std::array<std::array<int16_t, 2>, 5> kHoles{{{103, 155}, {508, 23}, {293, 225}, {132, 405}, {580, 317}}};
  static constexpr int32_t kJarLeft = 235, kJarTop = 370, kJarRight = 340, kJarBottom = 464;

  std::array<PoisonCreature, 5> creatures{};
  std::string activeSet;
  int8_t activeCount = 0, finishedCount = 0, wantedKind = 0;
  uint16_t score = 0;
  int32_t secondsLeft = 60;
  uint16_t walkFrame = 1, jarFrame = 0, carriedKind = kNone;
  int16_t handState = 1;
  uint16_t handFrame = 0;
  bool pressed = false, carrying = false, pickedThisStep = false;
  int32_t pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
  uint16_t hopRate = 40;
  uint32_t secondStamp = 0, walkStamp = 0, jarStamp = 0, handStamp = 0, endStamp = 0, restStamp = 0;

 private:
  bool InActiveSet(int k) const { return activeSet.find(static_cast<char>('0' + k)) != std::string::npos; }
  void PlaceOnHole(PoisonCreature& c, int hole);
  bool PassedHalfway(const PoisonCreature& c) const;
  // The covers over the holes and the border, only where they lie within the window rectangle.
  void DrawCoversWithin(const plat::Rect& within) const;
  void DrawBorderWithin(const plat::Rect& within) const;

  Tqe_PlainPic background_;
  Tqe_Mem8bit creatureSheet_, covers_, jarSheet_, handSheet_;
  TGameBorder border_;
  TVor_Number digits_;
  std::vector<plat::Rect> underCovers_;  // where the frame's pieces lay (kept for its storage)
};
