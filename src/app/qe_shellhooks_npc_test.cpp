// The shell's NPC hooks read the real control panel, command bar, player list and role, open the fight's
// talk panel, and give the fight the map objects' names, the event texts and the end of the fight wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Panel.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "app/qe_shellhooks.h"
#include "testsupport/npc_world_fixture.h"
#include "ui/qe_menu.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"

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

// The NPC world with the real panel, command bar, player list and role behind the installed shell hooks.
class ShellNpcWorldTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    savedPanel = qe_ControlForm;
    savedBar = qe_CommandForm;
    savedPlayers = qe_PlayerManager;
    savedRole = qe_Role;
    panel = std::make_unique<Tqe_ControlForm>();
    bar = std::make_unique<Tqe_CommandForm>();
    qe_ControlForm = panel.get();
    qe_CommandForm = bar.get();
    qe_PlayerManager = &players;
    InstallShellInputHooks(true);
  }
  void TearDown() override {
    InstallShellInputHooks(false);
    qe_Role = savedRole;
    qe_PlayerManager = savedPlayers;
    qe_CommandForm = savedBar;
    qe_ControlForm = savedPanel;
    bar.reset();
    panel.reset();
    NpcWorldTest::TearDown();
  }
  bool ShownAfterRules(Tqe_NPC& n) {
    n.ApplyShowRules();
    return n.Shown != 0;
  }
  std::unique_ptr<Tqe_ControlForm> panel;
  std::unique_ptr<Tqe_CommandForm> bar;
  Tqe_PlayerManager players;
  Tqe_ControlForm* savedPanel = nullptr;
  Tqe_CommandForm* savedBar = nullptr;
  Tqe_PlayerManager* savedPlayers = nullptr;
  Tqe_Role* savedRole = nullptr;
};

TEST_F(ShellNpcWorldTest, ShowRulesFollowTheCommandBarThePlayerListAndThePanel) {
  // Event switch NPCs: the command bar's display flags 1..6.
  Tqe_NPC& gate = AddNpc(1, 60913, 100, 100);
  Tqe_NPC& keeper = AddNpc(2, 38414, 120, 100);
  EXPECT_FALSE(ShownAfterRules(gate));
  EXPECT_FALSE(ShownAfterRules(keeper));
  bar->NpcDisplayFlags[1] = 1;
  bar->NpcDisplayFlags[6] = 1;
  EXPECT_TRUE(ShownAfterRules(gate));
  EXPECT_TRUE(ShownAfterRules(keeper));

  // Placed NPCs: shown at the player list's place only on the place's map.
  Tqe_NPC& placed = AddNpc(3, 59011, 0, 0);
  Tqe_NPC& roaming = AddNpc(4, 60235, 0, 0);
  Tqe_NPC& flagged = AddNpc(5, 59007, 0, 0);
  EXPECT_FALSE(ShownAfterRules(placed));
  EXPECT_FALSE(ShownAfterRules(roaming));
  EXPECT_FALSE(ShownAfterRules(flagged));
  players.NpcPlaces[5] = {static_cast<int16_t>(59011 - 65536), 1000, 640, 480};  // the code travels as i16
  players.RoamingNpcPlaces[1] = {static_cast<int16_t>(60235 - 65536), 1000, 200, 300};
  players.NpcPlaceFlags[2] = 1;
  EXPECT_TRUE(ShownAfterRules(placed));
  EXPECT_EQ(placed.HomeX, 640);
  EXPECT_EQ(placed.Y, 480);
  EXPECT_TRUE(ShownAfterRules(roaming));
  EXPECT_EQ(roaming.X, 200);
  EXPECT_TRUE(ShownAfterRules(flagged));
  players.NpcPlaces[5].Map = 2000;
  EXPECT_FALSE(ShownAfterRules(placed));

  // The town event: NPC 60862 shows on map 3300 for event side 1 while the event runs; training spots.
  SetMap(3300);
  Tqe_NPC& pig = AddNpc(6, 60862, 0, 0);
  Tqe_NPC& spot = AddNpc(7, 56661, 0, 0);
  spot.SpotIndex = 24;
  EXPECT_FALSE(ShownAfterRules(pig));
  EXPECT_FALSE(ShownAfterRules(spot));
  panel->eventShown = 1;
  panel->eventSide = 1;
  panel->trainingSpotCounts[24] = 3;
  EXPECT_TRUE(ShownAfterRules(pig));
  EXPECT_TRUE(ShownAfterRules(spot));
}

