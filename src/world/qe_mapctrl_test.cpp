#include "world/qe_mapctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "core/qe_gameset.h"
#include "map/qe_diamondgrid.h"
#include "testsupport/fake_diamond_grid.h"
#include "world/qe_manmanager.h"

namespace {

class MapCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qe_SceneState = &scene_;
    qe_Mans = &men_;
    qe_MapCtrl = &map_;
    men_.MyRole = men_.GetMan(men_.AddMan(1));
  }
  void TearDown() override {
    qe_SceneState = nullptr;
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_DornDraw = nullptr;
    qe_GameSet = savedSet_;
    qe_HqGrid = nullptr;
  }
  void FreeCamera(bool on) {
    gameSet_ = std::make_unique<Tqe_GameSet>();
    gameSet_->Options[89] = on ? 1 : 0;
    qe_GameSet = gameSet_.get();
  }
  Tqe_SceneState scene_;
  Tqe_ManManager men_;
  Tqe_MapCtrl map_;
  std::unique_ptr<Tqe_GameSet> gameSet_;
  Tqe_GameSet* savedSet_ = qe_GameSet;
};

TEST_F(MapCtrlTest, CentringKeepsTheViewInsideTheMap) {
  map_.SetMapSize(2000, 1500);
  map_.CenterViewOn(100, 100);
  EXPECT_EQ(map_.OriginX, 0);
  EXPECT_EQ(map_.OriginY, 0);
  map_.CenterViewOn(1900, 1450);
  EXPECT_EQ(map_.OriginX, 1200);
  EXPECT_EQ(map_.OriginY, 900);
  map_.CenterViewOn(1000, 700);
  EXPECT_EQ(map_.OriginX, 600);
  EXPECT_EQ(map_.OriginY, 400);
  map_.SetViewFocus(10, 10);  // records only
  EXPECT_EQ(map_.OriginX, 600);
  EXPECT_EQ(map_.FocusX, 10);

  map_.SetMapSize(640, 400);
  map_.CenterViewOn(300, 200);
  EXPECT_EQ(map_.OriginX, -80);
  EXPECT_EQ(map_.OriginY, -100);
  FreeCamera(true);
  for (int x : {0, 300, 639}) {
    map_.FollowView(x, 200);
    EXPECT_EQ(map_.OriginX, -80);
  }
  map_.SetMapSize(800, 600);
  map_.CenterViewOn(400, 300);
  map_.OriginX = 0;
  map_.FollowView(700, 300);
  EXPECT_EQ(map_.OriginX, 0);
  EXPECT_EQ(map_.MaxOriginX, 0);
}

TEST_F(MapCtrlTest, FollowingTheFigureWithAndWithoutTheFreeCamera) {
  map_.SetMapSize(4000, 3000);
  map_.CenterViewOn(1000, 1000);
  FreeCamera(false);
  map_.ScrollKey = 4;
  map_.FollowView(1000, 1000);
  EXPECT_EQ(map_.OriginX, 600);
  EXPECT_EQ(map_.OriginY, 700);
  map_.ScrollKey = 0;

  FreeCamera(true);
  Tqe_Man& own = *men_.MyRole;
  own.PlaceAt(1000, 1000, 6);
  map_.OriginX = 1000 - 30;
  map_.FollowView(1000, 1000);  // standing at screen x 30: put at 40
  EXPECT_EQ(1000 - map_.OriginX, 40);
  own.WalkTo(2000, 1000);  // walking east
  map_.OriginX = 1000 - 30;
  map_.FollowView(1000, 1000);
  EXPECT_EQ(1000 - map_.OriginX, 40);
  own.WalkTo(0, 1000);  // walking west
  map_.OriginX = 1000 - 30;
  map_.FollowView(1000, 1000);
  EXPECT_EQ(1000 - map_.OriginX, 100);
  map_.OriginX = 500;  // in the middle: the view stays, the arrow key scrolls it
  map_.ScrollKey = 2;
  map_.FollowView(1000, 1000);
  EXPECT_EQ(map_.OriginX, 532);
}

TEST_F(MapCtrlTest, DrawListOrderAndCapacity) {
  int a = 0, b = 0, c = 0;
  map_.AddToDrawList(&a, TDrawKind::Man, 10, 50);
  map_.AddToDrawList(&b, TDrawKind::Man, 10, 50);
  map_.AddToDrawList(&c, TDrawKind::Man, 10, 50);
  ASSERT_EQ(map_.DrawCount, 3);
  EXPECT_EQ(map_.DrawList[0].Object, &a);  // first, third, second
  EXPECT_EQ(map_.DrawList[1].Object, &c);
  EXPECT_EQ(map_.DrawList[2].Object, &b);

  map_.ClearDrawList();
  for (int y : {10, 30, 20, 5, 30}) map_.AddToDrawList(nullptr, TDrawKind::MapObject, 0, y);
  std::vector<int> ys;
  for (int i = 0; i < map_.DrawCount; ++i) ys.push_back(map_.DrawList[static_cast<size_t>(i)].Y);
  EXPECT_EQ(ys, (std::vector<int>{5, 10, 20, 30, 30}));

  map_.ClearDrawList();
  for (int i = 0; i < Tqe_MapCtrl::kMaxDrawEntries; ++i) map_.AddToDrawList(nullptr, TDrawKind::MapObject, 0, 1000 - i % 700);
  map_.AddToDrawList(&a, TDrawKind::Man, 0, 0);  // would go to the front: dropped
  EXPECT_EQ(map_.DrawCount, Tqe_MapCtrl::kMaxDrawEntries);
  for (int i = 1; i < map_.DrawCount; ++i) ASSERT_LE(map_.DrawList[static_cast<size_t>(i - 1)].Y, map_.DrawList[static_cast<size_t>(i)].Y);
  EXPECT_NE(map_.DrawList[0].Object, &a);
}

