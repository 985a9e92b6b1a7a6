#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_factions.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "stage/B_Weather.h"
#include "map/Vor_Fire.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "testsupport/byte_text.h"
#include "testsupport/role_state.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace {

constexpr int32_t kSceneOwnId = testkit::kStageOwnId;

std::string Hex(const std::string& bytes) { return testkit::HexBytes(bytes); }

// The game stage with the own character bound to its man, and the fight screen when a test makes one.
class StageSceneTest : public testkit::GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(qe_SceneCtrl, nullptr);
    ASSERT_NE(qe_MapCtrl, nullptr);
    BindOwnMan();
  }
  void TearDown() override {
    if (RV) RV->LeaveFight();
    RV = nullptr;
    rv_.reset();
    qe_TextFires.Clear();
    FreeParticleSystem();
    GameStageTest::TearDown();
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& s : hooks_.sent) out.push_back(Hex(s));
    return out;
  }
  void MakeFightScreen() {
    rv_ = std::make_unique<TRV>();
    RV = rv_.get();
    RV->BasePath = fightDir_.Path().string();
  }

  testkit::TempDir fightDir_;  // the fight screen's program folder, one per test; outlives the screen
  std::unique_ptr<TRV> rv_;
};

std::string EnterWorld(int32_t gameTime, uint16_t map, uint16_t x, uint16_t y) {
  testkit::TRoleStateBlock block;
  block.Level(37);
  return testkit::RoleEnterWorldBody(gameTime, {{16013, 2, 100}}, {}, block, {kSceneOwnId, "Hero", map, x, y});
}

TEST_F(StageSceneTest, EnterWorldChecksTheWholeBodyThenSetsTimeManAndMap) {
  const std::string body = EnterWorld(10, 1001, 480, 360);
  stage_->Stage = 1;
  const size_t least = 4 + 2 + 5 + 45 + 50 + Tqe_Role::kStateBlockShortBytes + Tqe_Role::kEnterTailBytes;
  Send(30, body.substr(0, least - 1));
  EXPECT_EQ(stage_->Stage, 1) << "a short body leaves the stage as it is";
  Send(30, body);
  ASSERT_NE(qe_SceneCtrl, nullptr);
  EXPECT_EQ(qe_SceneCtrl->GameTimeBase, 8);
  EXPECT_EQ(qe_SceneCtrl->GameClockStart, CurrentTimeMs - 150000);
  const Tqe_Man& own = *qe_ManManager->MyRole;
  EXPECT_EQ(own.NowMap, 1001);
  EXPECT_EQ(own.GetX(), 480);
  EXPECT_EQ(qe_SceneCtrl->MapId, 1001);
  EXPECT_EQ(own.GetName(), "Hero");
  EXPECT_EQ(qe_Role->level, 37) << "the role reads the rest of the same body";
}

TEST_F(StageSceneTest, SceneChangeDoneActsOnlyWhileAChangeIsPending) {
  Send(49, "");
  EXPECT_TRUE(Sent().empty());
  qe_SceneCtrl->SceneChangePending = true;
  qe_MsgSender->LastWalkTargetX = 5;
  Send(49, "");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"24 05 01", "72"}));
  EXPECT_FALSE(qe_SceneCtrl->SceneChangePending);
  EXPECT_EQ(qe_MsgSender->LastWalkTargetX, -1);

  // The new map's equipment rules run before the walk target is forgotten: a sect member on the sect's
  // home map without a uniform asks for one.
  qe_Role->SetSectId(19);
  qe_SceneCtrl->MapId = 1714;
  ASSERT_NE(qe_FactionManager, nullptr);
  qe_FactionManager->listedSects[4].second = 1;  // the sect's contest is open
  qe_SceneCtrl->SceneChangePending = true;
  hooks_.sent.clear();
  Send(49, "");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"24 05 01", "9B 09 13 00", "72"}));

  // The walked distance: mode 0 cuts it to 750, mode 1 clears it.
  for (const auto& [mode, before, after] : {std::tuple<uint8_t, float, float>{0, 1000.0f, 750.0f}, {0, 300.0f, 300.0f},
                                            {1, 300.0f, 0.0f}}) {
    qe_Role->distanceMode = mode;
    qe_Role->walkedDistance = before;
    qe_SceneCtrl->SceneChangePending = true;
    Send(49, "");
    EXPECT_EQ(qe_Role->walkedDistance, after) << int(mode) << " " << before;
  }
}

