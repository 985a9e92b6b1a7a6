// The own character over real TCP: the entry (kind 30) carries the sample character's enter state; the role
// holds its values, the warning-letter notice is posted, the own man wears the sword, the bag window shows
// the icons and a right click on the armour sends the equip request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_itempic.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "app/qe_game.h"
#include "app/qe_loginform.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_world.h"

namespace fs = std::filesystem;

namespace {

class E2eRoleTest : public e2e::ItemIconGameTest {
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
    WriteBagMenu();
    StartClient(prog);
  }
};

TEST_F(E2eRoleTest, EnterStateFillsTheRoleAndTheBagWindowEquipsOnRightClick) {
  EnterGame();
  // The role holds the values of the state block and the bag.
  EXPECT_EQ(qe_Role->energy, testkit::kSampleEnergy);
  EXPECT_EQ(qe_Role->energyMax, testkit::kSampleEnergyMax);
  EXPECT_EQ(qe_Role->money, testkit::kSampleMoney);
  EXPECT_EQ(qe_Role->EquipSlot(6).Code(), testkit::kSampleSword);
  EXPECT_EQ(qe_Role->CountBagEntries(testkit::kSampleSword), 0);
  EXPECT_EQ(qe_Role->listCount[0], 2);  // the blade and the medicine
  EXPECT_EQ(qe_Role->listCount[1], 1);  // the armour
  EXPECT_EQ(qe_Role->listCount[2], 3);  // two letters and the hoe
  EXPECT_EQ(qe_Role->listCount[3], 1);
  EXPECT_EQ(qe_Role->listCount[4], 1);
  EXPECT_EQ(qe_Role->bagTotal, 8);
  // The letters' notice and the sword on the own man.
  ASSERT_NE(qe_NoteForm, nullptr);
  bool warned = false;
  for (const auto& n : qe_NoteForm->Notices) warned |= n.Text == "目前身上有2封警告函，超过三封就被开除，慎思...";
  EXPECT_TRUE(warned);
  ASSERT_NE(qe_ManManager, nullptr);
  EXPECT_EQ(static_cast<uint16_t>(qe_ManManager->OwnMan().StateSlotOf(6).Code), testkit::kSampleSword);
  // The bag window on its armour tab shows the icons at the slots and the sword in the weapon slot.
  ASSERT_NE(qe_ItemForm, nullptr);
  OpenBag();
  ClickBagTab(2);
  MoveTo(10, 10);  // the pointer off the slots: no tooltip over them
  int ax = 0, ay = 0, wx = 0, wy = 0;
  BagSlotCentre(0, ax, ay);
  EquipSlotCentre(6, wx, wy);
  const auto& frame = client_.display.LastFrame();
  EXPECT_EQ(frame.GetPixel(ax, ay), 0x07E0);  // the armour's icon
  EXPECT_EQ(frame.GetPixel(wx, wy), 0xF800);  // the sword
  // A right click on the armour: exactly the equip request for slot 3.
  Mouse(plat::InputType::MouseMove, ax, ay, plat::MouseButton::Left);
  Ticks(2);
  Mouse(plat::InputType::MouseDown, ax, ay, plat::MouseButton::Right);
  Mouse(plat::InputType::MouseUp, ax, ay, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x15).empty(); }));
  ASSERT_EQ(Seen(0x15).size(), 1u);
  EXPECT_EQ(Seen(0x15)[0], std::string("\x15\x03\xE1\x2E\x01\x00\x3C", 7));
  // The server's equipment message (kind 23) completes the pending equip and the own man wears it.
  ASSERT_TRUE(RunUntil([&] { return qe_Role->EquipSlot(3).state != 18; }));
  EXPECT_EQ(qe_Role->EquipSlot(3).Code(), 0x2EE1);
  ASSERT_NE(qe_Mans->MyRole, nullptr);
  EXPECT_EQ(qe_Mans->MyRole->StateSlots[1].Code, 0x2EE1);
}

// The server takes the sword off the own man (kind 24, code 26): the bag's weapon slot empties and the sword
// shows among the first list's items. With the bag full the sword stays in its slot and the warning log says
// why, instead of the sword vanishing. The client asks for nothing either way: the server took it off.
class E2eRoleTakeOffTest : public E2eRoleTest {
 protected:
  // Opens the bag on its first tab with the sword worn; (wx, wy) is the weapon slot's centre.
  void ShowWornSword(int& wx, int& wy) {
    OpenBag();
    ClickBagTab(1);
    MoveTo(10, 10);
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
  GiveItems(std::vector<testkit::TRoleItem>(507, testkit::TRoleItem{16013, 1, 100}));  // 515 items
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
