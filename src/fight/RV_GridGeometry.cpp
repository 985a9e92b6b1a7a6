#include "fight/RV_GridGeometry.h"

#include "features/martial/ZQW_KF_Unit.h"  // RoundHalfEven

namespace {

void DiamondCorner(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX, int32_t cellY,
                   int32_t& left, int32_t& top) {
  left = originX + width / 2 + 48 * cellX - 48 * cellY - 96;
  top = originY - height / 2 + 16 * cellX + 16 * cellY;
}

}  // namespace

void FightCellToScreen(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX, int32_t cellY,
                       int32_t& screenX, int32_t& screenY) {
  int32_t left = 0, top = 0;
  DiamondCorner(height, width, originY, originX, cellX, cellY, left, top);
  screenX = left + 48;
  screenY = top + 16;
}

bool IsInFightCellDiamond(int32_t cellY, int32_t cellX, int32_t height, int32_t width, int32_t originY,
                          int32_t originX, int32_t pointY, int32_t pointX) {
  int32_t left = 0, top = 0;
  DiamondCorner(height, width, originY, originX, cellX, cellY, left, top);
  if (!(left < pointX && pointX < left + 96 && top < pointY && pointY < top + 32)) return false;
  const int32_t dx = pointX - left, dy = pointY - top;
  const double s = dx * 0.333 + dy;
  if (!(16 < s && s < 48)) return false;
  return 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

void ScreenToFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY,
                       int32_t pointX, int32_t& cellY, int32_t& cellX) {
  const double px = pointX, py = pointY, oy = originY, ox = originX, w = width, h = height;
  int32_t cx = static_cast<int32_t>(RoundHalfEven(py / 32 + px / 96 - oy / 32 - w / 192 + 3 * h / 192 - ox / 96));
  int32_t cy = static_cast<int32_t>(RoundHalfEven(py / 16 - oy / 16 + h / 32 - cx - 1));
  if (!IsInFightCellDiamond(cy, cx, height, width, originY, originX, pointY, pointX)) {
    static constexpr int kTry[8][2] = {{0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 1}, {1, 0}};
    for (const auto& t : kTry) {
      const int32_t nx = cx + t[0], ny = cy + t[1];
      if (IsInFightCellDiamond(ny, nx, height, width, originY, originX, pointY, pointX)) {
        cx = nx;
        cy = ny;
        break;
      }
    }
  }
  cellY = cy < 0 ? 0 : cy;
  cellX = cx < 0 ? 0 : cx;
}

bool IsFightCellOnScreen(int32_t cellY, int32_t cellX, uint8_t screens, int32_t extraRows, int32_t height,
                         int32_t width, int32_t originY, int32_t originX) {
  int32_t left = 0, top = 0;
  DiamondCorner(height, width, originY, originX, cellX, cellY, left, top);
  return left >= -296 && left < 1000 && top >= -32 && top < screens * 600 + extraRows * 32;
}
