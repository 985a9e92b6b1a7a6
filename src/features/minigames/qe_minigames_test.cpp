// The mini-games' hosting as the registry sets it up: entry and leave per mode, the outcomes granted to the
// starting effect, the routing of presses, the freeing of a game that leaves during its own call.
#include "features/minigames/qe_minigames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/lottery/qe_quiz.h"
#include "features/minigames/TSOV_WantCake.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scenehud.h"
#include "platform/clock.h"
#include "testsupport/data_root.h"
#include "testsupport/npc_world_fixture.h"
#include "ui/qe_menu.h"

namespace {

class RecordingGame : public TSceneGame {
 public:
  explicit RecordingGame(std::vector<std::string>* log, int* freed) : log_(log), freed_(freed) {}
  ~RecordingGame() override { ++*freed_; }
  void Step() override {
    log_->push_back("step");
    if (leaveInStep && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
  }
  void Frame() override { log_->push_back("frame"); }
  void MouseDown(int button, uint8_t, int x, int y) override {
    log_->push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  static inline bool leaveInStep = false;

 private:
  std::vector<std::string>* log_;
  int* freed_;
};

class HudProbe : public TSceneHudLink {
 public:
  std::vector<std::string> calls;
  bool ShowTalk(const std::string&, int32_t) override { return true; }
  bool ShowQuestion(const std::string&, const std::vector<std::string>&, int32_t, std::function<void(int)>) override { return true; }
  void HideTalk() override {}
  void ShowGameHud(bool on) override { calls.push_back(on ? "hud on" : "hud off"); }
  void FocusChatLine() override { calls.push_back("chat line"); }
};

class MiniGamesTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    RegisterMiniGamesFeature();
    // Stand-ins for the games of these modes, so that their rules run.
    MiniGameRegistry().SetGame({2, 4, 5, 7, 14}, [this](int32_t) { return new RecordingGame(&log, &freed); });
    InstallMiniGames();
    qe_SceneHudLink = &hud;
    // The map event that starts games: success runs event 20 (effect 21), failure event 30 (effect 31).
    pack.EffectTable[21] = TDorn_Effect{.Id = 21, .Kind = 3};
    pack.EffectTable[31] = TDorn_Effect{.Id = 31, .Kind = 3};
    TDorn_Event win, lose;
    win.Id = 20;
    win.Effects = {21};
    lose.Id = 30;
    lose.Effects = {31};
    pack.Events = {win, lose};
    scene.SceneKind = 1;
  }
  void TearDown() override {
    RecordingGame::leaveInStep = false;
    DropMiniGame();
    UninstallMiniGames();
    MiniGameRegistry().Clear();
    qe_SceneHudLink = nullptr;
    scene.SceneMode = 0;
    NpcWorldTest::TearDown();
  }
  // Runs the game effect of that kind for the mode.
  void StartByEffect(int32_t kind, int32_t mode) {
    scene.QueueEffect(TDorn_Effect{.Id = 9, .Kind = static_cast<uint8_t>(kind), .Command = static_cast<uint16_t>(mode),
                                   .Success = 20, .Failure = 30},
                      1, 0, nullptr, 0);
    scene.StepEventsAndFigures();
  }
  std::vector<std::string> log;
  int freed = 0;
  HudProbe hud;
};

TEST_F(MiniGamesTest, EntryPerModeSwitchesTheSceneAndTheBusyNotice) {
  struct Case {
    int32_t mode;
    int32_t kind;     // the scene kind while it runs
    bool busy;        // 8A 0F on entry, 8A 13 on leaving
    bool object;
  } cases[] = {{2, 3, true, true}, {40, 3, false, false}, {10, 3, true, false}, {17, 1, true, false},
               {62, 3, false, true}};
  for (const Case& c : cases) {
    const size_t busy = Sent(0x8A).size();
    scene.EnterMiniGame(c.mode);
    EXPECT_EQ(scene.SceneKind, c.kind) << c.mode;
    EXPECT_EQ(Sent(0x8A).size(), busy + (c.busy ? 1 : 0)) << c.mode;
    EXPECT_EQ(qe_SceneHosting.MiniGame != nullptr, c.object) << c.mode;
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"hud off", "chat line"})) << c.mode;
    scene.LeaveMiniGame();
    EXPECT_EQ(scene.SceneKind, 1) << c.mode;
    EXPECT_EQ(Sent(0x8A).size(), busy + (c.busy ? 2 : 0)) << c.mode;
    EXPECT_EQ(Sent(0x24).back(), std::string("\x24\x05\x01")) << c.mode;
    hud.calls.clear();
  }
  EXPECT_EQ(Sent(0x94).size(), 1u);  // mode 17 asks for the quiz
  // The quiz window open in mode 17 goes when the scene leaves the mode.
  scene.EnterMiniGame(17);
  TVor_StitchQA::Ensure();
  scene.LeaveMiniGame();
  EXPECT_EQ(qe_QuizForm, nullptr);
  // A mode with no game is refused: nothing changes.
  for (int32_t mode : {0, 36, 99}) {
    scene.EnterMiniGame(mode);
    EXPECT_EQ(scene.SceneKind, 1) << mode;
  }
}

