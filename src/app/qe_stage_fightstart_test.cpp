// The stage controller's fight start (kind 209) on the fight engine's fixture: the fight scene is entered
// and the role's real-time flag follows the fight kind.
#include <memory>
#include <string>
#include <vector>

#include "fight/RV_Messages.h"
#include "fight/RV_testfixture.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene.h"
#include "testsupport/short_body.h"
#include "app/qe_stage.h"
#include "app/qe_gamehooks.h"
#include "app/qe_shellhooks.h"
#include "app/qe_wiring.h"
#include "fight/RV_Setup.h"
#include "platform/clock.h"
#include "net/qe_comm.h"
#include "net/qe_sendhooks.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"

namespace {

std::string FightU16(uint16_t v) { return WordToText(v); }
std::string FightU32(int32_t v) { return LongToText(v); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

class FightMessageTest : public FightTest {
 protected:
  // Frees a stage controller without its freeing the connection and the sender, which stay the fixture's.
  void FreeStage(std::unique_ptr<Tqe_StageCtrl>& stage) {
    Tqe_Commute* const keptComm = qe_Commute;
    Tqe_MsgSender* const keptSender = qe_MsgSender;
    qe_Commute = nullptr;
    qe_MsgSender = nullptr;
    stage.reset();
    qe_Commute = keptComm;
    qe_MsgSender = keptSender;
  }
  FightMessageTest() {
    Tqe_Man* other = men->GetMan(men->AddMan(20002));
    other->SetName("Other");
    other->SetBodyKind(3);
    other->SetHeadKind(4);
  }
};

TEST_F(FightMessageTest, FightStartEntersTheFightSceneAndSetsTheRealTimeFlag) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  // The scene's kind-209 handler of the stage controller (which owns the connection and the sender: they
  // stay the fixture's).
  auto stage = std::make_unique<Tqe_StageCtrl>();
  auto HandleFightStart = [&stage](const std::string& body) { stage->HandleFightStart(body); };
  auto start = [](uint8_t kind, int32_t sceneId, uint8_t side) {
    return FightU16(7) + FightU32(0) + B(side) + B(0) + B(0) + B(kind) + B(0) + B(0) + FightU32(sceneId) + FightU32(300) + FightU16(0) +
           FightU16(0);
  };
  EXPECT_TRUE(testkit::ShortBody([&] { HandleFightStart(start(5, 9600, 1).substr(0, 23)); }));
  EXPECT_EQ(ActiveFight, nullptr);
  HandleFightStart(start(5, 9600, 0));
  ASSERT_NE(ActiveFight, nullptr);
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kFight);
  EXPECT_EQ(RV->FightNumber, 7);
  EXPECT_EQ(RV->FightEntered, 1);
  EXPECT_EQ(role->RealTimeBattle, 1);
  EXPECT_EQ(ActiveFight->FightKind, 5);
  EXPECT_EQ(ActiveFight->SceneId, 9600);
  EXPECT_EQ(ActiveFight->RandomCursor, 300 % 256);
  EXPECT_EQ(ActiveFight->Players[0].Side, 2);
  EXPECT_EQ(ActiveFight->SideGoals[1].WipeOutCheck, 1);
  EXPECT_EQ(ActiveFight->SideGoals[0].LoseOnOwnDown, 1);
  scene.LeaveFightScene();
  HandleFightStart(start(3, 5700, 1));
  EXPECT_EQ(role->RealTimeBattle, 1);
  HandleFightStart(start(1, 5700, 1));
  EXPECT_EQ(role->RealTimeBattle, 0);
  // Once locked the mode is no longer worked out from the fight kind.
  role->RealTimeBattle = 1;
  role->RealTimeLock = 1;
  HandleFightStart(start(1, 5700, 1));
  EXPECT_EQ(role->RealTimeBattle, 1);
  scene.LeaveFightScene();
  qe_SceneCtrl = nullptr;
  FreeStage(stage);
}

