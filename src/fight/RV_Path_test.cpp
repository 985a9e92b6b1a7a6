#include <random>

#include "fight/RV_Geometry.h"
#include "fight/RV_Path.h"
#include "fight/RV_PathReference.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"

namespace {

class FightPathTest : public FightTest {
 protected:
  TRV_Fight& OpenField(uint8_t terrain = 1) {
    TRV_Fight& f = Enter();
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, terrain};
    return f;
  }
};

TEST_F(FightPathTest, OpenFieldCosts) {
  TRV_Fight& f = OpenField();
  f.Cell(20, 34).PathCost = 7;
  MarkGridAreaAround(f, 20, 20, 1, 5, 0);
  EXPECT_EQ(f.Cell(20, 21).PathCost, 1);
  EXPECT_EQ(f.Cell(20, 22).PathCost, 2);
  EXPECT_EQ(f.Cell(22, 22).PathCost, 4);
  EXPECT_EQ(f.Cell(20, 20).PathCost, 99);
  EXPECT_EQ(f.Cell(27, 27).PathCost, 99);
  EXPECT_EQ(f.Cell(20, 34).PathCost, 7);
  // Fight kind 19 takes the radius given.
  f.FightKind = 19;
  MarkGridAreaAround(f, 20, 20, 1, 5, 0);
  EXPECT_EQ(f.Cell(20, 25).PathCost, 5);
  EXPECT_EQ(f.Cell(20, 26).PathCost, 6);  // outside the smaller square: kept from before
}

TEST_F(FightPathTest, FastFieldMatchesTheRingScanOnRandomGrids) {
  TRV_Fight& f = OpenField();
  f.HighestSide = 3;
  std::mt19937 rng(12345);
  for (int round = 0; round < 12; ++round) {
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) {
        f.StartZones[y][x] = StartZoneCell{static_cast<uint8_t>(rng() % 6 != 0), 0, 0,
                                           static_cast<uint8_t>(rng() % 5 == 0 ? 99 : 1 + rng() % 4)};
        BattleCell& c = f.Cell(y, x);
        for (int s = 0; s <= 3; ++s) c.SideOccupancy[s] = rng() % 9 == 0 ? static_cast<uint16_t>(rng() % 120) : 0;
      }
    const int cy = static_cast<int>(rng() % 61), cx = static_cast<int>(rng() % 61);
    const int side = static_cast<int>(rng() % 3);
    const int lightness = round % 4 == 3 ? 1 : 0;
    f.Players[0].LightnessRange = 6;
    f.FightKind = round % 2 ? 19 : 1;
    const int radius = 1 + static_cast<int>(rng() % 13);
    const int r = lightness ? 6 : (f.FightKind == 19 ? radius : 13);
    ReferenceGridArea(f, cy, cx, side, r, lightness);
    std::vector<uint16_t> expected;
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) expected.push_back(f.Cell(y, x).PathCost);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).PathCost = 5;
    ReferenceGridArea(f, cy, cx, side, r, lightness);  // same untouched cells on both sides
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) expected[static_cast<size_t>(y * (f.GridExtent + 1) + x)] = f.Cell(y, x).PathCost;
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).PathCost = 5;
    MarkGridAreaAround(f, cy, cx, side, radius, lightness);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x)
        ASSERT_EQ(f.Cell(y, x).PathCost, expected[static_cast<size_t>(y * (f.GridExtent + 1) + x)])
            << "round " << round << " cell " << y << "," << x << " centre " << cy << "," << cx;
  }
}

TEST_F(FightPathTest, ForeignCombatantRaisesItsCellAndNeighbours) {
  TRV_Fight& f = OpenField();
  f.HighestSide = 2;
  MarkFootprintOnGrid(f, 1, 20, 22, 2, 0);
  MarkGridAreaAround(f, 20, 20, 1, 13, 0);
  EXPECT_GE(f.Cell(20, 22).PathCost, 101);
  EXPECT_EQ(f.Cell(21, 22).PathCost, 3 + f.Cell(21, 22).OtherSideOccupancy);
  EXPECT_GT(f.Cell(21, 22).OtherSideOccupancy, 0);
}

TEST_F(FightPathTest, LightnessLeapsOverWalls) {
  TRV_Fight& f = OpenField();
  for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[22][x].Terrain = 99;
  f.Players[0].LightnessRange = 6;
  MarkGridAreaAround(f, 20, 20, 1, 13, 1);
  EXPECT_EQ(f.Cell(24, 20).PathCost, 1);
  EXPECT_EQ(f.Cell(20, 26).PathCost, 1);
  EXPECT_EQ(f.Cell(20, 27).PathCost, 0);  // outside the square: untouched
}

