// The character windows over real TCP: the game entry gives the sample character; resting on the pill's
// slot shows its name, a right click on the eat-twice pill in the bag sends exactly A6 09 01, the timed-effect message fills the effect manager, and
// the shared list window and the martial-arts window open over the running game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_items_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "platform/files.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// The martial-arts window's pictures (every category's and the empty one) in one colour.
constexpr uint16_t kCharWinArtsColour = 0x39E7;
constexpr uint16_t kCharWinBladeIcon = 0xFC00, kCharWinPillIcon = 0x7BCF, kCharWinSalveIcon = 0xF81F;
// The sword the sample character wears: its icon shows in the bag's weapon slot.
constexpr uint16_t kCharWinSwordIcon = 0xF800;

class E2eCharWinTest : public e2e::HudLook<e2e::ItemsLook<e2e::ItemIconGameTest>> {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const ItemRecord& r : testkit::RoleSampleItemRecords()) options.items.push_back(r);
    ItemRecord pill;  // an eat-twice pill of bag list 3
    pill.Code = 28219;
    pill.Kind = 30;
    pill.Name = "烈日丹";
    pill.BigPicture = 9501;
    options.items.push_back(pill);
    const fs::path prog = WriteFolder(options);
    // The icons of the sample items, one colour each, in the first added item archive.
    testkit::MrgBuilder add;
    for (const auto& s : testkit::RoleSampleItems()) {
      std::vector<uint16_t> px(36 * 36, s.colour);
      char name[16];
      std::snprintf(name, sizeof name, "bm%05d", s.icon);
      add.Add(name, testkit::PlainPicEntryBytes(36, 36, px));
    }
    add.Add("bm09501", testkit::PlainPicEntryBytes(36, 36, std::vector<uint16_t>(36 * 36, kCharWinPillIcon)));
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "pic" / "add.mrg", add.Build());
    testkit::MrgBuilder menu;
    e2e::AddFacedHudPictures(menu);  // the system buttons and the bag's tabs by their words
    for (const char* name : {"frm002", "frm002s", "wug001", "wug002", "wug003", "wug004", "wug005", "wug006", "wug007",
                             "wug008", "wug009", "wug010", "wug011", "wug012", "wug013", "wug014", "wug015", "wug036"})
      menu.Add(name, e2e::SolidPicture(523, 458, kCharWinArtsColour));
    WriteArchive("pic/menu.mrg", menu);
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // names and dates are read off the frame
    StartClient(prog);
  }
};

// The timed-effect list and the shared list window have no picture here: the effect's time is checked by the
// system-notice test and the list window's making by the bootstrap's.
TEST_F(E2eCharWinTest, PillUseAndTheArtsWindowOverTcp) {
  EnterGame();
  // The pill lies in bag list 3; the bag's tab 3 shows it.
  ASSERT_NO_FATAL_FAILURE(GiveItems({{28219, 1, 0}}));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kCharWinPillIcon, x, y));
  MoveTo(x, y);
  // Resting on the slot shows the item's name in the tooltip.
  EXPECT_TRUE(ItemsTextShown("烈日丹"));
  Mouse(plat::InputType::MouseDown, x, y, plat::MouseButton::Right);
  Mouse(plat::InputType::MouseUp, x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA6).empty(); }));
  ASSERT_EQ(Seen(0xA6).size(), 1u);
  EXPECT_EQ(Seen(0xA6)[0], std::string("\xA6\x09\x01", 3));
  // The martial-arts window opens by its system button (武功) for a role with whatever arts it has.
  ASSERT_NO_FATAL_FAILURE(HudPress("武功"));
  MoveTo(100, 580);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(150 + 480, 30 + 420) == kCharWinArtsColour; }, 50));
}

TEST_F(E2eCharWinTest, SystemButtonOpensTheBagAndADraggedWeaponIsEquippedOverTcp) {
  EnterGame();
  // The bag's system button (物品) opens the bag; the blade lies in list 1 (tab 1): dragging its slot
  // onto the weapon slot asks the server to equip it.
  int x = 0, y = 0, tx = -1, ty = -1;
  ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kCharWinBladeIcon, x, y, 1));
  // The weapon slot: where the bag shows the worn sword's icon (an icon of 36 pixels square).
  for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), kCharWinSwordIcon, 1))
    if (b.right - b.left == 35 && b.bottom - b.top == 35) e2e::NpcFigureMiddle(b, tx, ty);
  ASSERT_GE(tx, 0) << "the weapon slot";
  Mouse(plat::InputType::MouseMove, x, y, plat::MouseButton::Left);
  Ticks(1);
  Mouse(plat::InputType::MouseDown, x, y, plat::MouseButton::Left);
  Ticks(1);
  Mouse(plat::InputType::MouseMove, tx, ty, plat::MouseButton::Left);
  Ticks(2);
  Mouse(plat::InputType::MouseUp, tx, ty, plat::MouseButton::Left);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x15).empty(); }));
  const std::string equip = Seen(0x15).back();
  ASSERT_GE(equip.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(equip[1]), 6);
  EXPECT_EQ(static_cast<uint8_t>(equip[2]) | static_cast<uint8_t>(equip[3]) << 8, 11002);
}

TEST_F(E2eCharWinTest, SampleWeaponShowsNoPoisonAndTheSheetItsBirthdayOverTcp) {
  EnterGame();
  // The bag's system button (物品), then a rest on the blade in tab 1: the sample blade was never
  // poisoned, so its tooltip has no poison lines.
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kCharWinBladeIcon, x, y, 1));
  MoveTo(x, y);
  ASSERT_TRUE(ItemsTextShown("短刀"));
  for (const char* poison : {"抹了", "施了", "剩余毒"}) {
    int px = 0, py = 0;
    EXPECT_FALSE(e2e::ScreenText::Find(Frame(), poison, 0xFFE0, px, py)) << poison;
  }
  // The character sheet's system button (人物): the birthday of the sample character, 15 March.
  // A click where nothing is drawn but the ground closes the tooltip.
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 100, 580, sx, sy)) << "a place that holds nothing";
    Click(sx, sy);
  }
  ASSERT_NO_FATAL_FAILURE(HudPress("人物"));
  EXPECT_TRUE(ItemsTextShown("3月15日"));
}

TEST_F(E2eCharWinTest, SalveLiesWithTheMedicinesAndItsTooltipShowsNoPoisonOverTcp) {
  EnterGame();
  // The salve is medicine: the bag shows it on its third tab, with the other things one uses up. Its tooltip
  // names it; nothing on it speaks of poison.
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kCharWinSalveIcon, x, y, 3));
  MoveTo(x, y);
  ASSERT_TRUE(ItemsTextShown("金创药"));
  for (const char* poison : {"抹了", "施了", "剩余毒", "毒等级", "解药等级"}) {
    int px = 0, py = 0;
    EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), poison, px, py)) << poison;
  }
}

}  // namespace
