// The scene's hand-overs: the talk-mode map effect, the mini-game's entry and leave, and the springing items'
// NPC.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fight/RV_Main.h"
#include "platform/bytes.h"
#include "stage/Bix_GushItem.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/npc_world_fixture.h"

namespace {

class TalkHooks : public testkit::RecordingNpcHooks {
 public:
  std::vector<int32_t> talks, speakers;
  void OpenNpcTalk(int32_t mode, int32_t npcCode) override {
    talks.push_back(mode);
    speakers.push_back(npcCode);
  }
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
  void RunEffect(const TDorn_Effect& e, const void* source = nullptr) {
    scene.QueueEffect(e, 1, 0, source, 0);
    scene.StepEventsAndFigures();
  }
  TalkHooks talk;
};

TEST_F(SceneHandOverTest, TalkModeEffectOpensTheTalkOrMovesToTheHiddenScene) {
  TRV rv;
  RV = &rv;
  const TDorn_Effect effect{.Id = 4, .Kind = 47};
  const Tqe_NPC& guard = AddNpc(5, 61110, 100, 100);
  rv.TalkMode = 1;
  RunEffect(effect, &guard);  // the event of the guard: he speaks
  EXPECT_EQ(talk.talks, std::vector<int32_t>{3});
  rv.TalkMode = 0;
  RunEffect(effect);  // without item 53071: the other talk; no NPC's event, no speaker
  EXPECT_EQ(talk.talks, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(talk.speakers, (std::vector<int32_t>{61110, 0}));
  talk.items = 1;
  RunEffect(effect);  // with it: a scene change to 6111
  EXPECT_EQ(talk.talks.size(), 2u);
  EXPECT_TRUE(scene.SceneChangePending);
  rv.TalkMode = 2;
  RunEffect(effect);
  EXPECT_EQ(talk.talks.size(), 2u);
  EXPECT_TRUE(scene.Effects.empty());
}

// On a town area the door plate follows the NPC under the mouse whose event changes the map: the plate
// names the map behind it; it is cleared every frame, and a door into a lot without a house shows none.
TEST_F(SceneHandOverTest, TheHoveredDoorOfATownAreaSetsTheDoorPlate) {
  std::vector<std::pair<bool, int32_t>> plates;
  Tqe_SceneCtrl::DoorPlateHook = [&](bool on, int32_t map) { plates.emplace_back(on, map); };
  std::set<int32_t> built = {23101};
  Tqe_SceneCtrl::HouseBuiltHook = [&](int32_t map) { return built.count(map) != 0; };
  const Tqe_NPC& door = AddNpc(7, 61200, 100, 100);
  const Tqe_NPC& other = AddNpc(8, 61201, 300, 100);
  pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 1, .Command = 5};  // a talk first
  pack.EffectTable[2] = TDorn_Effect{.Id = 2, .Kind = 4, .Command = 0, .Params = {23101, 50, 60}};
  pack.EffectTable[3] = TDorn_Effect{.Id = 3, .Kind = 4, .Command = 0, .Params = {23103, 50, 60}};
  pack.Events.push_back(TDorn_Event{.Id = 1, .Object = 7, .Conditions = {}, .Effects = {1, 2}});
  pack.Events.push_back(TDorn_Event{.Id = 2, .Object = 8, .Conditions = {}, .Effects = {3}});
  struct Case {
    bool townArea;
    const void* hover;
    bool widget;
    std::vector<std::pair<bool, int32_t>> plates;
  };
  const Case cases[] = {
      {true, &door, false, {{false, 0}, {true, 23101}}},
      {true, &other, false, {{false, 0}}},  // the house of 23103 is not built
      {true, &door, true, {{false, 0}}},    // the mouse is on a window
      {false, &door, false, {{false, 0}}},  // not a town area
      {true, nullptr, false, {{false, 0}}},
  };
  for (const Case& c : cases) {
    plates.clear();
    scene.TownArea = c.townArea;
    menu.PrevHover = c.hover;
    menu.PrevHoverIsWidget = c.widget;
    scene.HoverMapEvents();
    EXPECT_EQ(plates, c.plates) << c.townArea << c.widget;
  }
  built.insert(23103);
  plates.clear();
  menu.PrevHover = &other;
  menu.PrevHoverIsWidget = false;
  scene.TownArea = true;
  scene.HoverMapEvents();
  EXPECT_EQ(plates, (std::vector<std::pair<bool, int32_t>>{{false, 0}, {true, 23103}}));
  menu.PrevHover = nullptr;
  Tqe_SceneCtrl::DoorPlateHook = nullptr;
  Tqe_SceneCtrl::HouseBuiltHook = nullptr;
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

  // The board opened and the game stage left without a game chosen: the first game of the next stay reports
  // its result to its event.
  qe_SceneHosting.BoardGameFlag = 1;
  qe_SceneHosting.EventState = {1, 2, 3};
  DropMiniGame();
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 0);
  EXPECT_EQ(qe_SceneHosting.EventPhase(), 0);
  CurrentTimeMs += 20000;
  scene.Effects.push_back({});
  scene.Effects.back().Record = start;
  scene.EnterMiniGame(5);
  qe_SceneHosting.MiniGameResult = 1;
  scene.LeaveMiniGame();
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects.front().Record.Id, 21) << "the success branch";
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
