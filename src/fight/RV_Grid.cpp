#include "fight/RV_Grid.h"

#include <algorithm>

#include "fight/RV_Fight.h"

namespace {

bool CounterChanges(const TRV_Fight& f, int mode, int y, int x) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return false;
  if (mode == 1) return true;
  if (mode == 0) return f.StartZones[y][x].StartSide == 0;
  return false;
}

bool ShapeFiveApplies(const TRV_Fight& f) {
  return f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 ||
         (f.SceneId >= 9601 && f.SceneId <= 9603);
}

template <typename Op>
void WalkFootprint(const TRV_Fight& f, int y, int x, int shape, Op op) {
  op(y, x, 99);
  if (shape == 5 && !ShapeFiveApplies(f)) shape = 0;
  switch (shape) {
    case 3:
      op(y - 1, x, 99);
      op(y, x - 1, 99);
      op(y - 1, x - 1, 99);
      if (y - 2 >= 0 && x - 2 >= 0) {
        op(y - 2, x - 1, 99);
        op(y - 2, x, 99);
        op(y - 1, x - 2, 99);
        op(y, x - 2, 99);
        if (y - 2 >= 1 && x - 2 >= 1) op(y - 2, x - 2, 99);
      }
      break;
    case 4:
      op(y - 1, x, 99);
      op(y, x - 1, 99);
      op(y - 1, x - 1, 99);
      break;
    case 5:
      op(y - 1, x, 99);
      op(y, x - 1, 99);
      op(y - 1, x - 1, 99);
      if (y - 2 >= 0) {
        op(y - 2, x - 1, 99);
        op(y - 2, x, 99);
      }
      break;
    default:
      op(y - 1, x, 1);
      op(y, x - 1, 1);
      op(y + 1, x, 1);
      op(y, x + 1, 1);
      break;
  }
}

}  // namespace

void AddOccupancy(TRV_Fight& f, int mode, int counter, int y, int x, int amount) {
  if (counter < 0 || counter > 254 || !CounterChanges(f, mode, y, x)) return;
  uint16_t& c = f.Cell(y, x).SideOccupancy[counter];
  c = static_cast<uint16_t>(std::min<int64_t>(int64_t{c} + amount, 65535));
}

void SubtractOccupancy(TRV_Fight& f, int mode, int counter, int y, int x, int amount) {
  if (counter < 0 || counter > 254 || !CounterChanges(f, mode, y, x)) return;
  uint16_t& c = f.Cell(y, x).SideOccupancy[counter];
  c = static_cast<uint16_t>(std::max<int64_t>(int64_t{c} - amount, 0));
}

void MarkFootprintOnGrid(TRV_Fight& f, int mode, int y, int x, int side, int shape) {
  WalkFootprint(f, y, x, shape, [&](int cy, int cx, int amount) { AddOccupancy(f, mode, side, cy, cx, amount); });
}

void UnmarkFootprintOnGrid(TRV_Fight& f, int mode, int y, int x, int side, int shape) {
  WalkFootprint(f, y, x, shape,
                [&](int cy, int cx, int amount) { SubtractOccupancy(f, mode, side, cy, cx, amount); });
}

void NoteHighestSide(TRV_Fight& f, int side) {
  if (side > f.HighestSide && side <= 255) f.HighestSide = static_cast<uint8_t>(side);
}

void AddOccupancyToPathCost(TRV_Fight& f, int y, int x, int side) {
  if (y < -1 || x < -1 || y > kGridMax || x > kGridMax) return;
  BattleCell& c = f.Cell(y, x);
  int64_t sum = 0;
  for (int s = 0; s <= f.HighestSide && s < 255; ++s) sum += c.SideOccupancy[s];
  c.TotalOccupancy = static_cast<uint16_t>(std::min<int64_t>(sum, 65535));
  const int64_t own = side >= 0 && side < 255 ? c.SideOccupancy[side] : 0;
  c.OtherSideOccupancy = static_cast<uint16_t>(std::max<int64_t>(int64_t{c.TotalOccupancy} - own, 0));
  c.PathCost = static_cast<uint16_t>(std::min<int64_t>(int64_t{c.PathCost} + c.OtherSideOccupancy, 65535));
}

void LiftCombatantFootprint(TRV_Fight& f, Human& h) {
  if (!h.FootprintLaid) return;
  UnmarkFootprintOnGrid(f, h.FootprintMode, h.FootprintY, h.FootprintX, h.FootprintSide, h.FootprintShapeLaid);
  h.FootprintLaid = 0;
}

void LayCombatantFootprint(TRV_Fight& f, Human& h, int mode, int y, int x, int side, int shape) {
  if (h.FootprintLaid && h.FootprintY == y && h.FootprintX == x && h.FootprintSide == side &&
      h.FootprintShapeLaid == shape)
    return;  // already standing there
  LiftCombatantFootprint(f, h);
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax || side < 0 || side > 254) return;
  MarkFootprintOnGrid(f, mode, y, x, side, shape);
  h.FootprintLaid = 1;
  h.FootprintMode = static_cast<uint8_t>(mode);
  h.FootprintY = static_cast<uint8_t>(y);
  h.FootprintX = static_cast<uint8_t>(x);
  h.FootprintSide = static_cast<uint8_t>(side);
  h.FootprintShapeLaid = static_cast<uint8_t>(shape);
}
