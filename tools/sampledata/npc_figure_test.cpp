// The sample figures stand on their map point as the map draws them: the NPCs (9001..9005), the escort carts
// (42101, 42102) and the mounts (20581..20592), drawn at three-quarter size with their underlay, and the
// vehicles of the transport lines (42104, 42106), drawn whole with theirs, show their lowest pixels on the row
// just above the point, centred on it; the boats of the sea (20601..20609) and the wrecks (41094, 41095),
// drawn whole without one, have their hull's middle row on the point. Every figure is drawn standing and
// walking, in every direction, in a frame that bobs and one that does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "sample_client.h"

namespace {

using SampleNpcFigureTest = SampleDataClientTest;

// Where a figure drawn into an otherwise empty picture shows: its lowest row and its outermost columns
// (lowest -1 when nothing shows).
struct DrawnExtent {
  int lowest = -1, left = 0, right = -1;
};
DrawnExtent DrawnExtentOf(const Tqe_PlainPic& pic) {
  DrawnExtent e{-1, pic.Width(), -1};
  for (int y = 0; y < pic.Height(); ++y) {
    const uint16_t* row = pic.Pixels() + static_cast<size_t>(y) * static_cast<size_t>(pic.Width());
    for (int x = 0; x < pic.Width(); ++x)
      if (row[x] != 0) {
        e.lowest = y;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
      }
  }
  return e;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int f = first; f <= last; ++f) out.push_back(f);
  return out;
}

TEST_F(SampleNpcFigureTest, EveryFigureStandsOnItsPointAsTheMapDrawsIt) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  constexpr int kX = 120, kY = 200;
  struct Kind {
    const char* what;
    std::vector<int> figures;
    bool small;       // three-quarter size, as the tile map draws its NPCs, escort carts and mounts
    bool underlay;    // with the underlay the map draws under it
    int lowestBelow;  // the lowest drawn row, relative to the point
  };
  const Kind kinds[] = {
      {"NPC", Range(9001, 9005), true, true, -1},
      {"escort cart", {42101, 42102}, true, true, -1},
      {"mount", Range(20581, 20592), true, true, -1},
      {"line vehicle", {42104, 42106}, false, true, -1},
      {"boat", Range(20601, 20609), false, false, 14},  // a 30-row hull, its middle row on the point
      {"wreck", {41094, 41095}, false, false, 14},
  };
  for (const Kind& k : kinds)
    for (int figure : k.figures)
      for (int pose : {2, 1})
        for (int d = 0; d < 8; ++d)
          for (int frame = 0; frame < 2; ++frame) {
            Tqe_PlainPic pic(240, 240);
            if (k.small)
              mainrole->DrawFigureSmall(kX, kY, nullptr, figure, pose, d, frame, pic, 0, 0, true, k.underlay, 0, 0);
            else
              mainrole->DrawFigure(kX, kY, nullptr, figure, pose, d, frame, pic, 0, 0, true, k.underlay, 0, 0);
            const DrawnExtent e = DrawnExtentOf(pic);
            SCOPED_TRACE(testing::Message() << k.what << " " << figure << " pose " << pose << " direction " << d
                                            << " frame " << frame);
            ASSERT_GE(e.lowest, 0) << "drawn";
            EXPECT_EQ(e.lowest, kY + k.lowestBelow);
            EXPECT_LE(std::abs((e.left + e.right + 1) / 2 - kX), 1);
          }
}

}  // namespace
