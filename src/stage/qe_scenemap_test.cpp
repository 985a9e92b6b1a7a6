// The scene controller over the map files: a map change loads the ground and draws it, the draw passes run
// in order, and the game clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "testsupport/data_root.h"
#include "testsupport/small_tile_map.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "world/qe_world.h"

namespace {

using testkit::SmallTileMap;

std::string Picture(int w, int h, uint16_t c) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, c);
  return testkit::PlainPicEntryBytes(w, h, px);
}

class SceneMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 500000;
    ForgetSceneTable();
    testkit::MrgBuilder tiles;
    tiles.Add("g1", Picture(48, 48, 0x0101)).Add("g2", Picture(48, 48, 0x0202)).Add("o1", Picture(48, 96, 0x0303));
    dir_.Write("map/tiles.mrg", tiles.Build());
    testkit::MrgBuilder scene;
    scene.Add("s21001", Picture(200, 120, 0x0404)).Add("tree", Picture(20, 30, 0x0505));
    dir_.Write("map/scene.mrg", scene.Build());
    dir_.Write("map/1001.map", WriteTileMapFile(SmallTileMap()));
    TSceneMapFile s;
    s.Width = 200;
    s.Height = 120;
    s.Elements = {{3, "tree", 0, 100, 40, 20, 30}};
    s.Blocked.assign(10 * 6, 0);
    s.Blocked[2 * 10 + 3] = 1;
    dir_.Write("map/21001.scn", WriteSceneMapFile(s));
    dir_.Write("dat/scene.tab", WriteSceneTableFile({{21001, 1, "客栈", 4, 1, 0, 0x04}, {1001, 0, "城", 2, 0, 0, 0}}));
  }
  void TearDown() override {
    ForgetSceneTable();
    ClearScenePasses();
  }
  testkit::DataRootDir dir_;
};

TEST_F(SceneMapTest, ChangeMapLoadsTheGroundAndDrawsItWithTheObjects) {
  Tqe_SceneCtrl scene(9, "Me");
  qe_SceneCtrl = &scene;
  scene.SetupWorld();
  std::vector<int> order;
  RegisterScenePass(TSceneSlot::MapLoaded, 20, [&](Tqe_SceneCtrl&) { order.push_back(20); });
  RegisterScenePass(TSceneSlot::MapLoaded, 10, [&](Tqe_SceneCtrl&) { order.push_back(10); });
  qe_Mans->MyRole->X = 100;
  qe_Mans->MyRole->Y = 100;
  scene.ChangeMap(1001);
  EXPECT_EQ(scene.SceneKind, 0);
  EXPECT_EQ(scene.GetMusicKind(), 2);
  EXPECT_EQ(order, (std::vector<int>{10, 20}));
  EXPECT_EQ(qe_DornDraw->StartColumn, 1);
  EXPECT_EQ(qe_MapCtrl->MapWidth, 4 * 48);
  qe_MapCtrl->OriginX = qe_MapCtrl->OriginY = 0;
  qe_MapCtrl->DrawWorld();
  EXPECT_EQ(qe_ScreenPic.PixelAt(10, 10), 0x0101);
  EXPECT_EQ(qe_ScreenPic.PixelAt(48 + 10, 48 + 10), 0x0202);  // tile 5
  EXPECT_EQ(qe_ScreenPic.PixelAt(2 * 48 + 5, 2 * 48 - 5), 0x0303);  // the standing object, bottom on its tile's bottom
  EXPECT_EQ(qe_ScreenPic.PixelAt(3 * 48 + 5, 5), 0x0303);  // the top layer object
  // The map object stands in the draw list at (column x 48, (row + 1) x 48).
  bool listed = false;
  for (int i = 0; i < qe_MapCtrl->DrawCount; ++i)
    if (qe_MapCtrl->DrawList[static_cast<size_t>(i)].Kind == TDrawKind::MapObject && qe_MapCtrl->DrawList[static_cast<size_t>(i)].Y == 96)
      listed = true;
  EXPECT_TRUE(listed);

  scene.ChangeMap(21001);
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_EQ(scene.SmallFigures, 1);
  EXPECT_EQ(scene.MapName, "客栈");
  EXPECT_TRUE(qe_SceneHandle->IsCellBlocked({3, 2}));
  qe_MapCtrl->OriginX = qe_MapCtrl->OriginY = 0;
  qe_MapCtrl->DrawWorld();
  EXPECT_EQ(qe_ScreenPic.PixelAt(5, 5), 0x0404);
  EXPECT_EQ(qe_ScreenPic.PixelAt(105, 45), 0x0505);
  int32_t rx = 0, ry = 0;
  EXPECT_EQ(qe_SceneHandle->GetElementInfo(100, 60, rx, ry, 0), "tree");
  EXPECT_EQ(ry, 10);
  EXPECT_EQ(qe_SceneHandle->GetElementInfo(5), "0");
  // A forbidden action posts its notice and answers true.
  EXPECT_TRUE(scene.IsActionForbidden(2));
  EXPECT_FALSE(scene.IsActionForbidden(1));
  EXPECT_FALSE(scene.IsActionForbidden(8));

  // A missing map leaves an empty, blocked map.
  scene.ChangeMap(1002);
  EXPECT_EQ(scene.SceneKind, 0);
  EXPECT_TRUE(qe_DornDraw->IsCellBlocked({0, 0}));
  scene.FreeWorld();
  qe_SceneCtrl = nullptr;
}

