// The growth windows over real TCP: each opens through the operation its opener calls (the map event 130,
// the headquarters workshop's entries) and its confirmed request reaches the test server once: the stunt
// point (0x31 0x1E stunt), the necklace upgrade (0x96 0xC8 ...), the holy-beast query (0x9B 0x21) and the
// feeding (0x9B 0x22 code amount).
#include <gtest/gtest.h>

#include "foundation/qe_itemdb.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_stunt.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "role/qe_role.h"
#include "app/qe_stage.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "e2e_fixture.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "testsupport/npc_sample_maps.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "testserver.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kGrowthAskColour = 0x4A69;

// The growth windows' pictures of the menu archive.
testkit::MrgBuilder GrowthMenu() {
  testkit::MrgBuilder menu;
  for (const char* name : {"psn001", "market01", "inf007"}) menu.Add(name, e2e::SolidPicture(523, 458, 0x4228));
  menu.Add("ash002", e2e::SolidPicture(523, 458, kGrowthAskColour));  // the confirmation (300, 200; 254 x 240)
  for (const char* name : {"famark24", "advskl01", "flw002", "flw003"}) menu.Add(name, e2e::SolidPicture(70, 30, 0x2D6B));
  menu.Add("lottery2", e2e::SolidPicture(33, 11, 0xFFE0));
  menu.Add("cls002", e2e::SolidPicture(16, 16, 0xF800));
  menu.Add("lote01", e2e::SolidPicture(172, 30, 0xC3A0));
  for (const char* name : {"tab001", "tab002", "tab003", "tab004", "tab001s", "tab002s", "tab003s", "tab004s"})
    menu.Add(name, e2e::SolidPicture(112, 20, 0x8410));
  return menu;
}

class GrowthGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    // The item table: the necklace, the upgrade stone and the beast's feed.
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    const struct {
      uint16_t code;
      uint8_t kind;
      const char* name;
      int32_t attr1;
    } items[] = {{24034, 10, "护身项链", 0}, {44037, 34, "升级石", 0}, {kFeed, 34, "圣兽饲料", 8004}};
    for (const auto& i : items) {
      ItemRecord r;
      r.Code = i.code;
      r.Kind = i.kind;
      r.Name = i.name;
      r.Attr1 = i.attr1;
      options.items.push_back(r);
    }
    const auto prog = WriteFolder(options);
    WriteArchive("pic/menu.mrg", GrowthMenu());
    StartClient(prog);
    ASSERT_TRUE(EnterGame("hero1"));
    ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Mans && qe_Mans->MyRole && qe_MenuHandler; }));
  }
  // The own man stands on a headquarters map (the server keeps no such map in the sample world).
  void StandOn(uint16_t map) { qe_Mans->MyRole->NowMap = map; }
  // The server hands the items to the bag.
  void Carry(uint16_t code, int16_t amount) { ASSERT_NO_FATAL_FAILURE(GiveItems({{code, amount, 50}})); }
  // Entry i of the workshop pop-up on the screen.
  static int EntryY(int i) { return 200 + 50 + 25 * i; }

  static constexpr uint16_t kFeed = 44104;
};

// The stunt master on map 1000: a click on him runs his map event, whose effect 130 opens the stunt window.
class StuntGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    WriteArchive("pic/menu.mrg", GrowthMenu());
    const fs::path share = dir_.Path() / "game" / "share";
    WriteSampleNpcs();
    TMapEventFileSpec map;
    map.MapId = 1000;
    map.Objects = {{1, "武师", 480, 480}};
    map.Npcs = {{.Number = 1, .Code = 20001, .Name = "武师", .Column = 10, .Row = 10, .Direction = 4}};
    map.Effects = {{.Id = 1, .Kind = 130}};
    TDorn_Event master;
    master.Id = 10;
    master.Object = 1;
    master.Effects = {1};
    map.Events = {master};
    fs::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(map));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
    StartClient(prog);
    // The NPC scenario's quiet account enters on map 1000.
    ASSERT_TRUE(EnterGame("npcquiet1"));
    ASSERT_TRUE(RunUntil([] {
      return qe_Role && qe_Mans && qe_Mans->MyRole && qe_SceneCtrl && qe_SceneCtrl->MapId == 1000 && qe_NPCManager &&
             qe_NPCManager->UsedCount > 0;
    }));
  }
  // A click on the master's figure.
  void ClickMaster() {
    ClickNpcFigure(qe_NPCManager->FindByNumber(1));
  }
};

