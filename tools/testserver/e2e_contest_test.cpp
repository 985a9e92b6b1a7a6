// The contests over real TCP on the sample data (accounts beginning "contest"): the quiz question the server
// sends on entry opens the quiz window, whose OK sends the answer; the summary's OK closes it. Quitting the
// contest brings a challenge, whose answer brings the tournament's results in the large query pop-up.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "role/qe_role.h"
#include "sampledata_contest.h"
#include "ui/qe_button.h"
#include "features/contest/Tsov_StitchQA.h"

namespace {

class E2eContestTest : public e2e::SampleGameTest {
 protected:
  // The quiz window (180, 60; 500 x 400) shows its body right of its answers.
  bool QuizShown() const { return FramePixel(180 + 450, 60 + 200) == sampledata::kQuizWindowColour; }
  // The large query pop-up (250, 80; 300 x 400) shows its body low in the window.
  bool LargePopShown() const { return FramePixel(250 + 150, 80 + 390) == Rgb(70, 60, 48); }
  void ClickButton(const Tqe_GrBasic* b) {
    const plat::Rect r = b->ScreenRect();  // aims the pointer only
    Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
  }
};

TEST_F(E2eContestTest, TheQuizWindowSendsTheAnswerAndItsSummaryClosesOnOk) {
  ASSERT_TRUE(EnterGame("contest1"));
  ASSERT_TRUE(RunUntil([&] { return QuizShown(); }));
  EXPECT_TRUE(qe_Role && qe_Role->CheckItemCount(sampledata::kLicenceItem, 0, 1)) << "the licence is in the bag";
  ClickButton(qe_StitchQA->OkButton);  // no answer chosen
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x09\x0B", 3)); }));
  // The summary comes back in the same window; its OK closes it.
  ASSERT_TRUE(RunUntil([&] { return QuizShown() && qe_StitchQA && qe_StitchQA->Finished; }));
  Wait(40);  // a second press, not a double click
  ClickButton(qe_StitchQA->OkButton);
  EXPECT_TRUE(RunUntil([&] { return !QuizShown(); }));
}

// The challenge's prompt is read off the frame in the text probe's font.
class E2eContestChallengeTest : public E2eContestTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eContestChallengeTest, QuittingBringsAChallengeWhoseAnswerOpensTheLargePopUp) {
  ASSERT_TRUE(EnterGame("contest2"));
  ASSERT_TRUE(RunUntil([&] { return QuizShown(); }));
  ClickButton(qe_StitchQA->CloseButton);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x20", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("对手想向你挑战，接战否？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x01\x4D\x4F\x00\x00", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return LargePopShown(); }));
}

}  // namespace
