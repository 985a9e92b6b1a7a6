#include "fight/RV_Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TFightPoint FightCellCorner(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                            int32_t cellY) {
  const int64_t left = int64_t{originX} + width / 2 + 48 * int64_t{cellX} - 48 * int64_t{cellY} - 96;
  const int64_t top = int64_t{originY} - height / 2 + 16 * int64_t{cellX} + 16 * int64_t{cellY};
  return {static_cast<int32_t>(left), static_cast<int32_t>(top)};
}

TFightPoint FightCellToScreen(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t cellX,
                              int32_t cellY) {
  const TFightPoint c = FightCellCorner(height, width, originY, originX, cellX, cellY);
  return {c.X + 48, c.Y + 16};
}

bool IsInFightCellDiamond(int32_t cellY, int32_t cellX, int32_t height, int32_t width, int32_t originY,
                          int32_t originX, int32_t pointY, int32_t pointX) {
  // In 64 bits: a cell far off the field must not wrap its corner onto the point.
  const int64_t left = int64_t{originX} + width / 2 + 48 * int64_t{cellX} - 48 * int64_t{cellY} - 96;
  const int64_t top = int64_t{originY} - height / 2 + 16 * int64_t{cellX} + 16 * int64_t{cellY};
  if (!(left < pointX && pointX < left + 96 && top < pointY && pointY < top + 32)) return false;
  const int32_t dx = static_cast<int32_t>(pointX - left);
  const int32_t dy = static_cast<int32_t>(pointY - top);
  const double s = dx * 0.333 + dy;
  if (!(16 < s && s < 48)) return false;
  return 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

int32_t FightRoundHalfEven(long double v) {
  const long double f = std::floor(v);
  const long double diff = v - f;
  long double r = f;
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) r = f + 1;
  if (r > 2147483647.0L) return INT32_MAX;
  if (r < -2147483648.0L) return INT32_MIN;
  return static_cast<int32_t>(r);
}

namespace {

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The floor of n / d (d > 0) and the remainder 0..d - 1.
void FloorDivide(int64_t n, int64_t d, int64_t& q, int64_t& rem) {
  q = n / d;
  rem = n % d;
  if (rem < 0) {
    --q;
    rem += d;
  }
}

// n / d (d > 0) rounded to the nearest integer, ties to even, in exact integer arithmetic.
int64_t DivideRoundHalfEven(int64_t n, int64_t d) {
  int64_t q = 0, rem = 0;
  FloorDivide(n, d, q, rem);
  if (2 * rem > d || (2 * rem == d && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace

// The column is the point's value (6 py + 2 px - 6 oy - w + 3 h - 2 ox) / 192 summed in long doubles. Their
// rounding error is far below 1/192, so away from a tie the exact quotient rounds to the same column; at a tie
// the long-double sum itself decides. The row's value (2 py - 2 oy + h) / 32 - x - 1 is exact in long doubles,
// so its integer form is the same number.
void ScreenToFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY,
                       int32_t pointX, int32_t& cellY, int32_t& cellX) {
  const int64_t py = pointY, px = pointX, oy = originY, ox = originX, h = height, w = width;
  const int64_t n = 6 * py + 2 * px - 6 * oy - w + 3 * h - 2 * ox;
  int64_t q = 0, rem = 0;
  FloorDivide(n, 192, q, rem);
  int32_t x = 0;
  if (rem != 96) {
    x = ClampToInt32(rem > 96 ? q + 1 : q);
  } else {
    const long double lpy = pointY, lpx = pointX, loy = originY, lox = originX, lh = height, lw = width;
    x = FightRoundHalfEven(lpy / 32 + lpx / 96 - loy / 32 - lw / 192 + 3 * lh / 192 - lox / 96);
  }
  const int32_t y = ClampToInt32(DivideRoundHalfEven(2 * py - 2 * oy + h - 32 * int64_t{x} - 32, 32));
  SettleFightCell(height, width, originY, originX, pointY, pointX, y, x, cellY, cellX);
}

void SettleFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY, int32_t pointX,
                     int32_t estY, int32_t estX, int32_t& cellY, int32_t& cellX) {
  int32_t y = estY, x = estX;
  if (!IsInFightCellDiamond(y, x, height, width, originY, originX, pointY, pointX)) {
    static constexpr int kTries[8][2] = {{0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 1}, {1, 0}};
    for (const auto& t : kTries) {
      const int64_t ny = int64_t{y} + t[1], nx = int64_t{x} + t[0];
      if (ny < INT32_MIN || ny > INT32_MAX || nx < INT32_MIN || nx > INT32_MAX) continue;
      if (IsInFightCellDiamond(static_cast<int32_t>(ny), static_cast<int32_t>(nx), height, width, originY, originX,
                               pointY, pointX)) {
        x += t[0];
        y += t[1];
        break;
      }
    }
  }
  cellY = y < 0 ? 0 : y;
  cellX = x < 0 ? 0 : x;
}

bool IsFightCellOnScreen(int32_t cellY, int32_t cellX, uint8_t screens, int32_t extraRows, int32_t height,
                         int32_t width, int32_t originY, int32_t originX) {
  const TFightPoint c = FightCellCorner(height, width, originY, originX, cellX, cellY);
  const int64_t bottom = int64_t{screens} * 600 + int64_t{extraRows} * 32;
  return c.X >= -296 && c.X < 1000 && c.Y >= -32 && c.Y < bottom;
}