TEST_F(StuntGameTest, MapEventOpensTheStuntWindowAndItsConfirmationSendsThePoint) {
  server_->Push(50, std::string("\x2B\x05\x06\x4F\x00\x00", 6));
  server_->Push(50, std::string("\x2C\x0A\x00", 3));
  ASSERT_TRUE(RunUntil([] { return qe_Role->stuntPoints[2] == 79 && qe_Role->stuntPointsLeft == 10; }));
  // The server's attribute update: 20,000 study points.
  server_->Push(123, std::string("\x28\x01\x20\x4E\x00\x00", 6));
  ASSERT_TRUE(RunUntil([] { return qe_Role->studyPoints == 20000; }));
  ClickMaster();
  // The stunt window (150, 30) and its confirmation (300, 200) by their pictures.
  const auto stuntShown = [&] { return FramePixel(150 + 3, 30 + 3) == 0x4228; };
  const auto askShown = [&] { return FramePixel(300 + 240, 200 + 230) == kGrowthAskColour; };
  ASSERT_TRUE(RunUntil(stuntShown, 100));
  Ticks(2);
  // The third add button, then the dialog's OK button (client origin (308, 208), OK at (50, 195)).
  Click(150 + 385 + 5, 30 + 147 + 60 + 5);
  ASSERT_TRUE(RunUntil(askShown, 20));
  Click(308 + 50 + 10, 208 + 195 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x1E\x03", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return !askShown(); }, 20));
  EXPECT_TRUE(stuntShown());
  Ticks(5);
  EXPECT_EQ(Seen(0x31).size(), 1u) << "one request per confirmation";
}

TEST_F(GrowthGameTest, WorkshopUpgradeEntryOpensTheUpgradeWindowAndConfirmSendsTheItems) {
  StandOn(9606);
  Carry(24034, 1);
  Carry(44037, 3);
  ASSERT_TRUE(OpenHeadquartersWorkshop(95));
  Ticks(2);
  Click(300 + 30, EntryY(1));  // "2. 升级装备"
  ASSERT_NE(qe_SovZoneCompound, nullptr);
  EXPECT_EQ(qe_SovZoneCompoundPop, nullptr);
  Tsov_ZoneCompound* w = qe_SovZoneCompound;
  // Drag the necklace from its page onto the necklace slot, then the stone onto the stone slot.
  const auto drag = [&](int tab, int toX) {
    Click(277 + 64 + 50 * tab + 20, 24 + 131 - 20 + 10);
    MoveTo(277 + 64 + 4 + 15, 24 + 131 + 4 + 15);
    Mouse(plat::InputType::MouseDown, 277 + 64 + 4 + 15, 24 + 131 + 4 + 15);
    Ticks(2);
    MoveTo(277 + toX + 4 + 15, 24 + 322 + 4 + 15);
    Mouse(plat::InputType::MouseUp, 277 + toX + 4 + 15, 24 + 322 + 4 + 15);
    Ticks(2);
  };
  drag(1, 110);
  EXPECT_EQ(w->Selection.NecklaceCode, 24034);
  drag(3, 204);
  EXPECT_EQ(w->Selection.StoneCode, 44037);
  Click(277 + 100 + 10, 24 + 385 + 10);  // the confirm button, below the window's own bottom
  const std::string request("\x96\xC8\xE2\x5D\x01\x00\x32\x05\xAC\x03\x00\x32", 12);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(request); }));
  EXPECT_EQ(qe_SovZoneCompound, nullptr);
  Ticks(5);
  EXPECT_EQ(Seen(0x96).size(), 1u);
}

TEST_F(GrowthGameTest, WorkshopFeedingEntryShowsTheBeastAndFeedingSendsTheAmount) {
  StandOn(9608);
  server_->Push(169, std::string("\x33\x03\x01\x02", 4));
  ASSERT_TRUE(RunUntil([] { return qe_StageCtrl->HolyBeasts[2].UpgradeLine == 1; }));
  EXPECT_EQ(qe_StageCtrl->HolyBeasts[2].FigureCode, 44000 + 30 + 2);
  ASSERT_TRUE(OpenHeadquartersWorkshop(160));
  Ticks(2);
  Click(300 + 30, EntryY(3));  // "4. 圣兽养成"
  ASSERT_NE(qe_SovNewHoly, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x21", 2)); }));
  server_->Push(169, std::string("\x35\x0A\x00\x00\x00\xEE\x02\x00\x00", 9));
  ASSERT_TRUE(RunUntil([] { return qe_SovNewHoly->Experience == 750; }));
  Click(420, 415);  // the feed button
  ASSERT_NE(qe_SovHolyGrowItem, nullptr);
  EXPECT_EQ(qe_SovNewHoly, nullptr);

  Carry(kFeed, 2);
  Ticks(2);
  // The feed page's tab, a right-click on its first cell, then the amount typed into the number dialog.
  Click(277 + 64 + 150 + 20, 24 + 131 - 20 + 10);
  ASSERT_EQ(qe_SovHolyGrowItem->Grid->CurrentPage(), 3);
  Click(277 + 64 + 4 + 15, 24 + 131 + 4 + 15, plat::MouseButton::Right);
  ASSERT_EQ(qe_SovHolyGrowItem->Waiting, 1);
  EXPECT_EQ(qe_SovHolyGrowItem->OfferedCount, 1);
  Type("1");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x22\x48\xAC\x01\x00", 6)); }));
  EXPECT_EQ(qe_SovHolyGrowItem, nullptr);
}

}  // namespace
