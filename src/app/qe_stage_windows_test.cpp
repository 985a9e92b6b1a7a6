// The game stage of the wired client: the windows, buttons and hooks it makes on entry, where it places
// them, which it shows, and that leaving the stage frees all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/qe_game.h"
#include "app/qe_stage.h"
#include "app/qe_wiring.h"
#include "features/reward/ZQW_BackHandle.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "stage/qe_scene.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_widgethooks.h"
#include "ui/qe_button.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_world.h"

namespace fs = std::filesystem;

namespace {

class GameStageWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetHeadless(true);
    plat::SetClockForTests(&clock_);
    oldCwd_ = fs::current_path();
    fs::current_path(dir_.Path());
    TGameClientOutside outside;
    outside.programFolder = testkit::WriteShellFixture(dir_.Path() / "game");
    outside.params = testkit::LauncherParams();
    outside.display = &display_;
    form_ = WireGameClient(outside);
  }
  void TearDown() override {
    UnwireGameClient(form_);
    GatewayAddress.clear();
    GatewayPort = 0;
    fs::current_path(oldCwd_);
    plat::SetClockForTests(nullptr);
    plat::ForgetDirectoryCache();
  }

  testkit::TempDir dir_;
  plat::FakeClock clock_;
  plat::HeadlessDisplay display_;
  std::unique_ptr<TForm1> form_;
  fs::path oldCwd_;
};

