// The geometry of the isometric battle grid: a cell's screen point and the cell under a screen point. Pure:
// every call passes its frame of reference (map picture height and width, view origin y and x).
#pragma once

#include <cstdint>

// The centre of cell (x, y).
void FightCellToScreen(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                       int32_t cellY, int32_t& screenX, int32_t& screenY);
// Whether the point lies strictly inside the cell's diamond.
bool IsInFightCellDiamond(int32_t cellY, int32_t cellX, int32_t height, int32_t width, int32_t originY,
                          int32_t originX, int32_t pointY, int32_t pointX);
// The cell holding the point (cell y first); negative results are raised to 0, there is no upper bound.
void ScreenToFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY,
                       int32_t pointX, int32_t& cellY, int32_t& cellX);
bool IsFightCellOnScreen(int32_t cellY, int32_t cellX, uint8_t screens, int32_t extraRows, int32_t height,
                         int32_t width, int32_t originY, int32_t originX);