TEST_F(MapCtrlTest, FreeSpotSearches) {
  TDorn_Draw ground;
  ground.SetSize(400, 400);
  qe_DornDraw = &ground;
  scene_.SceneKind = 0;
  men_.MyRole->PlaceAt(3000, 3000, 4);
  uint16_t x = 1605, y = 1610;  // cell (100, 100)
  ASSERT_TRUE(map_.FindFreeSpot(x, y, 5));
  EXPECT_EQ(x, 99 * 16 + 5);  // the first cell of ring 1: up and to the left
  EXPECT_EQ(y, 99 * 16 + 10);

  // A walled courtyard: ring 1 and 2 blocked, ring 3 free on its right column only.
  for (int c = 97; c <= 103; ++c)
    for (int r = 97; r <= 103; ++r)
      if (!(c == 100 && r == 100)) ground.SetCellBlocked({c, r}, true);
  for (int r = 96; r <= 104; ++r)
    for (int c : {96, 97, 98, 99, 100, 101, 102, 103})
      if (r == 96 || r == 104 || c == 96) ground.SetCellBlocked({c, r}, true);
  x = 1605;
  y = 1610;
  ASSERT_TRUE(map_.FindFreeSpot(x, y, 5));
  EXPECT_EQ(x / 16, 104);
  x = 1605;
  y = 1610;
  EXPECT_FALSE(map_.FindFreeSpot(x, y, 2));
  EXPECT_EQ(x, 1605);

  scene_.SceneKind = 8;  // home maps leave the point
  x = 1605;
  EXPECT_TRUE(map_.FindFreeSpot(x, y, 5));
  EXPECT_EQ(x, 1605);
}

// The free-spot search reads the walk grid and the men directly; its answers are those of the ring search
// on a grid built around the point, on tile and scene maps, near the map's edges and among crowds.
TEST_F(MapCtrlTest, FreeSpotSearchAnswersAsTheRingSearchOnABuiltGrid) {
  TDorn_Draw tiles;
  tiles.SetSize(120, 90);
  ZQW_SceneHandle scenes;
  scenes.SetSize(90, 70);
  qe_DornDraw = &tiles;
  qe_SceneHandle = &scenes;
  std::mt19937 rng(21);
  for (int c = 0; c < 120; ++c)
    for (int r = 0; r < 90; ++r) tiles.SetCellBlocked({c, r}, rng() % 100 < 40);
  for (int c = 0; c < 90; ++c)
    for (int r = 0; r < 70; ++r) scenes.SetCellBlocked({c, r}, rng() % 100 < 55);
  for (int c = 30; c < 50; ++c)  // a closed yard: the nearest free cells are far out
    for (int r = 30; r < 50; ++r) tiles.SetCellBlocked({c, r}, true);
  men_.MyRole->PlaceAt(900, 700, 4);
  men_.MyRole->TargetX = 900;
  men_.MyRole->TargetY = 700;
  for (int i = 0; i < 150; ++i) {  // a crowd around the middle, some on another map, some at the map's edge
    Tqe_Man* m = men_.GetMan(men_.AddMan(10 + i));
    m->PlaceAt(static_cast<int32_t>(rng() % 1000), static_cast<int32_t>(rng() % 800), 4);
    m->TargetX = i % 10 == 0 ? static_cast<int32_t>(rng() % 40) : m->X;
    m->TargetY = m->Y;
    if (i % 7 == 0) m->NowMap = static_cast<uint16_t>(men_.MyRole->NowMap + 1);
  }
  auto byGrid = [&](uint16_t& x, uint16_t& y, int32_t rounds, int32_t size) {
    const int32_t cc = x / size, cr = y / size;
    map_.BuildGrid(cc - 50, cr - 50);
    for (int32_t r = 1; r <= std::min(rounds, 50); ++r) {
      map_.SearchRing(cc, cr, r);
      if (map_.FoundCount == 0) continue;
      x = static_cast<uint16_t>((map_.GridOriginColumn + map_.FoundColumn) * size + x % size);
      y = static_cast<uint16_t>((map_.GridOriginRow + map_.FoundRow) * size + y % size);
      return true;
    }
    return false;
  };
  int moved = 0, failed = 0;
  for (int kind : {0, 1}) {
    scene_.SceneKind = kind;
    const int32_t size = kind == 0 ? TDorn_Draw::kCellSize : ZQW_SceneHandle::kCellSize;
    const int32_t width = kind == 0 ? 120 * size : 90 * size, height = kind == 0 ? 90 * size : 70 * size;
    for (int round = 0; round < 300; ++round) {
      // Points inside the map, beyond its edges and in the closed yard; few or many rings.
      uint16_t x = static_cast<uint16_t>(round % 5 == 0 ? rng() % 60 : rng() % static_cast<uint32_t>(width + 400));
      uint16_t y = static_cast<uint16_t>(round % 6 == 0 ? rng() % 60 : rng() % static_cast<uint32_t>(height + 400));
      if (kind == 0 && round % 9 == 0) {
        x = static_cast<uint16_t>(40 * size + 3);
        y = static_cast<uint16_t>(40 * size + 5);
      }
      if (round % 11 == 0) {  // far off the map: beyond the search's reach, or just within its last rings
        x = static_cast<uint16_t>(round % 22 == 0 ? 60000 : width + (45 + round % 10) * size);
        y = static_cast<uint16_t>(rng() % static_cast<uint32_t>(height));
      }
      const int32_t rounds = round % 4 == 0 ? 3 : (round % 4 == 1 ? 80 : 50);
      uint16_t ex = x, ey = y, gx = x, gy = y;
      const bool expected = byGrid(ex, ey, rounds, size);
      const bool found = map_.FindFreeSpot(gx, gy, rounds);
      ASSERT_EQ(found, expected) << kind << " " << x << "," << y << " rounds " << rounds;
      ASSERT_EQ(gx, ex) << kind << " " << x << "," << y;
      ASSERT_EQ(gy, ey) << kind << " " << x << "," << y;
      moved += found && (gx != x || gy != y);
      failed += !found;
    }
  }
  EXPECT_GT(moved, 100);
  EXPECT_GT(failed, 0);
  // Without a map no cell is free.
  qe_DornDraw = nullptr;
  scene_.SceneKind = 0;
  uint16_t x = 900, y = 700;
  EXPECT_FALSE(map_.FindFreeSpot(x, y, 50));
  EXPECT_EQ(x, 900);
  qe_SceneHandle = nullptr;
}

