// The second set of scene mini-games as a player meets them through the scene's routers (clicks, keys,
// ticks of 20 ms): the river crossing solved and reported, the assassins' kill window, the duel's keys, the
// clay dolls' breaks and levels, the inner force's 60 s, the dice's parity and the leave button, the fly
// strike boxes and Esc, the fire toad's fire, bats, map and outcome.
#include "features/minigames/qe_scenegames_b.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "features/minigames/RP_smallgame.h"
#include "features/minigames/TNim_FastBlade.h"
#include "features/minigames/Tmef_FindDirtDollGame.h"
#include "features/minigames/Tmef_InterForce.h"
#include "features/minigames/Tmef_KillAssassin.h"
#include "features/minigames/Tmef_OddEvenGame.h"
#include "features/minigames/Tmef_PassRiver.h"
#include "features/minigames/ZQW_FireToad.h"
#include "features/minigames/qe_minigames.h"
#include "platform/clock.h"
#include "testsupport/data_root.h"
#include "testsupport/npc_world_fixture.h"

namespace {

class SceneGamesBTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    plat::SetClockForTests(&clock);
    RegisterMiniGamesFeature();
    InstallMiniGames();
    scene.SceneKind = 1;
    qe_SceneHosting.TableNumber = 0;
    qe_SceneHosting.MiniGameResult = 0;
    FeatureRandom().Seed(11);
  }
  void TearDown() override {
    DropMiniGame();
    UninstallMiniGames();
    MiniGameRegistry().Clear();
    plat::SetClockForTests(nullptr);
    scene.SceneMode = 0;
    NpcWorldTest::TearDown();
  }
  // Ticks of 20 ms: the scene's step, then its frame.
  void Ticks(int ms) {
    for (int t = 0; t < ms; t += 20) {
      CurrentTimeMs += 20;
      clock.Advance(20);
      MiniGameStep();
      MiniGameFrame();
    }
  }
  void Key(uint16_t key) {
    MiniGameKeyDown(key, 0);
    MiniGameKeyUp(key, 0);
  }
  template <class G>
  G* Game() {
    return dynamic_cast<G*>(qe_SceneHosting.MiniGame);
  }
  bool SentEnd() const {
    for (const std::string& m : Sent(0x98))
      if (m == std::string("\x98\xBE\x00\x03", 4)) return true;
    return false;
  }
  bool Running() const { return qe_SceneHosting.MiniGame != nullptr; }

  testkit::DataRootDir root;  // no pictures: the games draw nothing
  plat::FakeClock clock;
};

// ---- river crossing ----

// A point inside the person's box and no other box (nor the sail button).
std::pair<int, int> RiverPoint(const Tmef_PassRiver& g, size_t who) {
  const plat::Rect& b = g.people[who].box;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) {
      bool alone = !scenegames_b::Inside(Tmef_PassRiver::kSailBox, x, y);
      for (size_t i = 0; i < g.people.size() && alone; ++i)
        if (i != who && scenegames_b::Inside(g.people[i].box, x, y)) alone = false;
      if (alone) return {x, y};
    }
  ADD_FAILURE() << "no free point on person " << who;
  return {0, 0};
}