TEST_F(GameStageWindowsTest, TheGameStageMakesItsWindowsAndLeavingFreesThem) {
  ASSERT_NE(qe_StageCtrl, nullptr);
  qe_StageCtrl->RoleId = 10001;
  qe_StageCtrl->Stage = 3;  // as the stage order enters it, the quit stage next
  qe_StageCtrl->NextStage = 4;
  qe_StageCtrl->EnterGameStage();
  // The scene controller with its world, the own man, the managers of the world.
  ASSERT_NE(qe_SceneCtrl, nullptr);
  EXPECT_TRUE(qe_SceneCtrl->WorldReady());
  ASSERT_NE(qe_ManManager, nullptr);
  EXPECT_EQ(qe_ManManager->OwnId(), 10001);
  EXPECT_EQ(qe_ManManager->OwnMan().Id, 10001);
  EXPECT_NE(qe_NPCManager, nullptr);
  EXPECT_NE(qe_GdItemManager, nullptr);
  EXPECT_NE(qe_MapCtrl, nullptr);
  // The main-screen windows: the control panel and the system and money buttons shown, the rest hidden.
  ASSERT_NE(qe_ControlForm, nullptr);
  EXPECT_TRUE(qe_ControlForm->Visible);
  EXPECT_EQ(qe_ControlForm->Layout, 2);
  for (auto* b : qe_SysButtons) ASSERT_NE(b, nullptr);
  EXPECT_EQ(qe_SysButtons[4]->Width, 44);  // 44 wide, the menu button 65 high
  EXPECT_EQ(qe_SysButtons[4]->Height, 65);
  EXPECT_EQ(qe_SysButtons[5]->Left, 767);
  EXPECT_EQ(qe_MoneyButtons[1]->Left, 710);
  ASSERT_NE(qe_CommandForm, nullptr);
  EXPECT_FALSE(qe_CommandForm->Visible);
  EXPECT_NE(qe_SysForm, nullptr);
  EXPECT_NE(qe_TalkerPop, nullptr);
  EXPECT_NE(qe_DornMapForm, nullptr);
  EXPECT_NE(qe_BackHandle, nullptr);
  ASSERT_NE(qe_NoteForm, nullptr);
  ASSERT_NE(qe_NoteForm2, nullptr);
  EXPECT_TRUE(qe_NoteForm->Visible);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  // The bag window and the item tooltip exist hidden; the lists' tooltip reaches the tooltip window.
  ASSERT_NE(qe_ItemForm, nullptr);
  ASSERT_NE(qe_ItemInfoForm, nullptr);
  EXPECT_FALSE(qe_ItemForm->Visible);
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  ShowItemTooltip(500, 1, 0, 30, 40, -1);
  EXPECT_TRUE(qe_ItemInfoForm->Visible);
  EXPECT_EQ(qe_ItemInfoForm->Left, 20);  // centred on the point, kept 20 pixels inside the screen
  HideItemTooltip();
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  // The vehicle buttons are registered hidden; the maze map exists off the alternate server.
  ASSERT_NE(qe_CartButtons[0], nullptr);
  ASSERT_NE(qe_CartButtons[1], nullptr);
  EXPECT_EQ(qe_CartButtons[1]->Left, 390);
  EXPECT_EQ(qe_CartButtons[0]->Caption, "切换内外");
  EXPECT_FALSE(qe_CartButtons[0]->Visible);
  EXPECT_NE(qe_SovShowMap, nullptr);
  EXPECT_EQ(InputHooks().MazeMapWindow(), qe_SovShowMap);
  ASSERT_NE(qe_ImportantMes, nullptr);
  EXPECT_TRUE(qe_ImportantMes->Visible);
  ASSERT_NE(qe_WugonForm, nullptr);
  EXPECT_FALSE(qe_WugonForm->Visible);
  ASSERT_NE(qe_ChannelPop, nullptr);
  EXPECT_FALSE(qe_ChannelPop->Visible);
  EXPECT_EQ(qe_ChannelPop->EntryCount(), 8);
  // The request builder walks from the own man's place.
  qe_ManManager->OwnMan().PlaceAt(120, 340, 4);
  EXPECT_EQ(SendHooks().OwnManX(), 120);
  EXPECT_EQ(SendHooks().OwnManY(), 340);
  EXPECT_EQ(SendHooks().OwnManId(), 10001);

  // The confirmed quit marks the session as leaving and closes the main window.
  qe_SysForm->QuitConfirmed();
  EXPECT_TRUE(qe_StageCtrl->Leaving);
  EXPECT_TRUE(form_->Closed);
  // Leaving the game frees all of it (and the request builder); the quit stage follows.
  qe_StageCtrl->LeaveStage();
  EXPECT_EQ(qe_StageCtrl->Stage, 4);
  EXPECT_EQ(qe_SceneCtrl, nullptr);
  EXPECT_EQ(qe_ManManager, nullptr);
  EXPECT_EQ(qe_NPCManager, nullptr);
  EXPECT_EQ(qe_GdItemManager, nullptr);
  EXPECT_EQ(qe_MapCtrl, nullptr);
  EXPECT_EQ(qe_Role, nullptr);
  EXPECT_EQ(qe_MsgSender, nullptr);
  EXPECT_EQ(qe_ControlForm, nullptr);
  EXPECT_EQ(qe_CommandForm, nullptr);
  EXPECT_EQ(qe_SysButtons[0], nullptr);
  EXPECT_EQ(qe_MoneyButtons[0], nullptr);
  EXPECT_EQ(qe_DornGroupPicForm, nullptr);
  EXPECT_EQ(qe_NoteForm, nullptr);
  EXPECT_EQ(qe_NoteForm2, nullptr);
  EXPECT_EQ(qe_ItemForm, nullptr);
  EXPECT_EQ(qe_ItemInfoForm, nullptr);
  EXPECT_EQ(qe_CartButtons[0], nullptr);
  EXPECT_EQ(qe_SovShowMap, nullptr);
  EXPECT_EQ(qe_BackHandle, nullptr);
  EXPECT_EQ(qe_ChannelPop, nullptr);
  EXPECT_EQ(qe_ImportantMes, nullptr);
  EXPECT_EQ(qe_WugonForm, nullptr);
  EXPECT_EQ(SendHooks().OwnManId(), 0);
}

}  // namespace
