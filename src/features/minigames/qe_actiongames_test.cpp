// The rules of acupoint hitting, needle carving and its creatures, and the magic ball duel with its
// computer player.
#include "features/minigames/qe_actiongames.h"

#include <gtest/gtest.h>

#include "core/qe_fieldfmt.h"
#include "features/minigames/THitLight.h"
#include "features/minigames/Tzu_CarveBee.h"
#include "features/minigames/Tzu_MagicBall.h"
#include "platform/clock.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/data_root.h"

namespace {

class HitLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 50000;
    FeatureRandom().Seed(7);
    qe_SceneHosting.MiniGameResult = -9;
  }
  void Run(THitLight& g, int ms) {
    for (int t = 0; t < ms; t += 20) {
      CurrentTimeMs += 20;
      g.Step();
      g.Frame();
    }
  }
  // Waits for the input phase, then clicks the stage's points in order (or a wrong point at wrongAt).
  void PlayStage(THitLight& g, int wrongAt = -1) {
    for (int i = 0; i < 400 && !g.InputPhase; ++i) Run(g, 20);
    ASSERT_TRUE(g.InputPhase);
    for (size_t k = 0; k < g.Sequence.size(); ++k) {
      int32_t index = g.Sequence[k];
      if (static_cast<int>(k) == wrongAt) {
        index = 0;
        while (std::find(g.Sequence.begin(), g.Sequence.end(), index) != g.Sequence.end()) ++index;
      }
      const THitLight::TPoint& p = g.Points[index];
      g.MouseDown(0, 0, p.x + 5, p.y + 5);
      Run(g, 100);
      if (g.Failed) return;
    }
    Run(g, 4000);
  }
  testkit::DataRootDir root;
};

TEST_F(HitLightTest, StagesGrowByTwoAndTheResultCountsTheStageReached) {
  struct Case {
    int32_t value, variant;
    int stagesCleared;  // then a wrong click (or none when all are cleared)
    int32_t result;
    bool won;
  } cases[] = {{0, 0, 0, 1, false}, {0, 0, 2, 5, false}, {0, 1, 3, 7, true}, {5, 0, 1, 1, true}, {5, 0, 0, 0, false}};
  for (const Case& c : cases) {
    THitLight g(c.value, c.variant);
    uint16_t expectedLength = c.value > 0 && c.variant == 0 ? static_cast<uint16_t>(c.value) : 3;
    for (int s = 0; s < c.stagesCleared; ++s) {
      EXPECT_EQ(g.StageLength, expectedLength);
      EXPECT_EQ(g.Sequence.size(), expectedLength);
      PlayStage(g);
      if (!g.Won) expectedLength = static_cast<uint16_t>(expectedLength + 2);
    }
    if (!g.Won) PlayStage(g, 1);
    EXPECT_EQ(g.Won, c.won) << c.value << "/" << c.variant << "/" << c.stagesCleared;
    EXPECT_EQ(g.Failed, !c.won);
    EXPECT_EQ(qe_SceneHosting.MiniGameResult, c.result) << c.value << "/" << c.variant << "/" << c.stagesCleared;
  }
}

TEST_F(HitLightTest, AClickOutsideEveryBoxWaitsAndAHitPointClickedAgainIsDropped) {
  THitLight g(0, 0);
  for (int i = 0; i < 400 && !g.InputPhase; ++i) Run(g, 20);
  ASSERT_TRUE(g.InputPhase);
  g.MouseDown(0, 0, 600, 20);  // next to every point
  Run(g, 200);
  EXPECT_EQ(g.NextIndex, 0);
  EXPECT_FALSE(g.Failed);
  EXPECT_EQ(g.ClickX, 600);  // kept for the next step
  const THitLight::TPoint& first = g.Points[g.Sequence[0]];
  g.MouseDown(0, 0, first.x - 3, first.y - 3);  // the box's top-left corner
  Run(g, 20);
  EXPECT_EQ(g.NextIndex, 1);
  g.MouseDown(0, 0, first.x + 20, first.y + 20);  // the same point again
  Run(g, 20);
  EXPECT_EQ(g.NextIndex, 1);
  EXPECT_FALSE(g.Failed);
  EXPECT_EQ(THitLight::NumberRect(2, 3), (plat::Rect{36, 18, 54, 36}));
}

class CarveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 80000;
    FeatureRandom().Seed(3);
    qe_SceneHosting.MiniGameResult = 0;
  }
  // Drags the needle point to (x, y) and runs one step and one frame.
  void MoveNeedle(Tzu_CarveBee& g, int32_t x, int32_t y) {
    if (!g.Dragging) g.MouseDown(0, 0, g.Needle.grabBox.left + 4, g.Needle.grabBox.top + 4);
    qe_SceneHosting.MouseX = x - g.GrabDX;
    qe_SceneHosting.MouseY = y - g.GrabDY;
    Tick(g);
  }
  void Tick(Tzu_CarveBee& g) {
    CurrentTimeMs += 20;
    g.Step();
    g.Frame();
  }
  testkit::DataRootDir root;
};

TEST_F(CarveTest, TheLaneEdgeIsOffAndAFaultRestartsAtTheFurthestCheckpoint) {
  Tzu_CarveBee g(false);
  MoveNeedle(g, 23, 250);
  EXPECT_EQ(g.State, 0);
  MoveNeedle(g, 24, 250);  // lane 1's right edge: lane 2 starts at 15 but ends at 23
  EXPECT_EQ(g.State, 1);
  MoveNeedle(g, 10, 250);  // frozen while the fault shows
  EXPECT_EQ(g.Needle.x, 24);
  for (int i = 0; i < 51; ++i) Tick(g);
  EXPECT_EQ(g.Lives, 4);
  EXPECT_EQ(g.Needle.x, 0);
  EXPECT_EQ(g.Needle.y, 250);
  MoveNeedle(g, 197, 366);  // checkpoint 1 (jumped to), then checkpoint 0
  MoveNeedle(g, 116, 196);
  EXPECT_EQ(g.State, 4);
  MoveNeedle(g, 116, 220);  // off the lane
  for (int i = 0; i < 52; ++i) Tick(g);
  EXPECT_EQ(g.Lives, 3);
  EXPECT_EQ(g.Needle.x, 197);  // the highest index reached, not the last touched
  EXPECT_EQ(g.Needle.y, 366);
}

TEST_F(CarveTest, AllCheckpointsWinAndTheLastLifeEndsTheGame) {
  {
    Tzu_CarveBee g(false);
    const int32_t at[6][2] = {{116, 196}, {197, 366}, {447, 400}, {254, 118}, {453, 115}, {645, 205}};
    for (const auto& p : at) MoveNeedle(g, p[0], p[1]);
    EXPECT_EQ(g.State, 88);
    EXPECT_TRUE(g.Ended);
    for (int i = 0; i < 160; ++i) Tick(g);
    EXPECT_EQ(qe_SceneHosting.MiniGameResult, 88);
  }
  {
    Tzu_CarveBee g(false);
    g.Lives = 2;
    MoveNeedle(g, 24, 250);
    for (int i = 0; i < 52; ++i) Tick(g);
    EXPECT_EQ(g.Lives, 1);
    MoveNeedle(g, 24, 250);
    EXPECT_EQ(g.State, 77);
    EXPECT_EQ(g.Lives, 0);
    EXPECT_TRUE(g.Ended);
  }
  {
    Tzu_CarveBee g(false);
    CurrentTimeMs += 300001;  // time up
    Tick(g);
    EXPECT_EQ(g.State, 99);
  }
}

