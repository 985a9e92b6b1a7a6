#include <gtest/gtest.h>

#include "platform/clock.h"
#include "map/Vor_Fire.h"
#include "map/qe_worldrandom.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"

namespace {

class FireworksTest : public ::testing::Test {
 protected:
  FireworksTest() : env_(false) {
    SeedWorldRandom(7);
    for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015", "qebd001", "qebd002"})
      env_.pictures.Add(name, 256, 36, 0xFFFF);
  }
  ~FireworksTest() override {
    qe_TextFires.Clear();
    FreeParticleSystem();
  }
  // One 20-ms tick: the logic frame ages, the drawn frame runs the show step.
  void Tick() {
    env_.pictures.draws.clear();
    env_.Advance(20);
    map_.AgeFireworks();
    map_.ShowStep();
  }
  int32_t PointOf(const Tqe_MapCtrl::TFireworkSlot& s) const {
    for (int32_t i = 0; i < 5; ++i)
      if (s.Particles[0]->LaunchX == map_.OriginX + Tqe_MapCtrl::kShowPoints[i][0] &&
          s.Particles[0]->LaunchY == map_.OriginY + Tqe_MapCtrl::kShowPoints[i][1])
        return i;
    return -1;
  }
  testkit::UiTestEnv env_;
  Tqe_MapCtrl map_;
};

TEST_F(FireworksTest, LaunchTakesTheFirstFreeSlotUntilAllHundredAreUsed) {
  map_.OriginX = 40;
  map_.OriginY = 50;
  map_.LaunchFirework(10, 20, 4, 1);
  ASSERT_EQ(map_.Fireworks[0].Kind, 4);
  EXPECT_EQ(map_.Fireworks[0].Particles.size(), 40u);
  EXPECT_EQ(map_.Fireworks[0].Particles[0]->LaunchX, 50);
  EXPECT_EQ(map_.FireworkAges[0], 1);
  map_.LaunchFirework(0, 0, 0, 1);  // kinds and patterns outside 1..5 launch nothing
  map_.LaunchFirework(0, 0, 1, 6);
  EXPECT_EQ(map_.LiveFireworks(), 1);
  for (int i = 0; i < 120; ++i) map_.LaunchFirework(0, 0, 1, 2);
  EXPECT_EQ(map_.LiveFireworks(), 100);
  EXPECT_EQ(map_.Fireworks[99].Particles.size(), 30u);
}

TEST_F(FireworksTest, ShowLaunchesOncePerDrawnFrameForSeventyFiveStepsThenDrains) {
  SetUiPictures(nullptr);  // no pictures: the particles draw nothing, which keeps the 1,200 frames quick
  map_.StartShow(0, 0);
  map_.ShowStep();  // counter 0: the first step's fireworks do not age yet
  map_.AgeFireworks();
  EXPECT_EQ(map_.FireworkAges[0], 1);
  int frames = 0;
  while (map_.ShowCounter < 75 && frames < 5000) {
    Tick();
    ++frames;
  }
  ASSERT_EQ(map_.ShowCounter, 75);
  EXPECT_NEAR(frames, 75 * 16, 80);  // about 15 launches (frames) per step of 300 ms
  const int32_t live = map_.LiveFireworks();
  EXPECT_GT(live, 0);
  for (int i = 0; i < 30; ++i) map_.ShowStep();  // no launches after the last step
  EXPECT_EQ(map_.LiveFireworks(), live);
  for (int i = 0; i < 120 && map_.ShowOn; ++i) Tick();
  EXPECT_FALSE(map_.ShowOn);
  EXPECT_EQ(map_.LiveFireworks(), 0);
}

TEST_F(FireworksTest, ShowOfCounterThousandOnlyAgesWhatTheCallerLaunched) {
  map_.StartShow(1000, 0);
  map_.LaunchFirework(100, 100, 1, 1);
  Tick();
  EXPECT_EQ(map_.LiveFireworks(), 1);
  EXPECT_EQ(map_.FireworkAges[0], 2);
  for (int i = 0; i < 110; ++i) Tick();
  EXPECT_EQ(map_.LiveFireworks(), 0);
  EXPECT_FALSE(map_.ShowOn);
}

TEST_F(FireworksTest, StyledAndRandomShowsUseTheirKindsAndPoints) {
  for (int16_t i = 0; i < 5; ++i) {
    map_.ShowCounter = i;
    map_.LaunchStyledFirework(2);
  }
  for (int32_t i = 0; i < 5; ++i) {
    const auto& s = map_.Fireworks[static_cast<size_t>(i)];
    EXPECT_EQ(s.Kind, i < 3 ? 4 : 5) << i;
    EXPECT_EQ(s.Particles[0]->Pattern, 2);
    EXPECT_EQ(PointOf(s), i);
  }
  map_.FreeFireworks();
  map_.BigBurstPending = true;
  map_.ShowCounter = 3;
  map_.LaunchShowFirework();
  map_.LaunchShowFirework();
  EXPECT_EQ(map_.Fireworks[0].Kind, 5);
  EXPECT_EQ(PointOf(map_.Fireworks[0]), 0);
  EXPECT_EQ(map_.Fireworks[1].Kind, 1);  // counter 3: kind 1 at point 3
  EXPECT_EQ(PointOf(map_.Fireworks[1]), 3);
  EXPECT_FALSE(map_.BigBurstPending);
}

TEST_F(FireworksTest, FireworkStaysOverItsMapSpotWhenTheCameraMoves) {
  map_.OriginX = 500;
  map_.OriginY = 300;
  map_.StartShow(1000, 0);
  map_.LaunchFirework(100, 100, 3, 4);
  const TVor_Fire& p = *map_.Fireworks[0].Particles[0];
  env_.pictures.draws.clear();
  map_.DrawFireworks();
  ASSERT_FALSE(env_.pictures.draws.empty());
  const int firstX = env_.pictures.draws[0].x, firstY = env_.pictures.draws[0].y;
  EXPECT_EQ(firstX, p.X() - 500 - 8);
  map_.OriginX = 530;
  map_.OriginY = 280;
  env_.pictures.draws.clear();
  map_.DrawFireworks();
  EXPECT_EQ(env_.pictures.draws[0].x, firstX - 30);
  EXPECT_EQ(env_.pictures.draws[0].y, firstY + 20);
}

TEST_F(FireworksTest, WeddingTextStartsOncePerFlightAndASecondWeddingFliesAgain) {
  SetUiPictures(nullptr);  // the show that goes with the wedding draws nothing: quick frames
  for (int wedding = 1; wedding <= 2; ++wedding) {
    map_.StartWedding(true);
    EXPECT_TRUE(map_.BigBurstPending);
    int launchedAtX = -1;
    for (int frames = 0; map_.WeddingBirdsOn && frames < 3000; ++frames) {
      const int before = map_.WeddingTextsLaunched;
      Tick();
      if (map_.WeddingTextsLaunched != before) launchedAtX = map_.LeadPair.Left.X;
    }
    EXPECT_FALSE(map_.WeddingBirdsOn) << "the birds turn off once every bird has left the screen";
    EXPECT_EQ(map_.WeddingTextsLaunched, wedding);
    EXPECT_EQ(launchedAtX, 126);
    Tick();  // the reset frame puts every bird back on its start point
    EXPECT_EQ(map_.LeadPair.Left.X, 0);
    EXPECT_EQ(map_.FirstPhase[0].Left.Y, 600);
    EXPECT_FALSE(map_.SecondPhase);
  }
}

TEST_F(FireworksTest, TextFireworkSlotsAreTenAndFreeThemselvesWhenDone) {
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(ShowFireworkText(100, 100, "ab"));
  EXPECT_FALSE(ShowFireworkText(100, 100, "ab"));
  EXPECT_EQ(qe_TextFires.Fires[9]->SlotNumber, 10);
  EXPECT_EQ(qe_TextFires.Lengths[0], 2);
  EXPECT_EQ(ParticleSystem().Count(), 80);
  EXPECT_EQ(qe_TextFires.Fires[0]->Left(), 100 - 185);
  EXPECT_GT(qe_TextFires.Fires[0]->SparkCount(), 0);
  qe_TextFires.StepAndDraw(0, 0);
  EXPECT_TRUE(qe_TextFires.InUse);
  env_.Advance(TVor_LetCharFire::kLifeMs);
  qe_TextFires.StepAndDraw(0, 0);
  EXPECT_FALSE(qe_TextFires.InUse);
  EXPECT_EQ(qe_TextFires.FirstFree(), 0);
}

}  // namespace
