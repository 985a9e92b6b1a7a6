// The item families over real TCP: a right click on the moon box in the bag opens the repair box with the
// worn pieces of the bag; marking two and pressing repair sends exactly the repair request. The command
// bar's inner-power window sends the ratio the player picks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "platform/files.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// The repair box (90, 60): its picture, the mark of a chosen row, the moon box's icon (picture 9521).
constexpr uint16_t kFamRepairBoxColour = 0x3186, kFamMarkColour = 0x07E0, kFamMoonBoxIcon = 0x7C1F;
constexpr int kFamBoxLeft = 90, kFamBoxTop = 60;

class E2eItemFamiliesTest : public e2e::ItemsLook<e2e::ItemIconGameTest> {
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
      if (code == 48031) r.BigPicture = 9521;
      options.items.push_back(r);
    };
    add(48031, 30, "月光宝盒", 0, 0);
    add(12001, 1, "青锋剑", 2201, 100);
    add(12005, 1, "钢刀", 2201, 100);
    const std::filesystem::path prog = WriteFolder(options);
    // The bag's pictures and the repair button's (three frames): buttons are hit on their pictures' pixels.
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    menu.Add("saf001", e2e::FacedPicture("saf001", 56 * 3, 30, 0x4208));
    menu.Add("market02", e2e::SolidPicture(640, 414, kFamRepairBoxColour));
    menu.Add("seaf75", e2e::SolidPicture(16, 16, kFamMarkColour));
    WriteArchive("pic/menu.mrg", menu);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9521, kFamMoonBoxIcon}});
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the rows are found by their texts
    StartClient(prog);
  }
};

TEST_F(E2eItemFamiliesTest, RepairBoxSendsTheMarkedPiecesOverTcp) {
  EnterGame();
  ASSERT_NO_FATAL_FAILURE(GiveItems({{12001, 0, 40}, {12005, 2, 7}, {48031, 0, 3}}));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kFamMoonBoxIcon, x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kFamBoxLeft + 20, kFamBoxTop + 400) == kFamRepairBoxColour; }));
  // The pointer rests on a plain spot near the box's lower right corner, off its rows (a pointed row shows
  // otherwise).
  int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  ASSERT_TRUE(e2e::FrameColourBox(Frame(), kFamRepairBoxColour, boxLeft, boxTop, boxRight, boxBottom));
  ASSERT_TRUE(ParkPointer(boxRight - 12, boxBottom - 12));
  // The sample character carries worn pieces of its own (its armour at 60 %); the two added here (40 % and 7 %)
  // are found by their quality column (x 288) and marked by a click on their row.
  const auto markedRows = [&] {
    int n = 0;
    for (int row = 0; row < 10; ++row) n += FramePixel(kFamBoxLeft + 105 + 8, kFamBoxTop + 100 + 27 * row + 8) == kFamMarkColour;
    return n;
  };
  for (const char* quality : {"40％", "7％"}) {
    int qx = 0, qy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), quality, 0xFFFF, qx, qy); })) << quality;
    EXPECT_EQ(qx, kFamBoxLeft + 288) << quality;
    Click(qx + 8, qy + 5);  // on the row's quality text
    Ticks(2);
  }
  ASSERT_TRUE(ParkPointer(boxRight - 12, boxBottom - 12));
  EXPECT_TRUE(RunUntil([&] { return markedRows() == 2; }, 20));
  e2e::PictureCaption::Box repair;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", repair)) << "the repair button by its caption";
  Click(repair.CentreX(), repair.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9B).empty(); }));
  EXPECT_EQ(Seen(0x9B)[0], std::string("\x9B\x1D\x9F\xBB\x00\x00\x03\xE1\x2E\x00\x00\x28\xE5\x2E\x02\x00\x07", 17));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(kFamBoxLeft + 20, kFamBoxTop + 400) != kFamRepairBoxColour; }));
}

// On the sample data the player opens the inner-power window (290, 220) from the command bar's martial page,
// picks "十成功力" and presses OK: the chosen ratio reaches the server.
class E2eInnerPowerTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eInnerPowerTest, InnerPowerCommandSendsTheChosenRatioOverTcp) {
  constexpr int kLeft = 290, kTop = 220;
  ASSERT_TRUE(EnterGame());
  Ticks(5);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"武功", U"设定", "设定内力成数"));
  ASSERT_TRUE(ParkPointerAway());  // the pointer off the window's title
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "设定内力成数", 0x0841, x, y); }));
  EXPECT_EQ(x, kLeft + 20);
  EXPECT_EQ(y, kTop + 25);
  // Option 10 ("十成功力") sits in the right column of the fifth row; chosen, it shows in red.
  int ox = 0, oy = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "十成功力", 0x0841, ox, oy)) << "option 10 by its text";
  Click(ox + 8, oy + 6);
  ASSERT_TRUE(ParkPointer(x, y - 12)) << "a plain spot by the window's title, off the options";
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "十成功力", 0xF800, x, y); }, 20));
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the OK button by its caption";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x53).empty(); }));
  EXPECT_EQ(Seen(0x53)[0], std::string("\x53\x64", 2));
}

}  // namespace
