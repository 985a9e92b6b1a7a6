#include "fight/RV_Areas.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"

namespace {

using FightAreaTest = FightTest;

struct CellCase {
  int y, x;
  bool in;
};

TEST_F(FightAreaTest, DistanceAndOrdinaryAttack) {
  TRV_Fight& f = Enter();
  EXPECT_EQ(GridDistance(f, 5, 5, 3, 8), 5);
  for (const CellCase& c : {CellCase{9, 9, true}, {10, 10, true}, {11, 11, true}, {9, 11, true}, {8, 10, false},
                            {10, 12, false}}) {
    EXPECT_EQ(IsCellInAttackReach(f, c.y, c.x, 10, 10, 2, 1, 0), c.in) << c.y << "," << c.x;
  }
  EXPECT_TRUE(IsCellInAttackArea(f, 10, 12, 10, 12, 10, 12, 2, 1, 0));
  EXPECT_FALSE(IsCellInAttackArea(f, 10, 11, 10, 12, 10, 12, 2, 1, 0));
}

TEST_F(FightAreaTest, ShapesOfTheSpecialAttack) {
  TRV_Fight& f = Enter();
  Human& own = f.Players[0];
  struct Case {
    int shape, reach, spread;
    bool area;  // area test (origin 10,10 aimed at ay,ax) or reach test from (10,10)
    int ay, ax;
    std::vector<CellCase> cells;
  } cases[] = {
      {1, 4, 0, true, 10, 13, {{10, 11, true}, {10, 14, true}, {10, 9, false}, {11, 10, false}}},
      {3, 3, 0, false, 0, 0, {{13, 13, true}, {7, 7, true}, {13, 7, false}, {10, 13, true}}},
      {9, 4, 0, false, 0, 0, {{13, 7, true}, {14, 6, false}, {14, 14, true}}},
      {7, 5, 0, false, 0, 0, {{12, 12, true}, {13, 10, false}}},
      {7, 1, 0, false, 0, 0, {{11, 10, true}, {10, 9, true}}},
      {8, 2, 0, true, 20, 20, {{20, 20, true}, {20, 21, false}}},
      {8, 2, 3, true, 20, 20, {{21, 21, true}, {19, 20, true}, {22, 20, false}}},
      {11, 2, 0, true, 20, 20, {{19, 19, true}, {21, 21, true}, {19, 21, true}, {20, 20, true}, {20, 21, false}}},
  };
  for (const Case& c : cases) {
    own.AreaShape = c.shape;
    own.Reach = static_cast<uint8_t>(c.reach);
    own.Spread = static_cast<uint8_t>(c.spread);
    for (const CellCase& cell : c.cells) {
      const bool got = c.area ? IsCellInAttackArea(f, cell.y, cell.x, c.area && c.shape >= 8 ? c.ay : 10,
                                                   c.area && c.shape >= 8 ? c.ax : 10, c.ay, c.ax, 3, 1, 0)
                              : IsCellInAttackReach(f, cell.y, cell.x, 10, 10, 3, 1, 0);
      EXPECT_EQ(got, cell.in) << "shape " << c.shape << " cell " << cell.y << "," << cell.x;
    }
  }
}

TEST_F(FightAreaTest, CloseRangeExtensionAndUndividedCommand) {
  TRV_Fight& f = Enter();
  Human& npc = f.Npcs[3];
  npc.Code = 1234;
  npc.AreaShape = 2;
  npc.Spread = 1;
  npc.Reach = 1;
  EXPECT_TRUE(IsCellInAttackReach(f, 11, 11, 10, 10, 3, 2, 3));
  npc.AreaShape = 4;
  EXPECT_FALSE(IsCellInAttackReach(f, 11, 11, 10, 10, 3, 2, 3));
  npc.Code = 38179;
  npc.AreaShape = 2;
  EXPECT_FALSE(IsCellInAttackReach(f, 11, 11, 10, 10, 3, 2, 3));
  // 270 works as 27 but reads neither spread nor shape: the diamond of shape 0.
  Human& own = f.Players[0];
  own.AreaShape = 1;
  own.Reach = 2;
  EXPECT_TRUE(IsCellInAttackReach(f, 11, 11, 10, 10, 270, 1, 0));
  EXPECT_FALSE(IsCellInAttackReach(f, 11, 11, 10, 10, 27, 1, 0));
}

TEST_F(FightAreaTest, LargeFigureHitZones) {
  TRV_Fight& f = Enter();
  Human& part0 = f.Npcs[0];
  part0.Code = 50002;
  part0.CellY = 30;
  part0.CellX = 40;
  for (int s = 0; s <= 6; ++s) {
    part0.BossPartState = static_cast<uint8_t>(s);
    EXPECT_TRUE(IsOnBossHitZone(f, 0, 38, 45)) << s;
    EXPECT_FALSE(IsOnBossHitZone(f, 0, 38, 44)) << s;
  }
  f.Npcs[5].Code = 42102;
  EXPECT_TRUE(IsOnBossHitZone(f, 5, 0, 0));
  // An ordinary NPC is in the area when its own cell carries the area mark.
  Human& n = f.Npcs[5];
  n.CellY = 12;
  n.CellX = 14;
  EXPECT_FALSE(IsBossInArea(f, 5));
  f.Cell(12, 14).AreaMark = 1;
  EXPECT_TRUE(IsBossInArea(f, 5));
  part0.BossBodyRows = 2;
  part0.BossBodyCols = 2;
  EXPECT_TRUE(IsInBossBox(f, 0, 31, 42));
  EXPECT_FALSE(IsInBossBox(f, 0, 33, 42));
}

}  // namespace