// The lower layers see a running fight through their hooks as the running client installs them, and no fight
// once its scene is left, whose moment the menu handler keeps.
TEST_F(FightMessageTest, LowerLayersSeeTheFightThroughTheirHooksUntilItIsLeft) {
  InstallShellInputHooks(true);
  InstallGameSendHooks();
  const auto keptNet = qe_NetHooks.FightRunning;
  const auto keptUi = UiHooks().isFightHeld;
  RegisterFightHandlers();
  Tqe_MenuHandler menus;
  Tqe_MenuHandler* const keptMenus = qe_MenuHandler;
  qe_MenuHandler = &menus;
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  auto stage = std::make_unique<Tqe_StageCtrl>();
  EXPECT_FALSE(InputHooks().FightRunning());
  EXPECT_FALSE(SendHooks().FightExists());
  EXPECT_FALSE(qe_NetHooks.FightRunning());
  EXPECT_FALSE(UiHooks().isFightHeld());
  stage->HandleFightStart(FightU16(1) + FightU32(0) + B(1) + B(0) + B(0) + B(1) + B(0) + B(0) + FightU32(5700) +
                          FightU32(0) + FightU16(0) + FightU16(0));
  ASSERT_NE(ActiveFight, nullptr);
  HandleFightMessage(220, FightU16(2) + FightU32(kOwnId) + B(1) + B(20) + B(20) + B(0) + FightU32(700) +
                              std::string(8, '\0') + FightU32(100000517) + B(2) + B(30) + B(30) + B(0) +
                              FightU32(50) + std::string(8, '\0'));
  SetUpFightFromData(*ActiveFight);
  EXPECT_TRUE(InputHooks().FightRunning());
  EXPECT_EQ(InputHooks().FightKind(), 1);
  EXPECT_EQ(InputHooks().FightNumber(), 1);
  const std::vector<TCombatantEntry> merged = InputHooks().MergedCombatants();
  ASSERT_FALSE(merged.empty());
  EXPECT_EQ(merged[0].id, kOwnId);
  EXPECT_TRUE(merged[0].inUse);
  EXPECT_EQ(merged[0].row, 20);
  EXPECT_EQ(merged[0].column, 20);
  EXPECT_TRUE(SendHooks().FightExists());
  EXPECT_TRUE(qe_NetHooks.FightRunning());
  EXPECT_TRUE(UiHooks().isFightHeld());
  scene.LeaveFightScene();
  EXPECT_EQ(ActiveFight, nullptr);
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kTileMap);
  EXPECT_EQ(menus.FightEndTime, CurrentTimeMs);
  EXPECT_FALSE(InputHooks().FightRunning());
  EXPECT_EQ(InputHooks().FightKind(), 0);  // the left fight's kind is not reported any more
  EXPECT_EQ(InputHooks().FightNumber(), 0);
  EXPECT_TRUE(InputHooks().MergedCombatants().empty());
  EXPECT_FALSE(SendHooks().FightExists());
  EXPECT_FALSE(qe_NetHooks.FightRunning());
  EXPECT_FALSE(UiHooks().isFightHeld());
  qe_SceneCtrl = nullptr;
  FreeStage(stage);
  qe_MenuHandler = keptMenus;
  qe_NetHooks.FightRunning = keptNet;
  UiHooks().isFightHeld = keptUi;
  InstallShellInputHooks(false);
  qe_SendHooks = nullptr;
}

}  // namespace

namespace {

// The war mode (fight kind 19) hides the control panel for its own HUD; with the running client's services
// (InstallGameServices) leaving the fight shows the control panel and the system buttons again.
TEST_F(FightMessageTest, AfterAWarModeFightTheControlPanelIsShownAgain) {
  InstallGameServices();
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  auto stage = std::make_unique<Tqe_StageCtrl>();
  stage->Stage = 3;
  qe_ControlForm = new Tqe_ControlForm();
  qe_ControlForm->SetVisible(true);
  const std::string start = FightU16(8) + FightU32(0) + B(0) + B(0) + B(0) + B(19) + B(0) + B(0) + FightU32(9600) + FightU32(300) +
                            FightU16(0) + FightU16(0);
  stage->HandleFightStart(start);
  ASSERT_NE(ActiveFight, nullptr);
  EXPECT_FALSE(qe_ControlForm->Visible);
  scene.LeaveFightScene();
  EXPECT_EQ(ActiveFight, nullptr);
  EXPECT_TRUE(qe_ControlForm->Visible);
  delete qe_ControlForm;
  qe_ControlForm = nullptr;
  qe_SceneCtrl = nullptr;
  FreeStage(stage);
  UninstallGameServices();
}

}  // namespace
