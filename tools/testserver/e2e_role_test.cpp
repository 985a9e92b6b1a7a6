// The own character over real TCP: the entry (kind 30) carries the sample character's enter state; the role
// holds its values, the warning-letter notice is posted, the own man wears the sword, the bag window shows
// the icons and a right click on the armour sends the equip request.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "e2e_notice_look.h"
#include "e2e_text_probe.h"

namespace fs = std::filesystem;

namespace {

class E2eRoleTest : public e2e::HudLook<e2e::ItemIconGameTest> {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const ItemRecord& r : testkit::RoleSampleItemRecords()) options.items.push_back(r);
    const fs::path prog = WriteFolder(options);
    // The icons of the sample items, one colour each, in the first added item archive.
    testkit::MrgBuilder add;
    for (const auto& s : testkit::RoleSampleItems()) {
      std::vector<uint16_t> px(36 * 36, s.colour);
      char name[16];
      std::snprintf(name, sizeof name, "bm%05d", s.icon);
      add.Add(name, testkit::PlainPicEntryBytes(36, 36, px));
    }
    WriteArchive("pic/add.mrg", add);
    testkit::MrgBuilder menu;
    e2e::AddFacedHudPictures(menu);  // the system buttons and the bag's tabs by their words
    menu.Add("yu016", e2e::SolidPicture(136, 15, kRoleGaugeColour));  // the energy gauge (13, 503)
    WriteArchive("pic/menu.mrg", menu);
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the notice strip is read
    StartClient(prog);
  }
  static constexpr uint16_t kRoleGaugeColour = 0x07F1;
  // Logs in; the role's enter state comes with the energy gauge.
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(RunUntil([&] { return FramePixel(13, 505) == kRoleGaugeColour; }));
  }
  // The colour at the centre of the bag's item slots 0..n-1 on the shown tab.
  std::vector<uint16_t> SlotColours(int n) const {
    std::vector<uint16_t> out;
    for (int i = 0; i < n; ++i) {
      int x = 0, y = 0;
      BagSlotCentre(i, x, y);
      out.push_back(FramePixel(x, y));
    }
    return out;
  }
  // Shows the bag's tab with the pointer off the slots (no tooltip over them).
  void ShowTab(int tab) {
    static const char* const kTabs[4] = {"物品一", "物品二", "物品三", "物品四"};
    ASSERT_NO_FATAL_FAILURE(HudPress(kTabs[tab - 1], true));
    MoveTo(10, 10);
  }
};

TEST_F(E2eRoleTest, EnterStateFillsTheRoleAndTheBagWindowEquipsOnRightClick) {
  EnterGame();
  // The role holds the values of the state block: the energy gauge 80 of 120 wide.
  const int w = 136 * testkit::kSampleEnergy / testkit::kSampleEnergyMax;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(13 + w - 1, 505) == kRoleGaugeColour; }));
  EXPECT_NE(FramePixel(13 + w + 1, 505), kRoleGaugeColour);
  // The letters' notice on the strip.
  e2e::StripNoticeWatch letters("目前身上有2封警告函，超过三封就被开除，慎思...");
  EXPECT_TRUE(RunUntil([&] { return letters.Seen(Frame()); }));
  // The bag's lists by their icons: the first tab the blade (the sword is worn: its weapon slot shows it), the
  // second the armour, the third two letters, the medicine and the hoe, the fourth the bun.
  ASSERT_NO_FATAL_FAILURE(HudPress("物品"));  // the bag's system button
  ShowTab(1);
  int wx = 0, wy = 0;
  EquipSlotCentre(6, wx, wy);
  EXPECT_EQ(FramePixel(wx, wy), 0xF800);  // the sword
  EXPECT_EQ(SlotColours(2), (std::vector<uint16_t>{0xFC00, SlotColours(2)[1]}));
  EXPECT_NE(SlotColours(2)[1], 0xF800) << "the worn sword is not in the list";
  EXPECT_NE(SlotColours(2)[1], 0xF81F) << "the medicine lies on the third tab";
  ShowTab(2);
  EXPECT_EQ(SlotColours(1), std::vector<uint16_t>{0x07E0});
  EXPECT_NE(SlotColours(2)[1], 0x07E0);
  ShowTab(3);
  const auto third = SlotColours(5);
  EXPECT_EQ(std::count(third.begin(), third.end(), 0xFFE0), 2) << "two letters";
  EXPECT_EQ(std::count(third.begin(), third.end(), 0xF81F), 1) << "the medicine";
  EXPECT_EQ(std::count(third.begin(), third.end(), 0x07FF), 1) << "the hoe";
  ShowTab(4);
  EXPECT_EQ(SlotColours(2), (std::vector<uint16_t>{0x8410, SlotColours(2)[1]}));
  EXPECT_NE(SlotColours(2)[1], 0x8410);
  // The bag window on its armour tab shows the icons at the slots and the sword in the weapon slot.
  ShowTab(2);
  int ax = 0, ay = 0;
  BagSlotCentre(0, ax, ay);
  const auto& frame = client_.display.LastFrame();
  EXPECT_EQ(frame.GetPixel(ax, ay), 0x07E0);  // the armour's icon
  EXPECT_EQ(frame.GetPixel(wx, wy), 0xF800);  // the sword
  // A right click on the armour, found by its icon: exactly the equip request for slot 3.
  // (among the slots: the bag's star lines above them are written in the same green)
  const auto armour = e2e::PlayIconsIn(Frame(), 0x07E0, 0, ay - 20, 800, 600);
  ASSERT_FALSE(armour.empty());
  std::tie(ax, ay) = armour.front();
  Mouse(plat::InputType::MouseMove, ax, ay, plat::MouseButton::Left);
  Ticks(2);
  Mouse(plat::InputType::MouseDown, ax, ay, plat::MouseButton::Right);
  Mouse(plat::InputType::MouseUp, ax, ay, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x15).empty(); }));
  ASSERT_EQ(Seen(0x15).size(), 1u);
  EXPECT_EQ(Seen(0x15)[0], std::string("\x15\x03\xE1\x2E\x01\x00\x3C", 7));
  // The server's equipment message (kind 23) completes the pending equip: the armour slot shows the armour
  // and its bag slot is empty (the own man's figure wearing it is the stage's unit test: this data has no map).
  int ex = 0, ey = 0;
  EquipSlotCentre(3, ex, ey);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(ex, ey) == 0x07E0 && FramePixel(ax, ay) != 0x07E0; }));
}

