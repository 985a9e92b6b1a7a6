// The sample figures of the tile map stand on their map point: the NPCs (9001..9005), the escort carts (42101,
// 42102) and the mounts (20581..20586), drawn at three-quarter size at an anchor, standing and walking, in
// every direction, have their lowest pixels on the row just above the anchor, centred on it; the boats of the
// sea (20601..20609, the wrecks 41094, 41095), drawn whole, have their hull's middle row on the anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "sample_client.h"

namespace {

using SampleNpcFigureTest = SampleDataClientTest;

TEST_F(SampleNpcFigureTest, EveryNpcStandsOnItsPoint) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  constexpr int kX = 100, kY = 200;
  std::vector<int> figures{42101, 42102};
  for (int f = 9001; f <= 9005; ++f) figures.push_back(f);
  for (int f = 20581; f <= 20586; ++f) figures.push_back(f);
  for (int figure : figures)
    for (int pose : {2, 1})
      for (int d = 0; d < 8; ++d) {
        Tqe_PlainPic pic(200, 300);
        mainrole->DrawFigureSmall(kX, kY, nullptr, figure, pose, d, 0, pic, 0, 0, true, false, 0, 0);
        int lowest = -1, left = 200, right = -1;
        for (int y = 0; y < 300; ++y)
          for (int x = 0; x < 200; ++x)
            if (pic.PixelAt(x, y) != 0) {
              lowest = y;
              left = std::min(left, x);
              right = std::max(right, x);
            }
        EXPECT_EQ(lowest, kY - 1) << "figure " << figure << " pose " << pose << " direction " << d;
        EXPECT_LE(std::abs((left + right + 1) / 2 - kX), 1) << "figure " << figure << " pose " << pose << " direction " << d;
      }
}

TEST_F(SampleNpcFigureTest, EveryBoatFloatsOnItsPoint) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  constexpr int kX = 150, kY = 200;
  std::vector<int> boats{41094, 41095};
  for (int f = 20601; f <= 20609; ++f) boats.push_back(f);
  for (int figure : boats)
    for (int d = 0; d < 8; d += 2) {
      Tqe_PlainPic pic(300, 300);
      mainrole->DrawFigure(kX, kY, nullptr, figure, 2, d, 0, pic, 0, 0, true, false, 0, 0);
      int lowest = -1, left = 300, right = -1;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
          if (pic.PixelAt(x, y) != 0) {
            lowest = y;
            left = std::min(left, x);
            right = std::max(right, x);
          }
      EXPECT_EQ(lowest - 15, kY - 1) << "boat " << figure << " direction " << d;
      EXPECT_LE(std::abs((left + right + 1) / 2 - kX), 1) << "boat " << figure << " direction " << d;
    }
}

}  // namespace
