// The growth windows over real TCP: each opens through its opener (the stunt master's map event 130, the
// headquarters structure's workshop entries) and its confirmed request reaches the test server once: the stunt
// point (0x31 0x1E stunt), the necklace upgrade (0x96 0xC8 ...), the holy-beast query (0x9B 0x21) and the
// feeding (0x9B 0x22 code amount). The player finds what he clicks on the frame: the structure by its figure, the
// window's bag pages by their tabs' words, the items by their icons, the slots under their labels and the feed
// button by the large 喂 养 written over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "sampledata_growth_a.h"
#include "sampledata_hq.h"
#include "testserver.h"
#include "testsupport/npc_sample_maps.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kGrowthAskColour = 0x4A69;

// The stunt window's pictures of the menu archive: its background (150, 30), add buttons and close box, and the
// confirmation with its buttons.
testkit::MrgBuilder GrowthMenu() {
  testkit::MrgBuilder menu;
  menu.Add("inf007", e2e::SolidPicture(523, 458, 0x4228));
  menu.Add("ash002", e2e::SolidPicture(523, 458, kGrowthAskColour));  // the confirmation (300, 200; 254 x 240)
  for (const char* name : {"famark24", "advskl01", "flw003"}) menu.Add(name, e2e::SolidPicture(70, 30, 0x2D6B));
  menu.Add("flw002", e2e::FacedPicture("flw002", 96, 20, 0x2D6B));      // the confirmation's OK, 确定
  menu.Add("lottery2", e2e::FacedPicture("lottery2", 33, 11, 0xFFE0));  // the add buttons' plus
  menu.Add("cls002", e2e::SolidPicture(16, 16, 0xF800));
  return menu;
}

// The headquarters workshop on the sample data: "hqwar" enters the war map 破军 (9606), whose main structure
// (kind 93) opens the workshop's pop-up when clicked; the map's necklace and stone (24034, 44037) and the
// beast's feed (44104) come from the sample item table.
class GrowthGameTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override {
    StartOnSampleData(&e2e::ScreenText::Font());  // the pop-up's entries and the windows' texts are read
    ASSERT_TRUE(EnterGame("hqwar"));
    // The grounds' floor shows once the map is entered.
    ASSERT_TRUE(RunUntil([&] { return AnyPixel(0, 500, 200, 100, sampledata::kHqFloorColour); }));
  }
  // The server hands the items to the bag.
  void Carry(uint16_t code, int16_t amount) { ASSERT_NO_FATAL_FAILURE(GiveItems({{code, amount, 50}})); }
  // The war map's main structure (kind 93): a click on its figure, the hall whose plaque reads 玄武, just above
  // the plaque, opens the workshop's pop-up at (300, 200), whose entry i is read at (318, 245 + 25 i).
  void OpenWorkshop() {
    int x = 0, y = 0;
    const auto shown = [&] {
      e2e::PictureCaption::Box plaque;
      if (!e2e::PictureCaption::Find(Frame(), "玄武", plaque)) return false;
      x = plaque.CentreX();
      y = plaque.y - 10;
      return FramePixel(x, y) == sampledata::kHqStructureColour;
    };
    ASSERT_TRUE(RunUntil(shown)) << "the main structure's figure";
    Click(x, y);
    ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
    ASSERT_TRUE(RunUntil([&] { return EntryShown(Frame()); }, 100)) << "the workshop's entries";
  }
  // Rests the pointer on a plain spot near the screen's bottom-left corner, off the windows' texts and cells.
  void GrowthParkPointer() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 20, 580, x, y)) << "a plain spot";
    MoveTo(x, y);
  }
  // The upgrade and feeding window's bag page by its tab's word (物品一 .. 物品四; the tabs overlap a little).
  void GrowthPressTab(const std::u32string& word) {
    ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), word, 0, 0, 800, 600, box, true); }, 20))
        << "the page's tab";
    Click(box.CentreX(), box.CentreY());
    ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  }
  // The middle of the item's icon (its colour) on the window's bag page, once it shows.
  void GrowthIcon(uint16_t colour, int& x, int& y) {
    ASSERT_TRUE(RunUntil([&] { return e2e::HudIconCentre(Frame(), colour, x, y); }, 20)) << "the item's icon";
  }
  // Where an item is dropped into the slot under its label (项链, 属性石): the slots show nothing of their own
  // (the window's picture is shared by several windows), so the drop goes a little under the middle of the
  // label's text, as a player aims at the place the label names.
  bool GrowthSlotUnder(const std::string& label, int& x, int& y) const {
    int lx = 0, ly = 0;
    if (!e2e::ScreenText::FindAnyColour(Frame(), label, lx, ly)) return false;
    x = lx + e2e::ScreenText::Width(label) / 2;
    y = ly + 15 + 24;
    return true;
  }
  static bool EntryShown(const plat::Surface& frame) {
    return e2e::ScreenText::At(frame, "2. 升级装备", 300 + 18, 200 + 45 + 25, 0x0841);
  }
  // A click on the pop-up's entry by its words.
  void ClickEntry(const std::string& entry) {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), entry, x, y)) << entry;
    Click(x + 12, y + 7);
  }
  // The upgrade and feeding windows' background (277, 24; 483 x 363) and the beast window's (160, 60).
  bool UpgradeBodyShown() const { return FramePixel(277 + 10, 24 + 10) == 0x4228; }
  bool BeastBodyShown() const { return FramePixel(160 + 10, 60 + 10) == 0x3A8A; }

  static constexpr uint16_t kFeed = 44104;
};

