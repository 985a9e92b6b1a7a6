// The rules of the dodging fight, the light jump, bird grabbing, paper cutting, cake grabbing and catch
// the man, and what they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TBird.h"
#include "features/minigames/TEnemyFight.h"
#include "features/minigames/TFlyStone.h"
#include "features/minigames/TSOV_WantCake.h"
#include "features/minigames/TVor_Paper.h"
#include "features/minigames/ZQW_CatchManHandle.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "stage/B_Weather.h"
#include "testsupport/data_root.h"
#include "testsupport/npc_world_fixture.h"

namespace {

class ActionGamesBTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    plat::SetClockForTests(&clock);
    clock.monotonic = 500000;
    CurrentTimeMs = 900000;
    FeatureRandom().Seed(5);
    keptCommute = qe_Commute;
    commute = std::make_unique<Tqe_Commute>(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    qe_Commute = commute.get();
    qe_SceneHosting.MiniGameResult = -7;
    qe_SceneHosting.EventState = {0, 0, 0};
  }
  void TearDown() override {
    qe_Commute = keptCommute;
    plat::SetClockForTests(nullptr);
    NpcWorldTest::TearDown();
  }
  void Advance(int ms) {
    CurrentTimeMs += static_cast<uint32_t>(ms);
    clock.monotonic += ms;
  }
  std::string LastQueued() const { return commute->NormalList.empty() ? std::string() : commute->NormalList.back(); }
  testkit::DataRootDir root;
  plat::FakeClock clock;
  std::unique_ptr<Tqe_Commute> commute;
  Tqe_Commute* keptCommute = nullptr;
};

// ---- dodging fight ----

TEST_F(ActionGamesBTest, DodgeFigureFollowsTheClampedMouseAndAnArrowInTheBodyLoses) {
  TDodgeFight g(false);
  for (auto& e : g.fight.enemies) e.arrowX = e.arrowY = -1000;  // no arrow near the figure
  g.fight.arrow->createdMark = CurrentTimeMs + 100000;          // and none fired in this test
  qe_SceneHosting.MouseX = 100 + kGameAreaLeft;
  qe_SceneHosting.MouseY = 100 + kGameAreaTop;
  int32_t lastX = g.player.x, lastY = g.player.y;
  for (int i = 0; i < 200; ++i) {
    Advance(20);
    g.player.Step(g.fight, 100, 100);
    g.player.lastFrameMark = CurrentTimeMs;
    const double moved = std::hypot(g.player.x - lastX, g.player.y - lastY);
    EXPECT_LE(moved, 8.0);  // 7 pixels a tick, one more on the straight climb
    lastX = g.player.x;
    lastY = g.player.y;
  }
  EXPECT_EQ(g.player.x + 54, 135);
  EXPECT_EQ(g.player.y + 72, 435);

  // An arrow's tip at the body box's top-left corner: while it rests unseen before the first volley, and
  // once it is spent, it does not hit; in flight it does.
  TDodgeEnemy& e = g.fight.enemies[3];
  e.arrowX = g.player.x + 37 - 86;
  e.arrowY = g.player.y + 36 - 44;
  g.Frame();
  EXPECT_FALSE(g.player.hit) << "resting";
  g.fight.arrow->flying = true;
  e.arrowDone = true;
  g.Frame();
  EXPECT_FALSE(g.player.hit) << "spent";
  e.arrowDone = false;
  g.Frame();
  EXPECT_TRUE(g.player.hit);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
}

TEST_F(ActionGamesBTest, DodgeCountdownAtZeroWinsAndEnemiesStayInTheirGroups) {
  TDodgeFight g(false);
  for (auto& e : g.fight.enemies) e.arrowX = e.arrowY = -1000;
  g.fight.countdown = 0;
  g.player.Frame(g.fight);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  EXPECT_FALSE(g.player.hit);
  for (int n = 0; n < 50; ++n)
    for (int i = 0; i < TEnemyFight::kEnemies; ++i) {
      const int32_t oldX = g.fight.enemies[i].targetX, oldY = g.fight.enemies[i].targetY;
      g.fight.NewTarget(i);
      EXPECT_NE(g.fight.enemies[i].targetX, oldX);
      EXPECT_NE(g.fight.enemies[i].targetY, oldY);
      if (i == 6) {
        EXPECT_TRUE(g.fight.enemies[i].targetX <= 127);  // waypoints 41..54 lie left
      }
    }
}

// ---- light jump ----

