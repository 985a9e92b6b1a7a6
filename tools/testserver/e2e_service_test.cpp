// The login calendar over real TCP on the headless display (account "service2", whose entry the server
// answers with the daily-login report of an unclaimed day 3): the calendar opens at (160, 35) by itself, its
// claim label sends the claim, the server's grant shows its notice and its second report (claimed) does not
// open the calendar again once it is closed. The catalogue the command bar's request brings opens the mall
// full screen; an amount typed for the first goods (放入) of the first bracket (分类一) and 结帐 send one purchase.
// The server's treasure location opens the treasure prompt at (300, 144).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "foundation/CommonOperator.h"
#include "platform/files.h"
#include "testsupport/table_writer.h"

namespace {

constexpr uint16_t kCalendarColour = 0x2A8B, kPanelColour = 0x1234, kCloseColour = 0x4208, kMallColour = 0x3186,
                   kTreasureColour = 0x5ACB;

class E2eServiceTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("cser_1", e2e::SolidPicture(500, 450, kCalendarColour));
    menu.Add("cser_3", e2e::SolidPicture(420, 320, kPanelColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, kCloseColour));  // its cross, as on the sample data
    menu.Add("BixF001", e2e::SolidPicture(800, 600, kMallColour));
    // The tabs: the bulletin (公告), then the brackets (分类一 ..), as on the sample data.
    for (int i = 3; i <= 7; ++i) {
      const std::string tab = "BixB00" + std::to_string(i);
      menu.Add(tab, e2e::FacedPicture(tab, 148, 23, 0x4208));
    }
    // Check-out and clear (结帐, 清空) and the put-into-cart button (放入), as on the sample data.
    for (const char* b : {"BixB001", "BixB002"}) menu.Add(b, e2e::FacedPicture(b, 204, 28, 0x4208));
    menu.Add("BixB008", e2e::FacedPicture("BixB008", 172, 18, 0x4208));
    menu.Add("ash002", e2e::SolidPicture(254, 240, kTreasureColour));
    for (const char* b : {"yes001", "yes002"}) menu.Add(b, e2e::FacedPicture(b, 96, 20, 0x4208));  // 确定, 取消
    WriteArchive("pic/menu.mrg", menu);
    std::vector<DayLoginItemRecord> days(7);
    for (int d = 0; d < 7; ++d) {
      days[static_cast<size_t>(d)].Key = d + 1;
      days[static_cast<size_t>(d)].Rewards[0] = {11001, 1};
    }
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "dat" / "DayLoginItem.dat", testkit::DayLoginFileBytes(days));
    e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");
    StartClient(prog);
  }
  // The calendar's close box, by its cross.
  void CloseCalendar() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the calendar's close box";
    Click(x, y);
  }
  bool MallShown() const { return FramePixel(795, 595) == kMallColour; }
  void EnterAndCloseCalendar(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return CalendarShown(); })) << "the calendar at (160, 35)";
    ASSERT_NO_FATAL_FAILURE(CloseCalendar());
    ASSERT_TRUE(RunUntil([&] { return !CalendarShown(); }));
  }
  bool CalendarShown() const { return FramePixel(160 + 2, 35 + 300) == kCalendarColour; }
};

TEST_F(E2eServiceTest, TheCalendarOpensOnEntryAndItsClaimIsGranted) {
  ASSERT_TRUE(EnterGame("service2"));
  ASSERT_TRUE(RunUntil([&] { return CalendarShown(); })) << "the calendar at (160, 35)";
  // "领取奖励", written in the medium font.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindMediumAnyColour(Frame(), "领取奖励", x, y); }, 20)) << "the claim";
  Click(x + 40, y + 9);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xC1\x04\x02", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "领取每日奖励成功"); }));
  ASSERT_NO_FATAL_FAILURE(CloseCalendar());
  ASSERT_TRUE(RunUntil([&] { return !CalendarShown(); }));
  Ticks(20);
  EXPECT_FALSE(CalendarShown()) << "the claimed report does not open it again";
}

TEST_F(E2eServiceTest, TheCatalogueOpensTheMallAndTheCartIsBought) {
  ASSERT_NO_FATAL_FAILURE(EnterAndCloseCalendar("service3"));
  // The catalogue: one bracket, one series, the wooden sword at 100 points.
  const std::string catalogue = std::string{9, 2, 1, 2, 0} + "AB" + std::string{1, 0, 1, 0} + "S" +
                                std::string{1, 0, static_cast<char>(0xF9), 0x2A, 100, 0};
  server_->Push(93, catalogue);
  ASSERT_TRUE(RunUntil([&] { return MallShown(); })) << "the mall full screen";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("1w"); })) << "the points asked for";
  Ticks(5);  // the points arrive
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("分类一"));  // the first bracket's tab
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("放入"));  // the first goods' buy button
  Ticks(2);
  Type("3");
  Key(plat::Key::Return);
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("结帐"));  // buy
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x33\xF9\x2A\x03\x00", 6)); }));
  ASSERT_TRUE(RunUntil([&] { return !MallShown(); })) << "checkout closes the mall";
}

TEST_F(E2eServiceTest, TheTreasureLocationOpensThePrompt) {
  ASSERT_NO_FATAL_FAILURE(EnterAndCloseCalendar("service4"));
  server_->Push(184, std::string{11, 0x4E, 0x26, 0x20, 0x22, 0x00, 0x09});  // map 9806 at (8736, 2304)
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 144 + 230) == kTreasureColour; })) << "the prompt at (300, 144)";
  e2e::PictureCaption::Box cancel;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "取消", cancel)) << "the prompt's cancel";
  Click(cancel.CentreX(), cancel.CentreY());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 144 + 230) != kTreasureColour; }));
}

}  // namespace