// The stunt master on map 1000: a click on him runs his map event, whose effect 130 opens the stunt window.
class StuntGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    WriteArchive("pic/menu.mrg", GrowthMenu());
    const fs::path share = dir_.Path() / "game" / "share";
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // the window's points are read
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
  }
  // A click on the master's figure (the innkeeper's figure 9001, the map's only NPC), seen in the noon light.
  void ClickMaster() {
    Noon();
    ClickFigureOfColour(NpcFigureColour(9001));
  }
};

TEST_F(StuntGameTest, MapEventOpensTheStuntWindowAndItsConfirmationSendsThePoint) {
  server_->Push(50, std::string("\x2B\x05\x06\x4F\x00\x00", 6));
  server_->Push(50, std::string("\x2C\x0A\x00", 3));
  // The server's attribute update: 20,000 study points (an add button asks only with enough of them).
  server_->Push(123, std::string("\x28\x01\x20\x4E\x00\x00", 6));
  ASSERT_TRUE(EchoBack());
  ASSERT_NO_FATAL_FAILURE(ClickMaster());
  // The stunt window (150, 30) and its confirmation (300, 200) by their pictures.
  const auto stuntShown = [&] { return FramePixel(150 + 3, 30 + 3) == 0x4228; };
  const auto askShown = [&] { return FramePixel(300 + 240, 200 + 230) == kGrowthAskColour; };
  ASSERT_TRUE(RunUntil(stuntShown, 100));
  // The third stunt's 79 points and the 10 points left, in white.
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::At(Frame(), "79", 510, 175 + 20 * 3, 0xFFFF); }, 20));
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "10", 510, 350, 0xFFFF));
  Ticks(2);
  // The third add button by its plus (one per stunt, down the window), then the confirmation's OK by its word.
  const auto pluses = e2e::PlusIconsIn(Frame(), 0, 0, 800, 600, 3);
  ASSERT_EQ(pluses.size(), 5u) << "the five stunts' add buttons";
  Click(pluses[2].first, pluses[2].second);
  ASSERT_TRUE(RunUntil(askShown, 20));
  int parkX = 0, parkY = 0;  // the pointer off the button, on a plain spot: its word whole
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 10, 590, parkX, parkY));
  MoveTo(parkX, parkY);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 20)) << "the confirmation's OK";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x1E\x03", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return !askShown(); }, 20));
  EXPECT_TRUE(stuntShown());
  Ticks(5);
  EXPECT_EQ(Seen(0x31).size(), 1u) << "one request per confirmation";
}