TEST_F(FightPathTest, RangeFieldDoublesForCommand3AndStepFieldCountsSteps) {
  TRV_Fight& f = OpenField(2);
  MarkRangeField(f, 20, 20, 1, 3, 3);
  EXPECT_EQ(f.Cell(20, 21).RangeCost, 2);
  EXPECT_EQ(f.Cell(20, 26).RangeCost, 12);
  EXPECT_EQ(f.Cell(19, 26).RangeCost, 99);  // in the square, 7 steps away
  EXPECT_EQ(f.Cell(20, 27).RangeCost, 0);
  MarkStepField(f, 30, 30, 1, 4, 0);
  EXPECT_EQ(f.Cell(30, 34).RangeCost, 4);
  EXPECT_EQ(f.Cell(32, 32).RangeCost, 4);
}

TEST_F(FightPathTest, StraightSearchAndStepping) {
  TRV_Fight& f = OpenField();
  Human& h = f.Players[0];
  h.Side = 1;
  h.MoveRange = 6;
  MarkGridAreaAround(f, 20, 20, 1, 13, 0);
  SearchGridPath(f, 0, 20, 25, 20, 20, 1, 0);
  ASSERT_EQ(h.WaypointCount, 3);
  EXPECT_EQ(h.CurrentWaypoint, 2);
  EXPECT_EQ(h.Waypoints[0].X, 25);
  EXPECT_EQ(h.Waypoints[0].Y, 20);
  EXPECT_EQ(h.Waypoints[1].X, 25);
  EXPECT_EQ(h.Waypoints[2].X, 20);
  EXPECT_EQ(h.Waypoints[2].Y, 20);
  // A path whose current waypoint is (0, 0) goes back to the own cell and does not move.
  h.CellY = 12;
  h.CellX = 14;
  h.CurrentWaypoint = 4;
  h.Waypoints[4] = Waypoint{};
  StepAlongPath(f, 1, 0);
  EXPECT_EQ(h.CurrentWaypoint, 0);
  EXPECT_EQ(h.Waypoints[0].X, 14);
  EXPECT_EQ(h.Waypoints[0].Y, 12);
}

TEST_F(FightPathTest, BlockedLineSearchTurnsAtCornersAndArrives) {
  TRV_Fight& f = OpenField();
  f.StartZones[22][22].Terrain = 50;  // blocks the screen line between (24, 24) and (20, 20)
  Human& h = f.Players[0];
  h.Side = 1;
  h.MoveRange = 13;
  MarkGridAreaAround(f, 20, 20, 1, 13, 0);
  SearchGridPath(f, 0, 24, 24, 20, 20, 1, 0);
  ASSERT_GE(h.WaypointCount, 4);
  EXPECT_EQ(h.CurrentWaypoint, h.WaypointCount - 1);
  EXPECT_EQ(h.Waypoints[0].X, 24);
  EXPECT_EQ(h.Waypoints[0].Y, 24);
  // Turning points: each leg runs along a row or a column.
  for (int k = 1; k < h.WaypointCount; ++k)
    EXPECT_TRUE(h.Waypoints[k].X == h.Waypoints[k - 1].X || h.Waypoints[k].Y == h.Waypoints[k - 1].Y) << k;
}

TEST_F(FightPathTest, StepTowardFreeAndBossDestination) {
  TRV_Fight& f = OpenField();
  int y = 0, x = 5;
  StepTowardFree(f, 4, y, x);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(x, 4);
  f.StartZones[0][4].InField = 0;
  y = 0;
  x = 5;
  StepTowardFree(f, 4, y, x);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(x, 6);
  y = 3;
  x = 3;
  StepTowardFree(f, 9, y, x);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(x, 0);
  Human& n = f.Npcs[0];
  n.CellY = 20;
  n.CellX = 20;
  n.MoveRange = 2;
  MarkGridAreaAround(f, 20, 20, 1, 13, 0);
  ChooseBossDestination(f, 0, y, x);
  // The cheapest cell none of whose neighbours costs 99 (the centre's neighbours do not qualify), the last
  // in scan order among equals.
  EXPECT_EQ(f.Cell(y, x).PathCost, 2);
  EXPECT_EQ(y, 22);
  EXPECT_EQ(x, 20);
}

TEST_F(FightPathTest, ScreenPointsMapBackToTheirCells) {
  for (int32_t oy : {0, -37, 120})
    for (int32_t ox : {0, 55, -300})
      for (int cy = 0; cy < 40; cy += 3)
        for (int cx = 0; cx < 40; cx += 5) {
          int32_t sx = 0, sy = 0, gy = -1, gx = -1;
          FightCellToScreen(960, 1600, oy, ox, cx, cy, sx, sy);
          ScreenToFightCell(960, 1600, oy, ox, sy, sx, gy, gx);
          ASSERT_EQ(gy, cy);
          ASSERT_EQ(gx, cx);
          ScreenToFightCell(960, 1600, oy, ox, sy + 5, sx + 10, gy, gx);  // inside the diamond
          ASSERT_EQ(gy, cy);
          ASSERT_EQ(gx, cx);
        }
  int32_t gy = -1, gx = -1;
  ScreenToFightCell(960, 1600, 0, 0, -5000, -5000, gy, gx);
  EXPECT_EQ(gy, 0);
  EXPECT_EQ(gx, 0);
}

}  // namespace