TEST_F(SceneGamesBTest, RiverDriversOnlyThenTheSolvedCrossingReportsAfterSixSeconds) {
  scene.EnterMiniGame(31);
  auto* g = Game<Tmef_PassRiver>();
  ASSERT_NE(g, nullptr);
  Ticks(100);
  const auto click = [&](size_t who) {
    const auto [x, y] = RiverPoint(*g, who);
    MiniGameMouseDown(0, 0, x, y);
  };
  // The first click starts the clock and boards the bandit; he cannot sail, nor can an empty raft.
  click(1);
  EXPECT_EQ(g->started, 1);
  EXPECT_EQ(g->people[1].aboard, 1);
  MiniGameMouseDown(0, 0, 440, 440);
  EXPECT_EQ(g->noDriver, 1);
  EXPECT_EQ(g->sailing, 0);
  click(1);  // off again
  EXPECT_EQ(g->people[1].aboard, 0);
  EXPECT_EQ(g->people[1].x, Tmef_PassRiver::LeftBankSpots[1].x);
  // The solution; a late success must still count when the 120 s run out during its 6 s.
  CurrentTimeMs += 84000;
  const std::vector<std::vector<size_t>> crossings = {{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                      {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
  for (const auto& c : crossings) {
    for (size_t who : c) click(who);
    MiniGameMouseDown(0, 0, 440, 440);
    ASSERT_EQ(g->sailing, 1);
    // The last crossing: everyone counts as across from the raft's first step.
    if (&c == &crossings.back()) {
      for (int i = 0; i < 10 && !g->AllAcross(); ++i) Ticks(20);
      break;
    }
    for (int i = 0; i < 200 && g->sailing; ++i) Ticks(20);
    ASSERT_EQ(g->failed, 0) << int(g->banditStrikes) << int(g->masterStrikes) << int(g->wifeStrikes);
    for (size_t who : c) click(who);
    for (size_t who : c) ASSERT_EQ(g->people[who].aboard, 0) << who;
  }
  ASSERT_TRUE(g->AllAcross());
  const uint32_t doneAt = CurrentTimeMs - g->startTime;
  EXPECT_GT(doneAt, 114000u);
  EXPECT_LT(doneAt, 119000u);
  EXPECT_TRUE(Sent(0x98).empty());
  Ticks(5900);
  EXPECT_TRUE(Sent(0x98).empty()) << "not before 6 s";
  ASSERT_TRUE(Running());
  EXPECT_EQ(g->failed, 0) << "the time limit passed during the 6 s";
  Ticks(200);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Sent(0x98), (std::vector<std::string>{std::string("\x98\xBE\x00\x03", 4), std::string("\x98\x16\x05\x00", 4)}));
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
}

TEST_F(SceneGamesBTest, RiverHeroSailingAwayFromTheBanditFailsAtTheFirstStep) {
  qe_SceneHosting.TableNumber = 7;
  scene.EnterMiniGame(31);
  auto* g = Game<Tmef_PassRiver>();
  Ticks(40);
  const auto [x, y] = RiverPoint(*g, 0);
  MiniGameMouseDown(0, 0, x, y);
  MiniGameMouseDown(0, 0, 440, 440);
  Ticks(60);
  EXPECT_EQ(g->failed, 1);
  EXPECT_EQ(g->banditStrikes, 1);
  Ticks(2900);
  EXPECT_TRUE(Running());
  Ticks(200);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Sent(0x98).front(), std::string("\x98\xBE\x07\x03", 4));
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
}

// On the near bank the bandit's place (163, 363, 213, 463) and the second female disciple's (200, 290, 250,
// 390) overlap: a click there takes one of them, the one whose figure is nearer (with no pictures, the middle
// of his place), never both.
TEST_F(SceneGamesBTest, RiverClickWhereTwoPlacesOverlapTakesOnePerson) {
  struct Case {
    int x, y;
    size_t taken;
  } cases[] = {{200, 389, 1}, {201, 385, 1}, {212, 364, 4}, {210, 368, 4}};
  for (const Case& c : cases) {
    scene.EnterMiniGame(31);
    auto* g = Game<Tmef_PassRiver>();
    ASSERT_NE(g, nullptr);
    Ticks(40);
    ASSERT_TRUE(scenegames_b::Inside(g->people[1].box, c.x, c.y) && scenegames_b::Inside(g->people[4].box, c.x, c.y));
    MiniGameMouseDown(0, 0, c.x, c.y);
    for (size_t i = 0; i < g->people.size(); ++i) EXPECT_EQ(g->people[i].aboard, i == c.taken ? 1 : 0) << c.x << "," << c.y << " person " << i;
    EXPECT_EQ(g->people[c.taken].seat, 1);
    EXPECT_EQ(g->seat2Taken, 0);
    DropMiniGame();
  }
}

// ---- assassin run ----

TEST_F(SceneGamesBTest, AssassinsDieOnlyInTheFirstHalfSecondOfTheirAttackAndNotKindTwo) {
  struct Case {
    uint8_t kind;
    int waitMs;  // after the attack frame came
    bool killed;
  } cases[] = {{0, 100, true}, {1, 400, true}, {0, 600, false}, {2, 100, false}};
  for (const Case& c : cases) {
    Tmef_KillAssassin g;
    g.Frame();
    g.MouseDown(0, 0, 700, 550);  // the starting click (outside every box)
    g.kind = c.kind;
    int guard = 0;
    while (g.frame != 5 && ++guard < 200) {
      CurrentTimeMs += 20;
      g.Frame();
    }
    ASSERT_EQ(g.frame, 5);
    const uint32_t attack = g.attackStart;
    while (CurrentTimeMs - attack < static_cast<uint32_t>(c.waitMs)) {
      CurrentTimeMs += 20;
      g.Frame();
    }
    const plat::Rect box = g.kinds[c.kind].hitBox;
    g.MouseDown(0, 0, box.left + 5, box.top + 5);
    EXPECT_EQ(g.kills, c.killed ? 1 : 0) << int(c.kind) << " " << c.waitMs;
    // A second click on the same assassin is ignored.
    g.MouseDown(0, 0, box.left + 5, box.top + 5);
    EXPECT_LE(g.kills, 1);
  }
}

// ---- quick-blade duel ----

TEST_F(SceneGamesBTest, BladeKeysCountOncePerFrameAndTheFirstWrongKeyCostsALife) {
  scene.EnterMiniGame(28);
  auto* g = Game<TNim_FastBlade>();
  ASSERT_NE(g, nullptr);
  Key(0x26);  // while spinning: ignored
  EXPECT_EQ(g->typedCount, 0);
  Ticks(4100);
  ASSERT_EQ(g->spinning, 0);
  ASSERT_EQ(g->inputOpen, 1);
  const auto keyOf = [](uint8_t d) -> uint16_t { return d == 0 ? 0x26 : d == 1 ? 0x28 : d == 2 ? 0x25 : 0x27; };
  // Two right keys within one frame: only the first counts.
  Key(keyOf(g->arrows[0]));
  Key(keyOf(g->arrows[1]));
  EXPECT_EQ(g->typedCount, 1);
  Ticks(20);
  for (int i = 1; i < 7; ++i) {
    Key(keyOf(g->arrows[static_cast<size_t>(i)]));
    Ticks(20);
  }
  EXPECT_EQ(g->typedCount, 7);
  // A wrong eighth key: the bout is lost at once.
  Key(keyOf(static_cast<uint8_t>((g->arrows[7] + 1) % 4)));
  EXPECT_EQ(g->lives, 4);
  EXPECT_EQ(g->opponentStrikes, 1);
  EXPECT_EQ(g->wins, 0);
  Key(keyOf(g->arrows[7]));  // input is closed now
  EXPECT_EQ(g->typedCount, 7);
  // Missing the deadline costs the next life; the game sends nothing of its own.
  Ticks(3000);                     // the strike and the blood
  ASSERT_EQ(g->typedCount, 0);     // a new bout
  Ticks(4000 + 3100);
  EXPECT_EQ(g->lives, 3);
  EXPECT_TRUE(Sent(0x98).empty());
}

// ---- clay dolls ----

TEST_F(SceneGamesBTest, DollsIgnoreClicksInTheBreakAndTheLastDollStartsTheNextLevel) {
  scene.EnterMiniGame(23);
  auto* g = Game<Tmef_FindDirtDollGame>();
  ASSERT_NE(g, nullptr);
  const auto clickDoll = [&](int i) {
    const plat::Rect b = g->dolls[static_cast<size_t>(i)].box;
    MiniGameMouseDown(0, 0, b.left, b.top);
  };
  Ticks(5000);
  clickDoll(0);
  EXPECT_EQ(g->caughtInLevel, 0) << "a click in the break";
  Ticks(5100);
  ASSERT_EQ(g->active, 1);
  for (int i = 0; i < 3; ++i) clickDoll(i);
  EXPECT_EQ(g->CurrentLevel(), 2);
  EXPECT_EQ(g->inBreak, 1);
  EXPECT_EQ(g->active, 0);
  EXPECT_EQ(g->caughtInLevel, 0);
  // Level 2: five of six caught, then the time runs out: shown until 45 s after the level start.
  Ticks(10100);
  for (int i = 0; i < 5; ++i) clickDoll(i);
  EXPECT_EQ(g->caughtInLevel, 5);
  Ticks(30000);
  EXPECT_EQ(g->active, 0);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  Ticks(4400);
  EXPECT_TRUE(Running());
  EXPECT_FALSE(SentEnd());
  Ticks(600);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(SentEnd());
}

// ---- inner force ----

TEST_F(SceneGamesBTest, InnerForceIsWonOnTheFirstFrameAfterSixtySeconds) {
  Tmef_InterForce g;
  g.Frame();  // the intro marks the start
  const uint32_t start = g.startTime;
  g.MouseDown(0, 0, 10, 10);
  ASSERT_EQ(g.started, 1);
  while (CurrentTimeMs - start < 60000) {
    CurrentTimeMs += 20;
    g.Frame();
    for (const auto& f : g.fighters) g.MouseDown(0, 0, f.x + 50, f.y + 60);
    ASSERT_EQ(g.failed, 0);
  }
  EXPECT_EQ(g.ended, 0) << "at exactly 60 s";
  CurrentTimeMs += 20;
  g.Frame();
  EXPECT_EQ(g.ended, 1);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  // A full circle stays full; clicks after the win do nothing.
  g.fighters[0].drain = 3;
  g.MouseDown(0, 0, g.fighters[0].x + 50, g.fighters[0].y + 60);
  EXPECT_EQ(g.fighters[0].drain, 3);
}

// ---- odd or even ----

TEST_F(SceneGamesBTest, OddEvenTwoSixesWinForEvenAndTheLeaveButtonForfeits) {
  {
    Tmef_OddEvenGame g;
    for (uint8_t pick : {1, 0}) {
      g.pick = pick;
      g.die1 = g.die2 = 5;
      g.stepCount = 13;
      g.frame = 0;
      g.Frame();
      EXPECT_EQ(qe_SceneHosting.MiniGameResult, pick == 1 ? 1 : 0);
    }
  }
  // The throw waits for a pick, then runs 13 steps of 200 ms.
  scene.EnterMiniGame(21);
  auto* g = Game<Tmef_OddEvenGame>();
  MiniGameMouseDown(0, 0, 210, 430);
  Ticks(400);
  EXPECT_EQ(g->animating, 0);
  MiniGameMouseDown(0, 0, 160, 160);  // even
  Ticks(2000);
  EXPECT_EQ(g->animating, 1);
  // A click on the leave button before any result: the game leaves at once and reports a loss.
  qe_SceneHosting.MiniGameResult = 1;
  MiniGameMouseDown(0, 0, 500, 430);
  Ticks(20);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(SentEnd());
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
}

// ---- flies ----

TEST_F(SceneGamesBTest, FlyStrikeBoxesTakeTheirLeftAndTopEdgesOnly) {
  Trp_FlapFly g;
  CurrentTimeMs += 600;
  // Flies in the left box (75, 40, 113, 76): on its edges and corners.
  const std::pair<int, int> spots[] = {{75, 40}, {112, 75}, {113, 50}, {90, 76}, {74, 50}};
  const bool hit[] = {true, true, false, false, false};
  for (size_t i = 0; i < g.flies.size(); ++i) {
    g.flies[i]->x = 300;
    g.flies[i]->y = 120;
  }
  for (size_t i = 0; i < std::size(spots); ++i) {
    g.flies[i]->x = spots[i].first;
    g.flies[i]->y = spots[i].second;
  }
  uint16_t left = 37;
  g.KeyDown(left, 0);
  for (size_t i = 0; i < std::size(spots); ++i) EXPECT_EQ(g.flies[i]->dead, hit[i]) << i;
  EXPECT_EQ(g.fliesLeft, 13);
  // A strike within 500 ms of the last one, or while its key is still held, does nothing.
  g.flies[2]->x = 80;
  g.KeyUp(left, 0);
  CurrentTimeMs += 100;
  g.KeyDown(left, 0);
  EXPECT_FALSE(g.flies[2]->dead) << "within 500 ms";
  CurrentTimeMs += 500;
  g.KeyDown(left, 0);
  EXPECT_TRUE(g.flies[2]->dead);
  g.flies[3]->x = 80;
  CurrentTimeMs += 600;
  g.KeyDown(left, 0);
  EXPECT_FALSE(g.flies[3]->dead) << "the key was not released";
  EXPECT_EQ(g.fliesLeft, 12);
}

TEST_F(SceneGamesBTest, FlyEscLeavesAtOnceWhilePlaying) {
  scene.EnterMiniGame(27);
  Ticks(600);
  ASSERT_TRUE(Running());
  Key(27);
  EXPECT_FALSE(Running());
  EXPECT_EQ(scene.SceneKind, 1);
}

// ---- fire toad ----

TEST(FireToadMapTest, StartAndToadCellsAreSafeAndJoinedByASafePath) {
  const auto safe = [](int c, int r) {
    return c >= 1 && c <= 64 && r >= 1 && r <= 48 && FireToadMap[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] == '.';
  };
  EXPECT_TRUE(safe(9, 47));
  EXPECT_TRUE(safe(58, 37));
  EXPECT_TRUE(safe(58, 38));
  std::vector<std::vector<bool>> seen(65, std::vector<bool>(49, false));
  std::deque<std::pair<int, int>> open{{9, 47}};
  seen[9][47] = true;
  while (!open.empty()) {
    const auto [c, r] = open.front();
    open.pop_front();
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (safe(c + dc, r + dr) && !seen[static_cast<size_t>(c + dc)][static_cast<size_t>(r + dr)]) {
        seen[static_cast<size_t>(c + dc)][static_cast<size_t>(r + dr)] = true;
        open.emplace_back(c + dc, r + dr);
      }
  }
  EXPECT_TRUE(seen[58][37]);
}

TEST_F(SceneGamesBTest, FireToadBurnsOnTheThirdFrameInFireAndNotesTheLoss) {
  scene.EnterMiniGame(15);
  auto* g = Game<ZQW_FireToadHandle>();
  ASSERT_NE(g, nullptr);
  for (auto& b : g->bats) b.x = 700, b.y = 40;
  // The foot on the inner part of fire cell (14, 47): x 211..218, y 471..478.
  g->manX = 215 - 19;
  g->manY = 475 - 35;
  ASSERT_TRUE(g->CellFire(14, 47));
  Ticks(40);
  EXPECT_EQ(g->motion, 0);
  EXPECT_EQ(g->burnCount, 2);
  Ticks(20);
  EXPECT_EQ(g->motion, 2);
  EXPECT_FALSE(g->won);
  Ticks(3000);
  EXPECT_TRUE(Running());
  Ticks(40);
  EXPECT_FALSE(Running());
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  ASSERT_FALSE(hooks.notices.empty());
  EXPECT_EQ(hooks.notices.back(), "被火烧伤...路人救至破庙...");
}

TEST_F(SceneGamesBTest, FireToadSquattingIsSafeAndTheFirstGameOverFrameDecides) {
  scene.EnterMiniGame(15);
  auto* g = Game<ZQW_FireToadHandle>();
  // A bat over the squatting figure does nothing; released under it, the figure falls.
  for (auto& b : g->bats) b.x = 700, b.y = 40;
  g->bats[0].x = g->manX;
  g->bats[0].y = g->manY;
  uint16_t space = 32;
  MiniGameKeyDown(space, 0);
  Ticks(20);
  EXPECT_EQ(g->motion, 0);
  EXPECT_EQ(g->pose, 1);
  g->bats[0].x = 700;
  g->bats[0].y = 40;
  // At the toad: won; a bat on the figure a frame later does not turn it into a loss.
  MiniGameKeyUp(space, 0);
  g->manX = 640;
  g->manY = 340;
  Ticks(20);
  ASSERT_EQ(g->motion, 2);
  EXPECT_TRUE(g->won);
  g->manX = 300;  // off the toad, under a bat
  g->manY = 300;
  g->bats[1].x = 300;
  g->bats[1].y = 300;
  Ticks(20);
  EXPECT_FALSE(g->won);
  Ticks(3100);
  EXPECT_FALSE(Running());
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  EXPECT_TRUE(hooks.notices.empty() || hooks.notices.back() != "被火烧伤...路人救至破庙...");
}

}  // namespace
