// The lantern riddles: riddles set, closed and solved, the click and the riddle window of the lantern
// clicked last, lantern numbers out of range skipped.
#include "features/lottery/qe_lanterns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_quiz.h"
#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"

namespace {

class LanternTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    savedRoot_ = qe_ShareRoot;
    qe_ShareRoot = dir.Path().string() + "/";
    std::filesystem::create_directories(dir.Path() / "dat");
    std::vector<TQuizRecord> riddles;
    for (int i = 1; i <= 5; ++i) riddles.push_back({"谜" + std::to_string(i), {"底" + std::to_string(i), "x", "y", "z"}});
    plat::WriteFileAtomic(dir.Path() / "dat" / "lightQAs.dat", WriteQuizBank(riddles, QuizBankKey(2)));
  }
  void TearDown() override {
    DropLotteryWindows();
    qe_ShareRoot = savedRoot_;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send(uint8_t sub, const std::string& rest = {}) { DispatchMessage(session, 181, std::string(1, static_cast<char>(sub)) + rest); }

  std::string savedRoot_;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};

TEST_F(LanternTest, RiddlesAreSetClosedAndSolvedAndAClickAsksTheServer) {
  Send(17);
  ASSERT_NE(qe_GuessLights, nullptr);
  Send(19, plat::ByteWriter().U16(2).U16(0).U16(9).Take());
  EXPECT_EQ(qe_GuessLights->Lanterns[0].Riddle, "谜2");
  EXPECT_FALSE(qe_GuessLights->Lanterns[1].Open);
  EXPECT_EQ(qe_GuessLights->Lanterns[1].Riddle, "已被答过！");
  EXPECT_EQ(qe_GuessLights->Lanterns[2].Riddle, "") << "a riddle past the bank shows empty";
  Send(20, std::string{2, 0, 21, 1});  // 0 and 21: skipped
  EXPECT_FALSE(qe_GuessLights->Lanterns[0].Open);
  Send(21, std::string{1, 4, 0});
  EXPECT_TRUE(qe_GuessLights->Lanterns[0].Open);
  EXPECT_EQ(qe_GuessLights->Lanterns[0].Riddle, "谜4");
  GuessLightClicked(&qe_GuessLights->Lanterns[1]);  // closed: nothing
  EXPECT_TRUE(hooks.sent.empty());
  GuessLightClicked(&qe_GuessLights->Lanterns[0]);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string("\x94\x0F\x01", 3));
  // The riddle of another lantern opens nothing; of the lantern clicked, the quiz as bank 2.
  Send(22, std::string{3, 1});
  EXPECT_EQ(qe_QuizForm, nullptr);
  Send(22, std::string{1, 1});
  ASSERT_NE(qe_QuizForm, nullptr);
  EXPECT_EQ(qe_QuizForm->Bank, 2);
  ASSERT_EQ(qe_QuizForm->Questions.size(), 1u);
  EXPECT_EQ(qe_QuizForm->Questions[0].Question, "谜4");
  EXPECT_TRUE(QuizLantern.Busy);
  GuessLightClicked(&qe_GuessLights->Lanterns[0]);
  EXPECT_EQ(hooks.sent.size(), 1u) << "busy while the riddle is asked";
  qe_QuizForm->Chosen = 2;
  qe_QuizForm->Confirm();
  EXPECT_EQ(hooks.sent.back(), std::string("\x94\x10\x01\x03", 4));
  EXPECT_FALSE(QuizLantern.Busy);
  // Solved by the own character: the answer shows and the prize is told.
  Send(23, plat::ByteWriter().U8(1).I32(1001).U16(16013).Take());
  EXPECT_EQ(qe_GuessLights->Lanterns[0].Answer, "底4");
  EXPECT_EQ(capture.Notices.back().Text, "获得奖品：金创药");
  Send(18);
  EXPECT_EQ(qe_GuessLights, nullptr);
}

// Kind 188 sub-code 77 with the byte 2 takes the lanterns down; the wish lights' other actions go on to the
// kind's own handler.
TEST_F(LanternTest, TheHomeMessageTakesTheLanternsDown) {
  std::vector<std::string> passedOn;
  RegisterBaseMessageHandler(188, [&](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
  Send(17);
  DispatchMessage(session, 188, std::string{77, 1});
  EXPECT_NE(qe_GuessLights, nullptr);
  DispatchMessage(session, 188, std::string{77});
  EXPECT_NE(qe_GuessLights, nullptr) << "no action byte";
  DispatchMessage(session, 188, std::string{77, 2});
  EXPECT_EQ(qe_GuessLights, nullptr);
  EXPECT_EQ(passedOn, (std::vector<std::string>{std::string{77, 1}, std::string{77}}));
}

}  // namespace