TEST_F(SceneMapTest, OtherFiguresPlugIntoTheDrawPassesInOrder) {
  Tqe_SceneCtrl scene(9, "Me");
  qe_SceneCtrl = &scene;
  scene.SetupWorld();
  Tqe_GameSet set;
  Tqe_GameSet* saved = qe_GameSet;
  qe_GameSet = &set;
  set.Options[65] = 0;
  scene.ChangeMap(1001);
  static int item = 1, body = 2;
  std::vector<std::string> calls;
  Tqe_MapCtrl::RegisterListAdder(40, [&](int32_t, int32_t, int32_t) {
    qe_MapCtrl->AddToDrawList(&item, TDrawKind::GroundItem, 50, 60);
    qe_MapCtrl->AddToDrawList(&body, TDrawKind::Body, 40, 50);
  });
  Tqe_MapCtrl::TKindPasses items;
  items.Draw = [&](const TDrawEntry&, int32_t, int32_t) { calls.push_back("item"); };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::GroundItem, items);
  Tqe_MapCtrl::TKindPasses bodies;
  bodies.Under = [&](const TDrawEntry&, int32_t, int32_t) { calls.push_back("remains"); };
  bodies.Draw = [&](const TDrawEntry&, int32_t, int32_t) { calls.push_back("icon"); };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Body, bodies);
  qe_MapCtrl->DrawWorld();
  EXPECT_EQ(calls, (std::vector<std::string>{"remains", "icon", "item"}));
  calls.clear();
  set.Options[65] = 1;  // remains' icons after everything
  qe_MapCtrl->CtrlHeld = true;  // ground items once more
  qe_MapCtrl->DrawWorld();
  EXPECT_EQ(calls, (std::vector<std::string>{"remains", "item", "item", "icon"}));
  Tqe_MapCtrl::ClearDrawPasses();
  qe_GameSet = saved;
  scene.FreeWorld();
  qe_SceneCtrl = nullptr;
}

TEST(SceneClockTest, GameTimeBaseAndClock) {
  CurrentTimeMs = 1000000;
  Tqe_SceneCtrl scene;
  scene.SetGameTime(10);
  EXPECT_EQ(scene.GameTimeBase, 8);
  EXPECT_EQ(CurrentTimeMs - scene.GameClockStart, 150000u);
  EXPECT_EQ(scene.GameTime(), 10);
  CurrentTimeMs += 75000;
  EXPECT_EQ(scene.GameTime(), 11);
  scene.SetGameTimeNow(96 * 31 + 8 * 5 + 3);  // day 31, double hour 5, quarter 3
  EXPECT_EQ(scene.DoubleHour, 5);
  EXPECT_EQ(scene.Quarter, 3);
  EXPECT_EQ(scene.DayIndex, 1);
  EXPECT_EQ(scene.MonthIndex, 1);
  EXPECT_EQ(scene.GameTimeByte, 5);
}

}  // namespace
