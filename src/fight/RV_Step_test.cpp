#include "fight/RV_Messages.h"
#include "fight/RV_Step.h"
#include "fight/RV_testfixture.h"
#include "fight/RV_Fight.h"

namespace {

using FightStepTest = FightTest;

TEST_F(FightStepTest, OwnGaugeGrowsByElapsedTimeWithACarry) {
  TRV_Fight& f = Enter();
  Human& own = f.Players[0];
  own.InUse = 1;
  struct Case {
    int speed;
    int status6;
    int elapsed;
    int gain;
    int carry;
  } cases[] = {{100, 0, 330, 3, 30}, {100, 1, 1550, 1, 50}, {100, 0, 110, 0, 0}, {0, 0, 5000, 0, 0}};
  for (const Case& c : cases) {
    own.Gauge = 0;
    own.GaugeRemainder = 0;
    own.GaugeSpeed = c.speed;
    own.StatusValues[6] = static_cast<int16_t>(c.status6);
    own.GaugeTimer->Restart();
    clock.Advance(c.elapsed);
    GrowActionGauges(f);
    EXPECT_EQ(own.Gauge, c.gain) << c.elapsed;
    EXPECT_EQ(own.GaugeRemainder, c.carry) << c.elapsed;
  }
}

TEST_F(FightStepTest, GaugeHoldsAt42WhileActingAndCapsAt255) {
  TRV_Fight& f = Enter();
  Human& own = f.Players[0];
  own.InUse = 1;
  own.GaugeSpeed = 10;
  own.ActionState = 3;
  for (int i = 0; i < 20; ++i) {
    clock.Advance(100);
    GrowActionGauges(f);
    EXPECT_LE(own.Gauge, 42);
  }
  own.Gauge = 40;
  own.GaugeTimer->Restart();
  clock.Advance(10000);
  GrowActionGauges(f);
  EXPECT_EQ(own.Gauge, 42) << "held on the jump to the top too";
  own.ActionState = 0;
  own.Gauge = 40;
  own.GaugeTimer->Restart();
  clock.Advance(10000);
  GrowActionGauges(f);
  EXPECT_EQ(own.Gauge, 255);
  own.ActionState = 0;
  own.Gauge = 42;
  own.GaugeTimer->Restart();
  clock.Advance(100);
  GrowActionGauges(f);
  EXPECT_GE(own.Gauge, 43);
  // A down combatant does not grow but its timer is ticked.
  own.Down = 1;
  own.Gauge = 0;
  clock.Advance(1000);
  GrowActionGauges(f);
  EXPECT_EQ(own.Gauge, 0);
  EXPECT_EQ(own.GaugeTimer->ElapsedMs(), 0u);
  // No connection, no growth.
  own.Down = 0;
  comm->Connected = false;
  clock.Advance(1000);
  GrowActionGauges(f);
  EXPECT_EQ(own.Gauge, 0);
}

TEST_F(FightStepTest, GaugeDelaysByFirstRuleThatHolds) {
  TRV_Fight& f = Enter();
  Human& own = f.Players[0];
  struct Case {
    int status;
    int value;
    int delay;
  } cases[] = {{0, 0, 10}, {6, 1, 1400}, {9, 1, 800}, {21, 60, 210}, {21, 120, 300}, {21, 200, 450},
               {3, 1, 200}, {5, 500, 150}, {5, 2000, 200}, {23, 151, 150}, {21, 10, 90}, {21, 30, 150},
               {26, 1, 90}};
  for (const Case& c : cases) {
    for (auto& v : own.StatusValues) v = 0;
    own.StatusValues[c.status] = static_cast<int16_t>(c.value);
    EXPECT_EQ(OwnGaugeDelay(f), c.delay) << c.status << "=" << c.value;
  }
  for (auto& v : own.StatusValues) v = 0;
  own.ActionState = 4;
  EXPECT_EQ(OwnGaugeDelay(f), 20);
  role->SpeedBoost = 1;
  EXPECT_EQ(OwnGaugeDelay(f), 1);
  role->SpeedBoost = 0;
  f.FightKind = 13;
  own.EventSlowness = 3;
  EXPECT_EQ(OwnGaugeDelay(f), 40);
  // A shown carrier NPC without an owner takes the ordinary NPC delay.
  Human& n = f.Npcs[2];
  n.Code = 38179;
  n.OwnerIndex = -1;
  n.StatusValues[9] = 1;
  EXPECT_EQ(NpcGaugeDelay(f, 2), 400);
  n.OwnerIndex = 0;
  EXPECT_EQ(NpcGaugeDelay(f, 2), 0);
  own.StatusValues[9] = 1;
  EXPECT_EQ(NpcGaugeDelay(f, 2), 800);
}

TEST_F(FightStepTest, MessagesSetFlagsAndOnlyTheTimedStepClearsThem) {
  TRV_Fight& f = Enter();
  HandleFightMessage(220, WordToText(1) + LongToText(kOwnId) + std::string(16, '\0'));
  HandleFightMessage(223, "");
  EXPECT_EQ(f.OutcomeDirty, 1) << "a later message keeps the list's call for a decision";
  EXPECT_EQ(f.GridDirty, 1);
  EXPECT_EQ(f.PlayersChanged, 1);
  f.SetUpDone = 1;
  RunFightFrame(f);
  EXPECT_EQ(f.MessageArrived, 0);
  EXPECT_EQ(f.PlayersChanged, 0);
  EXPECT_EQ(f.OutcomeDirty, 0);
  EXPECT_EQ(f.GridDirty, 0);
  EXPECT_EQ(f.OpeningSteps, 1);
  // The first two timed steps run unpaced; later ones wait for more than 40 ms.
  f.Players[0].LabelCounter = 1;
  RunFightFrame(f);
  EXPECT_EQ(f.OpeningSteps, 2);
  EXPECT_EQ(f.Players[0].LabelCounter, 2);
  RunFightFrame(f);
  EXPECT_EQ(f.Players[0].LabelCounter, 2);
  clock.Advance(41);
  RunFightFrame(f);
  EXPECT_EQ(f.Players[0].LabelCounter, 3);
  f.Halted = 3;
  EXPECT_EQ(RunFightFrame(f), 3);
}

TEST_F(FightStepTest, LabelAndDamageCountersRunTheirSteps) {
  TRV_Fight& f = Enter();
  Human& own = f.Players[0];
  own.InUse = 1;
  f.PlayerCount = 1;
  own.LabelCounter = 1;
  own.DamageShowCounter = 1;
  own.PowerLabelShown = 1;
  own.LifeLoss = 17;
  own.ActionLabel.Set("x");
  int labelSteps = 0, damageSteps = 0, powerSteps = 0;
  for (int i = 0; i < 60; ++i) {
    if (own.LabelCounter) ++labelSteps;
    if (own.DamageShowCounter) ++damageSteps;
    if (own.PowerLabelShown) ++powerSteps;
    RunTimedFightStep(f);
  }
  EXPECT_EQ(labelSteps, 29);
  EXPECT_EQ(damageSteps, 29);
  EXPECT_EQ(powerSteps, 54);
  EXPECT_TRUE(own.ActionLabel.Empty());
  EXPECT_EQ(own.DamageHistory[28], 17);
}

TEST_F(FightStepTest, DirectionAndFinishingTheOwnAction) {
  TRV_Fight& f = Enter();
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, 10, 1, 5), 2);
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, 10, 10, 5), 1);
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, 1, 10, 5), 0);
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, 0, 0, 5), 5);
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, -10, -10, 5), 5);
  EXPECT_EQ(DirectionBetweenPoints(f, 0, 0, -10, 1, 0), 6);
  Human& own = f.Players[0];
  own.Gauge = 50;
  f.PendingCommand = 3;
  FinishOwnAction(f, false);
  EXPECT_EQ(f.PendingCommand, 0);
  EXPECT_EQ(own.Gauge, 50);
  own.Id = kOwnId;
  own.WeaponCode = 14905;
  KTime timer;
  timer.Active = 1;
  own.FirearmTimer = &timer;
  f.PendingCommand = 3;
  FinishOwnAction(f, true);
  EXPECT_EQ(f.PendingCommand, 3) << "a firearm shot being aimed";
  own.FirearmTimer = nullptr;
  FinishOwnAction(f, true);
  EXPECT_EQ(own.Gauge, 0);
}

