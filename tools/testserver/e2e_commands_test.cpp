// The command bar and the shortcut item slots on the headless display, against the loopback test server over
// real TCP: a pill on the first item slot used with Alt+1 leaves as the item-use request and the server's
// answer empties the slot, turns the bar to the next item page and widens the energy gauge; an emote
// command clicked on empty ground leaves as the emote request and plays over the own man; the music command
// opens the music window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "windows/hud/B_SetBackMusic.h"
#include "windows/hud/qe_hud.h"
#include "platform/input.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "ui/qe_cursor.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

constexpr uint16_t kCommandEnergy = 0x07E0 ^ 0x0011;
constexpr uint16_t kCommandBar = 0x2945;

class E2eCommandsTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(2);
    options.items[1].Name = "烈日丹";
    options.items[1].Code = 34001;
    options.items[1].Kind = 18;  // a consumable
    const auto folder = WriteFolder(options);
    // The energy gauge's picture, plain so that its width can be read off the frame.
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("map006s", e2e::SolidPicture(800, 600, 0x0000));
    menu.Add("yu016", e2e::SolidPicture(136, 15, kCommandEnergy));
    // The command bar, its tabs and the commands' icons the tests press.
    menu.Add("frm001", e2e::SolidPicture(523, 458, kCommandBar));
    for (const char* tab : {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"}) {
      menu.Add(tab, e2e::SolidPicture(56, 20, 0x4208));
      menu.Add(std::string(tab) + "s", e2e::SolidPicture(56, 20, 0x4208));
    }
    for (const char* icon : {"btn007", "btn045", "btn184"}) menu.Add(icon, e2e::SolidPicture(36, 36, 0x8410));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(folder);
    ASSERT_TRUE(EnterGame("hero36"));
    ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->energyMax != 0 && qe_ControlForm && qe_CommandForm; }));
  }
  void AltKey(plat::Key k) {
    plat::InputEvent e;
    e.type = plat::InputType::KeyDown;
    e.key = k;
    e.shift = plat::kAlt;
    client_.display.InjectEvent(e);
    e.type = plat::InputType::KeyUp;
    client_.display.InjectEvent(e);
    Ticks(2);
  }
  bool CommandBarShown() const { return FramePixel(150 + 300, 30 + 40) == kCommandBar; }
  // Opens the command bar with Ctrl+4 when it is not on the screen, chooses the page by its tab and presses
  // the command's icon (column, row of the page's grid), as a player does.
  void PressCommand(int page, int column, int row) {
    PressCommandIcon(page, column, row, [this] { return CommandBarShown(); });
  }
};

TEST_F(E2eCommandsTest, PillOnTheFirstSlotIsUsedWithAlt1) {
  // The pill (a value word of 0) goes onto the first item slot as a drop from the bag puts it (the stored
  // page too).
  bool placed = false;
  for (int listNo = 1; listNo <= 4 && !placed; ++listNo)
    for (size_t i = 0; i < qe_Role->bag[static_cast<size_t>(listNo - 1)].size() && !placed; ++i) {
      Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(listNo - 1)][i];
      if (e.Code() != 34001) continue;
      e.amount = 0;
      placed = qe_Role->PutOnShortcut(listNo, static_cast<int>(i)) == 0;
    }
  ASSERT_TRUE(placed);
  ASSERT_NE(qe_GameSet, nullptr);
  EXPECT_EQ(qe_GameSet->ItemShortcutPage, 1);
  const int64_t energy = qe_Role->energy;
  AltKey(plat::Key::D1);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0B); }));
  // The slot is empty and, with the bar's only item gone, the bar turns to the next item page; the
  // server's answer (the item used up, kind 11; the new energy, kind 123) widens the energy gauge.
  EXPECT_EQ(qe_Role->shortcutSlots[0].itemCode, 0);
  EXPECT_EQ(qe_GameSet->ItemShortcutPage, 2);
  ASSERT_TRUE(RunUntil([&] { return qe_Role->energy == 60; }));
  EXPECT_NE(qe_Role->energy, energy);
  Ticks(2);
  const int w = 136 * 60 / static_cast<int>(qe_Role->energyMax);
  EXPECT_EQ(FramePixel(13 + w - 1, 505), kCommandEnergy);
  EXPECT_NE(FramePixel(13 + w + 1, 505), kCommandEnergy);
}

TEST_F(E2eCommandsTest, EmoteOnEmptyGround) {
  PressCommand(4, 5, 0);  // the emote page's sixth icon
  ASSERT_EQ(qe_Cursor->Kind, 7);
  Click(20, 20);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x11); }));
  const std::string m = Seen(0x11).front();
  ASSERT_GE(m.size(), 6u);
  EXPECT_EQ(m.substr(0, 6), std::string("\x11\x00\x00\x00\x00\x05", 6));
  // The emote plays over the own man.
  ASSERT_NE(qe_Mans, nullptr);
  ASSERT_NE(qe_Mans->MyRole, nullptr);
  EXPECT_NE(qe_Mans->MyRole->EmoteShown, 0);
}

TEST_F(E2eCommandsTest, CtrlFourOpensTheCommandBarAndAChannelCommandRuns) {
  ASSERT_FALSE(CommandBarShown()) << "no command bar after the entry";
  KeyEvent(plat::InputType::KeyDown, plat::Key::D4, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::D4, plat::kCtrl);
  ASSERT_TRUE(RunUntil([] { return qe_CommandForm->Visible != 0; }));
  // A channel command of the bar: the control panel speaks on the organisation channel.
  PressCommand(1, 4, 0);
  Ticks(1);
  EXPECT_EQ(qe_ControlForm->Channel(), 4);
}

TEST_F(E2eCommandsTest, MusicCommandOpensTheMusicWindow) {
  PressCommand(6, 5, 1);  // the last page's music icon
  Ticks(2);
  ASSERT_NE(qe_SetBackMusicForm, nullptr);
  EXPECT_NE(qe_SetBackMusicForm->Visible, 0);
}

}  // namespace
