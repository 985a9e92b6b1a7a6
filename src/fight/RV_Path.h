// Path search on the battle grid: the path-cost field spread in rings around a centre cell, the range field
// of throws and command ranges, the straight screen-line test, the waypoint search that walks down the field,
// the step along the waypoints and the NPC movement helpers.
#pragma once

#include <cstdint>

class TRV_Fight;

// A cell inside 0..GridExtent whose start-zone record is in the field; anything else is outside.
bool IsGridCellInField(const TRV_Fight& fight, int y, int x);
// The PathCost field around (y, x) for a mover of `side`: radius 13 (the argument in fight kind 19, the own
// LightnessRange with lightness 1). Sums saturate at 65,535.
void MarkGridAreaAround(TRV_Fight& fight, int y, int x, int side, int radius, int lightness);
// The RangeCost field around (y, x): with terrain (radius doubled for command 3), or plain steps.
void MarkRangeField(TRV_Fight& fight, int y, int x, int side, int radius, int command);
void MarkStepField(TRV_Fight& fight, int y, int x, int side, int radius, int command);
// Walks the screen line from cell (sy, sx) toward (ty, tx); false when a cell on it costs more than 10.
bool IsStraightPathFree(TRV_Fight& fight, int ty, int tx, int sy, int sx, int& py, int& px);
// Fills the record's waypoints from (y, x) toward (ty, tx); table 1 Players, 2 Npcs; the first call passes 0.
void SearchGridPath(TRV_Fight& fight, int step, int y, int x, int ty, int tx, int table, int index);
void StepAlongPath(TRV_Fight& fight, int table, int index);
void StepTowardFree(TRV_Fight& fight, int direction, int& y, int& x);
void ChooseBossDestination(TRV_Fight& fight, int npc, int& y, int& x);
