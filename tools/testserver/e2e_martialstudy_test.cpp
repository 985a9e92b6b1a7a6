// The martial-study feature over real TCP on the sample data: the account "martial" enters with learned
// arts; the server's martial-art messages put their notices on the strip; the practice command opens the
// practice window, a click on the art's row sends the practice request, and after the server's answer the
// practice goes on by itself, the next request following 5 seconds later. The server's recorded-arts list
// opens the list and the client reports the arts it no longer holds; the recorded-arts copy opens the copy
// study window. A master's offer opens his introduction, and the player's acceptance goes back to him.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e_sample_fixture.h"
#include "features/martial_study/TVor_RecordWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/Tmef_WuGonTrainInfo.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace {

class E2eMartialStudyTest : public e2e::SampleGameTest {
 protected:
  static bool Noticed(const std::string& text) {
    if (!qe_NoteForm) return false;
    for (const auto& n : qe_NoteForm->Notices)
      if (n.Text == text) return true;
    return false;
  }
  static std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
};

TEST_F(E2eMartialStudyTest, MessagesReachTheStripAndThePracticeRepeatsByItself) {
  LogIn("martial");
  ASSERT_TRUE(RunUntil([] { return Noticed("内力:120"); }, 5000)) << "the inner-power result";
  ASSERT_TRUE(RunUntil([] { return Noticed("你为什么不干脆先帮自己挖好坟墓呢?"); }));

  // The practice icon of the command bar (the martial page's second icon), then a click on the art's row of
  // the practice window (290, 85).
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  PressSampleCommand(3, 1, 0);
  Ticks(3);
  Click(290 + 40, 85 + 80 + 21 * 2 + 6);  // the third row: 1028 after the two starter arts
  ASSERT_TRUE(RunUntil([&] { return Seen(0x63).size() >= 1; }));
  EXPECT_EQ(Seen(0x63)[0].substr(1, 2), std::string("\x04\x04", 2)) << "art 1028";
  // The server's answer shows the practice cursor; the next request waits for the 5-second action to end.
  const auto quiet = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < quiet) RunUntil([] { return false; }, 1);
  EXPECT_EQ(Seen(0x63).size(), 1u) << "not before the 5 seconds";
  ASSERT_TRUE(RunUntil([&] { return Seen(0x63).size() >= 2; }, 6000)) << "the practice goes on by itself";
  EXPECT_EQ(Seen(0x63)[1].substr(1, 2), std::string("\x04\x04", 2));
}

TEST_F(E2eMartialStudyTest, RecordListReportsLostArtsAndTheCopyStudyOpens) {
  LogIn("martial");
  ASSERT_TRUE(RunUntil([] { return Noticed("内力:120"); }, 5000));
  // Art 1028 is learned, 2999 is not: the list shows 1028 and the client reports 2999.
  server_->Push(184, std::string(1, '\x05') + Le16(1028) + Le16(20) + Le16(2999) + Le16(10));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB5\xB7\x0B", 4)); }));
  ASSERT_NE(qe_RecordWugon, nullptr);
  EXPECT_EQ(qe_RecordWugon->Levels, std::vector<uint16_t>{20});
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  Click(290 + 8 + 233 + 8, 85 + 8 + 8);  // its close button (inside the window's 8-pixel border)
  ASSERT_TRUE(RunUntil([] { return qe_RecordWugon == nullptr; }));

  // The recorded-arts copy: the study window in copy mode, each art up to level 100.
  server_->Push(190, std::string(1, '\x01') + Le16(2999));
  ASSERT_TRUE(RunUntil([] { return qe_StudyWugon != nullptr; }));
  EXPECT_EQ(qe_StudyWugon->Mode, 2);
  EXPECT_EQ(qe_StudyWugon->LeftLevels, std::vector<uint16_t>{100});
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); })) << "the copy window announces itself";
}

TEST_F(E2eMartialStudyTest, AMastersOfferShowsHisIntroductionAndTheAcceptanceGoesToHim) {
  LogIn("martial");
  ASSERT_TRUE(RunUntil([] { return Noticed("内力:120"); }, 5000));
  // Master 77 offers to take the player: his teaching list and introduction follow.
  server_->Push(185, std::string("\x11\x4D\x00\x00\x00", 5));
  server_->Push(185, std::string(1, '\x0C') + Le16(8001) + Le16(60));
  server_->Push(185, std::string(1, '\x0F') + "愿收徒弟");
  ASSERT_TRUE(RunUntil([] { return qe_WuGonTrainInfo != nullptr; }));
  Wait(300);  // the study cursor's timed action of the entry's study result ends first
  Click(25 + 348 + 24, 52 + 80 + 10);  // the accept button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x99\x11\x4D\x00\x00\x00\x01", 7)); }));
  EXPECT_TRUE(RunUntil([] { return qe_WuGonTrainInfo == nullptr; })) << "the answer closes the window";
}

}  // namespace