TEST_F(ShellNpcWorldTest, EventSideMapsRaceRequestAndEventNpcRequestReadThePanelAndTheBag) {
  // The event side's camp maps.
  struct Case {
    uint8_t side;
    int32_t map;
    bool onSide;
  };
  for (const Case c : {Case{1, 3305, true}, Case{1, 3306, false}, Case{1, 3307, true}, Case{1, 3321, true},
                       Case{1, 1305, false}, Case{2, 1300, true}, Case{2, 1307, false}, Case{3, 2829, true},
                       Case{4, 8124, true}, Case{4, 8110, false}, Case{0, 3301, false}, Case{5, 3301, false}}) {
    panel->eventSide = c.side;
    SetMap(c.map);
    EXPECT_EQ(NpcHooks().IsOnEventSideMap(), c.onSide) << int(c.side) << " " << c.map;
  }

  // A race NPC's click leaves its request in the panel.
  panel->eventMode = 4;
  SetMap(3302);
  Tqe_NPC& racer = AddNpc(1, 55002, 0x0102, 0x0304);
  racer.DoSelect();
  EXPECT_EQ(panel->pendingRaceRequest, std::string("\x31\xBA\xDA\xD6\x02\x01\x04\x03", 8));

  // The golden-pig event NPC asks for its fight while the bag holds the event token.
  ItemTable.fill({});
  ItemTable[1].Code = 64548;
  ItemTable[1].Kind = 30;
  ItemTable[1].Name = "令";
  ItemCount = 1;
  BuildItemCodeIndex();
  Tqe_Role role(1000, "Hero");
  qe_Role = &role;
  panel->eventShown = 1;
  panel->eventMode = 3;
  SetMap(1301);
  Tqe_NPC& pig = AddNpc(2, 60030, 0x10, 0x20);
  pig.DoSelect();
  EXPECT_TRUE(Sent('1').empty());
  ASSERT_GE(role.AddBagItem(64548, 1, 0, 1), 0);
  CurrentTimeMs += 800;
  pig.DoSelect();
  EXPECT_EQ(Sent('1'), std::vector<std::string>{std::string("1{\x7E\xEA\x10\x00\x20\x00", 8)});
  qe_Role = nullptr;
  ItemTable.fill({});
  ItemCount = 0;
  BuildItemCodeIndex();
}

TEST_F(ShellNpcWorldTest, TheFightReadsObjectNamesAndEventTextsAndItsResultEndsThePacksWait) {
  objects.Objects[12] = {true, "守卫", 0, 0};
  pack.Texts[0][77] = "来者何人";
  EXPECT_EQ(qe_FightServices.MapObjectName(12), "守卫");
  EXPECT_EQ(qe_FightServices.EventText(77), "来者何人");
  pack.Waiting = 1;
  pack.Waiting2 = 1;
  pack.WaitList = {3, 4};
  qe_FightServices.ClearEventWait();
  EXPECT_FALSE(pack.Busy());
  EXPECT_EQ(pack.WaitList.size(), 1u);
  // The prepared request's mode reaches the fight screen (6: to watch).
  TRV rv;
  TRV* savedRv = RV;
  RV = &rv;
  scene.PrepareFight(4242, 1, 6, 2, 1, 0);
  EXPECT_EQ(rv.RequestedMode, 6);
  scene.PrepareFight(4242, 1, 1, 0, 0, 1);
  EXPECT_EQ(rv.RequestedMode, 1);
  RV = savedRv;
  InstallShellInputHooks(false);
  EXPECT_FALSE(qe_FightServices.ClearEventWait);
  EXPECT_EQ(qe_FightPreparedHook, nullptr);
}

}  // namespace
