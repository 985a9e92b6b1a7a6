#include "fight/RV_NpcAi.h"

#include "fight/RV_Use.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_testfixture.h"
#include "fight/RV_teststage.h"
#include "foundation/qe_npcdb.h"
#include "net/qe_protocol.h"

namespace {

class FightNpcTest : public FightTest {
 protected:
  // A fight with every cell in the field, the own player at (20, 20) on side 1 and one NPC of side 2.
  TRV_Fight& Ready(uint8_t kind, int32_t code, int y = 20, int x = 25) {
    TRV_Fight& f = Enter(kind);
    for (int cy = 0; cy <= f.GridExtent; ++cy)
      for (int cx = 0; cx <= f.GridExtent; ++cx) f.StartZones[cy][cx] = StartZoneCell{1, 0, 0, 1};
    Human& own = f.Players[0];
    own.InUse = 1;
    own.Id = kOwnId;
    own.Side = 1;
    own.CellY = own.CellX = 20;
    own.Life = own.MaxLife = 100;
    Human& n = f.Npcs[0];
    n.InUse = 1;
    n.Code = code;
    n.Id = 100000000 + code;
    n.Side = 2;
    n.CellY = static_cast<uint8_t>(y);
    n.CellX = static_cast<uint8_t>(x);
    n.Life = n.MaxLife = 100;
    n.Gauge = 43;
    n.AtRest = 1;
    n.MoveRange = 4;
    n.TargetIndex = -1;
    InitCombatantAi(f, 0);
    n.AiBlockCopy = f.AiBlocks[0];
    Refresh(f);
    comm->NormalList.clear();
    return f;
  }
  void Refresh(TRV_Fight& f) {
    CountCombatants(f);
    BuildMergedCombatantList(f);
  }
  int Sent(uint8_t kind) const {
    int n = 0;
    for (const std::string& m : comm->NormalList) n += !m.empty() && static_cast<uint8_t>(m[0]) == kind;
    return n;
  }
  static uint8_t Ai(const TRV_Fight& f, int byte) { return f.AiBlocks[0].Bytes[static_cast<size_t>(byte)]; }
};

TEST_F(FightNpcTest, BehaviourBlocksByCodeKindAndMode) {
  struct Case {
    uint8_t kind;
    int32_t code;
    uint8_t behaviour;
    int strike, sight, leash, holds;
  } cases[] = {
      {1, 38520, 0, 1, 20, 20, 0},   // button 3 lists no art: the grade of level 0
      {1, 44008, 0, 6, 60, 10, 0},   // not one of the guarded buildings
      {1, 44005, 0, 17, 20, 20, 1},  // a guarded building holds its place
      {1, 39783, 6, 1, 2, 2, 0},     // behaviour 6 clears the hold an earlier rule set
      {29, 100, 0, 1, 40, 40, 0},
      {1, 50002, 0, 1, 20, 20, 0},   // the large figures have ranges on their scenes only
  };
  for (const Case& c : cases) {
    TRV_Fight& f = Ready(c.kind, c.code);
    f.Npcs[0].Behaviour = c.behaviour;
    InitCombatantAi(f, 0);
    EXPECT_EQ(Ai(f, kAiStrikeRange), c.strike) << c.code;
    EXPECT_EQ(Ai(f, kAiSightRange), c.sight) << c.code;
    EXPECT_EQ(Ai(f, kAiLeashRange), c.leash) << c.code;
    EXPECT_EQ(Ai(f, kAiHoldsPosition), c.holds) << c.code;
    RV->LeaveFight();
  }
  EXPECT_EQ(GradeOfLevel(129, 0), 8);
  EXPECT_EQ(GradeOfLevel(128, 0), 7);
  EXPECT_EQ(GradeOfLevel(180, 1), 8);
  EXPECT_EQ(GradeOfLevel(179, 1), 7);
}

TEST_F(FightNpcTest, LinkedVehicleHidesItsRiderAndIsLeftAgain) {
  TRV_Fight& f = Ready(1, 38179);
  Human& n = f.Npcs[0];
  Human& own = f.Players[0];
  own.Code = kOwnId;
  n.OwnerId = kOwnId;
  own.MoveRange = 6;
  LinkNpcToOwner(f, 0);
  EXPECT_EQ(n.OwnerIndex, 0);
  EXPECT_EQ(own.LinkedNpcIndex, 0);
  EXPECT_EQ(n.CellX, 20);
  EXPECT_EQ(n.MoveRange, 6);
  EXPECT_EQ(own.Hidden, 1);
  n.CellX = 23;
  TakeOverOwnedNpc(f, 0);
  EXPECT_EQ(own.Hidden, 0);
  EXPECT_EQ(n.Hidden, 1);
  EXPECT_EQ(own.CellX, 23);
  EXPECT_EQ(own.LinkedNpcIndex, -1);
  EXPECT_EQ(n.OwnerId, 0);
  EXPECT_GE(f.Cell(20, 23).SideOccupancy[1], 99) << "the rider stands on the vehicle's cell";
}

TEST_F(FightNpcTest, OnlyTheNpcsTheClientMovesAct) {
  struct Case {
    uint8_t warFlag;
    int32_t code;
    bool own;  // the NPC is the own player's
    bool acts;
  } cases[] = {
      {0, 100, false, false}, {0, 38179, true, true},  {1, 100, false, true},
      {1, 38179, false, false}, {0, 38179, false, false},
  };
  for (const Case& c : cases) {
    TRV_Fight& f = Ready(1, c.code);
    f.WarFlag = c.warFlag;
    f.Npcs[0].OwnerId = c.own ? kOwnId : 0;
    bool acted = false;
    for (int round = 0; round < 60 && !acted; ++round) {
      f.Npcs[0].Gauge = 43;
      f.Npcs[0].AtRest = 1;
      f.Npcs[0].ActionState = 0;
      f.Players[0].Gauge = 43;
      RunNpcBehaviour(f, 0);
      acted = f.Npcs[0].Gauge != 43 || f.Players[0].Gauge != 43 || !comm->NormalList.empty();
    }
    EXPECT_EQ(acted, c.acts) << c.code << " war " << int(c.warFlag);
    RV->LeaveFight();
  }
}

TEST_F(FightNpcTest, GaugeAndKindTwentyNineDecideWhoDraws) {
  TRV_Fight& f = Ready(1, 100);
  f.WarFlag = 1;
  f.Npcs[0].Gauge = 42;
  SeedRandInt(5);
  RunNpcBehaviour(f, 0);
  const int32_t after42 = RandInt(1000000);
  SeedRandInt(5);
  EXPECT_EQ(after42, RandInt(1000000)) << "gauge 42 draws nothing";
  f.Npcs[0].Gauge = 43;
  SeedRandInt(5);
  RunNpcBehaviour(f, 0);
  const int32_t after43 = RandInt(1000000);
  SeedRandInt(5);
  EXPECT_NE(after43, RandInt(1000000)) << "gauge 43 draws";
  f.FightKind = 29;
  EXPECT_FALSE(MayNpcActNow(f, 0));
  f.Npcs[0].Code = 60991;
  EXPECT_TRUE(MayNpcActNow(f, 0));
}

TEST_F(FightNpcTest, TargetsWithinTheLeashAreKept) {
  for (int x : {25, 26}) {
    TRV_Fight& f = Ready(1, 100, 20, x);
    f.Npcs[0].AiBlockCopy.Bytes[kAiLeashRange] = 5;
    int d = 0;
    EXPECT_EQ(ChooseNpcTarget(f, 0, d), x == 25 ? 0 : -1) << "distance " << x - 20;
    RV->LeaveFight();
  }
  TRV_Fight& f = Ready(1, 100, 20, 22);
  f.Npcs[0].AiBlockCopy.Bytes[kAiSightRange] = 1;
  int d = 0;
  EXPECT_EQ(ChooseNpcTarget(f, 0, d), -1) << "out of sight";
  EXPECT_EQ(d, 1);
}

TEST_F(FightNpcTest, AttacksWithinStrikeRangeAndApproachesOtherwise) {
  // Kind 29, code 60991: the NPC always acts; its target is the own player at (20, 20).
  TRV_Fight& f = Ready(29, 60991, 20, 22);
  f.WarFlag = 1;
  Human& n = f.Npcs[0];
  n.AiBlockCopy.Bytes[kAiStrikeRange] = 2;
  n.AiBlockCopy.Bytes[kAiPreferredAction] = 2;
  RunNpcBehaviour(f, 0);
  EXPECT_EQ(n.TargetIndex, 0);
  EXPECT_EQ(n.ActionState, 4) << "an empty table record: the later of the tied rules";
  EXPECT_EQ(n.ActionId, 801401);
  EXPECT_EQ(n.Gauge, 0);
  ASSERT_EQ(Sent(215), 1);
  EXPECT_EQ(static_cast<uint8_t>(comm->NormalList.back()[5]), 4) << "the NPC's action state";
  EXPECT_EQ(n.AimCellX, 20);

  // A line shape with the target diagonal at distance 2 approaches instead.
  RV->LeaveFight();
  TRV_Fight& g = Ready(29, 60991, 21, 21);
  g.WarFlag = 1;
  Human& m = g.Npcs[0];
  m.AreaShape = 3;
  m.AiBlockCopy.Bytes[kAiStrikeRange] = 2;
  RunNpcBehaviour(g, 0);
  EXPECT_EQ(Sent(215), 0);
  EXPECT_EQ(m.ActionState == 1 || m.Gauge == 43, true) << "a step or a stay, never an attack";
  if (m.ActionState == 1) {
    EXPECT_EQ(Sent(212), 1);
    EXPECT_EQ(m.AtRest, 0);
  }
}

TEST_F(FightNpcTest, OrdinaryAttackFollowsTheTablesWeaponClass) {
  // A record without arts whose value at 119 leads: the ordinary attack of weapon class 2 + 10 (12).
  const NpcRecord saved = NpcTable[9];
  NpcTable[9].Arts[0].Art = 0;
  NpcTable[9].Words93 = {};
  NpcTable[9].Words93[13] = 10;
  NpcTable[9].Bytes79[2] = 2;
  TRV_Fight& f = Ready(29, 60991, 20, 22);
  f.WarFlag = 1;
  Human& n = f.Npcs[0];
  n.NpcRecordIndex = 9;
  n.AiBlockCopy.Bytes[kAiStrikeRange] = 2;
  n.AiBlockCopy.Bytes[kAiPreferredAction] = 2;
  RunNpcBehaviour(f, 0);
  EXPECT_EQ(n.ActionState, 2);
  EXPECT_EQ(n.ActionId, 800301);
  NpcTable[9] = saved;
}

TEST_F(FightNpcTest, NoTurnsWhileTheTradeResultIsPending) {
  TRV_Fight& f = Ready(29, 60991, 20, 22);
  f.WarFlag = 1;
  Human& n = f.Npcs[0];
  n.AiBlockCopy.Bytes[kAiStrikeRange] = 2;
  {
    TFightTestStage stage;
    stage->TradeResultFlag = 1;
    for (int i = 0; i < 20; ++i) RunNpcTurns(f);
    EXPECT_EQ(n.Gauge, 43) << "the NPC waits";
    EXPECT_EQ(Sent(215), 0);
  }
  for (int i = 0; i < 20 && n.Gauge == 43; ++i) RunNpcTurns(f);
  EXPECT_EQ(n.Gauge, 0) << "it acts once the flag is gone";
}

TEST_F(FightNpcTest, RestOnlyWhenWoundedAndNeverDividesByZero) {
  TRV_Fight& f = Ready(1, 100);
  Human& n = f.Npcs[0];
  n.Behaviour = 3;  // no first draw
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(ShouldNpcRest(f, 0)) << "full life";
  n.Life = -1;
  EXPECT_FALSE(ShouldNpcRest(f, 0));
  n.Life = 0;
  EXPECT_TRUE(ShouldNpcRest(f, 0)) << "a draw 1..9 is below 100";
  SendNpcRest(f, 0);
  EXPECT_EQ(Sent(222), 1);
  EXPECT_EQ(n.Gauge, 0);
}

TEST_F(FightNpcTest, StepsStayOnTheGridAndWanderWraps) {
  TRV_Fight& f = Ready(1, 100, 1, 1);
  f.WarFlag = 1;
  Human& n = f.Npcs[0];
  for (int i = 0; i < 40; ++i) {
    n.AtRest = 1;
    n.Gauge = 43;
    WanderNpc(f, 0);
    EXPECT_LE(n.CellY, f.GridExtent);
    EXPECT_LE(n.CellX, f.GridExtent);
  }
  n.CellY = n.CellX = f.GridExtent;
  n.AtRest = 1;
  StepNpcToward(f, 0, 250, 250);
  EXPECT_EQ(n.CellY, f.GridExtent) << "a candidate beyond the grid is never taken";
}

TEST_F(FightNpcTest, TurnDriverWalksAFigureToRest) {
  TRV_Fight& f = Ready(1, 100);
  Human& n = f.Npcs[0];
  n.AtRest = 0;
  const BattleCell& c = f.Cell(n.CellY, n.CellX);
  n.TargetPixelX = c.PixelX - 81 - f.MapOriginX;
  n.TargetPixelY = c.PixelY - 91 - f.MapOriginY;
  n.PixelOffsetX = n.TargetPixelX + 30;
  n.PixelOffsetY = n.TargetPixelY;
  n.ActionState = 1;
  for (int i = 0; i < 10 && !n.AtRest; ++i) RunNpcTurns(f);
  EXPECT_EQ(n.AtRest, 1);
  EXPECT_EQ(n.ActionState, 0);
  // A leap of 100 pixels rises with the players' leap step on its way.
  n.AtRest = 0;
  n.MoveKind = 1;
  n.MoveDistance = 100;
  n.PixelOffsetX = n.TargetPixelX + 100;
  n.LeapHeight = 0;
  RunNpcTurns(f);
  EXPECT_NE(n.LeapHeight, 0);
  EXPECT_EQ(n.AtRest, 0);
}

TEST_F(FightNpcTest, StepReportCarriesTheMaskedCell) {
  TRV_Fight& f = Ready(1, 100, 30, 30);
  f.RandomCursor = 41;
  Human& n = f.Npcs[0];
  for (int i = 0; i < 20 && comm->NormalList.empty(); ++i) {
    n.AtRest = 1;
    StepNpcToward(f, 0, 30, 34);
  }
  ASSERT_EQ(Sent(212), 1);
  const std::string& m = comm->NormalList.back();
  EXPECT_EQ(static_cast<uint8_t>(m[5]) ^ FightNpcCellMask(kOwnId, 41, 0, false), n.CellY);
  EXPECT_EQ(static_cast<uint8_t>(m[6]) ^ FightNpcCellMask(kOwnId, 41, 0, true), n.CellX);
  EXPECT_GT(n.CellX, 30) << "a step toward the goal";
  EXPECT_EQ(n.AtRest, 0);
}

}  // namespace
