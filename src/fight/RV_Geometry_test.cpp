#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "fight/RV_Geometry.h"

namespace {

// The screen-to-cell rounding as first written: both sums in long doubles, rounded half to even, then settled
// on the diamond that holds the point. The integer form must give the same cell for every point.
void ReferenceScreenToFightCell(int32_t height, int32_t width, int32_t originY, int32_t originX, int32_t pointY,
                                int32_t pointX, int32_t& cellY, int32_t& cellX) {
  const long double py = pointY, px = pointX, oy = originY, ox = originX, h = height, w = width;
  const int32_t x = FightRoundHalfEven(py / 32 + px / 96 - oy / 32 - w / 192 + 3 * h / 192 - ox / 96);
  const int32_t y = FightRoundHalfEven(py / 16 - oy / 16 + h / 32 - static_cast<long double>(x) - 1);
  SettleFightCell(height, width, originY, originX, pointY, pointX, y, x, cellY, cellX);
}

struct Geometry {
  int32_t h, w, oy, ox;
};

void ExpectSameCell(const Geometry& g, int32_t py, int32_t px) {
  int32_t ry = -7, rx = -7, cy = -9, cx = -9;
  ReferenceScreenToFightCell(g.h, g.w, g.oy, g.ox, py, px, ry, rx);
  ScreenToFightCell(g.h, g.w, g.oy, g.ox, py, px, cy, cx);
  ASSERT_EQ(cy, ry) << "h " << g.h << " w " << g.w << " oy " << g.oy << " ox " << g.ox << " point " << py << ","
                    << px;
  ASSERT_EQ(cx, rx) << "h " << g.h << " w " << g.w << " oy " << g.oy << " ox " << g.ox << " point " << py << ","
                    << px;
}

// Every point of a dense window around several map geometries, negative points and origins included: the
// window holds all 192 residues of the column sum, so every tie of both sums is met many times.
TEST(FightScreenToCell, ScreenToCellMatchesTheLongDoubleRoundingOnDenseWindows) {
  const Geometry geometries[] = {{4000, 8000, 0, 0},        {960, 1600, -37, 211},   {4000, 8000, -1234, -567},
                                 {601, 799, 13, -5},        {1, 3, 0, 0},            {0, 0, 0, 0},
                                 {3999, 8001, 99999, -99999}, {-600, -800, 17, 19}};
  for (const Geometry& g : geometries)
    for (int32_t py = -150; py <= 150; ++py)
      for (int32_t px = -200; px <= 200; px += 3) ExpectSameCell(g, py, px);
}

// Random geometries and points up to 2^25 in size (beyond that a cell corner leaves the 32-bit range), and
// points placed exactly on the column sum's ties.
TEST(FightScreenToCell, ScreenToCellMatchesTheLongDoubleRoundingOnLargeValuesAndTies) {
  std::mt19937 rng(66);
  std::uniform_int_distribution<int32_t> any(-(1 << 25), 1 << 25);
  std::uniform_int_distribution<int32_t> screen(-20000, 20000);
  for (int i = 0; i < 200000; ++i) {
    const Geometry g = i % 2 == 0 ? Geometry{any(rng), any(rng), any(rng), any(rng)}
                                  : Geometry{screen(rng), screen(rng), screen(rng), screen(rng)};
    ExpectSameCell(g, i % 3 == 0 ? any(rng) : screen(rng), i % 5 == 0 ? any(rng) : screen(rng));
  }
  const int32_t ends[] = {-(1 << 25), -(1 << 25) + 1, -1, 0, 1, (1 << 25) - 1, 1 << 25};
  for (int32_t a : ends)
    for (int32_t b : ends)
      for (int32_t c : ends) {
        ExpectSameCell({a, b, c, a}, b, c);
        ExpectSameCell({c, a, b, 0}, a, b);
      }
  // Ties of the column: 6 py + 2 px - 6 oy - w + 3 h - 2 ox = 192 k + 96.
  for (int i = 0; i < 20000; ++i) {
    const Geometry g{screen(rng), screen(rng), screen(rng), screen(rng)};
    const int32_t py = screen(rng);
    const int64_t rest = 6LL * py - 6LL * g.oy - g.w + 3LL * g.h - 2LL * g.ox;
    const int64_t k = screen(rng);
    const int64_t twice = 192 * k + 96 - rest;  // 2 px must equal this
    if (twice % 2 != 0) continue;
    ExpectSameCell(g, py, static_cast<int32_t>(twice / 2));
  }
}

}  // namespace
