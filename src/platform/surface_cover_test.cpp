#include "platform/surface_cover.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Filling the uncovered part and then painting the covers gives the picture of filling the whole area first;
// the pixels under the covers are never written.
TEST(SurfaceCover, FillsExactlyWhatTheCoversMiss) {
  std::mt19937 rng(11);
  auto coord = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n + 20)) - 10; };
  for (int round = 0; round < 400; ++round) {
    plat::Surface fast(40, 30), reference(40, 30);
    fast.Fill(0x1111);
    reference.Fill(0x1111);
    const plat::Rect area{coord(40), coord(30), coord(40), coord(30)};
    std::vector<plat::Rect> covers;
    for (int k = static_cast<int>(rng() % 3); k > 0; --k) covers.push_back({coord(40), coord(30), coord(40), coord(30)});
    plat::FillUncovered(fast.View(), area, 0x2222, covers);
    reference.FillRect(area, 0x2222);
    for (const plat::Rect& c : covers) {
      fast.FillRect(c, 0x3333);  // the covers drawn over both, as the frame does
      reference.FillRect(c, 0x3333);
    }
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(fast.GetPixel(x, y), reference.GetPixel(x, y)) << round << ": " << x << "," << y;
  }
  // Nothing under a cover is written.
  plat::Surface s(10, 10);
  s.Fill(0x1111);
  const plat::Rect cover[] = {{2, 2, 8, 8}};
  plat::FillUncovered(s.View(), {0, 0, 10, 10}, 0x2222, cover);
  EXPECT_EQ(s.GetPixel(5, 5), 0x1111);
  EXPECT_EQ(s.GetPixel(1, 5), 0x2222);
  EXPECT_EQ(s.GetPixel(8, 8), 0x2222);
}

}  // namespace
