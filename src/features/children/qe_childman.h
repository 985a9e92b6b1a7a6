// One child shown on the map (`TVor_ChildMan`): it stands or walks beside its owner, jumps after him, walks
// route legs and town tours on its own, whirls when it leaves or comes back, works a work spot and is drawn
// like a small man with its name. The child figure manager owns, steps and draws the figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/children/qe_childroute.h"

// The 39-byte child record of the child list and of the registry.
struct ChildInfo {
  static constexpr size_t kSize = 39;
  uint32_t Id = 0;
  uint8_t Style = 0, Look = 0;
  int16_t Item1 = 0, Item3 = 0, Item6 = 0;
  std::string Name;
  uint8_t State = 0;
  uint16_t WorkItem = 0;
  uint8_t WorkSpot = 0;
  uint16_t X = 0, Y = 0;
  uint16_t NpcLook = 0;
};

class TVor_ChildMan {
 public:
  struct LookSlot {
    int16_t Item = 0, Value = 0;
    uint8_t Flag = 0;
  };

  int32_t WalkFrameInterval = 100;
  uint8_t Visible = 1;
  uint32_t StateIconTime = 0;
  int32_t StateIconFrame = 0;
  int32_t X = 0, Y = 0;
  uint32_t Id = 0;
  uint16_t Map = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 260;  // pixels a second = speed / 2
  uint32_t MoveStart = 0, FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Action = 0;  // 0 stand, 1 walk, 4 jump
  uint8_t Direction = 0;
  uint8_t Frame = 0, FrameCount = 8;
  uint16_t FrameInterval = 100;
  std::string Name;
  uint8_t Look = 0, Style = 0;
  int32_t SceneX = 0, SceneY = 0;
  std::array<float, 3> JumpGround{}, JumpVelocity{};
  int32_t JumpPoseTime = 0;
  uint8_t OneShotPose = 0;
  std::array<LookSlot, 3> LookSlots{};
  uint8_t State = 0;
  ChildRoute Route;
  int8_t PointIndex = -1;
  uint8_t TourList = 255;
  uint32_t ErrandReportTime = 0;
  int32_t CartValue = 0, BoatValue = 0;
  uint8_t HiddenInList = 0;
  uint32_t WorkTime = 0;
  uint8_t WorkSteps = 0, Working = 0, WorkSpot = 0;
  uint16_t WorkItem = 0;
  uint8_t EffectBits = 0, EffectStep = 0, EffectShade = 0, EffectStepTime = 100, EffectKind = 0;
  uint32_t SpinTime = 0, EffectTime = 0;
  uint8_t Transformed = 0;
  uint16_t TransformedLook = 0;

  TVor_ChildMan();
  void SetName(const std::string& text);
  void SetAction(uint8_t action, uint8_t frame, uint16_t interval, uint8_t frameCount);
  void FillFromInfo(const ChildInfo& info);
  void PlaceAt(int32_t x, int32_t y, uint8_t direction);
  void WalkTo(int32_t x, int32_t y);
  void WalkToOnScene(int32_t x, int32_t y);
  void JumpTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  void StartRoute();
  void WalkRouteFrom(int index);
  void WalkToRouteStart(uint16_t key);
  void GoToTourPoint();
  void WalkToTourPoint();
  void NextWaypoint();
  void StartSpotWork();
  void Update();
  void UpdateOnScene();
  void Draw(int32_t vx, int32_t vy) const;
  void DrawName(int32_t vx, int32_t vy) const;
  // The name inside the cart scene: at the figure's own point taken as the screen's while the vehicle is a
  // cart (value up to 500), else at its point in the scrolled interior.
  void DrawNameAt(int32_t vx, int32_t vy) const;
  // The name pass: inside the cart scene a standing child's name as there, else the map's.
  void DrawNamePass(int32_t vx, int32_t vy) const;
  // The player clicked the figure: the own child opens the children function menu.
  void Clicked();

  bool IsOwnChild() const;
  bool IsGirl() const { return (Look & 0x80) != 0; }

 private:
  void EffectStepRun();
  void BeginWalk(int32_t& x, int32_t& y, int32_t tx, int32_t ty);
};

// Position step of a straight walk after t ms: even coordinate sums only, never past the target.
void ChildWalkStep(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t speed, uint32_t t,
                   int32_t& x, int32_t& y);
