// The martial-study feature over real TCP on the sample data: the account "martial" enters with learned
// arts; the server's martial-art messages put their notices on the strip; the practice command opens the
// practice window, a click on the art's row sends the practice request, and after the server's answer the
// practice goes on by itself, the next request following 5 seconds later. The server's recorded-arts list
// opens the list and the client reports the arts it no longer holds; the recorded-arts copy opens the copy
// study window. A master's offer opens his introduction, and the player's acceptance goes back to him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata.h"

namespace {

class E2eMartialStudyTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }  // the strip and the lists are read
  // Logs in as "martial" and waits until the client has taken in the entry's messages.
  void EnterMartial() {
    ASSERT_TRUE(EnterGame("martial"));
    ASSERT_TRUE(EchoBack());
  }
  static std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
  // The recorded-arts list (290, 85): its "等级" heading, and a level on its first row (right edge 224).
  bool MsRecordListShown() const { return e2e::ScreenText::At(Frame(), "等级", 290 + 192, 85 + 47, 0x001F); }
  bool MsRecordLevelShown(const std::string& level) const {
    return e2e::ScreenText::At(Frame(), level, 290 + 224 - 8 * static_cast<int>(level.size()), 85 + 70, 0x0015);
  }
  // The master's introduction window (25, 52): its list heading.
  bool MsTrainInfoShown() const { return e2e::ScreenText::At(Frame(), "师父所传授的武功", 25 + 64, 52 + 170, 0xFFE0); }
};

TEST_F(E2eMartialStudyTest, MessagesReachTheStripAndThePracticeRepeatsByItself) {
  LogIn("martial");
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("内力:120"),
                                          e2e::StripNoticeWatch("你为什么不干脆先帮自己挖好坟墓呢?")};
  ASSERT_TRUE(RunUntil([&] { return e2e::AllNoticesSeen(told, Frame()); }, 5000)) << "the results on the strip";

  // The practice command on the command bar's martial page, then a click on the art's row of the practice
  // window, found by the art's name.
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"武功", U"练习", "练习武功"));
  Ticks(3);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords(sampledata::SampleArtName(1028)));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x63).size() >= 1; }));
  EXPECT_EQ(Seen(0x63)[0].substr(1, 2), std::string("\x04\x04", 2)) << "art 1028";
  // The server's answer shows the practice cursor; the next request waits for the 5-second action to end.
  Wait(150);  // three seconds on the game clock
  EXPECT_EQ(Seen(0x63).size(), 1u) << "not before the 5 seconds";
  ASSERT_TRUE(RunUntil([&] { return Seen(0x63).size() >= 2; }, 6000)) << "the practice goes on by itself";
  EXPECT_EQ(Seen(0x63)[1].substr(1, 2), std::string("\x04\x04", 2));
}

TEST_F(E2eMartialStudyTest, RecordListReportsLostArtsAndTheCopyStudyOpens) {
  ASSERT_NO_FATAL_FAILURE(EnterMartial());
  // Art 1028 is learned, 2999 is not: the list shows 1028 and the client reports 2999.
  server_->Push(184, std::string(1, '\x05') + Le16(1028) + Le16(20) + Le16(2999) + Le16(10));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB5\xB7\x0B", 4)); }));
  MoveTo(20, 580);
  ASSERT_TRUE(RunUntil([&] { return MsRecordListShown(); }, 100));
  EXPECT_TRUE(MsRecordLevelShown("20")) << "the one kept art's level";
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "10", 290 + 224 - 16, 85 + 70 + 21, 0x0015)) << "no row for the lost art";
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "its close button, by its cross";
  Click(cx, cy);
  MoveTo(20, 580);
  ASSERT_TRUE(RunUntil([&] { return !MsRecordListShown(); }, 100));

  // The recorded-arts copy: the study window in copy mode, each art up to level 100.
  server_->Push(190, std::string(1, '\x01') + Le16(2999));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); })) << "the copy window announces itself";
  // The study window (40, 100) lists the art with the copy's level 100 on its first left row.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "100", 0xFFFF, 280, 280 + 16, x, y); }, 100));
  EXPECT_GE(x, 40 + 240);
  EXPECT_LE(x, 40 + 280);
}

TEST_F(E2eMartialStudyTest, AMastersOfferShowsHisIntroductionAndTheAcceptanceGoesToHim) {
  ASSERT_NO_FATAL_FAILURE(EnterMartial());
  // Master 77 offers to take the player: his teaching list and introduction follow.
  server_->Push(185, std::string("\x11\x4D\x00\x00\x00", 5));
  server_->Push(185, std::string(1, '\x0C') + Le16(8001) + Le16(60));
  server_->Push(185, std::string(1, '\x0F') + "愿收徒弟");
  MoveTo(20, 580);
  ASSERT_TRUE(RunUntil([&] { return MsTrainInfoShown(); }, 100));
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "愿收徒弟", 25 + 418, 52 + 75, 21)) << "his introduction";
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定", 20, 580));  // the accept button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x99\x11\x4D\x00\x00\x00\x01", 7)); }));
  MoveTo(20, 580);
  EXPECT_TRUE(RunUntil([&] { return !MsTrainInfoShown(); }, 100)) << "the answer closes the window";
}

}  // namespace

// A click on a sect art's row that the character cannot practise yet (the sample character carries no
// stone copy of his sect's wall) sends nothing, and the player is told why on the notice strip within the
// moment a person waits for a click's answer. "martial1" enters quietly, with nothing on the strip before.
TEST_F(E2eMartialStudyTest, ARefusedArtsRowTellsThePlayerWhy) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("martial1"));
  ASSERT_TRUE(EchoBack());
  Wait(300);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"武功", U"练习", "练习武功"));
  Ticks(3);
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("缺少石壁抄本")};
  ASSERT_NO_FATAL_FAILURE(PlayClickWords(sampledata::SampleArtName(1002)));
  EXPECT_TRUE(RunUntil([&] { return e2e::AllNoticesSeen(told, Frame()); }, 100)) << "the refusal on the strip within 2 s";
  EXPECT_TRUE(Seen(0x63).empty()) << "no practice request";
}