TEST_F(CarveTest, TheLifeKeyWorksOnlyWhenEnabledAndStopsAtFifteen) {
  Tzu_CarveBee g(false);
  uint16_t insert = 45;
  CarveLifeKeyEnabled() = false;
  g.KeyDown(insert, 7);
  EXPECT_EQ(g.Lives, 5);
  CarveLifeKeyEnabled() = true;
  g.KeyDown(insert, 3);  // Ctrl missing
  EXPECT_EQ(g.Lives, 5);
  for (int i = 0; i < 20; ++i) g.KeyDown(insert, 7);
  EXPECT_EQ(g.Lives, 15);
  CarveLifeKeyEnabled() = false;
}

TEST(CarveCreaturesTest, TracksAtHandComputedPointsAndTheInsectBoxes) {
  int32_t x = 0, y = -20;
  EXPECT_TRUE(carve::TrackA(0, 0, x, y));
  EXPECT_EQ(y, -19);
  EXPECT_EQ(x, 260 - 219 * 102 * 219 / 40804);  // 141
  for (int c = 1; c < 410; ++c) carve::TrackA(c, 0, x, y);
  EXPECT_EQ(y, 390);
  EXPECT_EQ(x, -7);  // 260 - 190 * 302 * 190 / 40804
  EXPECT_FALSE(carve::TrackA(410, 0, x, y));
  x = 0, y = -5;
  carve::TrackB(0, 10, x, y);
  EXPECT_EQ(x, 429);  // 438 - (-600 / 477 = -1) - 10
  x = 0, y = 70;
  carve::TrackC(0, 0, x, y);
  EXPECT_EQ(x, 566);  // sqrt(16900 - 129^2) = 16
  carve::TrackC(260, 20, x, y);
  EXPECT_EQ(y, 70);
  EXPECT_EQ(x, 550 - 0 - 20);
  EXPECT_EQ(carve::DirectionC(false, 100), 0);
  EXPECT_EQ(carve::DirectionC(true, 519), 6);
  EXPECT_EQ(carve::DirectionA(true, true, 200), 4);

  Tzu_Insect spider(3, false);
  spider.ForcedW = 80;
  spider.ForcedH = 80;
  spider.Place(100, 100);
  EXPECT_EQ(spider.Segments[0], (plat::Rect{160, 160, 180, 180}));
  EXPECT_TRUE(spider.HitTest(160 - 87, 160));
  EXPECT_FALSE(spider.HitTest(180 - 87, 160));
  Tzu_Insect snake(1, false);
  snake.ForcedW = 160;
  snake.ForcedH = 160;
  snake.Direction = 2;
  snake.Place(0, 0);  // u = v = 10: segments (i*10, 30)-(i*10+10, 50) for i 4..10
  EXPECT_TRUE(snake.HitTest(40 - 87, 30));
  EXPECT_TRUE(snake.HitTest(109 - 87, 49));
  EXPECT_FALSE(snake.HitTest(110 - 87, 40));
}

class MagicBallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 20000;
    FeatureRandom().Seed(11);
  }
  static void Put(Tzu_MagicBall& g, int board, int r, int c, uint8_t colour) {
    Tzu_MagicBall::TBall& b = g.Boards[board][r][c];
    b.colour = colour;
    b.occupied = b.shown = true;
    b.mark = 1;
  }
  testkit::DataRootDir root;
};

