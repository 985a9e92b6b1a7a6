#include "windows/hud/Dorn_WorldMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using worldmap::TWorldPoint;
using Opt = std::optional<TWorldPoint>;

TEST(WorldMapTest, PositionRuleTruncatesTowardZeroAndUsesFixedPoints) {
  EXPECT_EQ(worldmap::PositionPoint(1000, 0, 0), (TWorldPoint{395, -6}));
  // -12816 x 0.0313 = -401.1 -> -401, then -6.
  EXPECT_EQ(worldmap::PositionPoint(9352, 0, 0), (TWorldPoint{-407, -6}));
  EXPECT_EQ(worldmap::PositionPoint(9352, 12800, 0), (TWorldPoint{-6, -6})) << "-0.5 truncates to 0";
  EXPECT_EQ(worldmap::PositionPoint(9354, 5, 5), (TWorldPoint{581, 860}));
  EXPECT_EQ(worldmap::PositionPoint(4321, 1000, 2000), (TWorldPoint{25, 56}));
}

TEST(WorldMapTest, OwnMemberAndSoughtLookups) {
  const struct {
    int sceneKind;
    uint16_t map;
    Opt own, member, sought;
  } cases[] = {
      {0, 9123, std::nullopt, TWorldPoint{271, 209}, TWorldPoint{271, 209}},
      {0, 9124, TWorldPoint{271, 209}, TWorldPoint{271, 209}, TWorldPoint{271, 209}},
      {0, 9021, std::nullopt, TWorldPoint{345, 444}, TWorldPoint{345, 444}},
      {1, 4406, std::nullopt, TWorldPoint{1004, 412}, TWorldPoint{1004, 412}},
      {1, 1705, TWorldPoint{7, 110}, TWorldPoint{16, 129}, TWorldPoint{16, 129}},
      {1, 14000, TWorldPoint{1378, 451}, TWorldPoint{-6, -6}, TWorldPoint{1378, 451}},
      {1, 21000, TWorldPoint{618, 92}, TWorldPoint{-6, -6}, TWorldPoint{618, 92}},
      {1, 23000, std::nullopt, TWorldPoint{-6, -6}, TWorldPoint{-6, -6}},
      {1, 9606, TWorldPoint{438, 240}, TWorldPoint{438, 240}, TWorldPoint{438, 240}},
      {1, 13005, TWorldPoint{522, 257}, TWorldPoint{527, 257}, TWorldPoint{522, 257}},
      {1, 16050, TWorldPoint{-344, 289}, TWorldPoint{-344, 289}, std::nullopt},
      {1, 1850, TWorldPoint{522, 257}, TWorldPoint{522, 257}, TWorldPoint{522, 257}},  // shared exception
      {1, 1899, std::nullopt, TWorldPoint{522, 257}, TWorldPoint{522, 257}},  // area 18
      {1, 6300, TWorldPoint{82, 282}, std::nullopt, std::nullopt},
      {1, 65000, std::nullopt, TWorldPoint{-6, -6}, TWorldPoint{-6, -6}},
      {1, 5555, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map));
    EXPECT_EQ(worldmap::OwnMarkPoint(c.sceneKind, c.map, 0, 0), c.own);
    EXPECT_EQ(worldmap::MemberMarkPoint(c.map, 0, 0), c.member);
    EXPECT_EQ(worldmap::SoughtMarkPoint(c.map, 0, 0), c.sought);
  }
  EXPECT_EQ(worldmap::OwnMarkPoint(0, 1000, 0, 0), (TWorldPoint{395, -6}));
  EXPECT_EQ(worldmap::OwnMarkPoint(0, 9353, 0, 0), (TWorldPoint{1426, -521}));
}

TEST(WorldMapTest, PageChoice) {
  const struct {
    int sceneKind;
    uint16_t map;
    int column, row;  // from (7, 7)
  } cases[] = {
      {0, 1000, 1, 7},  {0, 7000, 2, 0},  {0, 6000, 0, 7},     {0, 9130, 0, 1},  {0, 9135, 0, -1},
      {0, 9151, 2, -2}, {0, 9124, 7, 7},  {0, 9352, -1, 7},    {0, 9853, 3, 1},  {0, 4321, 7, 7},
      {1, 2000, 7, 7},  {1, 3000, 7, 7},  {1, 14130, -1, 7},   {1, 9363, 0, 1},  {1, 10620, 3, 1},
      {1, 15190, 2, -2}, {1, 1100, 0, 7}, {1, 2887, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sceneKind) + "/" + std::to_string(c.map));
    int32_t column = 7, row = 7;
    worldmap::ChoosePage(c.sceneKind, c.map, column, row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

TEST(WorldMapTest, PlaceNamesAndIcons) {
  const auto names = worldmap::PlaceNames();
  ASSERT_EQ(names.size(), 76u);
  EXPECT_EQ(std::string(names.front().text), "高昌");
  EXPECT_EQ(names.back().x, 1423);
  EXPECT_EQ(names.back().y, 802);
  EXPECT_EQ(worldmap::BaseIconPoints().size(), 4u);
}

}  // namespace
