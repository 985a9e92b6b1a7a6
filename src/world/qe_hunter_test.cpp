#include "world/qe_hunter.h"

#include <gtest/gtest.h>

#include "map/Dorn_EventPackWriter.h"
#include "testsupport/hunter_fixture.h"
#include "testsupport/npc_world_floor_fixture.h"

namespace {

using HunterTest = testkit::BasicHunterTest<testkit::NpcWorldFloorTest>;

TEST_F(HunterTest, ApproachBoxAndThrottle) {
  Tqe_Hunter& h = Add(2000, 2000);
  h.HomeX = 2300;  // the own man must also stand inside the home square (+-450)
  struct Case {
    int dx, dy;
    bool approach;
  };
  for (const Case& c : {Case{599, 0, true}, {600, 0, false}, {0, 450, false}, {0, 449, true}, {-100, -449, true}}) {
    own->PlaceAt(2000 + c.dx, 2000 + c.dy, 4);
    h.ApproachCheckTime = 0;
    EXPECT_EQ(h.ShouldApproach(), c.approach) << c.dx << "," << c.dy;
  }
  // No second 0x82 within 2,000 ms even with the cooldown passed.
  own->PlaceAt(2100, 2000, 4);
  h.ApproachCheckTime = 0;
  h.CheckApproach();
  EXPECT_EQ(h.State, 3);
  ASSERT_EQ(Sent(0x82), std::vector<std::string>{std::string("\x82\x00\x00", 3)});
  h.State = 0;
  CurrentTimeMs += 2000;
  h.CheckApproach();
  EXPECT_EQ(Count(0x82), 1u);
  CurrentTimeMs += 1;
  h.CheckApproach();
  EXPECT_EQ(Count(0x82), 2u);
  // A transformed body never sends, but the hunter still waits in state 3.
  own->SetBodyKind(12);
  h.State = 0;
  CurrentTimeMs += 2001;
  h.CheckApproach();
  EXPECT_EQ(h.State, 3);
  EXPECT_EQ(Count(0x82), 2u);
}

TEST_F(HunterTest, LeavingTheHomeSquareReportsTheLoss) {
  Tqe_Hunter& h = Add(2000, 2000);
  own->PlaceAt(2700, 2000, 4);
  h.SetState(1, 1000);
  h.X = h.WalkStartX = 2449;
  h.TargetX = 2460;
  h.TargetY = h.WalkStartY = 2000;
  CurrentTimeMs += 200;  // 33 pixels at the chase speed
  h.Tick();
  EXPECT_GE(h.X, 2450);
  EXPECT_EQ(h.State, 1);
  EXPECT_EQ(Sent(0x83), std::vector<std::string>{std::string("\x83\x00\x00", 3)});
}

TEST_F(HunterTest, AGoneChasedManEndsTheChaseWithoutARequest) {
  Tqe_Man* m = men.GetMan(men.AddMan(2000));
  m->PlaceAt(2100, 2000, 4);
  Tqe_Hunter& h = Add(2000, 2000);
  h.SetState(1, 2000);
  ASSERT_EQ(h.State, 4);
  men.RemoveMan(2000);
  h.Tick();
  EXPECT_EQ(h.State, 0);
  EXPECT_EQ(h.ChasedId, 0);
  EXPECT_TRUE(sendHooks.sent.empty());
  h.SetState(1, 4242);  // a man not in view: ignored
  EXPECT_EQ(h.State, 0);
}

TEST_F(HunterTest, ManagerSlotsWindowsAndServerStates) {
  EXPECT_EQ(hunters.GetHunter(0), nullptr);
  Tqe_Hunter& h = Add(100, 100);
  EXPECT_EQ(hunters.GetHunter(1), nullptr);
  EXPECT_EQ(hunters.GetHunter(-1), nullptr);
  struct Case {
    int s, e, h;
    bool shown;
  };
  for (const Case& c : {Case{255, 0, 7, true}, {3, 3, 3, true}, {3, 3, 4, false}, {10, 2, 11, true},
                        {10, 2, 2, true}, {10, 2, 5, false}, {2, 5, 6, false}}) {
    h.Window[3] = static_cast<uint8_t>(c.s);
    h.Window[8] = static_cast<uint8_t>(c.e);
    scene.GameDoubleHour = c.h;
    h.ApplyHourWindow();
    EXPECT_EQ(h.Shown != 0, c.shown) << c.s << ".." << c.e << " at " << c.h;
  }
  hunters.SetHunterState(0, 2, 0);
  EXPECT_EQ(h.State, 6);
  hunters.SetHunterState(0, 0, 0);
  EXPECT_EQ(h.State, 7);
  h.X = 900;
  hunters.ResetAll();
  EXPECT_EQ(h.State, 0);
  EXPECT_EQ(h.X, 100);
  hunters.SetHunterState(77, 2, 0);  // unknown id: ignored
  while (hunters.UsedCount < Tqe_HunterManager::kSlots) hunters.AddHunter(1, 1, 1);
  EXPECT_EQ(hunters.AddHunter(1, 1, 1), -1);
  CurrentTimeMs = 5000;
  EXPECT_EQ(Tqe_Hunter().ChaseCooldownStart, 5000u);
  CurrentTimeMs = 20000;
  EXPECT_EQ(Tqe_Hunter().ChaseCooldownStart, 17000u);
}

TEST_F(HunterTest, AttackNeedsAnAttackCursorAndAnActiveState) {
  Tqe_Hunter& h = Add(100, 100);
  Tqe_Hunter& chaser = Add(300, 100);
  chaser.SetState(1, 1000);
  cursor.Kind = 1;
  EXPECT_TRUE(AttackHoveredHunter(&h));
  EXPECT_EQ(h.State, 0);
  EXPECT_FALSE(AttackHoveredHunter(&cursor));
  cursor.Kind = 2;
  h.State = 6;
  AttackHoveredHunter(&h);
  EXPECT_EQ(h.State, 6);
  h.State = 2;
  AttackHoveredHunter(&h);
  EXPECT_EQ(h.State, 5);
  EXPECT_EQ(hunters.CurrentHunterId, h.Id);
  EXPECT_EQ(Count(0x6B), 1u);       // the hunter's map event ran
  EXPECT_EQ(chaser.State, 1);       // the other chaser gave the own man up
  EXPECT_EQ(Count(0x83), 1u);
}

TEST_F(HunterTest, RoamWalkAndChasePlanning) {
  Tqe_Hunter& h = Add(1000, 1000);
  h.State = 2;
  h.TargetX = 1200;
  h.WalkClock = CurrentTimeMs;
  h.ChaseCooldownStart = CurrentTimeMs;  // no approach
  CurrentTimeMs += 2000;  // 200 pixels at the roam speed take 2 seconds
  h.Tick();
  EXPECT_EQ(h.X, 1200);
  EXPECT_EQ(h.State, 0);
  // A straight free path heads for the man himself; a bend heads for the turning cell.
  TDorn_Draw ground;
  ground.SetSize(400, 400);
  qe_DornDraw = &ground;
  int32_t tx = 1300, ty = 1000;
  ASSERT_TRUE(Tqe_HunterManager::NextStepOnTileMap(1000, 1000, 20001, tx, ty));
  EXPECT_EQ(tx, 1300);
  EXPECT_EQ(ty, 1000);
  for (int r = 50; r <= 70; ++r) ground.SetCellBlocked(TCell{70, r}, true);  // a wall at x 1120
  tx = 1300;
  ty = 1000;
  ASSERT_TRUE(Tqe_HunterManager::NextStepOnTileMap(1000, 1000, 20001, tx, ty));
  EXPECT_FALSE(tx == 1300 && ty == 1000);
  EXPECT_EQ((tx - 8) % 16, 0);
  // Too far for the window: no step.
  tx = 1000 + 16 * 49;
  EXPECT_FALSE(Tqe_HunterManager::NextStepOnTileMap(1000, 1000, 20001, tx, ty));
}

}  // namespace