TEST_F(ActionGamesBTest, LightJumpSpikesLifeAndLeaps) {
  TLightJump g(false);
  g.stones.countdown = 40;
  g.stones.active = 1;
  TPlayerJump& p = g.player;
  // Two spike points (47, 74) and (87, 49) inside the body box cost one life.
  g.stones.platforms[0].y = 1000;  // no platform under the figure
  p.x = 45;
  p.y = 0;
  p.inAir = false;
  p.jumpStartX = p.x;
  p.jumpStartY = p.y;
  p.jumpMark = CurrentTimeMs;
  Advance(1600);
  p.Step(g.stones, p.x + 42);
  EXPECT_EQ(p.life, 36);
  EXPECT_FALSE(p.fallen);

  // Standing on a log: a click leaps 50 up and 65 to its side; life exactly 0 does not lose.
  TJumpPlatform& log = g.stones.platforms[0];
  log.kind = 1;
  log.x = 200;
  log.y = 300;
  log.riseStartY = 300;
  log.riseMark = CurrentTimeMs;
  p.x = 250;
  p.y = 300 + 7 - 75;
  p.inAir = false;
  p.life = 0;
  p.jumpStartX = p.x;
  p.jumpMark = CurrentTimeMs;
  p.rightRequest = true;
  Advance(20);
  p.Step(g.stones, p.x + 42);
  EXPECT_FALSE(p.fallen);
  EXPECT_EQ(p.x, 250 + 65);
  EXPECT_EQ(p.y, 300 + 7 - 75 - 50);
  EXPECT_FALSE(p.rightRequest);
  p.life = -1;
  Advance(20);
  p.Step(g.stones, p.x + 42);
  EXPECT_TRUE(p.fallen);
  Advance(20);
  p.Step(g.stones, p.x + 42);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
}

// ---- bird grabbing ----

TEST_F(ActionGamesBTest, BirdFlockGrowsThreeSixNineAndAllDeliveredWin) {
  TBird g(9, 1, 5, false);
  g.Countdown = 60;
  std::vector<int32_t> actives;
  for (int delivered = 0; delivered < 9; ++delivered) {
    g.Steer(0, 0);
    actives.push_back(g.Active);
    // Carry the first free active bird into the open basket.
    for (auto& b : g.Birds)
      if (!b.caught) {
        b.held = true;
        break;
      }
    g.MouseUp(0, 0, 0, 0);
    const int32_t left = g.OpenBasket % 2 == 1 ? 35 : 490, top = g.OpenBasket <= 2 ? 35 : 345;
    g.ReleaseX = left;
    g.ReleaseY = top + 115;
    Advance(20);
    g.Steer(0, 0);
  }
  EXPECT_EQ(actives, (std::vector<int32_t>{3, 3, 6, 6, 6, 9, 9, 9, 9}));
  EXPECT_EQ(g.Remaining, 0);
  g.Frame();
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 9);

  TBird lost(15, 5, 64, false);
  lost.Countdown = 0;
  qe_SceneHosting.EventState = {0, 0, 3};
  qe_SceneHosting.EventGameParams = {0x0102, 3, 4};
  lost.Frame();
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  // "Loser!" comes a second after the time ran out and stands 3 s: the game goes on 4 s after the decision.
  Advance(3001);
  lost.Steer(0, 0);
  EXPECT_EQ(LastQueued(), "") << "the loss still shows";
  Advance(1000);
  lost.Steer(0, 0);
  EXPECT_EQ(LastQueued(), std::string("1|\x02\x01\x03\x00\x04\x00\x01", 9));
}

TEST_F(ActionGamesBTest, BirdReleaseBesideTheBasketDropsIt) {
  TBird g(9, 1, 25, false);
  g.Countdown = 60;
  g.Birds[0].held = true;
  g.ReleaseX = g.OpenBasket % 2 == 1 ? 34 : 489;  // one pixel left of the delivery box
  g.ReleaseY = g.OpenBasket <= 2 ? 40 : 350;
  g.Steer(300, 300);
  EXPECT_FALSE(g.Birds[0].held);
  EXPECT_FALSE(g.Birds[0].caught);
  EXPECT_EQ(g.Remaining, 9);
}

// ---- paper cutting ----

TEST_F(ActionGamesBTest, PaperGeometryCutsAndTheContestMessage) {
  TVor_Paper level10(10, 26, false);
  EXPECT_EQ(level10.StackTop, 192);
  EXPECT_EQ(level10.StackBottom, 282);
  EXPECT_EQ(level10.Thickness, 7);

  TVor_Paper g(1, 51, false);
  EXPECT_EQ(g.StackTop, 147);
  EXPECT_EQ(g.StackBottom, 327);
  g.MouseDown(0, 0, 0, 0);  // before the start: nothing held
  EXPECT_FALSE(g.Held);
  for (int i = 0; i < 3; ++i) {
    Advance(1001);
    g.Step();
  }
  ASSERT_TRUE(g.Started);
  g.MouseUp(0, 0, 0, 0);
  g.Step();
  EXPECT_EQ(g.SheetsLeft, 10);  // a release before the first press cuts nothing
  for (int sheet = 0; sheet < 10; ++sheet) {
    g.MouseDown(0, 0, 0, 0);
    g.Step();
    g.Blade.y = g.StackTop - 7;  // the cut line on the stack top: inside
    g.MouseUp(0, 0, 0, 0);
    g.Step();
  }
  EXPECT_EQ(g.SheetsLeft, 0);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 10);
  Advance(3001);
  g.Step();
  EXPECT_EQ(LastQueued(), std::string("\x9B\x37\x01", 3));

  TVor_Paper miss(1, 51, false);
  miss.Started = true;
  miss.Countdown = 50;
  miss.MouseDown(0, 0, 0, 0);
  miss.Step();
  miss.Blade.y = 118;  // above the stack
  miss.MouseUp(0, 0, 0, 0);
  miss.Step();
  EXPECT_TRUE(miss.Failed);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  Advance(3001);
  miss.Step();
  EXPECT_EQ(LastQueued(), std::string("\x9B\x37\x02", 3));
}

