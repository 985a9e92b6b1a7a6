// The item families over real TCP: a right click on the moon box in the bag opens the repair box with the
// worn pieces of the bag; marking two and pressing repair sends exactly the repair request. The command
// bar's inner-power window sends the ratio the player picks.
#include <gtest/gtest.h>

#include <filesystem>

#include "windows/charwin/qe_inpowerform.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_repairbox.h"
#include "ui/qe_button.h"
#include "e2e_fixture.h"
#include "e2e_sample_fixture.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class E2eItemFamiliesTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    const auto add = [&](uint16_t code, uint8_t kind, const char* name, int32_t attr3, uint8_t full) {
      ItemRecord r;
      r.Code = code;
      r.Kind = kind;
      r.Name = name;
      r.Attr3 = attr3;
      r.FullDurability = full;
      r.Durability172 = full;
      options.items.push_back(r);
    };
    add(48031, 30, "月光宝盒", 0, 0);
    add(12001, 1, "青锋剑", 2201, 100);
    add(12005, 1, "钢刀", 2201, 100);
    const std::filesystem::path prog = WriteFolder(options);
    // The bag's pictures and the repair button's (three frames): buttons are hit on their pictures' pixels.
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    menu.Add("saf001", e2e::SolidPicture(56 * 3, 30, 0x4208));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
};

TEST_F(E2eItemFamiliesTest, RepairBoxSendsTheMarkedPiecesOverTcp) {
  EnterGame();
  ASSERT_NO_FATAL_FAILURE(GiveItems({{12001, 0, 40}, {12005, 2, 7}, {48031, 0, 3}}));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(48031, x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([] { return Sov_RepairBox != nullptr; }));
  // The sample character carries worn pieces of its own; the two added here are marked.
  const int left = Sov_RepairBox->Left, top = Sov_RepairBox->Top;
  const auto& entries = Sov_RepairBox->Entries;
  for (size_t i = 0; i < entries.size() && i < 10; ++i) {
    const bool wanted = (entries[i].code == 12001 && entries[i].durability == 40) ||
                        (entries[i].code == 12005 && entries[i].durability == 7);
    if (!wanted) continue;
    Click(left + 200, top + 100 + 27 * static_cast<int>(i) + 5);
    Ticks(2);
  }
  ASSERT_EQ(Sov_RepairBox->MarkedCount, 2);
  Click(left + 475 + 28, top + 350 + 15);  // the repair button
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9B).empty(); }));
  EXPECT_EQ(Seen(0x9B)[0], std::string("\x9B\x1D\x9F\xBB\x00\x00\x03\xE1\x2E\x00\x00\x28\xE5\x2E\x02\x00\x07", 17));
  EXPECT_TRUE(RunUntil([] { return Sov_RepairBox == nullptr; }));
}

// On the sample data the player opens the inner-power window from the command bar's martial page, picks
// "十成功力" and presses OK: the chosen ratio reaches the server.
class E2eInnerPowerTest : public e2e::SampleGameTest {};

TEST_F(E2eInnerPowerTest, InnerPowerCommandSendsTheChosenRatioOverTcp) {
  ASSERT_TRUE(EnterGame());
  Ticks(5);
  ASSERT_NO_FATAL_FAILURE(PressSampleCommand(3, 2, 0));
  ASSERT_TRUE(RunUntil([] { return qe_InpowerForm != nullptr && qe_InpowerForm->Visible; }));
  // Option 10 ("十成功力") sits in the right column of the fifth row.
  Click(qe_InpowerForm->Left + 140, qe_InpowerForm->Top + 130);
  Ticks(2);
  ASSERT_EQ(qe_InpowerForm->Choice, 100);
  Click(qe_InpowerForm->Left + 50 + 24, qe_InpowerForm->Top + 155 + 10);  // OK
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x53).empty(); }));
  EXPECT_EQ(Seen(0x53)[0], std::string("\x53\x64", 2));
}

}  // namespace