TEST_F(StageSceneTest, GameTimeAndEventAnswers) {
  Send(51, plat::ByteWriter().I32(97).U32(5).Take());
  EXPECT_EQ(qe_SceneCtrl->GameTimeBase, 97);
  EXPECT_EQ(qe_SceneCtrl->GameClockStart, CurrentTimeMs);
  EXPECT_EQ(stage_->GameTimeValue, 5u);
  Send(51, "abc");  // short: nothing
  EXPECT_EQ(qe_SceneCtrl->GameTimeBase, 97);
  ASSERT_NE(qe_EventPack, nullptr);
  qe_EventPack->Waiting = 1;
  Send(125, plat::ByteWriter().U32(3).Take());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"24 05 01", "24 05 01"})) << "nothing else waits: sent twice";
  EXPECT_EQ(qe_EventPack->Waiting, 0);
  hooks_.sent.clear();
  qe_EventPack->Waiting = 1;
  Send(125, plat::ByteWriter().U32(65536).Take());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(qe_EventPack->Waiting, 0);
}

TEST_F(StageSceneTest, SceneEffectsStartFireworksTextsAndShows) {
  Tqe_MapCtrl& map = *qe_MapCtrl;
  map.OriginX = 100;
  map.OriginY = 50;
  auto placed = [](uint8_t sub, int32_t x, int32_t y, uint8_t a, uint8_t b) {
    return plat::ByteWriter().U8(sub).I32(x).I32(y).U8(a).U8(b).Take();
  };
  Send(177, placed(1, 400, 300, 2, 3));
  ASSERT_EQ(map.Fireworks[0].Kind, 2);
  EXPECT_EQ(map.Fireworks[0].Particles[0]->LaunchX, 400);
  EXPECT_EQ(map.ShowCounter, 1000);
  EXPECT_TRUE(map.ShowOn);
  for (const std::string& bad : {placed(1, -1, 300, 2, 3), placed(1, 10, 10, 6, 3), placed(1, 10, 10, 2, 0),
                                 placed(1, 10, 10, 2, 3).substr(0, 10)})
    Send(177, bad);
  EXPECT_EQ(map.LiveFireworks(), 1) << "negative points, kinds and patterns outside 1..5, short bodies";

  Send(177, placed(2, 700, 800, 4, 0) + "恭喜");
  ASSERT_NE(qe_TextFires.Fires[0], nullptr);
  EXPECT_EQ(qe_TextFires.Fires[0]->OriginX(), 700);
  EXPECT_EQ(qe_TextFires.Lengths[0], 4);
  EXPECT_EQ(ParticleSystem().Count(), 8);
  struct Case {
    size_t length;
    int32_t burst;
  } cases[] = {{20, 8}, {40, 16}, {70, 24}, {100, 32}};
  for (const Case& c : cases) {
    ParticleSystem().Clear();
    Send(177, std::string(1, '\x03') + std::string(c.length, 'a'));
    EXPECT_EQ(ParticleSystem().Count(), c.burst) << c.length;
  }
  EXPECT_EQ(qe_TextFires.Fires[1]->Size(), 2);
  EXPECT_EQ(qe_TextFires.Fires[1]->Colour(), TVor_LetCharFire::ColourOf(5));
  while (qe_TextFires.FirstFree() >= 0) qe_TextFires.Start(1, 0, 0, 1, "x");
  ParticleSystem().Clear();
  Send(177, std::string(1, '\x03') + "busy");
  EXPECT_EQ(ParticleSystem().Count(), 0) << "all ten slots busy: nothing is shown";

  Send(177, placed(5, 0, 0, 0, 2));
  EXPECT_EQ(map.ShowCounter, 0);
  EXPECT_EQ(map.ShowStyle, 2);
  Send(177, std::string(1, '\x04'));
  EXPECT_EQ(map.ShowStyle, 0);
  Send(177, std::string(1, '\x06'));
  EXPECT_GE(map.ShowStyle, 1);
  EXPECT_LE(map.ShowStyle, 3);
}

