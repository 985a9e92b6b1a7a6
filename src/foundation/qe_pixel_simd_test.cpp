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

// The packed palette row gives every index its colour, for every index value and for rows shorter than, as
// long as and longer than its 32 lanes, and leaves the rest of the row to the caller.
TEST(PixelPackedTest, PaletteRowsGiveEachIndexItsColour) {
  std::mt19937 rng(11);
  std::vector<uint16_t> colours(256);
  for (auto& c : colours) c = static_cast<uint16_t>(rng());
  for (int n : {1, 31, 32, 33, 64, 100, 256, 700}) {
    std::vector<uint8_t> src(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) src[static_cast<size_t>(i)] = static_cast<uint8_t>(n >= 256 ? i : rng());
    std::vector<uint16_t> dst(static_cast<size_t>(n) + 1, 0x1234);
    const int32_t done = PaletteRowPacked(src.data(), dst.data(), n, colours.data());
    ASSERT_GE(done, 0);
    ASSERT_LE(done, n);
    EXPECT_EQ(done % 32, 0) << n;
    for (int i = 0; i < done; ++i) EXPECT_EQ(dst[static_cast<size_t>(i)], colours[src[static_cast<size_t>(i)]]) << n << " at " << i;
    for (size_t i = static_cast<size_t>(done); i < dst.size(); ++i) EXPECT_EQ(dst[i], 0x1234) << n << " at " << i;
  }
}

}  // namespace
