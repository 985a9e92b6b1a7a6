// The sample man (body kind 1) stands on his map point: drawn at an anchor, standing and walking, in every
// direction, his lowest pixels lie on the row just above the anchor, centred on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "sampledata.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(SampleManFigureTest, TheManStandsOnHisPoint) {
  testkit::TempDir dir;
  testkit::HeadlessClient client;
  client.Prepare();
  const fs::path oldCwd = fs::current_path();
  std::string error;
  ASSERT_TRUE(sampledata::MakeDataFolder(dir.Path(), error)) << error;
  fs::current_path(dir.Path() / "diziv");
  client.Start(dir.Path() / "diziv", testkit::LauncherParams());
  for (int i = 0; i < 3; ++i) client.Step();
  ASSERT_NE(mainrole, nullptr);
  constexpr int kX = 100, kY = 200;
  for (int pose : {7, 1})
    for (int d = 0; d < 8; ++d) {
      Tqe_PlainPic pic(200, 300);
      int16_t worn[3] = {0, 0, 0};
      mainrole->DrawMan(kX, kY, nullptr, 1, pose, d, 0, worn, pic, 0, false, false, false, 0, 0, 0);
      int lowest = -1, left = 200, right = -1;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
          if (pic.PixelAt(x, y) != 0) {
            lowest = y;
            left = std::min(left, x);
            right = std::max(right, x);
          }
      EXPECT_EQ(lowest, kY - 1) << "pose " << pose << " direction " << d;
      EXPECT_LT(left, kX);
      EXPECT_GT(right, kX);
    }
  client.Stop();
  fs::current_path(oldCwd);
}

}  // namespace
