// The contests over real TCP on the sample data (accounts beginning "contest"): the quiz question the server
// sends on entry opens the quiz window, whose OK sends the answer; the summary's OK closes it. Quitting the
// contest brings a challenge, whose answer brings the tournament's results in the large query pop-up. The score
// window shows the points and opens the prize exchange.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "sampledata.h"
#include "sampledata_contest.h"

namespace {

class E2eContestTest : public e2e::LookBag<e2e::PlayLook<e2e::SampleGameTest>> {
 protected:
  // The quiz window (180, 60; 500 x 400) shows its body right of its answers.
  bool QuizShown() const { return FramePixel(180 + 450, 60 + 200) == sampledata::kQuizWindowColour; }
  // The large query pop-up (250, 80; 300 x 400) shows its body low in the window.
  bool LargePopShown() const { return FramePixel(250 + 150, 80 + 390) == sampledata::kSettingsWindowColour; }
  // The quiz window's OK button, by its caption on the window, and its close box, by its cross.
  void PressQuizOk() {
    e2e::PictureCaption::Box box;
    MoveTo(10, 300);  // the pointer off the buttons: their captions whole
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"确定", 180, 60, 680, 460, box); }, 20))
        << "the quiz's OK";
    Click(box.CentreX(), box.CentreY());
  }
  void PressQuizClose() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the quiz's close box";
    Click(x, y);
  }
  // A question shows its four answer markers (at 38, 155 + 35 i); the summary shows none.
  bool QuizMarkersShown() const {
    for (int i = 0; i < 4; ++i) {
      const uint16_t c = FramePixel(180 + 38 + 10, 60 + 155 + 35 * i + 10);
      if (c == sampledata::kQuizChosenColour || c == 0x8410) return true;
    }
    return false;
  }
};

TEST_F(E2eContestTest, TheQuizWindowSendsTheAnswerAndItsSummaryClosesOnOk) {
  ASSERT_TRUE(EnterGame("contest1"));
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && QuizMarkersShown(); }));
  ASSERT_NO_FATAL_FAILURE(PressQuizOk());  // no answer chosen
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x09\x0B", 3)); }));
  // The summary comes back in the same window, without answer markers; its OK closes it.
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && !QuizMarkersShown(); }));
  Wait(40);  // a second press, not a double click
  ASSERT_NO_FATAL_FAILURE(PressQuizOk());
  EXPECT_TRUE(RunUntil([&] { return !QuizShown(); }));
  // The entry gave the licence: it lies in the bag.
  int x = 0, y = 0;
  EXPECT_TRUE(LookShowBagIcon(sampledata::kLicenceIconColour, x, y, 3, 20)) << "the licence is in the bag";
}

// The challenge's prompt is read off the frame in the text probe's font.
class E2eContestChallengeTest : public E2eContestTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eContestChallengeTest, QuittingBringsAChallengeWhoseAnswerOpensTheLargePopUp) {
  ASSERT_TRUE(EnterGame("contest2"));
  ASSERT_TRUE(RunUntil([&] { return QuizShown(); }));
  ASSERT_NO_FATAL_FAILURE(PressQuizClose());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x20", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("对手想向你挑战，接战否？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x01\x4D\x4F\x00\x00", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return LargePopShown(); }));
}

// contest1's score window as ACCOUNTS.md plays it: the command bar's score command opens it on its panel; its
// first option asks for the points, which it shows; the options are gone then (a player reaches the
// exchange by closing it and opening it again), and the second option opens the prize exchange with the
// points.
TEST_F(E2eContestChallengeTest, TheScoreWindowShowsThePointsAndOpensThePrizeExchange) {
  ASSERT_TRUE(EnterGame("contest1"));
  // The quiz first: its OK sends the answer and brings the summary, whose OK closes it.
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && QuizMarkersShown(); }));
  ASSERT_NO_FATAL_FAILURE(PressQuizOk());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x09\x0B", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && !QuizMarkersShown(); }));
  Wait(40);  // a second press, not a double click
  ASSERT_NO_FATAL_FAILURE(PressQuizOk());
  ASSERT_TRUE(RunUntil([&] { return !QuizShown(); }));
  Wait(20);
  const uint16_t panel = sampledata::kMessageBoxColour;  // the small dark-ink windows' light paper
  const auto open = [&](int& x, int& y) {
    // The score command on the system page: "积分" on its icon, its full name in the hint.
    ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"积分", "积分兑奖"));
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "1.「 查询答对题数与积分 」", 0x0841, x, y); }, 200))
        << "the score window's first option";
    EXPECT_TRUE(AnyPixel(x - 16, y - 30, 240, 100, panel)) << "the window's panel behind its options";
  };
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(open(x, y));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x0A", 2)); }));
  Click(x + 20, y + 8);
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "4000", 0x001F, y, y + 60, sx, sy); }, 100)) << "the points";
  EXPECT_FALSE(e2e::ScreenText::Shown(Frame(), "2.「 积分兑换奖品 」", 0x0841)) << "no options while the score shows";
  // The close box: the red square at the window's top right, on the title's rows.
  int cx = -1, cy = -1;
  for (int py = y - 45; py < y - 20 && cx < 0; ++py)
    for (int px = x; px < x + 260 && cx < 0; ++px)
      if (FramePixel(px, py) == plat::Rgb565(160, 40, 40)) cx = px, cy = py;
  ASSERT_GE(cx, 0) << "the close box";
  Click(cx + 4, cy + 4);
  ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindInRows(Frame(), "4000", 0x001F, y, y + 60, sx, sy); }, 50)) << "closed";
  ASSERT_NO_FATAL_FAILURE(open(x, y));
  int ox = 0, oy = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "2.「 积分兑换奖品 」", 0x0841, ox, oy));
  Click(ox + 20, oy + 8);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "4000", 0x001F); }, 100))
      << "the prize exchange with the points";
  // Every tier names its prizes: the first, chosen on opening, and the last after a click on its ball (left
  // of its price).
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "<<状元糕>>", 0xF81F); }, 50)) << "the first tier's prizes";
  // The amount to exchange, 0 at first, reads in yellow on its dark field right of the "X".
  int ax = 0, ay = 0, nx = 0, ny = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "X", 0x001F, ax, ay)) << "the amount's X";
  ASSERT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::Look("0"), 0xFFE0, ax + 8, ay - 4, ax + 80, ay + 4, nx, ny))
      << "the amount";
  const uint16_t field = FramePixel(nx - 2, ny + 7);
  EXPECT_LT(((field >> 11) & 31) + ((field >> 5) & 63) / 2 + (field & 31), 20) << "the amount's field is dark: " << field;
  int tx = 0, ty = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "2000", 0x001F, tx, ty)) << "the last tier's price";
  Click(tx - 9, ty + 4);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "<<夜明珠>>", 0xF81F); }, 50)) << "the last tier's prize";
  EXPECT_FALSE(e2e::ScreenText::Shown(Frame(), "<<>>", 0xF81F)) << "a prize line without its name";
}

}  // namespace
