// The sample town on the world map: wherever the own figure stands in the town (tile map 1001), the map
// window's own mark falls on the town drawn on the top-left piece, not on open land.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "platform/surface.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "windows/hud/Dorn_WorldMap.h"

namespace {

TEST(SampleWorldMapTownTest, TheOwnMarkInTheTownFallsOnTheDrawnTown) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  const int32_t index = menu.IndexOf("Map031");
  ASSERT_GE(index, 0);
  const auto bytes = menu.ReadAllBytes(index);
  plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
  const int w = in.I32(), h = in.I32();
  in.I32();
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  std::vector<uint16_t> px;
  for (int i = 0; i < w * h; ++i) px.push_back(in.U16());
  const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
  const sampledata::TownRect town = sampledata::TownOnWorldMap();
  const uint16_t wall = plat::Rgb565(120, 110, 100), street = plat::Rgb565(170, 150, 110),
                 roof = plat::Rgb565(180, 50, 40);
  // The town's corners, its middle and the demo's standing point (504, 408).
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1919, 0}, std::pair{0, 1439}, std::pair{1919, 1439},
                             std::pair{960, 720}, std::pair{504, 408}}) {
    const auto mark = worldmap::OwnMarkPoint(0, 1001, x, y);
    ASSERT_TRUE(mark.has_value()) << x << "," << y;
    // The mark's 12 x 12 part stands inside the drawn town; its middle is on the town's pixels.
    const int mx = mark->x < 0 ? 0 : mark->x, my = mark->y < 0 ? 0 : mark->y;
    EXPECT_GE(mx, town.left) << x << "," << y;
    EXPECT_GE(my, town.top) << x << "," << y;
    EXPECT_LE(mark->x + 12, town.right) << x << "," << y;
    EXPECT_LE(mark->y + 12, town.bottom) << x << "," << y;
    const uint16_t c = at(mark->x + 6 < 0 ? 0 : mark->x + 6, mark->y + 6 < 0 ? 0 : mark->y + 6);
    EXPECT_TRUE(c == wall || c == street || c == roof) << x << "," << y << ": " << c;
  }
}

}  // namespace
