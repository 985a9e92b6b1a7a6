// The timed quiz: the bank files read bounded and unmasked, bank 1's run of ten checked here (right answers,
// a wrong one, a time-out), the single-question banks' answers and the masked positions.
#include "features/lottery/qe_quiz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"

namespace {

std::vector<TQuizRecord> QuizSample(int n) {
  std::vector<TQuizRecord> records;
  for (int i = 1; i <= n; ++i)
    records.push_back({"题" + std::to_string(i), {"对" + std::to_string(i), "错a", "错b", "错c"}});
  return records;
}

class QuizTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    savedRoot_ = qe_ShareRoot;
    qe_ShareRoot = dir.Path().string() + "/";
    std::filesystem::create_directories(dir.Path() / "dat");
    QuizRandom = [this](int n) { return next_++ % n; };
    role->ownId = 0x01020304;
  }
  void TearDown() override {
    DropLotteryWindows();
    QuizRandom = nullptr;
    qe_ShareRoot = savedRoot_;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void WriteBank(int kind, const std::vector<TQuizRecord>& records) {
    std::string name = QuizBankFile(kind);
    name.replace(name.find('\\'), 1, "/");
    plat::WriteFileAtomic(dir.Path() / name, WriteQuizBank(records, QuizBankKey(kind)));
  }
  // The codes of ten positions, masked as the server does.
  std::string Codes(const std::vector<int>& positions) {
    std::string s;
    for (size_t i = 0; i < positions.size(); ++i)
      s += static_cast<char>(MaskQuizPosition(positions[i], QuizMaskSum(role->ownId), static_cast<int>(i)));
    return s;
  }
  void Open181(const std::string& codes) { DispatchMessage(session, 181, std::string(1, 15) + codes); }

  int next_ = 0;
  std::string savedRoot_;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};

TEST(QuizBank, RecordsRoundTripAndTheCountIsBoundedByTheBytes) {
  const std::string file = WriteQuizBank(QuizSample(3), 0x5A);
  EXPECT_EQ(file.size(), 4 + 3 * kQuizRecordBytes);
  EXPECT_EQ(file.find("题1"), std::string::npos) << "the texts are stored scrambled";
  const auto back = ReadQuizBank(file, 0x5A);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].Answers[0], "对3");
  std::string lying = file;
  lying[0] = static_cast<char>(0xFF);  // claims 255 records
  EXPECT_EQ(ReadQuizBank(lying.substr(0, 4 + 2 * kQuizRecordBytes + 7), 0x5A).size(), 2u);
  EXPECT_TRUE(ReadQuizBank("ab", 1).empty());
  for (uint32_t sum : {0u, 7u, 1000u})
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(UnmaskQuizPosition(MaskQuizPosition(p, sum, p), sum), p);
  EXPECT_EQ(UnmaskQuizPosition(11, 3), 0);
}

TEST_F(QuizTest, BankOneChecksTenQuestionsAndReportsRightPositionsOnly) {
  WriteBank(1, QuizSample(20));
  const std::vector<int> positions = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
  Open181(Codes(positions));
  ASSERT_NE(qe_QuizForm, nullptr);
  ASSERT_EQ(qe_QuizForm->Questions.size(), 10u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(qe_QuizForm->Questions[static_cast<size_t>(i)].Answers[static_cast<size_t>(positions[static_cast<size_t>(i)] - 1)].rfind("对", 0), 0u);
    qe_QuizForm->Chosen = positions[static_cast<size_t>(i)] - 1;
    qe_QuizForm->Confirm();
  }
  EXPECT_EQ(qe_QuizForm->Index, 4);
  qe_QuizForm->Chosen = 3;  // wrong for position 1
  qe_QuizForm->Confirm();
  EXPECT_EQ(hooks.sent.back(), std::string("\x94\x0E\x01\x02\x03\x04", 6) + std::string(6, '\0'));
  EXPECT_EQ(qe_QuizForm, nullptr);

  Open181(Codes(positions));
  for (int i = 0; i < 4; ++i) {
    qe_QuizForm->Chosen = positions[static_cast<size_t>(i)] - 1;
    qe_QuizForm->Confirm();
  }
  // The countdown runs out.
  for (uint32_t now = CurrentTimeMs; qe_QuizForm && now < CurrentTimeMs + 20000; now += 100) qe_QuizForm->Tick(now);
  EXPECT_EQ(hooks.sent.back(), std::string("\x94\x0E", 2) + std::string(10, '\0'));
  EXPECT_EQ(capture.Notices.back().Text, "时间到！请多加练习...");
}

TEST_F(QuizTest, TooFewRecordsOpenWithNoQuestionAndOtherBanksReportTheChoice) {
  WriteBank(1, QuizSample(6));
  Open181(Codes({1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
  ASSERT_NE(qe_QuizForm, nullptr);
  EXPECT_TRUE(qe_QuizForm->Questions.empty());
  TVor_StitchQA::Close();

  WriteBank(5, QuizSample(3));
  DispatchMessage(session, 184, std::string{static_cast<char>(174), 2, 0, 3});
  ASSERT_NE(qe_QuizForm, nullptr);
  ASSERT_EQ(qe_QuizForm->Questions.size(), 1u);
  EXPECT_EQ(qe_QuizForm->Questions[0].Answers[2], "对2") << "position 3 taken as it came";
  EXPECT_EQ(qe_QuizForm->Questions[0].Answers[0], "错b") << "bank 5 rotates: 3, 4, 2";
  DispatchMessage(session, 184, std::string{static_cast<char>(182), 1, 0, 1});
  EXPECT_EQ(qe_QuizForm->Bank, 5) << "ignored while a quiz is open";
  qe_QuizForm->Confirm();
  EXPECT_EQ(hooks.sent.back(), std::string("\x98\xAC\x0B", 3));
}

}  // namespace
