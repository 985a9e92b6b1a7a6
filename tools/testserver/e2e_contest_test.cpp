// The contests over real TCP on the sample data (accounts beginning "contest"): the quiz question the server
// sends on entry opens the quiz window, whose OK sends the answer; the summary's OK closes it. Quitting the
// contest brings a challenge, whose answer brings the tournament's results in the large query pop-up.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "sampledata_contest.h"

namespace {

class E2eContestTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  // The quiz window (180, 60; 500 x 400) shows its body right of its answers.
  bool QuizShown() const { return FramePixel(180 + 450, 60 + 200) == sampledata::kQuizWindowColour; }
  // The large query pop-up (250, 80; 300 x 400) shows its body low in the window.
  bool LargePopShown() const { return FramePixel(250 + 150, 80 + 390) == sampledata::kSettingsWindowColour; }
  // The quiz window's OK ("Buy002" at 110, 315) and close (460, 5) buttons.
  void PressQuizOk() { Click(180 + 110 + 28, 60 + 315 + 15); }
  void PressQuizClose() { Click(180 + 460 + 8, 60 + 5 + 8); }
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
  PressQuizOk();  // no answer chosen
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x09\x0B", 3)); }));
  // The summary comes back in the same window, without answer markers; its OK closes it.
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && !QuizMarkersShown(); }));
  Wait(40);  // a second press, not a double click
  PressQuizOk();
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
  PressQuizClose();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x20", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("对手想向你挑战，接战否？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x01\x4D\x4F\x00\x00", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return LargePopShown(); }));
}

}  // namespace