TEST_F(StageSceneTest, FightStartSetsTheFightUpByItsKindOfDefinition) {
  MakeFightScreen();
  auto start = [](uint16_t eventIndex) {
    return plat::ByteWriter().U16(7).U32(11).U8(1).U8(21).U8(22).U8(5).U8(23).U8(2).I32(9600).U32(300).U16(eventIndex).U16(44).Take();
  };
  Send(209, start(0).substr(0, 23));
  EXPECT_EQ(ActiveFight, nullptr);
  Send(209, start(0));
  ASSERT_NE(ActiveFight, nullptr);
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kFight);
  EXPECT_EQ(RV->FightNumber, 7);
  EXPECT_EQ(RV->FightEntered, 1);
  const TRV_Fight& f = *ActiveFight;
  EXPECT_EQ(f.FightKind, 5);
  EXPECT_EQ(f.SceneId, 9600);
  EXPECT_EQ(f.StartLayoutMode, 21);
  EXPECT_EQ(f.StartOrientation, 22);
  EXPECT_EQ(f.StartSubMode, 23);
  EXPECT_EQ(f.ParticipantMode, 2);
  EXPECT_EQ(f.RandomCursor, 300 % 256);
  EXPECT_EQ(f.Players[0].Side, 1);
  EXPECT_EQ(f.StartMode, 0);
  EXPECT_EQ(qe_Role->RealTimeBattle, 1);
  qe_SceneCtrl->LeaveFightScene();
  Send(209, start(12));
  ASSERT_NE(ActiveFight, nullptr);
  EXPECT_EQ(ActiveFight->EventIndex, 12);
  EXPECT_EQ(ActiveFight->StartMode, 1);
  EXPECT_EQ(ActiveFight->StartLayoutMode, 21);
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kFight);
  // A hunter fight in scenes 5625..5640 brings rain; the switch comes back from the saved byte afterwards.
  qe_SceneCtrl->LeaveFightScene();
  qe_SceneCtrl->WeatherOn = false;
  Send(209, plat::ByteWriter().U16(8).U32(0).U8(0).U8(0).U8(0).U8(3).U8(0).U8(0).I32(5630).U32(0).U16(0).U16(0).Take());
  EXPECT_EQ(qe_SceneCtrl->FightWeather, 2);
  EXPECT_TRUE(qe_SceneCtrl->WeatherOn);
  ASSERT_NE(qe_WeatherManager, nullptr);
  EXPECT_EQ(qe_WeatherManager->Type, 3);
}

TEST_F(StageSceneTest, FailedIntimidationAsksForTheFightAndSuccessShowsTheItems) {
  Send(127, plat::ByteWriter().U8(1).U16(50).U16(40).Take() + plat::ByteWriter().U16(16013).U16(1).U8(100).Take());
  ASSERT_NE(qe_NoteForm, nullptr);
  bool shown = false;
  for (const auto& n : qe_NoteForm->Notices) shown |= n.Text == "威吓成功";
  EXPECT_TRUE(shown);
  EXPECT_EQ(qe_Role->energy, 50);
  // The failure asks for the fight with the intimidated NPC kept by the command form.
  std::unique_ptr<Tqe_CommandForm> form;
  if (!qe_CommandForm) {
    form = std::make_unique<Tqe_CommandForm>();
    qe_CommandForm = form.get();
  }
  qe_CommandForm->PendingValue = 20000;
  qe_CommandForm->PendingNpcWord = 7;
  Send(127, std::string(1, '\x02'));
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_TRUE(qe_SceneCtrl->AwaitingFight);
  EXPECT_EQ(qe_SceneCtrl->NextFight.Target, 20000u);
  EXPECT_EQ(qe_SceneCtrl->NextFight.ValueA, 7u);
  if (form) qe_CommandForm = nullptr;
}

}  // namespace