TEST_F(MiniGamesTest, LeavingGrantsTheOutcomeToTheStartingEffect) {
  struct Case {
    int32_t mode, result, effect;
    int32_t branchEffect;  // the effect the branch queued (0: none)
    std::string grant;     // the proficiency request's mode and value
  } cases[] = {{2, 11, 26, 21, ""}, {2, 4, 26, 31, ""}, {5, 27, 18, 0, "\x05\x1E"}, {7, 200, 18, 0, "\x07\x7F"},
               {14, 1, 26, 21, ""}};
  for (const Case& c : cases) {
    CurrentTimeMs += 20000;
    scene.Effects.clear();
    const size_t requests = Sent(0x6E).size();
    StartByEffect(c.effect, c.mode);
    ASSERT_EQ(scene.SceneMode, c.mode);
    EXPECT_EQ(Sent(0x24).back(), std::string("\x24\x05\x02"));
    qe_SceneHosting.MiniGameResult = c.result;
    scene.LeaveMiniGame();
    if (c.branchEffect) {
      ASSERT_EQ(scene.Effects.size(), 1u) << c.mode;
      EXPECT_EQ(scene.Effects.front().Record.Id, c.branchEffect) << c.mode;
    } else {
      EXPECT_TRUE(scene.Effects.empty()) << c.mode;
    }
    ASSERT_EQ(Sent(0x6E).size(), requests + (c.grant.empty() ? 0 : 1)) << c.mode;
    if (!c.grant.empty()) {
      EXPECT_EQ(Sent(0x6E).back().substr(5, 2), c.grant) << c.mode;
    }
  }
  // Within 10 s of the last leave nothing is granted, but the effect still goes and 24 05 01 is sent.
  scene.Effects.clear();
  StartByEffect(26, 2);
  CurrentTimeMs += 9999;
  qe_SceneHosting.MiniGameResult = 11;
  scene.LeaveMiniGame();
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_EQ(Sent(0x24).back(), std::string("\x24\x05\x01"));
  // The special switch turns a loss into the mode's winning value.
  Tqe_Role role;
  role.RoleSpecialFlag = 1;
  qe_Role = &role;
  CurrentTimeMs += 20000;
  StartByEffect(26, 14);
  qe_SceneHosting.MiniGameResult = 0;
  scene.LeaveMiniGame();
  qe_Role = nullptr;
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects.front().Record.Id, 21);
}

TEST_F(MiniGamesTest, AnEffectWhoseRequirementFailsEndsWithANotice) {
  Tqe_Role role;
  qe_Role = &role;
  scene.QueueEffect(TDorn_Effect{.Id = 9, .Kind = 26, .Command = 2, .Params = {0, 2503, 10}}, 1, 0, nullptr, 0);
  scene.StepEventsAndFigures();
  qe_Role = nullptr;
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_TRUE(Sent(0x24).empty() || Sent(0x24).back() != std::string("\x24\x05\x02"));
  ASSERT_FALSE(hooks.notices.empty());
  EXPECT_EQ(hooks.notices.back(), kMiniGameRefused);
}