TEST_F(MapCtrlTest, TakeFreeSpotHandsOutDifferentCells) {
  TDorn_Draw ground;
  ground.SetSize(400, 400);
  qe_DornDraw = &ground;
  men_.MyRole->PlaceAt(1600, 1600, 4);
  map_.BuildGridAroundOwnMan();
  uint16_t x1 = 1700, y1 = 1700, x2 = 1700, y2 = 1700;
  EXPECT_TRUE(map_.TakeFreeSpot(x1, y1, 5));
  EXPECT_TRUE(map_.TakeFreeSpot(x2, y2, 5));
  EXPECT_EQ(x1, 1700);
  EXPECT_NE(x2 / 16 * 1000 + y2 / 16, x1 / 16 * 1000 + y1 / 16);
  uint16_t far = 1600 + 51 * 16, fy = 1600;  // more than 50 cells from the grid's centre
  EXPECT_TRUE(map_.TakeFreeSpot(far, fy, 5));
  EXPECT_EQ(far, 1600 + 51 * 16);
}

TEST_F(MapCtrlTest, SnapToWalkableMovesOffABlockedCell) {
  TDorn_Draw ground;
  ground.SetSize(100, 100);
  qe_DornDraw = &ground;
  ground.SetCellBlocked({10, 10}, true);
  int32_t x = 165, y = 170;
  map_.SnapToWalkable(x, y);
  EXPECT_EQ(x, 11 * 16 + 8);
  EXPECT_EQ(y, 10 * 16 + 8);
  x = 300;
  y = 300;
  map_.SnapToWalkable(x, y);
  EXPECT_EQ(x, 300);
  map_.SnapToFreeCell(x, y);
  EXPECT_EQ(x, 300);
}


TEST_F(MapCtrlTest, ReachOnTheDiamondGrids) {
  testkit::FakeDiamondGrid grid;
  qe_HqGrid = &grid;
  scene_.SceneKind = 6;
  EXPECT_TRUE(map_.CanReachOnGrid({50, 50}, {60, 55}));
  EXPECT_FALSE(map_.CanReachOnGrid({50, 50}, {80, 50}));  // 30 apart
  for (int r = 0; r < 300; ++r) grid.blocked.push_back({55, r});
  EXPECT_FALSE(map_.CanReachOnGrid({50, 50}, {60, 55}));
  EXPECT_TRUE(map_.CanReachOnGrid({50, 50}, {50, 50}));
  scene_.SceneKind = 8;  // no home grid installed
  EXPECT_FALSE(map_.CanReachOnGrid({50, 50}, {52, 50}));
}

}  // namespace
