// The skill level removal over real TCP on the headless display: a master's map event (effect 19, command 17)
// draws the removal window at (150, 50); the player ticks a life skill, picks "30个等级", confirms, types his
// password and second code, and the server receives the level removal (6A) once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "testsupport/npc_sample_maps.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kWindow = 0x4A69, kRemovalButton = 0x07E0, kPicker = 0x2104, kDialog = 0x39E7;

class E2eSkillRemovalTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    // Either script's names (an "s" ends the simplified script's).
    for (const char* name : {"skl001", "skl001s"}) menu.Add(name, e2e::SolidPicture(400, 350, kWindow));
    for (const char* name : {"Skl004", "skl002", "Skl003", "flw003", "Skl004s", "skl002s", "Skl003s", "flw003s",
                             "yes001", "yes002"})
      menu.Add(name, e2e::SolidPicture(80, 20, kRemovalButton));
    for (const char* name : {"cls002", "bok003", "bok004", "scr005"}) menu.Add(name, e2e::SolidPicture(12, 12, kRemovalButton));
    menu.Add("Skl007", e2e::SolidPicture(24, 13, 0xFFFF));
    menu.Add("add001", e2e::SolidPicture(200, 200, kPicker));
    menu.Add("add002", e2e::SolidPicture(254, 240, kDialog));
    menu.Add("yes003", e2e::SolidPicture(132, 20, 0));
    WriteArchive("pic/menu.mrg", menu);
    const fs::path share = dir_.Path() / "game" / "share";
    WriteSampleNpcs();
    TMapEventFileSpec map;
    map.MapId = 1000;
    map.Objects = {{1, "师父", 480, 480}};
    map.Npcs = {{.Number = 1, .Code = 20001, .Name = "师父", .Column = 10, .Row = 10, .Direction = 4}};
    map.Effects = {{.Id = 1, .Kind = 19, .Command = 17}};
    TDorn_Event master;
    master.Id = 10;
    master.Object = 1;
    master.Effects = {1};
    map.Events = {master};
    fs::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(map));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
    StartClient(prog);
    ASSERT_TRUE(EnterGame("npcquiet1"));
  }
  // A click on the master's figure (the innkeeper's figure 9001, the map's only NPC), seen in the noon light.
  void ClickMaster() {
    Noon();
    ClickFigureOfColour(NpcFigureColour(9001));
  }
};

TEST_F(E2eSkillRemovalTest, TheMastersEventOpensTheWindowAndTheConfirmedLevelsReachTheServer) {
  ASSERT_NO_FATAL_FAILURE(ClickMaster());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 4, 50 + 4) == kWindow; }, 500));
  EXPECT_EQ(FramePixel(150 + 180 + 4, 50 + 315 + 4), kRemovalButton) << "the OK button";
  EXPECT_EQ(FramePixel(150 + 362 + 4, 50 + 113 + 4), kRemovalButton) << "the scroll bar's up button right of the list";
  // Line 2 (织布技能): its row's text area in the list at (39, 116).
  Click(150 + 39 + 40, 50 + 116 + 10 + 15 * 2 + 7);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 190, 200 + 190) == kPicker; }, 100));
  Click(300 + 30, 200 + 45 + 20 * 2 + 6);  // "30个等级"
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 190, 200 + 190) != kPicker; }, 100));
  Click(150 + 180 + 10, 50 + 315 + 10);
  // The password window (250, 150) with its password editor focused.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(250 + 250, 150 + 4) == kDialog; }, 100));
  Type("pw");
  Key(plat::Key::Return);
  Type("cd");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x6A); }));
  EXPECT_EQ(Seen(0x6A).front(), std::string("\x6A\x03\x02PW\x02" "CD\x02\x00\x1E", 11));
  EXPECT_FALSE(ServerSawKind(0xA0)) << "no advanced skill ticked";
  Ticks(5);
  EXPECT_EQ(Seen(0x6A).size(), 1u);
  EXPECT_NE(FramePixel(150 + 4, 50 + 4), kWindow) << "the removal window is gone";
}

}  // namespace
