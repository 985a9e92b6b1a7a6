#include "world/qe_worldhelp.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/qe_itemdb.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"

namespace {

TEST(WorldHelpTest, PackingAndReading) {
  EXPECT_EQ(PackWord(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(PackLong(-1), std::string(4, '\xFF'));
  EXPECT_EQ(ReadLongAt(PackLong(-1), 1), -1);
  EXPECT_EQ(ReadLongAt("x" + PackLong(0x01020304), 2), 0x01020304);
  EXPECT_THROW(ReadLongAt("abc", 1), std::out_of_range);
  EXPECT_THROW(ReadLongAt("abcd", 2), std::out_of_range);
  EXPECT_THROW(ReadLongAt("abcd", 0), std::out_of_range);
  EXPECT_THROW(ReadLongAt("abcd", SIZE_MAX - 1), std::out_of_range);  // no wrap near the top
  EXPECT_THROW(ReadLongAt("abcd", 5), std::out_of_range);
}

TEST(WorldHelpTest, KindAndByteTests) {
  EXPECT_TRUE(IsBagList1Kind(9));
  EXPECT_FALSE(IsBagList1Kind(10));
  EXPECT_TRUE(IsBagList2Kind(17));
  EXPECT_FALSE(IsBagList3Kind(34));
  EXPECT_TRUE(IsBagList4Kind(34));
  EXPECT_TRUE(IsBagList3Kind(47));
  EXPECT_TRUE(IsBagList5Kind(50));
  EXPECT_FALSE(IsBagList5Kind(44));
  EXPECT_TRUE(IsKind42(42));
  const std::pair<int, int> grades[] = {{24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 0}};
  for (auto [v, g] : grades) EXPECT_EQ(GradeOf100(static_cast<uint8_t>(v)), g) << v;
  EXPECT_TRUE(IsNameFilterChar(1, ' ', 0));
  EXPECT_TRUE(IsNameFilterChar(1, 0, 0));
  EXPECT_TRUE(IsNameFilterChar(2, 0xA1, 0x40));
  EXPECT_TRUE(IsNameFilterChar(2, 0xFC, 0x61));
  EXPECT_FALSE(IsNameFilterChar(2, 0xA4, 0x40));
  EXPECT_FALSE(IsNameFilterChar(3, 0xA1, 0x40));
}

TEST(WorldHelpTest, ViewProjection) {
  std::array<float, 3> g{};
  UnprojectIsoVector({120.0f, 45.0f}, g);
  EXPECT_FLOAT_EQ(g[0], 120.0f);
  EXPECT_FLOAT_EQ(g[1], 90.0f);
  int32_t sx = 0, sy = 0;
  ProjectGroundPoint(120, 91, sx, sy);
  EXPECT_EQ(sx, 120);
  EXPECT_EQ(sy, 45);
  std::array<int32_t, 8> xs{}, ys{};
  PointsAroundIso(100, 100, 30, xs, ys);
  EXPECT_EQ(xs, (std::array<int32_t, 8>{100, 79, 70, 79, 100, 121, 130, 121}));
  EXPECT_EQ(ys, (std::array<int32_t, 8>{85, 89, 100, 110, 115, 110, 100, 89}));
}

TEST(WorldHelpTest, FreeSpotNearTriesThePreferenceOrderOfTheFacing) {
  Tqe_SceneState scene;
  scene.SceneKind = 0;
  qe_SceneState = &scene;
  TDorn_Draw ground;
  ground.SetSize(100, 100);
  qe_DornDraw = &ground;
  std::array<int32_t, 8> xs{}, ys{};
  PointsAroundIso(400, 400, 30, xs, ys);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(FindFreeSpotNear(400, 400, 30, x, y, 0));  // facing north: south-west first
  EXPECT_EQ(x, xs[3]);
  EXPECT_EQ(y, ys[3]);
  for (int i = 1; i < 8; ++i) ground.SetCellBlocked({xs[i] / 16, ys[i] / 16}, true);
  ground.SetCellBlocked({xs[0] / 16, ys[0] / 16}, false);
  ASSERT_TRUE(FindFreeSpotNear(400, 400, 30, x, y, 0));  // only the north point is free
  EXPECT_EQ(x, xs[0]);
  EXPECT_EQ(y, ys[0]);
  ground.SetCellBlocked({xs[0] / 16, ys[0] / 16}, true);
  x = y = -5;
  EXPECT_FALSE(FindFreeSpotNear(400, 400, 30, x, y, 0));
  EXPECT_EQ(x, -5);  // outs unwritten
  scene.SceneKind = 6;  // no headquarters grid installed: nothing is free
  EXPECT_FALSE(FindFreeSpotNear(400, 400, 30, x, y, 0));
  qe_DornDraw = nullptr;
  qe_SceneState = nullptr;
}

TEST(WorldHelpTest, DirectionAndAreaCode) {
  EXPECT_EQ(DirectionOfStep(100, 100, 100, 50), 0);
  EXPECT_EQ(DirectionOfStep(100, 100, 150, 100), 6);
  EXPECT_EQ(DirectionOfStep(100, 100, 100, 100), 4);
  EXPECT_EQ(DirectionOfStep(100, 100, 50, 50), 1);
  EXPECT_EQ(DirectionOfStep(100, 100, 150, 150), 5);
  const std::pair<int, int> areas[] = {{1305, 13}, {5000, 5}, {9852, 98}, {9804, 7}, {1234, -1}, {10750, 107}};
  for (auto [m, a] : areas) EXPECT_EQ(MapAreaCodeOf(m), a) << m;
}

TEST(WorldHelpTest, ItemLinksBecomeBracketedNames) {
  const uint16_t code = 40123;
  ItemCodeIndex[code] = 7;
  ItemTable[7].Name = "金创药";
  const std::string link = std::string(1, '\0') + std::string("\xBB\x9C\x02\x00\x01", 5);
  EXPECT_EQ(ExpandItemLinks("abc" + link + "def", false), "abc【金创药】def");
  EXPECT_EQ(ExpandItemLinks("abc" + link + "def", true), "abcdef");  // no chat window holds it
  // A cut last link stays, without its NUL.
  EXPECT_EQ(ExpandItemLinks("abc" + link.substr(0, 4), false), "abc" + link.substr(1, 3));
  EXPECT_EQ(ExpandItemLinks("abc" + link + "d" + link.substr(0, 2), false), "abc【金创药】d" + link.substr(1, 1));
  EXPECT_EQ(ExpandItemLinks("plain", true), "plain");
  ItemCodeIndex[code] = 0;
  ItemTable[7].Name.clear();
}

}  // namespace
