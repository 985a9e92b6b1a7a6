// The own man's click walks end to end: the walk grid, the finders, the man's steps and the step reports
// that a real request sender builds and the stage controller spaces.
#include <gtest/gtest.h>

#include <memory>

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "app/qe_stage.h"
#include "testsupport/fake_diamond_grid.h"
#include "testsupport/sender_fakes.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"

namespace {

// The request builder reads the own man from the world.
class ManWalkSendHooks : public testkit::FakeSendHooks {
 public:
  int32_t OwnManX() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetX() : 0; }
  int32_t OwnManY() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetY() : 0; }
};

std::string WalkBytes(int ownX, int ownY, int tx, int ty, int distance) {
  TRequestWriter m;
  m.U8(6).U16(static_cast<uint32_t>(ownX)).U16(static_cast<uint32_t>(ownY));
  m.U16(static_cast<uint32_t>(tx)).U16(static_cast<uint32_t>(ty)).U16(static_cast<uint32_t>(distance));
  m.U8(Tqe_MsgSender::CheckByte(m.Bytes()));
  return m.Bytes();
}

class OwnWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 2000000;
    stage_ = std::make_unique<Tqe_StageCtrl>();
    qe_MsgSender = new Tqe_MsgSender();
    qe_MsgSender->ResetWalkTarget();
    qe_SceneState = &scene_;
    scene_.SceneKind = 0;
    qe_Mans = &men_;
    qe_MapCtrl = &map_;
    qe_DornDraw = &ground_;
    qe_SceneHandle = &sceneMap_;
    ground_.SetSize(200, 200);
    sceneMap_.SetSize(200, 200);
    map_.SetMapSize(3200, 3200);
    CreatePathFinders();
    men_.MyRole = men_.GetMan(men_.AddMan(10001));
  }
  void TearDown() override {
    FreePathFinders();
    men_.ClearMen();
    qe_SceneState = nullptr;
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_DornDraw = nullptr;
    qe_SceneHandle = nullptr;
    qe_HqGrid = nullptr;
    stage_.reset();
  }
  Tqe_Man& Own() { return *men_.MyRole; }
  std::vector<std::string> Walks() const {
    std::vector<std::string> w;
    for (const auto& m : hooks_.sent)
      if (!m.empty() && m[0] == 6) w.push_back(m);
    return w;
  }
  static std::pair<int, int> TargetOf(const std::string& m) {
    auto u16 = [&](size_t at) { return static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8; };
    return {u16(5), u16(7)};
  }
  // Frames of 20 ms, each with the stage's spacing of held reports, until the own man stands without a path.
  void RunUntilIdle() {
    for (int i = 0; i < 5000 && (Own().Action != 0 || men_.PathStep >= 1); ++i) {
      CurrentTimeMs += 20;
      men_.UpdateMen();
      stage_->FlushPendingWalk();
    }
  }

  ManWalkSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
  Tqe_SceneState scene_;
  Tqe_ManManager men_;
  Tqe_MapCtrl map_;
  TDorn_Draw ground_;
  ZQW_SceneHandle sceneMap_;
};

TEST_F(OwnWalkTest, AFreeLineIsOneDirectStepReportedAsKind6) {
  Own().PlaceAt(5 * 16 + 8, 10 * 16 + 8, 4);
  men_.WalkOnTileMap(30 * 16 + 4, 10 * 16 + 4);
  ASSERT_EQ(Walks().size(), 1u);
  EXPECT_EQ(Walks()[0], WalkBytes(88, 168, 484, 164, 0));
  EXPECT_EQ(men_.PathStep, -1);
  EXPECT_EQ(Own().Action, 1);
  EXPECT_EQ(Own().TargetX, 484);
  RunUntilIdle();
  EXPECT_EQ(Own().X, 484);
  EXPECT_EQ(Own().Y, 164);

  // A click on the own cell: a direct step, no search.
  CurrentTimeMs += 1000;
  men_.WalkOnTileMap(484 + 2, 164);
  EXPECT_EQ(TargetOf(Walks().back()), std::make_pair(486, 164));
}

TEST_F(OwnWalkTest, ABlockedTargetBehindAWallWalksToTheLastFreeCellOfTheLine) {
  for (int c = 20; c <= 40; ++c)
    for (int r = 0; r < 200; ++r) ground_.SetCellBlocked({c, r}, true);
  Own().PlaceAt(5 * 16 + 8, 10 * 16 + 8, 4);
  men_.WalkOnTileMap(25 * 16 + 8, 10 * 16 + 8);
  ASSERT_EQ(Walks().size(), 1u);
  EXPECT_EQ(TargetOf(Walks()[0]), std::make_pair(19 * 16 + 8, 10 * 16 + 8));
  EXPECT_EQ(men_.PathStep, -1);

  // Standing against the wall: the line's first step is blocked, nothing happens.
  Own().PlaceAt(19 * 16 + 8, 10 * 16 + 8, 4);
  CurrentTimeMs += 1000;
  men_.WalkOnTileMap(25 * 16 + 8, 10 * 16 + 8);
  EXPECT_EQ(Walks().size(), 1u);
  EXPECT_EQ(Own().Action, 0);
}

