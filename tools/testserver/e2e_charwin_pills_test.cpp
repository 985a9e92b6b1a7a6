// The bag's pills and the maze map over real TCP: a right click on the sun pill sends its pill-slot request
// with the entry (9E 50), on the defence pill its pill word request (9E 4A), a second sun pill while the
// first one's slot works is refused without a request, and a click on the maze map item opens the map.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_items_look.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// The icons of the three items (pictures 9511..9513) and the maze map's picture ("maze" at (200, 100)).
constexpr uint16_t kPillsIcons[3] = {0x7C1F, 0x03EF, 0xFBE0};
constexpr uint16_t kPillsMazeColour = 0x4A69;
// The martial-arts window's pictures (every category's and the empty one) in one colour.
constexpr uint16_t kPillsArtsColour = 0x39E7;

class E2eCharWinPillsTest : public e2e::HudLook<e2e::ItemsLook<e2e::GameTest>> {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const ItemRecord& r : testkit::RoleSampleItemRecords()) options.items.push_back(r);
    const struct {
      uint16_t code;
      uint8_t kind;
      const char* name;
    } items[] = {{28250, 21, "烈阳乾坤丹"}, {28216, 21, "烈日丹"}, {41004, 30, "迷宫地图"}};
    for (size_t n = 0; n < 3; ++n) {
      ItemRecord r;
      r.Code = items[n].code;
      r.Kind = items[n].kind;
      r.Name = items[n].name;
      r.BigPicture = static_cast<uint16_t>(9511 + n);
      options.items.push_back(r);
    }
    // The sample character's starter art of level 10, in the arts window's first category.
    options.martialArts.push_back({1002, "罗汉拳", {1, 0, 0}});
    const fs::path prog = WriteFolder(options);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share",
                         {{9511, kPillsIcons[0]}, {9512, kPillsIcons[1]}, {9513, kPillsIcons[2]}});
    testkit::MrgBuilder menu;
    e2e::AddFacedHudPictures(menu);  // the system buttons and the bag's tabs by their words
    menu.Add("maze", e2e::SolidPicture(300, 200, kPillsMazeColour));
    for (const char* name : {"frm002", "frm002s", "wug001", "wug002", "wug003", "wug004", "wug005", "wug006", "wug007",
                             "wug008", "wug009", "wug010", "wug011", "wug012", "wug013", "wug014", "wug015", "wug036"})
      menu.Add(name, e2e::SolidPicture(523, 458, kPillsArtsColour));
    WriteArchive("pic/menu.mrg", menu);
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // notices and arts are read off the frame
    StartClient(prog);
  }
  // Puts item n (0..2) into the bag and clicks its slot of tab 3 with the button.
  void ClickItem(uint16_t code, int n, plat::MouseButton button) {
    ASSERT_NO_FATAL_FAILURE(GiveItems({{code, 1, 0}}));
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kPillsIcons[n], x, y));
    Mouse(plat::InputType::MouseMove, x, y, plat::MouseButton::Left);
    Ticks(1);
    Mouse(plat::InputType::MouseDown, x, y, button);
    Mouse(plat::InputType::MouseUp, x, y, button);
    Ticks(2);
  }
};

TEST_F(E2eCharWinPillsTest, PillsSendTheirRequestsAndAWorkingSlotRefusesOverTcp) {
  EnterGame();
  ClickItem(28250, 0, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  const std::string pill = Seen(0x9E).back();
  ASSERT_EQ(pill.size(), 9u);
  EXPECT_EQ(pill.substr(0, 4), std::string("\x9E\x50\x09\x01", 4));
  EXPECT_EQ(static_cast<uint8_t>(pill[4]) | static_cast<uint8_t>(pill[5]) << 8, 28250);
  // The server starts the pill (home message, sub-code 95: pill slot 9 works): a second one is refused and
  // sends nothing.
  server_->Push(188, std::string("\x5F\x09\x01", 3));
  Ticks(10);
  const size_t before = Seen(0x9E).size();
  ClickItem(28250, 0, plat::MouseButton::Right);
  Ticks(5);
  EXPECT_EQ(Seen(0x9E).size(), before);
  ClickItem(28216, 1, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() > before; }));
  EXPECT_EQ(Seen(0x9E).back(), std::string("\x9E\x4A\x01\x01", 4));
}

TEST_F(E2eCharWinPillsTest, TheMazeMapItemOpensTheMapOverTcp) {
  EnterGame();
  ClickItem(41004, 2, plat::MouseButton::Left);
  MoveTo(100, 580);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(200 + 150, 100 + 190) == kPillsMazeColour; }));
}

// The demo character's running effect ("hero" accounts: ten minutes) shows its time in the entry's notice; his
// starter art of level 10 shows in the martial-arts window.
TEST_F(E2eCharWinPillsTest, TheDemoCharacterEntersWithStarterArtsAndARunningEffectOverTcp) {
  ASSERT_TRUE(GameTest::EnterGame("hero77"));
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "剩余时间为10分", e2e::kAnyStripColour); }));
  ASSERT_NO_FATAL_FAILURE(HudPress("武功"));  // the martial-arts window's system button
  MoveTo(100, 580);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 480, 30 + 420) == kPillsArtsColour; }, 50));
  EXPECT_TRUE(ItemsTextShown("罗汉拳 10级"));
}

}  // namespace
