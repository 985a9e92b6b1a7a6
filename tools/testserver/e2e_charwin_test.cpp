// The character windows over real TCP: the game entry gives the sample character; resting on the pill's
// slot shows its name, a right click on the eat-twice pill in the bag sends exactly A6 09 01, the timed-effect message fills the effect manager, and
// the shared list window and the martial-arts window open over the running game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/charwin/qe_wugonform.h"
#include "foundation/qe_itempic.h"
#include "windows/hud/qe_hud.h"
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
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_world.h"

namespace fs = std::filesystem;

namespace {

class E2eCharWinTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const ItemRecord& r : testkit::RoleSampleItemRecords()) options.items.push_back(r);
    ItemRecord pill;  // an eat-twice pill of bag list 3
    pill.Code = 28219;
    pill.Kind = 30;
    pill.Name = "烈日丹";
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
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "pic" / "add.mrg", add.Build());
    WriteBagMenu();
    StartClient(prog);
  }
};

TEST_F(E2eCharWinTest, PillUseEffectListAndWindowsOverTcp) {
  EnterGame();
  // The server's timed-effect list: effect 9 with a minute left (first, inside the effect list's first second).
  ASSERT_NE(EffectManager, nullptr);
  std::string body = std::string("\x02\x02\x01\x01\x09\x00\x00\x00\x00", 9);
  body += std::string("\x60\xEA\x00\x00\x00\x00\x00\x00", 8) + std::string(12, '\0');
  server_->Push(93, body);
  ASSERT_TRUE(RunUntil([&] { return EffectManager->FindById(9) != nullptr; }));
  EXPECT_EQ(EffectManager->FindById(9)->GetRemainingMs(), 60000);
  // The pill lies in bag list 3; the bag's tab 3 shows it in its first slot.
  ASSERT_NO_FATAL_FAILURE(GiveItems({{28219, 1, 0}}));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(28219, x, y));
  Mouse(plat::InputType::MouseMove, x, y, plat::MouseButton::Left);
  Ticks(2);
  // Resting on the slot shows the item's name in the tooltip.
  ASSERT_NE(qe_ItemInfoForm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return qe_ItemInfoForm->Visible && qe_ItemInfoForm->ItemCode == 28219; }));
  EXPECT_EQ(qe_ItemInfoForm->NameLine.Text, "烈日丹");
  Mouse(plat::InputType::MouseDown, x, y, plat::MouseButton::Right);
  Mouse(plat::InputType::MouseUp, x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA6).empty(); }));
  ASSERT_EQ(Seen(0xA6).size(), 1u);
  EXPECT_EQ(Seen(0xA6)[0], std::string("\xA6\x09\x01", 3));
  // The shared list window was made by the bootstrap; it opens and closes over the game.
  ASSERT_NE(Vor_Form, nullptr);
  EXPECT_EQ(qe_SharedListForm, Vor_Form);
  Vor_Form->SetBounds(200, 100, 300, 300);
  Vor_Form->AddLine("测试");
  Vor_Form->Open(1);
  Ticks(2);
  EXPECT_TRUE(Vor_Form->IsOpen);
  Vor_Form->Close();
  // The martial-arts window opens by its system button (at 756, 0) for a role with whatever arts it has.
  ASSERT_NE(qe_WugonForm, nullptr);
  Click(756 + 22, 0 + 30);
  EXPECT_TRUE(qe_WugonForm->Visible);
}

TEST_F(E2eCharWinTest, SystemButtonOpensTheBagAndADraggedWeaponIsEquippedOverTcp) {
  EnterGame();
  // The bag's system button (at 756, 122) opens the bag; the blade lies in list 1 (tab 1): dragging its slot
  // onto the weapon slot asks the server to equip it.
  int x = 0, y = 0, tx = 0, ty = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(11002, x, y, 1));
  ASSERT_TRUE(qe_ItemForm->Visible);
  EquipSlotCentre(6, tx, ty);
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
  // The bag's system button (at 756, 122), then a rest on the blade in tab 1: the sample blade was never
  // poisoned, so its tooltip has no poison lines.
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(11002, x, y, 1));
  ASSERT_TRUE(qe_ItemForm->Visible);
  MoveTo(x, y);
  ASSERT_TRUE(RunUntil([&] { return qe_ItemInfoForm->Visible && qe_ItemInfoForm->ItemCode == 11002; }));
  EXPECT_EQ(qe_ItemInfoForm->LeftLine1.Text, "");
  EXPECT_EQ(qe_ItemInfoForm->LeftLine2.Text, "");
  // The character sheet's system button (at 756, 61): the birthday of the sample character, 15 March.
  Click(100, 580);  // closes the tooltip
  Click(756 + 22, 61 + 30);
  ASSERT_NE(qe_InfoForm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return qe_InfoForm->Visible; }));
  bool birthday = false;
  for (const auto& label : qe_InfoForm->PageLabels[0]) birthday |= label.Text == "3月15日";
  EXPECT_TRUE(birthday);
}

}  // namespace
