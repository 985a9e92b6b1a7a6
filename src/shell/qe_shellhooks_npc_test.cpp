// The shell forwards what the NPCs ask of the fight screen: selecting the talk NPC opens the fight's talk
// panel.
#include <gtest/gtest.h>

#include "fight/RV_Panel.h"
#include "platform/clock.h"
#include "scene/qe_scene.h"
#include "shell/qe_shellhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_npchooks.h"

namespace {

TEST(ShellNpcHooksTest, TheTalkNpcOpensTheFightTalkPanelWhileTheShellHooksAreInstalled) {
  plat::FakeClock clock;
  plat::SetClockForTests(&clock);
  Tqe_SceneCtrl scene;
  scene.MapId = 2000;
  Tqe_MenuHandler menuHandler;
  TRV_Menu menu;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  Tqe_MenuHandler* savedMenuHandler = qe_MenuHandler;
  TRV_Menu* savedMenu = RV_Menu;
  qe_SceneCtrl = &scene;
  qe_MenuHandler = &menuHandler;
  RV_Menu = &menu;

  NpcHooks().OpenFightTalkPanel(46004);  // nothing installed: nothing opens
  EXPECT_EQ(menu.TalkPanel.Visible, 0);
  InstallShellInputHooks(true);
  NpcHooks().OpenFightTalkPanel(46004);
  EXPECT_EQ(menu.TalkPanel.Visible, 1);
  EXPECT_EQ(menu.TalkPanel.NpcCode, 46004);
  menu.TalkPanel.Hide();
  InstallShellInputHooks(false);
  NpcHooks().OpenFightTalkPanel(46004);
  EXPECT_EQ(menu.TalkPanel.Visible, 0);

  RV_Menu = savedMenu;
  qe_MenuHandler = savedMenuHandler;
  qe_SceneCtrl = savedScene;
  plat::SetClockForTests(nullptr);
}

}  // namespace
