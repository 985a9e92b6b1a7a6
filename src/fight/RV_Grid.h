// The battle grid: the cell records, the start-zone records and the occupancy counters that combatants'
// footprints add to each side of a cell. Cells are named (y, x): y is the first index everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

class TRV_Fight;
struct Human;

struct StartZoneCell {
  uint8_t InField;
  uint8_t StartSide;
  uint8_t EscapePoint;
  uint8_t Terrain;
};
static_assert(sizeof(StartZoneCell) == 4);

// The path search's fields come first and every cell starts a cache line, so that marking an area around a
// combatant reads and writes one line per cell (the occupancy counters of the low sides included). The fields
// a frame reads of a cell on screen (its screen point, flag, ground item, marks) share the cell's last line.
struct alignas(64) BattleCell {
  uint16_t PathCost;
  uint16_t TotalOccupancy;
  uint16_t OtherSideOccupancy;
  uint16_t RangeCost;
  uint8_t MoveMark;
  uint8_t AttackMark;
  uint8_t AreaMark;
  uint8_t FormationCell;
  int32_t FormationCellHold;
  uint8_t FormationCellSide;
  uint8_t FormationCellMembers;
  uint16_t FormationCellSchool;
  uint8_t FormationCellClassA;
  uint8_t FormationCellClassB;
  uint16_t SideOccupancy[255];
  alignas(64) int32_t PixelX;
  int32_t PixelY;
  uint8_t OnScreen;
  int32_t BaseX;
  int32_t BaseY;
  uint8_t ObjectValue;
  uint8_t ObjectKind;
  uint8_t Reserved1;
  uint16_t StartNpcCode;
  uint8_t StartNpcSide;
  uint16_t GroundItemCode;
  uint16_t GroundItemExtra;
  uint8_t Reserved2[2];
  uint8_t GroundItemTag;
  int32_t FormationMarkCount[4];
  // ---- the fight screen's cell marks: the planned move path and a running cell effect
  uint8_t PathMark;
  uint8_t EffectMark;
  // ---- a trap laid on the cell (kind 183 sub-codes 52..54): its code and the side that laid it (0: none)
  uint16_t TrapCode;
  uint16_t TrapSide;
};
static_assert(sizeof(BattleCell) == 640 && offsetof(BattleCell, TrapSide) < 640 && offsetof(BattleCell, PixelX) == 576,
              "the frame's fields of a cell lie in its last cache line");

// The highest grid index (rows and columns of the cell table run -1..kGridMax).
inline constexpr int kGridMax = 250;

// One occupancy counter of cell (y, x). Mode 1 always changes it, mode 0 only outside start zones, any
// other mode never; a negative or out-of-grid cell changes nothing. Adds saturate at 65,535, subtracts
// stop at 0.
void AddOccupancy(TRV_Fight& fight, int mode, int counter, int y, int x, int amount);
void SubtractOccupancy(TRV_Fight& fight, int mode, int counter, int y, int x, int amount);
// The footprint of one combatant anchored at (y, x) for a side (0..254) and a shape, and its exact inverse.
void MarkFootprintOnGrid(TRV_Fight& fight, int mode, int y, int x, int side, int shape);
void UnmarkFootprintOnGrid(TRV_Fight& fight, int mode, int y, int x, int side, int shape);
void NoteHighestSide(TRV_Fight& fight, int side);
void AddOccupancyToPathCost(TRV_Fight& fight, int y, int x, int side);

// Lays a record's footprint after taking off the one it laid before (if any).
void LayCombatantFootprint(TRV_Fight& fight, Human& h, int mode, int y, int x, int side, int shape);
// Takes off the footprint a record laid (if any).
void LiftCombatantFootprint(TRV_Fight& fight, Human& h);
