// The sea-zone siege's fixed equipment (`Tmef_SeaZoneEqu`: the headquarters banner, water gates, battery
// forts, batteries and mines of map 9857) and the headquarters outline (`Tmef_SeaZoneMark`). The sea-zone
// list (kind 194 sub-code 1) fills the table; the siege messages (kind 188 sub-codes 82..90) fire the
// batteries, place the effects and set the hit points; the map drawing draws the entries while the map is
// 9857, and a click on a battery fort asks to enter it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/sea/MVB_HitNum.h"
#include "features/sea/Vor_AmmuManager.h"

inline constexpr int32_t kSeaZoneMap = 9857;

class Tmef_SeaZoneEqu {
 public:
  Tmef_SeaZoneEqu() = default;

  uint16_t Number = 0;  // position in the list, from 1
  int32_t Figure = 0;   // 0: not drawn
  std::unique_ptr<TVor_AmmuManager> Ammu;               // the battery's shots, made on the first one
  std::array<std::unique_ptr<TVor_AmmuFire>, 2> Effects;  // 0 the muzzle flash, 1 impacts and destruction
  uint8_t Frame = 0;
  int32_t FrameInterval = 250;
  uint32_t FrameStamp = 0;
  uint8_t Gate = 0;  // 1 or 2 for the two water gates
  std::vector<std::pair<int32_t, int32_t>> GatePoints;
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
  int32_t HitPoints = 0;
  uint16_t TargetX = 0, TargetY = 0;  // where the battery's last shot was aimed
  TMVB_HitNumJump HitNum;             // shown by water gates, forts and batteries
  uint8_t Removed = 0;                // a water gate that fell is off the map

  // The figure by kind (10 none, 20 41195, 30 41201, 40 41200, 50 41193, 60 41194); other kinds change
  // nothing.
  void SetKind(uint8_t kind);
  // The figure by the hit points (the caller keeps the hit points).
  void SetFigureByHitPoints(int kind, int32_t hitPoints);
  void StepFrame();
  bool HasHitNumber() const { return Kind == 20 || Kind == 30 || Kind == 40; }
  // Mines are hidden from the attacking side (2); nothing outside the tile-map scene.
  bool Visible(uint8_t ownSide, int sceneKind) const;
  void Draw(int32_t camX, int32_t camY, uint8_t ownSide, int sceneKind);
  void SetupGateRegion(int gate);
  bool InGateRegion(int32_t x, int32_t y) const;
  // A left click: a defender's boat that is afloat, not busy and in no fort asks to enter a battery fort
  // (0x9E 'C', own id, number) and keeps the number as its requested fort. True when it was sent.
  bool RequestEnterFort();
};

class Tmef_SeaZoneMark {
 public:
  Tmef_SeaZoneMark();
  std::array<std::pair<int32_t, int32_t>, 6> Points;
  TMVB_HitNumJump HitNum;
  void SetupRegion();
  bool Contains(int32_t x, int32_t y) const;
};

// Nonzero winding test of a closed polygon (the edge from the last point back to the first included).
bool SeaPolygonContains(const std::pair<int32_t, int32_t>* points, size_t count, int32_t x, int32_t y);

// ---- the boat manager's operations on the table (slot = list index 0..999)
// Only a battery (kind 40) fires: an arc shot of kind 13 from (x, y - 100), the muzzle flash and its sound.
void ZoneBatteryFireAt(int slot, int32_t targetX, int32_t targetY, int launcher);
void ZoneBatteryFire(int slot, int kind, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int launcher);
// An effect in the entry's effect slot 0 or 1 (replacing what played there).
void SetZoneEffect(int slot, int kind, int32_t x, int32_t y, int effectSlot);
// The frame step of every entry: animation, the batteries' shots and the effects that ended.
void StepSeaZone();
// The batteries' shots and the entries' effects over the scene.
void DrawSeaZoneShots(int32_t camX, int32_t camY);
// Bodies of kind 188 sub-codes 86 (owner id, siege side) and 88 (owner id, 1 into a fort, 2 out of it);
// false when a negative owner id ended the body.
bool SetBoatSides(std::string_view body);
bool SetBoatFortFlags(std::string_view body);
// The entry object of a hovered figure; nullptr for anything else.
Tmef_SeaZoneEqu* SeaZoneEquOf(const void* object);
