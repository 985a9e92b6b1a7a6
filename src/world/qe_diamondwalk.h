// Walks on the diamond grids of the headquarters and home maps (scene kinds 6 and 8): the waypoints of a walk
// found in a path finder's window round the blocked cells, or along the open part of the straight line. The
// own man and the own child walk the same way, each with its own finder.
#pragma once

#include <cstdint>

#include "map/qe_cell.h"

class Tqe_FindDiamondPath;

// True when every point of the line, taken 6 pixels apart along its longer axis, is open on the grid.
bool DiamondLineClear(int sceneKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The finder's points after a found path: from (fromX, fromY) the turning points whose straight lines are
// open are skipped, the target is the last point.
void DiamondPathWaypoints(int sceneKind, Tqe_FindDiamondPath& f, TCell origin, int32_t fromX, int32_t fromY,
                          int32_t x, int32_t y);
// With no path: the one point, the farthest the straight line reaches before its first blocked point.
void DiamondStraightWaypoint(int sceneKind, Tqe_FindDiamondPath& f, int32_t fromX, int32_t fromY, int32_t x,
                             int32_t y);
// The whole search of a walk from (fromX, fromY) to (x, y) whose cells differ: the finder's window starts at
// the cell of the view origin (viewX, viewY) moved 9 rows up. Returns the number of points (0 without a grid).
int32_t FindDiamondWaypoints(int sceneKind, Tqe_FindDiamondPath& f, int32_t viewX, int32_t viewY, int32_t fromX,
                             int32_t fromY, int32_t x, int32_t y);