// The server takes the sword off the own man (kind 24, code 26): the bag's weapon slot empties and the sword
// shows among the first list's items. With the bag full the sword stays in its slot and the warning log says
// why, instead of the sword vanishing. The client asks for nothing either way: the server took it off.
class E2eRoleTakeOffTest : public E2eRoleTest {
 protected:
  // Opens the bag on its first tab with the sword worn; (wx, wy) is the weapon slot's centre.
  void ShowWornSword(int& wx, int& wy) {
    ASSERT_NO_FATAL_FAILURE(HudPress("物品"));
    ShowTab(1);
    EquipSlotCentre(6, wx, wy);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(wx, wy) == 0xF800; }));
    ASSERT_FALSE(SwordInGrid());
  }
  bool SwordInGrid() const {
    for (int n = 0; n < 20; ++n) {
      int x = 0, y = 0;
      BagSlotCentre(n, x, y);
      if (FramePixel(x, y) == 0xF800) return true;
    }
    return false;
  }
  void TakeOffWeapon() { server_->Push(24, std::string("\x11\x27\x00\x00\x1A", 5)); }  // own man 10001
};

TEST_F(E2eRoleTakeOffTest, TheSwordTheServerTakesOffGoesToTheBag) {
  EnterGame();
  int wx = 0, wy = 0;
  ShowWornSword(wx, wy);
  TakeOffWeapon();
  ASSERT_TRUE(RunUntil([&] { return FramePixel(wx, wy) != 0xF800; }));
  EXPECT_TRUE(RunUntil([&] { return SwordInGrid(); }));
  EXPECT_EQ(WarningLogText().find("taken off"), std::string::npos);
  EXPECT_FALSE(ServerSawKind(0x16));
}

TEST_F(E2eRoleTakeOffTest, TheSwordStaysWornWhenTheBagIsFull) {
  EnterGame();
  // The server hands over 507 medicines (kind 36: a 9-byte head, then code, amount and durability of each):
  // 515 items.
  std::string body(9, '\0');
  for (int i = 0; i < 507; ++i) body += std::string("\x8D\x3E\x01\x00\x64", 5);
  server_->Push(36, body);
  Ticks(20);
  int wx = 0, wy = 0;
  ShowWornSword(wx, wy);
  TakeOffWeapon();
  ASSERT_TRUE(RunUntil([&] { return WarningLogText().find("item 11001 taken off") != std::string::npos; }));
  Ticks(3);
  EXPECT_EQ(FramePixel(wx, wy), 0xF800);
  EXPECT_FALSE(SwordInGrid());
  EXPECT_FALSE(ServerSawKind(0x16));
}

}  // namespace