TEST_F(GrowthGameTest, WorkshopUpgradeEntryOpensTheUpgradeWindowAndConfirmSendsTheItems) {
  Carry(24034, 1);
  Carry(44037, 3);
  ASSERT_NO_FATAL_FAILURE(OpenWorkshop());
  ASSERT_NO_FATAL_FAILURE(ClickEntry("2. 升级装备"));
  ASSERT_TRUE(RunUntil([&] { return UpgradeBodyShown(); }, 20));
  ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  EXPECT_TRUE(RunUntil([&] { return !EntryShown(Frame()); }, 20)) << "the pop-up closes";
  // Drag the necklace from its page (the map's necklace alone is listed) by its icon onto the slot under 项链,
  // then the stone from its page onto the slot under 属性石.
  const auto drag = [&](const std::u32string& tab, uint16_t icon, const std::string& slot) {
    ASSERT_NO_FATAL_FAILURE(GrowthPressTab(tab));
    int fx = 0, fy = 0, tx = 0, ty = 0;
    ASSERT_NO_FATAL_FAILURE(GrowthIcon(icon, fx, fy));
    ASSERT_TRUE(GrowthSlotUnder(slot, tx, ty)) << "the slot under " << slot;
    MoveTo(fx, fy);
    Mouse(plat::InputType::MouseDown, fx, fy);
    Ticks(2);
    MoveTo(tx, ty);
    Mouse(plat::InputType::MouseUp, tx, ty);
    Ticks(2);
  };
  ASSERT_NO_FATAL_FAILURE(drag(U"物品二", sampledata::kGrowthNecklaceIconColour, "项链"));
  ASSERT_NO_FATAL_FAILURE(drag(U"物品四", sampledata::kGrowthStoneIconColour, "属性石"));
  // The confirm button by its word, below the window's own bottom.
  ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the upgrade's confirm";
  Click(ok.CentreX(), ok.CentreY());
  // Both slots' items, amounts and durabilities go out in the request.
  const std::string request("\x96\xC8\xE2\x5D\x01\x00\x32\x05\xAC\x03\x00\x32", 12);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(request); }));
  EXPECT_TRUE(RunUntil([&] { return !UpgradeBodyShown(); }, 20)) << "the window closes";
  Ticks(5);
  EXPECT_EQ(Seen(0x96).size(), 1u);
}

TEST_F(GrowthGameTest, WorkshopFeedingEntryShowsTheBeastAndFeedingSendsTheAmount) {
  // The map's beast (1) is raised on line 1 to level 2.
  server_->Push(169, std::string("\x33\x01\x01\x02", 4));
  ASSERT_TRUE(EchoBack());
  ASSERT_NO_FATAL_FAILURE(OpenWorkshop());
  ASSERT_NO_FATAL_FAILURE(ClickEntry("4. 圣兽养成"));  // the window opens only for a raised beast
  ASSERT_TRUE(RunUntil([&] { return BeastBodyShown(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x21", 2)); }));
  server_->Push(169, std::string("\x35\x0A\x00\x00\x00\xEE\x02\x00\x00", 9));
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::At(Frame(), "Exp:750", 486, 326, 0x07E0); }))
      << "the feeding total shows in the open window";
  // The feed button, by the large 喂 养 the window writes over its face (outlined, orange).
  int feedX = 0, feedY = 0;
  ASSERT_TRUE(e2e::LargeScreenText::Find(Frame(), "喂 养", 0xFE04, feedX, feedY, true)) << "the feed button";
  Click(feedX + e2e::LargeScreenText::Width("喂 养", true) / 2, feedY + e2e::LargeScreenText::kRows / 2);
  ASSERT_TRUE(RunUntil([&] { return !BeastBodyShown() && UpgradeBodyShown(); }, 20)) << "the feeding window replaces it";

  Carry(kFeed, 2);
  Ticks(2);
  // The feed page's tab (物品四), a right-click on the feed's icon (the feed alone is listed), then the amount
  // typed into the number dialog, which offers the one bag entry of that item and amount.
  ASSERT_NO_FATAL_FAILURE(GrowthPressTab(U"物品四"));
  int fx = 0, fy = 0;
  ASSERT_NO_FATAL_FAILURE(GrowthIcon(sampledata::kGrowthFeedIconColour, fx, fy));
  Click(fx, fy, plat::MouseButton::Right);
  ASSERT_TRUE(WaitForTextInput(kSampleTextInput, 20)) << "the number dialog asks";
  // The prompt names the item and the count offered, 1..1 (read with the pointer off it).
  ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  EXPECT_TRUE(RunUntil([&] { return DialogSays("请输入要喂养「圣兽灵果」物品的数量(1..1)"); }, 20));
  EXPECT_FALSE(UpgradeBodyShown()) << "the feeding window waits hidden";
  Type("1");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x22\x48\xAC\x01\x00", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return !UpgradeBodyShown(); }, 20)) << "the feeding window closes";
}

}  // namespace
