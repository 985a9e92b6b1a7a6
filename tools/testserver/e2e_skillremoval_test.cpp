// The skill level removal over real TCP on the headless display: a master's map event (effect 19, command 17)
// draws the removal window at (150, 50); the player ticks a life skill, picks "30个等级", confirms, types his
// password and second code, and the server receives the level removal (6A) once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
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
    for (const char* name : {"skl002", "Skl003", "flw003", "skl002s", "Skl003s", "flw003s", "yes001", "yes002"})
      menu.Add(name, e2e::SolidPicture(80, 20, kRemovalButton));
    // The OK button with the sample data's face, 确定 on each of its three frames.
    for (const char* name : {"Skl004", "Skl004s"}) menu.Add(name, e2e::FacedPicture(name, 48 * 3, 20, kRemovalButton));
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
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // the list's and the picker's rows are read off the frame
    StartClient(prog);
    ASSERT_TRUE(EnterGame("npcquiet1"));
  }
  // A row by its text (any colour) once it shows, the pointer moved off the windows first.
  void SrClickText(const std::string& text) {
    MoveTo(10, 590);
    int x = 0, y = 0;
    const bool found = RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), text, x, y); }, 50);
    ASSERT_TRUE(found) << text;
    Click(x + e2e::ScreenText::Width(text) / 2, y + 7);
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
  e2e::PictureCaption::Box ok;
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"确定", 150, 50 + 250, 150 + 400, 50 + 350, ok))
      << "the OK button low in the window";
  EXPECT_EQ(FramePixel(150 + 362 + 4, 50 + 113 + 4), kRemovalButton) << "the scroll bar's up button right of the list";
  // The life skill 织布 by its row's words, the level by the picker's row, then the window's OK by its word.
  ASSERT_NO_FATAL_FAILURE(SrClickText("织布"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 190, 200 + 190) == kPicker; }, 100));
  ASSERT_NO_FATAL_FAILURE(SrClickText("30个等级"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 190, 200 + 190) != kPicker; }, 100));
  MoveTo(10, 590);
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the window's OK";
  Click(ok.CentreX(), ok.CentreY());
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
