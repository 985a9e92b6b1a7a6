#include "world/qe_escort.h"
#include "world/qe_mount.h"

#include <set>

#include "world/qe_groundtest_env.h"

namespace {

class FollowerTest : public groundtest::WorldFixture {};

TEST_F(FollowerTest, EscortKindsGiveClassFigureAndName) {
  Tqe_Car car(&Own());
  car.SetKind(47037);
  EXPECT_EQ(car.Name, "到大理的镖车");
  EXPECT_EQ(car.FollowerClass, 1);
  car.SetKind(47161);
  EXPECT_EQ(car.Name, "到京城的镖车大队");
  EXPECT_EQ(car.FollowerClass, 2);
  car.SetKind(47150);
  EXPECT_EQ(car.Name, ValuableCaravanNames[9]);
  EXPECT_TRUE(car.IsValuableEscort());
  car.SetKind(43003);
  EXPECT_EQ(car.Figure, 10215);
  EXPECT_EQ(car.FollowerClass, 7);
  Tqe_Car odd(&Own());
  odd.SetKind(12345);  // in no row: the creation values stay
  EXPECT_EQ(odd.FollowerClass, 0);
  EXPECT_EQ(odd.Figure, 0);
  EXPECT_EQ(odd.Name, "");
  EXPECT_EQ(odd.NameColour, 0xFFFF);
  odd.DrawLabel(0, 0);
  EXPECT_EQ(odd.NameColour, 0xFFFF);  // no goods of the code in the bag
  hooks_.wearGrade = 1;
  odd.DrawLabel(0, 0);
  EXPECT_EQ(odd.NameColour, 0xFFE0);
}

TEST_F(FollowerTest, AnEscortFigureWalksAtHalfItsOwnersSpeedPlusTwenty) {
  Own().Speed = 260;
  Tqe_Car car(&Own());
  car.X = car.StartX = 1000;
  car.Y = car.StartY = 1000;
  car.TargetX = 2000;
  car.TargetY = 1000;
  car.WalkClock = car.FrameTime = CurrentTimeMs;
  car.Walking = 1;
  CurrentTimeMs += 1000;
  car.Tick();
  EXPECT_EQ(car.X, 1140);
  EXPECT_EQ(car.Y, 1000);
  EXPECT_EQ(car.Frame, 1);
  car.FrameTime = CurrentTimeMs;
  CurrentTimeMs += 92;
  car.Tick();
  EXPECT_EQ(car.Frame, 1);  // 26000 div 280 = 92 ms between frames
  CurrentTimeMs += 1;
  car.Tick();
  EXPECT_EQ(car.Frame, 2);
  // A walk longer than 3000 pixels on an axis ends at once on its spot.
  const int32_t from = car.X;
  car.StartX = from;
  car.TargetX = from - 3001;
  car.Walking = 1;
  car.Tick();
  EXPECT_EQ(car.X, from - 3001);
  EXPECT_EQ(car.Walking, 0);
}

TEST_F(FollowerTest, TheFollowerWalkNeverStepsBack) {
  int32_t x = 500, y = 500, sx = 400, sy = 500;
  uint32_t clock = CurrentTimeMs;  // the start lies behind: the computed point falls behind the figure
  StepFollower(x, y, sx, sy, 1000, 500, clock, 200, false);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(sx, 500);  // the walk restarts where the figure stands
  CurrentTimeMs += 100;
  StepFollower(x, y, sx, sy, 1000, 500, clock, 200, false);
  EXPECT_EQ(x, 510);
  EXPECT_EQ((x + y) % 2, 0);
}

TEST_F(FollowerTest, AMountFarBehindJumpsAndApproachSendsTheMountRequestOnce) {
  ManHooks().CreateMount(Own(), 2);
  Tqe_Horse& h = *Own().Horse;
  EXPECT_EQ(h.Name, "乌孙马");
  EXPECT_EQ(h.X, 400);
  h.X = h.Y = 5400;
  h.Follow(400, 400);
  EXPECT_EQ(h.State, 1);
  h.Tick();
  EXPECT_EQ(h.State, 0);
  EXPECT_NEAR(h.X, 400, 40);
  EXPECT_NEAR(h.Y, 366, 40);  // the owner faces south: the spot lies above his target
  h.X = 420;
  h.Y = 400;
  h.Click();
  EXPECT_EQ(h.State, 2);
  for (int i = 0; i < 20; ++i) {
    CurrentTimeMs += 20;
    h.Tick();
  }
  EXPECT_EQ(h.X, 400);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{"9F 02 01"}));
  // Mounted, the mount follows the rider; a click asks to dismount.
  Own().Mount();
  EXPECT_EQ(h.State, 3);
  Own().PlaceAt(600, 600, 5);
  h.Tick();
  EXPECT_EQ(h.X, 600);
  EXPECT_EQ(h.Direction, 5);
  h.Click();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{"9F 02 02"}));
  ManHooks().CreateMount(Own(), 6);  // outside the table: the old mount stays, no new one
  EXPECT_EQ(Own().Horse, &h);
}

