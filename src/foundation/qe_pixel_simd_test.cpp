#include "foundation/qe_pixel_simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/qe_pixel.h"

namespace {

uint16_t Reference(uint16_t s, uint16_t d, uint16_t key) {
  if (s == key) return d;
  const unsigned r = std::min(31u, static_cast<unsigned>((s >> 11u) + (d >> 11u)));
  const unsigned g = std::min(63u, static_cast<unsigned>(((s >> 5u) & 63u) + ((d >> 5u) & 63u)));
  const unsigned b = std::min(31u, static_cast<unsigned>((s & 31u) + (d & 31u)));
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TEST(PixelPackedTest, AdditiveRowsMatchThePerChannelSum) {
  std::mt19937 rng(7);
  for (int w : {1, 7, 8, 9, 16, 33, 350}) {
    std::vector<uint16_t> s(static_cast<size_t>(w)), d(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
      s[static_cast<size_t>(i)] = static_cast<uint16_t>(i % 5 == 0 ? 0x0841 : rng());
      d[static_cast<size_t>(i)] = static_cast<uint16_t>(rng());
    }
    std::vector<uint16_t> want(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) want[static_cast<size_t>(i)] = Reference(s[static_cast<size_t>(i)], d[static_cast<size_t>(i)], 0x0841);
    BlitAdditive565(s.data(), d.data(), plat::Rect{0, 0, w, 1}, 0, 0, 0x0841, w * 2, w * 2);
    EXPECT_EQ(d, want) << w;
  }
}

}  // namespace
