#include "app/qe_charsetorder.h"

#include <gtest/gtest.h>

#include "foundation/qe_log.h"
#include "platform/files.h"
#include "testsupport/temp_dir.h"
#include "text/qe_charset.h"

namespace fs = std::filesystem;

namespace {

// The file part of a log's Windows relative name ("log\\ErrorLog_....log").
std::string CharsetLogBaseName(const std::string& name) {
  const size_t k = name.find_last_of("\\/");
  return k == std::string::npos ? name : name.substr(k + 1);
}

class CharsetOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    fs::current_path(dir_.Path());
    OpenGameLogs();
  }
  void TearDown() override {
    CloseGameLogs();
    ResetCharsetTables();
    fs::current_path(oldCwd_);
    plat::ForgetDirectoryCache();
  }
  void WriteOrder(const char* name, std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text += ScrambleFontArLine(l) + "\r\n";
    fs::create_directories(dir_.Path() / "share" / "dat");
    plat::WriteFileAtomic(dir_.Path() / "share" / "dat" / name, text);
  }
  std::string ErrorLog() {
    std::string text;
    plat::ReadWholeFile(dir_.Path() / "log" / CharsetLogBaseName(qe_ErrorLog->FileName()), text);
    return text;
  }
  testkit::TempDir dir_;
  fs::path oldCwd_;
};

TEST(FontArScrambleTest, RoundTripsAndNeverMakesLineBreaks) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(UnscrambleFontArLine(ScrambleFontArLine(all)), all);
  const std::string s = ScrambleFontArLine("12,a1b2 and more text");
  EXPECT_EQ(s.find('\n'), std::string::npos);
  EXPECT_EQ(s.find('\r'), std::string::npos);
  EXPECT_NE(s, "12,a1b2 and more text");
}

TEST_F(CharsetOrderTest, PatchesCellsAndLogsRefusedAndShortLines) {
  WriteOrder("FontAr.dat", {"12,a1b2", "13001,A1B2", "", "x,12", "7,\"00ff\",extra"});
  WriteOrder("FontAr_BIG5.dat", {"14757,10000", "14758,A1A1"});
  LoadCharsetOrderTablesFrom((dir_.Path() / "share").string() + "/");
  EXPECT_EQ(GBOrder[12], 0xA1B2);
  EXPECT_EQ(GBOrder[7], 0x00FF);
  EXPECT_EQ(Big5Order[14757], 0x2020);
  const std::string log = ErrorLog();
  EXPECT_NE(log.find("RV_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=2, GBOrder[13001]=41394)"),
            std::string::npos);
  EXPECT_NE(log.find("RV_Read(dat\\FontAr.dat) SpitCount > 2"), std::string::npos);
  EXPECT_NE(log.find("RV_Read(dat\\FontAr_BIG5.dat) AddBID5Order is Error!(fileindex=2"), std::string::npos);
}

TEST_F(CharsetOrderTest, MissingFileLeavesTheTables) {
  WriteOrder("FontAr.dat", {"12,a1b2"});
  const uint16_t before = GBOrder[12];
  LoadCharsetOrderTablesFrom((dir_.Path() / "share").string() + "/");
  EXPECT_EQ(GBOrder[12], before);
  EXPECT_NE(ErrorLog().find("RV_Read(dat\\FontAr.dat) -> Do Not Find File!"), std::string::npos);
}

}  // namespace