TEST_F(OwnWalkTest, APathIsReportedOneStraightRunAtATime) {
  // A wall down column 10 with its gap at the bottom of the window: the way runs down, round and up.
  for (int r = 0; r <= 30; ++r) ground_.SetCellBlocked({10, r}, true);
  Own().PlaceAt(2 * 16 + 8, 2 * 16 + 8, 4);
  const int tx = 18 * 16 + 8, ty = 2 * 16 + 8;
  men_.WalkOnTileMap(tx, ty);
  ASSERT_EQ(men_.PathStep, 1);
  const Tqe_FindPath& f = qe_PathFinders->OwnTile;
  ASSERT_GE(f.TurnCount, 3);
  std::vector<std::pair<int, int>> expected;
  for (int k = 1; k < f.TurnCount; ++k) {
    const TCell c = f.Path[f.Turns[static_cast<size_t>(k)]];
    expected.emplace_back(c.Column * 16 + 8, c.Row * 16 + 8);
  }
  expected.emplace_back(tx, ty);
  ASSERT_EQ(Walks().size(), 1u);  // the first way point starts at once
  RunUntilIdle();
  std::vector<std::pair<int, int>> reported;
  for (const auto& w : Walks()) reported.push_back(TargetOf(w));
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(men_.PathStep, -1);
  EXPECT_EQ(Own().X, tx);
  EXPECT_EQ(Own().Y, ty);
}

TEST_F(OwnWalkTest, ASecondClickWithin600MsIsHeldAndSentLater) {
  Own().PlaceAt(5 * 16 + 8, 10 * 16 + 8, 4);
  men_.WalkOnTileMap(30 * 16 + 8, 10 * 16 + 8);
  ASSERT_EQ(Walks().size(), 1u);
  CurrentTimeMs += 599;
  men_.WalkOnTileMap(30 * 16 + 8, 20 * 16 + 8);
  EXPECT_EQ(Walks().size(), 1u);
  EXPECT_TRUE(stage_->WalkPending);
  CurrentTimeMs += 1;
  stage_->FlushPendingWalk();
  EXPECT_EQ(Walks().size(), 1u);  // 600 ms: not yet
  CurrentTimeMs += 1;
  stage_->FlushPendingWalk();
  ASSERT_EQ(Walks().size(), 2u);
  EXPECT_EQ(TargetOf(Walks()[1]), std::make_pair(30 * 16 + 8, 20 * 16 + 8));
}

TEST_F(OwnWalkTest, SceneMapsAndOrderedWalks) {
  scene_.SceneKind = 1;
  for (int r = 0; r <= 25; ++r) sceneMap_.SetCellBlocked({10, r}, true);
  Own().PlaceAt(2 * 20 + 10, 2 * 20 + 10, 4);
  men_.WalkOnSceneMap(18 * 20 + 10, 2 * 20 + 10);
  EXPECT_EQ(men_.PathStep, 1);
  RunUntilIdle();
  EXPECT_EQ(Own().X, 18 * 20 + 10);

  scene_.SceneKind = 0;
  CurrentTimeMs += 1000;
  Own().PlaceAt(100, 100, 4);
  men_.WalkOnTileMapCentred(100 + 60 * 16, 100);  // more than 50 cells away: one direct step
  EXPECT_EQ(Own().TargetX, 100 + 60 * 16);
  EXPECT_EQ(men_.PathStep, -1);
  EXPECT_EQ(TargetOf(Walks().back()), std::make_pair(100 + 60 * 16, 100));
}

TEST_F(OwnWalkTest, DiamondGridPathGoesRoundAWallToTheTarget) {
  testkit::FakeDiamondGrid grid;
  qe_HqGrid = &grid;
  scene_.SceneKind = 6;
  map_.OriginX = 0;
  map_.OriginY = 0;
  // The view origin's cell row is lowered by 9, so the window covers rows -9..18: put the walk inside it.
  // A wall across the way from (2, 2) to (12, 2): the walk goes round its lower end.
  for (int r = 0; r <= 10; ++r) grid.blocked.push_back({8, r});
  Own().PlaceAt(25, 25, 4);
  men_.WalkOnDiamondGrid(125, 25);
  const Tqe_FindDiamondPath& d = qe_PathFinders->OwnDiamond;
  ASSERT_GE(d.PointCount, 1);
  ASSERT_GE(d.PointCount, 2);
  EXPECT_EQ(d.Points[static_cast<size_t>(d.PointCount - 1)].X, 125);
  EXPECT_EQ(d.Points[static_cast<size_t>(d.PointCount - 1)].Y, 25);
  EXPECT_EQ(men_.PathStep, 1);
  RunUntilIdle();
  EXPECT_EQ(Own().X, 125);
  EXPECT_EQ(Own().Y, 25);
  for (int i = 0; i < d.PointCount; ++i) {
    const TWorldPoint p = d.Points[static_cast<size_t>(i)];
    EXPECT_FALSE(grid.IsBlockedAt(p.X, p.Y)) << i;
  }
  CurrentTimeMs += 700;  // a last leg shorter than 600 ms was held: the stage sends it now
  stage_->FlushPendingWalk();
  EXPECT_EQ(TargetOf(Walks().back()), std::make_pair(125, 25));
  for (const auto& w : Walks()) {
    const auto [x, y] = TargetOf(w);
    EXPECT_FALSE(grid.IsBlockedAt(x, y)) << x << "," << y;
  }

  qe_HqGrid = nullptr;  // without a grid nothing walks there
  const size_t before = Walks().size();
  CurrentTimeMs += 1000;
  men_.WalkOnDiamondGrid(25, 25);
  EXPECT_EQ(Walks().size(), before);
}

}  // namespace
