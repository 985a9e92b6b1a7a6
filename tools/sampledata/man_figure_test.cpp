// The sample men (body kind 1, and 133, the transformed look) stand on their map point: drawn at an anchor,
// standing and walking, in every direction, the lowest pixels lie on the row just above the anchor, centred on
// it; the transformed look wears its own robe.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "sample_client.h"
#include "sampledata.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using SampleManFigureTest = SampleDataClientTest;

TEST_F(SampleManFigureTest, TheManStandsOnHisPoint) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  constexpr int kX = 100, kY = 200;
  for (int kind : {1, 133})
    for (int pose : {7, 1})
      for (int d = 0; d < 8; ++d) {
        Tqe_PlainPic pic(200, 300);
        int16_t worn[3] = {0, 0, 0};
        mainrole->DrawMan(kX, kY, nullptr, kind, pose, d, 0, worn, pic, 0, false, false, false, 0, 0, 0);
        int lowest = -1, left = 200, right = -1, crimson = 0;
        for (int y = 0; y < 300; ++y)
          for (int x = 0; x < 200; ++x)
            if (pic.PixelAt(x, y) != 0) {
              lowest = y;
              left = std::min(left, x);
              right = std::max(right, x);
              crimson += pic.PixelAt(x, y) == sampledata::kTransformedRobeColour;
            }
        EXPECT_EQ(lowest, kY - 1) << "kind " << kind << " pose " << pose << " direction " << d;
        EXPECT_LT(left, kX);
        EXPECT_GT(right, kX);
        EXPECT_EQ(crimson > 0, kind == 133) << "kind " << kind << " pose " << pose << " direction " << d;
      }
}

}  // namespace
