#include "foundation/qe_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/clock.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(dir_.Path());
    clock_.local = plat::LocalDateTime{2026, 12, 12, 8, 5, 3, 7, 6};
    plat::SetClockForTests(&clock_);
  }
  void TearDown() override {
    CloseGameLogs();
    plat::SetClockForTests(nullptr);
    fs::current_path(saved_);
  }
  std::string Read(const std::string& windowsName) {
    std::string p = windowsName;
    for (char& c : p)
      if (c == '\\') c = '/';
    std::ifstream in(dir_.Path() / p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  testkit::TempDir dir_;
  fs::path saved_;
  plat::FakeClock clock_;
};

TEST_F(LogTest, NamesStampsAndLineEnds) {
  OpenGameLogs();
  ASSERT_NE(qe_ErrorLog, nullptr);
  EXPECT_EQ(qe_ErrorLog->FileName(), "log\\ErrorLog_2026_12_12_8_5_3_7.log");
  EXPECT_TRUE(fs::exists(dir_.Path() / "log" / "WarningLog_2026_12_12_8_5_3_7.log"));
  EXPECT_EQ(TFileLog::TimeStamp(), "[2026/12/12 08:05:03.007] ");
  qe_EventLog->WriteLine("abc", false);
  qe_EventLog->WriteLine("abc", true);
  WriteErrorLog("x");
  EXPECT_EQ(Read(qe_EventLog->FileName()), "abc\r\n[2026/12/12 08:05:03.007] abc\r\n");
  const std::string error = Read(qe_ErrorLog->FileName());
  EXPECT_EQ(error, "[2026/12/12 08:05:03.007] 【Error】x\r\n");
  ASSERT_GE(error.size(), 28u);  // the brackets are the double-byte characters A1 BE and A1 BF
  EXPECT_EQ(static_cast<uint8_t>(error[26]), 0xA1);
  EXPECT_EQ(static_cast<uint8_t>(error[27]), 0xBE);
  EXPECT_EQ(Read(qe_WarningLog->FileName()), "");
}

TEST_F(LogTest, RotatesOnAChangeOfDateAndAppendsToAnExistingFile) {
  clock_.local = plat::LocalDateTime{2026, 1, 31, 23, 59, 59, 900, 6};
  fs::create_directory("log");
  TFileLog log;
  log.SetFileName("log\\Log", "txt");
  ASSERT_TRUE(log.Open());
  const std::string first = log.FileName();
  log.WriteLine("before", false);
  clock_.local = plat::LocalDateTime{2026, 2, 1, 0, 0, 0, 100, 0};
  log.WriteLine("after", false);
  EXPECT_EQ(log.FileName(), "log\\Log_2026_2_1_0_0_0_100.log");
  EXPECT_EQ(Read(first), "before\r\n");
  EXPECT_EQ(Read(log.FileName()), "after\r\n");
  // The same day number a month later is another date: a new file.
  clock_.local = plat::LocalDateTime{2026, 3, 1, 0, 0, 0, 100, 0};
  log.WriteLine("march", false);
  EXPECT_EQ(log.FileName(), "log\\Log_2026_3_1_0_0_0_100.log");
  log.Close();
  TFileLog again;
  again.SetFileName("log\\Log", "log");
  ASSERT_TRUE(again.Open());
  again.WriteLine("more", false);
  EXPECT_EQ(Read(again.FileName()), "march\r\nmore\r\n");
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(LogTest, RepeatedWarningsOfOneKindAreRateLimited) {
  OpenGameLogs();
  // A burst of 100 lines of one kind (only their numbers differ) and 3 of another within half a second.
  for (int i = 0; i < 100; ++i) {
    WriteWarningLog("kind 57: body too short (" + std::to_string(i) + " bytes)");
    if (i < 3) WriteWarningLog("cannot read Dat\\Item3.dat");
    clock_.monotonic += 5;
  }
  std::string log = Read(qe_WarningLog->FileName());
  EXPECT_EQ(CountOf(log, "body too short"), 20);
  EXPECT_EQ(CountOf(log, "(19 bytes)"), 1);
  EXPECT_EQ(CountOf(log, "cannot read"), 3);
  EXPECT_EQ(CountOf(log, "left out"), 0);
  // When the second has passed, the next warning of any kind brings one line with the count left out.
  clock_.monotonic += 1000;
  WriteWarningLog("kind 57: body too short (7 bytes)");
  log = Read(qe_WarningLog->FileName());
  EXPECT_EQ(CountOf(log, "80 more warning line(s) of this kind left out"), 1);
  EXPECT_EQ(CountOf(log, "left out within one second: kind 57: body too short (20 bytes)"), 1);
  EXPECT_EQ(CountOf(log, "(7 bytes)"), 2);  // the new second writes again
  // Lines still held back are counted when the logs close.
  for (int i = 0; i < 25; ++i) WriteWarningLog("kind 9: bad " + std::to_string(i));
  const std::string name = qe_WarningLog->FileName();
  CloseGameLogs();
  EXPECT_EQ(CountOf(Read(name), "5 more warning line(s) of this kind left out"), 1);
}

TEST_F(LogTest, ManyKindsTogetherShareOneBudgetAndAFileStopsAtItsSize) {
  OpenGameLogs();
  // 60 kinds of one line each within one second: 40 are written, the other 20 are counted.
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 60; ++i) WriteWarningLog(std::string("kind ") + letters[i % 52] + letters[i / 52]);
  clock_.monotonic += 1000;
  WriteWarningLog("next second");
  std::string log = Read(qe_WarningLog->FileName());
  EXPECT_EQ(CountOf(log, "kind "), 41);  // 40 lines and the example in the summary
  EXPECT_EQ(CountOf(log, "20 more warning line(s) of several kinds left out"), 1);
  EXPECT_EQ(CountOf(log, "next second"), 1);
  // A bounded file takes lines up to its size, then says once that it is full.
  TFileLog small;
  small.SetFileName("log\\Small", "log");
  ASSERT_TRUE(small.Open());
  small.SetSizeLimit(25);
  for (int i = 0; i < 5; ++i) small.WriteRaw("0123456789");  // 12 bytes a line with CR LF
  EXPECT_EQ(Read(small.FileName()), "0123456789\r\n0123456789\r\nlog file full: later lines are left out\r\n");
}

TEST_F(LogTest, AMissingFolderDropsLinesWithoutThrowing) {
  TFileLog log;
  log.SetFileName("nofolder\\x", "log");
  EXPECT_FALSE(log.Open());
  EXPECT_NO_THROW(log.WriteLine("lost", true));
  EXPECT_NO_THROW(log.WriteError("lost"));
  CloseGameLogs();
  EXPECT_NO_THROW(WriteWarningLog("nobody listens"));
}

}  // namespace
