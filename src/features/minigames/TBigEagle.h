// The eagle-ride game (scene mode 8): the man rides the lowest of three eagles flying to and fro; a click
// makes him jump, and he must land on the eagle above. Landing on the highest completes a stage: the view
// scrolls down the valley and that eagle becomes the lowest. Nine stages lead out; a fall costs one of 10
// lives and puts him back on his eagle. 121 seconds. The result is the number of stages completed.
// Positions are game coordinates (window - (74, 4)).
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

struct EagleRecord {
  int32_t x = 0, y = 0;
  uint8_t type = 1;
  uint32_t drawnAt = 0, steppedAt = 0;
  uint16_t speed = 0;
  int16_t leftBound = -10, rightBound = 480;
  bool ridden = false, flyingLeft = false, flyingRight = true;
};

class TBigEagle : public TSceneGame {
 public:
  TBigEagle();
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  static constexpr const char* kTypeDigits = "146752689624476924668";
  // The type of digit position p (1-based) of the stage types.
  static uint8_t TypeAt(int p);
  int StagesDone() const { return (stage - 1) / 2; }

  std::array<EagleRecord, 4> eagles{};
  uint8_t stage = 1;
  int32_t manX = 295, manY = 350;
  int8_t manState = 1;
  bool manFacesLeft = false, manFacesRight = true;
  bool jumping = false, falling = false, jumpRequest = false, stageChange = false, won = false, lost = false;
  uint32_t jumpStart = 0;
  uint8_t lives = 10;
  int16_t secondsLeft = 121;
  uint8_t wingFrame = 1, fallFrame = 1;
  int32_t scrollY = 480, scrolled = 0;
  bool firstOnTop = true;
  uint8_t scrollRate = 18;
  uint32_t wingStamp = 0, fallStamp = 0, changeStamp = 0, secondStamp = 0, endStamp = 0;

 private:
  void SetType(EagleRecord& e, uint8_t type);
  void StageChangeStep(uint32_t now);
  void FinalFlight(uint32_t now);
  void DrawEagle(int i, bool renew);
  void DrawMan(uint32_t now);

  std::array<Tqe_PlainPic, 3> backgrounds_;
  Tqe_Mem8bit eagleSheet_, manSheet_;
  TGameBorder border_;
};
