// The geometry of the battle grid: diamond cells 96 pixels wide and 32 high; one column (cell x) right is
// 48 pixels right and 16 down, one row (cell y) down is 48 pixels left and 16 down. Every operation takes
// its whole frame of reference (map height and width, origin) and keeps no state, so the home and
// headquarters editors use the same operations with their own frame.
#pragma once

#include <cstdint>

struct TFightPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// The centre of cell (cellX, cellY).
TFightPoint FightCellToScreen(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                              int32_t cellY);
inline void FightCellToScreen(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                              int32_t cellY, int32_t& screenX, int32_t& screenY) {
  const TFightPoint p = FightCellToScreen(height, width, originY, originX, cellX, cellY);
  screenX = p.X;
  screenY = p.Y;
}
// Whether the point lies strictly inside the cell's diamond (edges belong to no cell).
bool IsInFightCellDiamond(int32_t cellY, int32_t cellX, int32_t height, int32_t width, int32_t originY,
                          int32_t originX, int32_t pointY, int32_t pointX);
// Rounds to the nearest integer, ties to even, whatever the current rounding mode; held to the 32-bit range.
int32_t FightRoundHalfEven(long double v);
// The cell that holds the point: a rounded estimate (round half to even), then its eight neighbours in a
// fixed order; a point on an edge keeps the estimate. Negative results become 0; there is no upper clamp.
void ScreenToFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY,
                       int32_t pointX, int32_t& cellY, int32_t& cellX);
// The second half of ScreenToFightCell: from the rounded estimate (estY, estX) to the cell that holds the point.
void SettleFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY, int32_t pointX,
                     int32_t estY, int32_t estX, int32_t& cellY, int32_t& cellX);
// Whether the cell's diamond lies in the drawn band: -296 <= left < 1000, -32 <= top < screens * 600 +
// extraRows * 32.
bool IsFightCellOnScreen(int32_t cellY, int32_t cellX, uint8_t screens, int32_t extraRows, int32_t height,
                         int32_t width, int32_t originY, int32_t originX);
// The top-left corner of the cell's diamond's bounding box.
TFightPoint FightCellCorner(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                            int32_t cellY);
