#include "world/qe_world.h"

#include <gtest/gtest.h>

namespace {

TEST(ManManagerTest, SlotsKeepTheOwnManFirstAndTheTargetFollowsRemovals) {
  Tqe_ManManager men(7);
  EXPECT_EQ(men.IndexOfId(7), 0);
  EXPECT_EQ(men.AddMan(20), 1);
  EXPECT_EQ(men.AddMan(30), 2);
  EXPECT_EQ(men.AddMan(20), 1);  // found, not created again
  EXPECT_EQ(men.GetMan(3), nullptr);
  EXPECT_EQ(men.GetMan(-1), nullptr);
  men.TargetIndex = 2;
  men.RemoveMan(20);
  EXPECT_EQ(men.IndexOfId(30), 1);
  EXPECT_EQ(men.TargetIndex, 1);
  men.RemoveMan(30);
  EXPECT_EQ(men.TargetIndex, -1);
  men.RemoveMan(7);  // the own man stays
  EXPECT_EQ(men.IndexOfId(7), 0);
  for (int id = 100; men.Count() < Tqe_ManManager::kMaxMen; ++id) ASSERT_GE(men.AddMan(id), 0);
  EXPECT_EQ(men.AddMan(99999), -1);
}

TEST(ManManagerTest, NearbyMenByRectangleInFightAndMiniGameScenesElseTheDrawList) {
  Tqe_ManManager men(1);
  men.OwnMan().MapId = 5;
  men.OwnMan().X = 1000;
  men.OwnMan().Y = 1000;
  struct Case {
    int32_t id, map, x, y;
    bool near;
  } cases[] = {{2, 5, 1400, 1300, true}, {3, 5, 600, 700, true}, {4, 5, 1401, 1000, false},
               {5, 5, 1000, 699, false}, {6, 6, 1000, 1000, false}};
  for (const auto& c : cases) {
    Tqe_Man* m = men.GetMan(men.AddMan(c.id));
    m->MapId = static_cast<uint16_t>(c.map);
    m->X = c.x;
    m->Y = c.y;
  }
  Tqe_MapCtrl map;
  map.DrawList = {1, 6, 4};
  for (int kind : {2, 3, 5}) {
    int32_t count = -1;
    std::vector<int32_t> ids;
    men.GetNearbyManIds(kind, &map, count, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3})) << kind;
    EXPECT_EQ(count, 2);
  }
  int32_t count = -1;
  std::vector<int32_t> ids;
  men.GetNearbyManIds(0, &map, count, ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{6, 4}));
  men.GetNearbyManIds(1, nullptr, count, ids);
  EXPECT_EQ(count, 0);
}

TEST(MapCtrlTest, ViewFocusCentresTheView) {
  Tqe_MapCtrl map;
  map.SetViewFocus(1000, 700);
  EXPECT_EQ(map.ViewLeft, 600);
  EXPECT_EQ(map.ViewTop, 400);
  EXPECT_EQ(map.MapX(10), 610);
  EXPECT_EQ(map.MapY(10), 410);
}

}  // namespace
