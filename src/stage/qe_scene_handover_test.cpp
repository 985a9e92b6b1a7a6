// The scene's hand-overs: the talk-mode map effect, the mini-game's entry and leave, and the springing items'
// NPC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/RV_Main.h"
#include "platform/bytes.h"
#include "stage/Bix_GushItem.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/npc_world_fixture.h"

namespace {

class TalkHooks : public testkit::RecordingNpcHooks {
 public:
  std::vector<int32_t> talks;
  void OpenNpcTalk(int32_t mode) override { talks.push_back(mode); }
};

class SceneHandOverTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SetNpcHooks(&talk);
  }
  void TearDown() override {
    RV = nullptr;
    SetMiniGameFactory(nullptr);
    FreeGushItemMrg();
    NpcWorldTest::TearDown();
  }
  void RunEffect(const TDorn_Effect& e) {
    scene.QueueEffect(e, 1, 0, nullptr, 0);
    scene.StepEventsAndFigures();
  }
  TalkHooks talk;
};

TEST_F(SceneHandOverTest, TalkModeEffectOpensTheTalkOrMovesToTheHiddenScene) {
  TRV rv;
  RV = &rv;
  const TDorn_Effect effect{.Id = 4, .Kind = 47};
  rv.TalkMode = 1;
  RunEffect(effect);
  EXPECT_EQ(talk.talks, std::vector<int32_t>{3});
  rv.TalkMode = 0;
  RunEffect(effect);  // without item 53071: the other talk
  EXPECT_EQ(talk.talks, (std::vector<int32_t>{3, 4}));
  talk.items = 1;
  RunEffect(effect);  // with it: a scene change to 6111
  EXPECT_EQ(talk.talks.size(), 2u);
  EXPECT_TRUE(scene.SceneChangePending);
  rv.TalkMode = 2;
  RunEffect(effect);
  EXPECT_EQ(talk.talks.size(), 2u);
  EXPECT_TRUE(scene.Effects.empty());
}

class CountedGame : public TSceneGame {
 public:
  explicit CountedGame(int* freed) : freed_(freed) {}
  ~CountedGame() override { ++*freed_; }
  void Step() override { ++steps; }
  int steps = 0;

 private:
  int* freed_;
};

TEST_F(SceneHandOverTest, MiniGameEntryAndLeaveHandTheSceneOverAndReportTheOutcome) {
  int made = 0, freed = 0;
  SetMiniGameFactory([&](int32_t mode) -> TSceneGame* {
    ++made;
    return mode == 5 ? new CountedGame(&freed) : nullptr;
  });
  // The map event that starts the game: success runs event 20, failure event 30.
  pack.EffectTable[21] = TDorn_Effect{.Id = 21, .Kind = 3};
  pack.EffectTable[31] = TDorn_Effect{.Id = 31, .Kind = 3};
  TDorn_Event win, lose;
  win.Id = 20;
  win.Effects = {21};
  lose.Id = 30;
  lose.Effects = {31};
  pack.Events = {win, lose};
  const TDorn_Effect start{.Id = 9, .Kind = 26, .Success = 20, .Failure = 30};

  scene.SceneKind = 1;
  scene.Effects.push_back({});
  scene.Effects.back().Record = start;
  scene.EnterMiniGame(5);
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kMiniGame);
  EXPECT_EQ(scene.SceneMode, 5);
  EXPECT_EQ(Sent(0x8A), std::vector<std::string>{"\x8A\x0F"});
  ASSERT_NE(qe_SceneHosting.MiniGame, nullptr);
  MiniGameStep();
  EXPECT_EQ(static_cast<CountedGame*>(qe_SceneHosting.MiniGame)->steps, 1);
  qe_SceneHosting.MiniGameResult = 1;
  scene.LeaveMiniGame();
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(Sent(0x8A).back(), std::string("\x8A\x13"));
  EXPECT_EQ(Sent(0x24).back(), std::string("\x24\x05\x01"));
  // The game's effect left the queue; the success branch's effect follows it.
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects.front().Record.Id, 21);

  // Within 10 s of the last leave the outcome of mode 5 does not count again.
  scene.Effects.clear();
  scene.Effects.push_back({});
  scene.Effects.back().Record = start;
  scene.EnterMiniGame(5);
  CurrentTimeMs += 9999;
  scene.LeaveMiniGame();
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_EQ(freed, 2);

  // Mode 17 keeps the scene kind; the table games (36) send no busy notice; no object for other modes.
  const size_t busy = Sent(0x8A).size();
  scene.EnterMiniGame(17);
  EXPECT_EQ(scene.SceneKind, 1);
  scene.LeaveMiniGame();
  scene.EnterMiniGame(36);
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kMiniGame);
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  scene.LeaveMiniGame();
  EXPECT_EQ(Sent(0x8A).size(), busy + 2);  // mode 17's notice and its end only
  EXPECT_EQ(made, 4);

  // A game while the house's game board is in use ends without a result and clears the board's flag.
  CurrentTimeMs += 20000;
  scene.Effects.push_back({});
  scene.Effects.back().Record = start;
  qe_SceneHosting.BoardGameFlag = 1;
  scene.EnterMiniGame(5);
  qe_SceneHosting.MiniGameResult = 1;
  scene.LeaveMiniGame();
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 0);
}

TEST_F(SceneHandOverTest, SpringingItemsShowTheirNpcAtThePoint) {
  Tqe_NPC& spring = AddNpc(5, TBix_GushItemMrg::kSpringNpc, 0, 0);
  spring.Shown = 0;
  const std::string body =
      plat::ByteWriter().U8(1).U16(300).U16(400).U16(16013).U16(2).U8(0).U16(320).U16(410).Take();
  EXPECT_EQ(GushItemMrg().Launch(body), 1);
  EXPECT_EQ(spring.Shown, 1);
  EXPECT_EQ(spring.X, 300);
  EXPECT_EQ(spring.Y, 400);
  // Kind 0 starts the items without the NPC.
  spring.Shown = 0;
  EXPECT_EQ(GushItemMrg().Launch(plat::ByteWriter().U8(0).U16(1).U16(1).Take()), 0);
  EXPECT_EQ(spring.Shown, 0);
}

}  // namespace