TEST_F(FollowerTest, MountClicksAreRefusedInAGroupAndWithValuableGoods) {
  ManHooks().CreateMount(Own(), 0);
  Own().AttachCart(47085);
  Own().Horse->Click();
  EXPECT_EQ(notices_, (std::vector<std::string>{"保贵重镖无法骑马"}));
  groups_.AddGroup(kOwnId, "");
  Own().Horse->Click();
  EXPECT_EQ(notices_.back(), "组队不可骑马");
  EXPECT_EQ(Own().Horse->State, 0);
  Own().DetachCart();
  EXPECT_EQ(Own().Cart1, nullptr);
}

TEST_F(FollowerTest, TheOwnMountsBars) {
  Tqe_Horse h(&Own());
  h.SetKind(0);
  h.Stamina = 600;
  EXPECT_EQ(h.StaminaBarWidth(), 21);
  EXPECT_EQ(h.StaminaBarColour(), 0xFFE0);
  hooks_.mountKind = 5;
  EXPECT_EQ(h.ProgressBarWidth(), 50);
  hooks_.mountKind = 1;
  hooks_.mountProgress = 17280;
  EXPECT_EQ(h.ProgressBarWidth(), 25);
}

TEST_F(FollowerTest, FollowersTakeTheirSpotsBehindTheWalkingOwner) {
  scene_.SceneKind = 1;
  Own().AttachCart(47037);
  Own().PlaceAt(1000, 1000, 0);
  Own().WalkTo(1000, 800);  // walking up: one follower stands 46 pixels below the target
  EXPECT_EQ(Own().Cart1->Walking, 1);
  EXPECT_NEAR(Own().Cart1->TargetX, 1000, 20);
  EXPECT_NEAR(Own().Cart1->TargetY, 846, 20);
  Own().StopWalking();
  EXPECT_EQ(Own().Cart1->Walking, 0);
  map_.ClearDrawList();
  ManHooks().AddFollowersToDrawList(Own());
  EXPECT_EQ(map_.DrawCount, 1);
  EXPECT_EQ(map_.DrawList[0].Index, kDrawTagCar);
}

TEST_F(FollowerTest, MercenaryWindowAndLines) {
  Own().AttachCart2(43001, "阿福");
  Tqe_Car& merc = *Own().Cart2;
  EXPECT_EQ(merc.Name, "阿福");
  merc.OpenMercenaryWindow();
  EXPECT_EQ(notices_, (std::vector<std::string>{"目前无佣兵跟随,无法使用此指令"}));
  hooks_.mercenary = 1;
  merc.OpenMercenaryWindow();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{"97 1A"}));
  for (int i = 0; i < 200; ++i) {
    CurrentTimeMs += 7;
    EXPECT_EQ(merc.MercenaryLine().find("保镖"), std::string::npos);
  }
  Tqe_Man* other = Add(5, 10, 10);
  other->AttachCart2(43002, "");
  bool bodyguard = false;
  for (int i = 0; i < 200 && !bodyguard; ++i) {
    CurrentTimeMs += 7;
    bodyguard = other->Cart2->MercenaryLine().find("保镖") != std::string::npos;
  }
  EXPECT_TRUE(bodyguard);
  merc.Click();
  EXPECT_EQ(merc.BubbleShown, 1);
  CurrentTimeMs += 2001;
  merc.Tick();
  EXPECT_EQ(merc.BubbleText, "");
}

TEST_F(FollowerTest, PassengersOfTheOwnManSpeakByTheWearOfTheirGoods) {
  Own().AttachCart(51019);  // from 西夏 (origin 0) to 大理 (town 1)
  Tqe_Car& p = *Own().Cart1;
  hooks_.wearGrade = 2;
  std::set<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.insert(p.PassengerLine());
  EXPECT_TRUE(lines.count("还有多久到大理？我有要紧事啊"));
  EXPECT_TRUE(lines.count("我来自西夏"));
  EXPECT_TRUE(lines.count(""));  // r = 8 says nothing
  EXPECT_FALSE(lines.count("麻烦你送我去大理"));
}

TEST_F(FollowerTest, TheKeptMountComesBackAfterAMapChange) {
  men_.KeptMountKind = 3;
  men_.KeptMountName = "小白";
  men_.KeptMountWord = 900;
  men_.KeptMountValue = 1200;
  men_.KeptRiding = 1;
  men_.MountKept = 1;
  men_.ClearMen();
  men_.RestoreOwnMan(200, 220);
  ASSERT_NE(Own().Horse, nullptr);
  EXPECT_EQ(Own().Horse->Name, "小白");
  EXPECT_EQ(Own().Horse->Figure, 20584);
  EXPECT_EQ(Own().Horse->Stamina, 900);
  EXPECT_EQ(Own().Riding, 1);
  EXPECT_EQ(Own().Horse->State, 3);
  EXPECT_EQ(men_.MountKept, 0);
}

}  // namespace