TEST_F(MagicBallTest, GroupsScoreBurstDropAndAttack) {
  struct Case {
    std::vector<std::pair<int, int>> cells;
    int32_t count, score, stones;
  } cases[] = {
      {{{13, 0}, {13, 1}, {14, 0}, {14, 1}}, 5, 500, 0},           // a 2 x 2 block: one ball counted twice
      {{{14, 0}, {14, 1}, {14, 2}, {13, 0}}, 4, 300, 0},           // an L of four
      {{{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}}, 6, 9, 6},
      {{{14, 0}, {14, 1}, {14, 2}}, 3, 0, 0},
  };
  for (const Case& c : cases) {
    Tzu_MagicBall g(0, false);
    for (auto [r, col] : c.cells) Put(g, 0, r, col, 3);
    int top = 14;
    for (auto [r, col] : c.cells)
      if (col == 0) top = std::min(top, r);
    Put(g, 0, top - 1, 0, 5);  // on top of the group's first column: drops to the bottom when it bursts
    const bool burst = g.Match(c.cells[0].first, c.cells[0].second, 0);
    EXPECT_EQ(g.LastMatchCount, c.count);
    EXPECT_EQ(g.Score[0], c.score);
    EXPECT_EQ(burst, c.count > 3);
    int stones = 0;
    for (int col = 0; col < 8; ++col) stones += g.Boards[1][14][col].occupied && g.Boards[1][14][col].colour == 10;
    EXPECT_EQ(stones, c.stones);
    if (burst) {
      EXPECT_EQ(g.Boards[0][14][0].colour, 5);
      EXPECT_TRUE(g.Boards[0][14][0].occupied);
      EXPECT_FALSE(g.Boards[0][14][1].occupied);
    }
  }
  Tzu_MagicBall g(0, false);
  for (int col = 0; col < 4; ++col) Put(g, 0, 14, col, 10);  // stones never match
  EXPECT_FALSE(g.Match(14, 0, 0));
  EXPECT_EQ(g.LastMatchCount, 1);
  for (int r = 0; r < 15; ++r)
    for (int col = 0; col < 8; ++col) Put(g, 0, r, col, 2);
  g.Match(14, 0, 0);  // a full board: the queue stops at 120
  EXPECT_LE(g.LastMatchCount, 120);
}

TEST_F(MagicBallTest, ComputerAimsAtColumnZeroOnAnEmptyBoardAndDropsThere) {
  Tzu_MagicBall g(0, false);
  g.ComputerOn = true;
  EXPECT_EQ(g.Column[1], 3);
  std::vector<int> columns, offsets;
  for (int i = 0; i < 4; ++i) {
    CurrentTimeMs += 501;
    g.ComputerTurn();
    columns.push_back(g.Column[1]);
    offsets.push_back(g.Offset[1]);
  }
  EXPECT_EQ(columns, (std::vector<int>{2, 1, 0, 0}));
  EXPECT_EQ(offsets, (std::vector<int>{0, 0, 9, 18}));  // fast drops only over the target
  EXPECT_EQ(g.AiTarget, 0);
  EXPECT_EQ(g.Score[1], 2);
}

TEST_F(MagicBallTest, TopOutDecidesAndTheKeysSteer) {
  struct Case {
    bool own, other;
    int32_t score0, score1, outcome;
  } cases[] = {{true, false, 0, 0, 1}, {false, true, 0, 0, 0}, {true, true, 5, 5, 0}, {true, true, 5, 6, 1}};
  for (const Case& c : cases) {
    Tzu_MagicBall g(0, false);
    EXPECT_EQ(g.Outcome(), -1);
    if (c.own) Put(g, 0, 0, 2, 1);
    if (c.other) Put(g, 1, 0, 2, 1);
    g.Score = {c.score0, c.score1};
    g.Land(0);
    EXPECT_EQ(g.GameState, 5);
    EXPECT_EQ(g.Outcome(), c.outcome);
  }
  Tzu_MagicBall g(0, false);
  uint16_t left = 37, down = 40;
  Put(g, 0, 5, 2, 1);
  g.Offset[0] = 101;  // below the top of the cell above row 5: column 2 is closed
  g.KeyDown(left, 0);
  EXPECT_EQ(g.Column[0], 3);
  g.Offset[0] = 100;
  g.KeyDown(left, 0);
  EXPECT_EQ(g.Column[0], 2);
  g.Offset[0] = 350;
  g.KeyDown(down, 0);
  EXPECT_EQ(g.Score[0], 0);
}

}  // namespace