TEST_F(FightStepTest, ViewClampsToTheMap) {
  TRV_Fight& f = Enter(1, 600, 600);
  ScrollFightView(f);
  EXPECT_EQ(f.MapOriginX, 200);
  TRV_Fight& g = *ActiveFight;
  g.FightKind = 4;
  g.MapPixelWidth = 1000;
  g.MapOriginX = 200;
  g.ScrollRightHeld = 1;
  for (int i = 0; i < 20; ++i) ScrollFightView(g);
  EXPECT_EQ(g.MapOriginX, -200);
}

TEST_F(FightStepTest, RealTimeFightPacesTheTick) {
  RegisterFightHandlers();
  role->RealTimeBattle = 1;
  EXPECT_FALSE(qe_RealTimeBattleShown());
  Enter(5);
  EXPECT_TRUE(qe_RealTimeBattleShown());
  EXPECT_EQ(FightPacingDelay(100, 110), 15);
  RV->LeaveFight();
  EXPECT_FALSE(qe_RealTimeBattleShown());
}

TEST(FightPacingTest, StretchesARealTimeBattleTickTo25Ms) {
  EXPECT_EQ(FightPacingDelay(1000, 1010), 15);
  EXPECT_EQ(FightPacingDelay(1000, 1025), 0);
  EXPECT_EQ(FightPacingDelay(1000, 1400), 0);
  EXPECT_EQ(FightPacingDelay(0xFFFFFFF0u, 5), 4);  // across the wrap
}

}  // namespace
