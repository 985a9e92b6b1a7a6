#include "fight/RV_Outcome.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "testsupport/fight_state_builder.h"

namespace {

class FightOutcomeTest : public FightTest {
 protected:
  // The own player on side 1 and an NPC on side 2; `allies` more players on side 1.
  TRV_Fight& Ready(uint8_t kind = 1, int allies = 0) {
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    Human& own = testkit::AddCombatant(f, true, kOwnId, 10, 10, 1, 1);
    own.AtRest = 1;
    for (int a = 0; a < allies; ++a) testkit::AddCombatant(f, true, 20001 + a, 12 + a, 10, 1, 1);
    testkit::AddCombatant(f, false, 501, 20, 20, 1, 2);
    testkit::FinishFightState(f);
    CountCombatantsBySide(f);
    comm->NormalList.clear();
    return f;
  }
  int Sent(uint8_t kind) const {
    int n = 0;
    for (const std::string& m : comm->NormalList) n += !m.empty() && static_cast<uint8_t>(m[0]) == kind;
    return n;
  }
  void Knock(TRV_Fight& f, Human& h, int index, int table) {
    h.Life = 0;
    KnockOutCombatant(f, index, table);
    BuildMergedCombatantList(f);
  }
};

TEST_F(FightOutcomeTest, NothingIsDecidedInTheFirstFiveSecondsUnlessRequested) {
  TRV_Fight& f = Ready();
  f.SideGoals[1].WipeOutCheck = 1;
  f.Npcs[0].Down = 1;
  BuildMergedCombatantList(f);
  clock.Advance(4000);
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 0);
  f.DecideRequested = 1;
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 22);
  EXPECT_EQ(f.ResultCode, 22);
  EXPECT_EQ(f.DecideRequested, 0);
}

TEST_F(FightOutcomeTest, WipeOutIsReportedAfterFifteenSecondsSoloWith229ElseWith230) {
  for (int allies : {0, 1}) {
    SCOPED_TRACE(allies);
    TRV_Fight& f = Ready(1, allies);
    f.SideGoals[1].WipeOutCheck = 1;
    Knock(f, f.Npcs[0], 0, 2);
    EXPECT_EQ(f.DecideRequested, 1);
    DecideFightOutcome(f);
    EXPECT_EQ(f.EndCode, 22);
    clock.Advance(15000);
    DecideFightOutcome(f);
    EXPECT_EQ(f.EndCode, 22) << "still waiting at 15 s";
    clock.Advance(1);
    DecideFightOutcome(f);
    EXPECT_EQ(f.EndCode, 1022);
    EXPECT_EQ(Sent(229), allies == 0 ? 1 : 0);
    EXPECT_EQ(Sent(230), allies == 0 ? 0 : 1);
    DecideFightOutcome(f);
    EXPECT_EQ(Sent(229) + Sent(230), 1) << "reported once";
    RV->LeaveFight();
  }
}

TEST_F(FightOutcomeTest, OwnSideWipedWithTwoPlayersIsNeverReported) {
  TRV_Fight& f = Ready(1, 1);
  Knock(f, f.Players[0], 0, 1);
  Knock(f, f.Players[1], 1, 1);
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 11);
  clock.Advance(60000);
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 11);
  EXPECT_EQ(Sent(229) + Sent(230), 0);
}

TEST_F(FightOutcomeTest, TimeLimitsGoalCellAndTargetNpc) {
  struct Case {
    uint16_t limit0, limit1;
    int seconds;
    uint16_t want;
  } cases[] = {{60, 30, 45, 0}, {60, 30, 61, 11}, {0, 30, 31, 22}, {0, 30, 29, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    TRV_Fight& f = Ready();
    f.SideGoals[0].TimeLimit = c.limit0;
    f.SideGoals[1].TimeLimit = c.limit1;
    clock.Advance(c.seconds * 1000);
    DecideFightOutcome(f);
    EXPECT_EQ(f.EndCode, c.want);
    RV->LeaveFight();
  }
  TRV_Fight& f = Ready();
  clock.Advance(6000);
  f.SideGoals[1].GoalCellX = 10;
  f.SideGoals[1].GoalCellY = 10;
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 22) << "own at rest on the goal cell";
  f.SideGoals[1] = {};
  f.SideGoals[0].TargetNpcCode = 501;
  f.Npcs[0].Down = 1;
  DecideFightOutcome(f);
  EXPECT_EQ(f.EndCode, 11);
}

TEST_F(FightOutcomeTest, KnockOutOnceAndOwnedEscortNpcLoses) {
  TRV_Fight& f = Ready(3);
  Human& own = f.Players[0];
  LayCombatantFootprint(f, own, 1, own.CellY, own.CellX, own.Side, 0);
  own.Life = 0;
  own.Gauge = 50;
  f.PendingCommand = 3;
  KnockOutCombatant(f, 0, 1);
  EXPECT_EQ(own.Down, 1);
  EXPECT_EQ(own.Gauge, 0);
  EXPECT_EQ(f.PendingCommand, 0);
  EXPECT_EQ(f.Cell(10, 10).SideOccupancy[1], 0) << "footprint lifted";
  f.PlayersChanged = 0;
  KnockOutCombatant(f, 0, 1);
  EXPECT_EQ(f.PlayersChanged, 0) << "second knock-out changes nothing";
  Human& escort = f.Npcs[0];
  escort.Code = 42102;
  escort.OwnerId = kOwnId;
  escort.Life = 0;
  KnockOutCombatant(f, 0, 2);
  EXPECT_EQ(f.EndCode, 11);
  EXPECT_EQ(escort.TargetIndex, -1);
  f.EndCode = 11;
  CancelPendingOutcome(f, own.Side);
  EXPECT_EQ(f.EndCode, 11) << "own side cancels nothing";
  CancelPendingOutcome(f, 2);
  EXPECT_EQ(f.EndCode, 0);
}

TEST_F(FightOutcomeTest, FallTrailKeepsThirtyOneCellsOfDownRecords) {
  TRV_Fight& f = Ready();
  Human& n = f.Npcs[0];
  RecordCombatantTrail(f, 2, 0);
  EXPECT_EQ(f.FallTrailPos, 0) << "a standing record leaves no trail";
  n.Down = 1;
  n.NpcSizeUnits = 2;
  n.Facing = 3;
  for (int k = 0; k < 32; ++k) RecordCombatantTrail(f, 2, 0);
  EXPECT_EQ(f.FallTrailPos, 1);
  EXPECT_EQ(f.FallTrail[0].CellX, 20);
  EXPECT_EQ(f.FallTrail[0].SizeUnits, 2);
  EXPECT_EQ(f.FallTrail[0].Variation, 43);
}

}  // namespace
