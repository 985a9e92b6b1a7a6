// The login calendar over real TCP on the headless display (account "service2", whose entry the server
// answers with the daily-login report of an unclaimed day 3): the calendar opens at (160, 35) by itself, its
// claim label sends the claim, the server's grant shows its notice and its second report (claimed) does not
// open the calendar again once it is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "foundation/CommonOperator.h"
#include "platform/files.h"
#include "testsupport/table_writer.h"
#include "windows/chat/qe_noteform.h"

namespace {

constexpr uint16_t kCalendarColour = 0x2A8B, kPanelColour = 0x1234, kCloseColour = 0x4208;

class E2eServiceTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("cser_1", e2e::SolidPicture(500, 450, kCalendarColour));
    menu.Add("cser_3", e2e::SolidPicture(420, 320, kPanelColour));
    menu.Add("cls002", e2e::SolidPicture(32, 16, kCloseColour));
    WriteArchive("pic/menu.mrg", menu);
    std::vector<DayLoginItemRecord> days(7);
    for (int d = 0; d < 7; ++d) {
      days[static_cast<size_t>(d)].Key = d + 1;
      days[static_cast<size_t>(d)].Rewards[0] = {11001, 1};
    }
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "dat" / "DayLoginItem.dat", testkit::DayLoginFileBytes(days));
    StartClient(prog);
  }
  bool CalendarShown() const { return FramePixel(160 + 2, 35 + 300) == kCalendarColour; }
  static bool Noticed(const std::string& text) {
    if (!qe_NoteForm) return false;
    return std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                       [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eServiceTest, TheCalendarOpensOnEntryAndItsClaimIsGranted) {
  ASSERT_TRUE(EnterGame("service2"));
  ASSERT_TRUE(RunUntil([&] { return CalendarShown(); })) << "the calendar at (160, 35)";
  Click(160 + 355 + 20, 35 + 400 + 8);  // "领取奖励"
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xC1\x04\x02", 3)); }));
  ASSERT_TRUE(RunUntil([] { return Noticed("领取每日奖励成功"); }));
  Click(160 + 8 + 470 + 4, 35 + 8 + 4);  // the close box
  ASSERT_TRUE(RunUntil([&] { return !CalendarShown(); }));
  Ticks(20);
  EXPECT_FALSE(CalendarShown()) << "the claimed report does not open it again";
}

}  // namespace