// ---- cake grabbing ----

TEST_F(ActionGamesBTest, CakeClicksCountOnlyInBoxesAfterTheIntro) {
  TSOV_WantCake g(false);
  const plat::Rect box7 = TSOV_WantCake::Box(7);  // never holds the token
  g.MouseDown(0, 0, box7.left, box7.top);        // during the intro
  EXPECT_EQ(g.TriesLeft, 5);
  for (int i = 0; i < 300 && g.IntroOn; ++i) {
    Advance(20);
    g.Frame();
  }
  ASSERT_TRUE(g.InputEnabled);
  g.MouseDown(0, 0, 10, 10);  // outside every box
  g.MouseDown(1, 0, box7.left, box7.top);  // right button
  EXPECT_EQ(g.TriesLeft, 5);
  for (int i = 0; i < 5; ++i) g.MouseDown(0, 0, box7.left + 1, box7.top + 1);
  EXPECT_EQ(g.TriesLeft, 0);
  EXPECT_EQ(g.State, 2);
  EXPECT_FALSE(g.Found);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  EXPECT_EQ(TSOV_WantCake::Box(24), (plat::Rect{635, 385, 700, 430}));
}

// The intro says the token must be found within 20 s: after its 5 s the clock counts 20 down, and the game
// ends when they have run out.
TEST_F(ActionGamesBTest, CakeTimeIsTheTwentySecondsTheIntroSays) {
  TSOV_WantCake g(false);
  int ms = 0;
  for (; ms < 60000 && g.State != 2; ms += 20) {
    Advance(20);
    g.Frame();
  }
  EXPECT_EQ(ms, 25000);
}

// ---- catch the man ----

TEST_F(ActionGamesBTest, CatchManResultAndTheScoreOfVariantsOneAndFour) {
  struct Case {
    uint8_t variant;
    int32_t caught, result;
    bool sends;
  } cases[] = {{0, 29, 1, false}, {0, 27, 0, false}, {1, 29, 1, true}, {4, 27, 0, true}, {2, 28, 1, false}};
  for (const Case& c : cases) {
    sendHooks.sent.clear();
    ZQW_CatchManHandle g(c.variant, false);
    g.Dropped = 30;
    g.Caught = c.caught;
    g.Missed = 30 - c.caught > 2 ? 0 : 30 - c.caught;
    g.Ended = true;
    g.EndMark = CurrentTimeMs;
    Advance(3001);
    g.Frame();
    EXPECT_EQ(qe_SceneHosting.MiniGameResult, c.result) << int(c.variant) << "/" << c.caught;
    bool sent = false;
    for (const std::string& m : Sent(0x98))
      if (m.size() >= 2 && static_cast<uint8_t>(m[1]) == 0xA3) sent = true;
    EXPECT_EQ(sent, c.sends) << int(c.variant);
  }
}

TEST_F(ActionGamesBTest, CatchManCatchesInTheBoxAndVariantOneEndsAtTheFirstMiss) {
  ZQW_CatchManHandle g(1, false);
  g.CatcherW = g.CatcherH = 90;
  g.ObjectW = g.ObjectH = 40;
  g.CatcherX = 300;
  g.CatcherY = 320;
  g.TargetX = 345;  // the catcher stays
  auto& caught = g.Slots.emplace_back();
  caught.x = 290;  // within (300 - 20) .. (300 + 90 - 20)
  caught.y = 320 - 40 - 2;
  caught.speed = 1;
  auto& falling = g.Slots.emplace_back();
  falling.x = 600;
  falling.y = 449;
  falling.speed = 1;
  g.Dropped = 2;
  g.Frame();
  EXPECT_EQ(g.Caught, 1);
  EXPECT_EQ(g.Slots[0].state, 1);
  EXPECT_EQ(g.Missed, 1);
  EXPECT_EQ(g.Slots[1].state, 2);
  g.Frame();
  EXPECT_TRUE(g.Ended);
  FreeWeatherManager();
}

}  // namespace