TEST_F(MiniGamesTest, PressesReachTheGameInItsCoordinatesThenTheChatLine) {
  struct Case {
    int32_t mode;
    int button, x, y;
    std::vector<std::string> game;
    bool chatLine;
  } cases[] = {{2, 0, 74, 4, {"down 0 0,0"}, false},
               {14, 0, 74, 4, {"down 0 74,4"}, false},
               {2, 1, 74, 4, {}, false},
               {4, 1, 100, 100, {"down 1 26,96"}, false},
               {2, 0, 300, 590, {"down 0 226,586"}, true}};
  for (const Case& c : cases) {
    scene.EnterMiniGame(c.mode);
    hud.calls.clear();
    log.clear();
    MiniGameMouseDown(c.button, 0, c.x, c.y);
    EXPECT_EQ(log, c.game) << c.mode << " " << c.x;
    EXPECT_EQ(!hud.calls.empty(), c.chatLine) << c.mode << " " << c.x;
    scene.LeaveMiniGame();
  }
}

// The games that follow the pointer see it where it stands when they begin (the window manager keeps it while
// no game runs), not where it stood in the game before, and where a press puts it.
TEST_F(MiniGamesTest, TheStepsPointerIsWhereItStandsAtTheStartAndAtEachPress) {
  scene.EnterMiniGame(2);
  MiniGameMouseMove(0, 700, 20);
  scene.LeaveMiniGame();
  qe_MenuHandler->SetMousePos(300, 250);  // moved in the town
  scene.EnterMiniGame(2);
  EXPECT_EQ(qe_SceneHosting.MouseX, 300);
  EXPECT_EQ(qe_SceneHosting.MouseY, 250);
  MiniGameMouseDown(0, 0, 320, 260);
  EXPECT_EQ(qe_SceneHosting.MouseX, 320);
  EXPECT_EQ(qe_SceneHosting.MouseY, 260);
  scene.LeaveMiniGame();
}

TEST_F(MiniGamesTest, AGameThatLeavesInItsStepIsFreedAfterTheRouterAndGetsNoFrame) {
  scene.EnterMiniGame(2);
  RecordingGame::leaveInStep = true;
  scene.FrameStep();
  EXPECT_EQ(freed, 1);
  MiniGameFrame();
  EXPECT_EQ(log, std::vector<std::string>{"step"});
  EXPECT_EQ(scene.SceneKind, 1);
}

// A game lost by its time limit long after it began (cake grabbing ends 25 s after it began, then shows its end
// for 3 s) still reports to the map event that started it: the failure branch runs and its report goes out.
TEST_F(MiniGamesTest, ATimeoutLossLongAfterTheStartRunsTheFailureBranch) {
  testkit::DataRootDir root;
  plat::FakeClock clock;
  clock.monotonic = 700000;
  plat::SetClockForTests(&clock);
  pack.EffectTable[31] = TDorn_Effect{.Id = 31, .Kind = 7};  // the failure branch reports its effect
  CurrentTimeMs += 20000;
  StartByEffect(26, 22);
  ASSERT_EQ(scene.SceneMode, 22);
  const size_t reports = Sent(0x6F).size();
  int ms = 0;
  for (; ms < 300000 && scene.SceneKind == Tqe_SceneCtrl::kMiniGame; ms += 100) {
    CurrentTimeMs += 100;
    clock.monotonic += 100;
    scene.FrameStep();
    MiniGameFrame();
  }
  plat::SetClockForTests(nullptr);
  EXPECT_GE(ms, static_cast<int>(TSOV_WantCake::kTimeLimitMs));
  EXPECT_LT(ms, static_cast<int>(TSOV_WantCake::kTimeLimitMs) + 10000);
  EXPECT_EQ(Sent(0x8A).back(), std::string("\x8A\x13"));
  for (int t = 0; t < 3; ++t) scene.StepEventsAndFigures();
  ASSERT_EQ(Sent(0x6F).size(), reports + 1);
  const std::string report = Sent(0x6F).back();
  EXPECT_EQ(report.substr(report.size() - 2), std::string("\x1F\x00", 2));
  EXPECT_TRUE(scene.Effects.empty());
}

}  // namespace
