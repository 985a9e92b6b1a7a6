// The fight scene's drawing of the cooperation light that a skill effect of the fight screen's action step
// moved (the other calls of the skill effects are tested in martial/SOV_FightCalls_test.cpp).
#include <vector>

#include "martial/SOV_effect_fixture.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Screen.h"
#include "stage/qe_scene.h"
#include "testsupport/fight_state_builder.h"

namespace kftest {
namespace {

using testkit::SkillEffectEntry;

std::vector<uint8_t> g_sent;

SkillEffectEntry Def(int pages, uint8_t kind, uint8_t leadInLast) {
  SkillEffectEntry e;
  e.MotionKind = kind;
  e.LeadInLast = leadInLast;
  e.Pace = 20;
  for (int i = 0; i < pages; ++i) e.AddPage("100", 8, 8);
  return e;
}

class FightCallsTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    savedPlayer_ = TRV::SkillEffectPlayer;
    savedShown_ = TRV::ShownSkillPlayer;
    savedStop_ = qe_FightServices.StopSkillShow;
    InstallSkillEffectHooks();
    TRV::ActionSent = [](uint8_t kind, int, int) { g_sent.push_back(kind); };
    g_sent.clear();
    AddEffect(1, "200101", Def(6, 0, 4));  // pages at the caster
    AddEffect(1, "200201", Def(6, 7, 2));  // a motion kind that never ends its run by itself
    AddPicture("KongFu.mrg", "100", SolidPicture(8, 8, 0x0841));
    AddPicture("KongFu6.mrg", "383", FrameStrip(180, 17));
    OpenArchives();
    rv_ = std::make_unique<TRV>();
    RV = rv_.get();
  }
  void TearDown() override {
    RV->LeaveFight();
    RV = nullptr;
    rv_.reset();
    FreeSkillEffectGlobals();
    PureShowTable = {};
    TRV::SkillEffectPlayer = savedPlayer_;
    TRV::ShownSkillPlayer = savedShown_;
    qe_FightServices.StopSkillShow = savedStop_;
    TRV::ActionSent = nullptr;
    EffectTest::TearDown();
  }
  // A fight of kind 1 with the own player (id 77) on (20, 20) and an NPC on (24, 21).
  TRV_Fight& Enter() {
    RV->FightKind = 1;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 1;
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, 77, 20, 20, 3, 1);
    testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
    testkit::FinishFightState(f);
    return f;
  }
  // Plays the own attack step until its effect has ended (at most 400 frames); the frames it took.
  int PlayOwnAttack(TRV_Fight& f, int32_t skill) {
    Human& own = f.Players[0];
    own.ActionId = skill;
    own.ActionStep = 2;
    int frames = 0;
    while (own.ActionStep == 2 && frames < 400) {
      RV->PlayFigureEffect(1, 0, TFightPoint{300, 300}, TFightPoint{500, 300});
      Tick();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<TRV> rv_;
  bool (*savedPlayer_)(int32_t, int32_t, TFightPoint, TFightPoint) = nullptr;
  bool (*savedShown_)(int32_t, int32_t, TFightPoint) = nullptr;
  std::function<void()> savedStop_;
};


TEST_F(FightCallsTest, TheFightSceneDrawsTheCooperationLightThatAnActionEffectMoved) {
  TRV_Fight& f = Enter();
  EnsureCooperateLight().Start(0);
  ASSERT_NE(CooperateLight, nullptr);
  // One step of the own attack: its page moves the active light to the figure point.
  f.Players[0].ActionId = 200101;
  f.Players[0].ActionStep = 2;
  RV->PlayFigureEffect(1, 0, TFightPoint{300, 300}, TFightPoint{500, 300});
  EXPECT_EQ(CooperateLight->X, 300);
  EXPECT_EQ(CooperateLight->Y, 300);
  // The fight scene draws the light over the fight frame until it has run its frames and gone.
  Tqe_SceneCtrl scene(77, "Hero");
  int draws = 0;
  while (CooperateLight && draws < 100) {
    scene.DrawFightScene();
    Tick(60);
    ++draws;
  }
  EXPECT_EQ(CooperateLight, nullptr);
  EXPECT_GE(draws, 17);
}

}  // namespace
}  // namespace kftest
