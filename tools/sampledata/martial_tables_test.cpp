// The client on fresh sample data loads the martial-skill tables with a clean error log; without
// "dat\KFAtr.dat" the start-up stops and names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "app/qe_game.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class SampleMartialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.Prepare();
    oldCwd_ = fs::current_path();
    std::string error;
    ASSERT_TRUE(sampletest::CopySampleFolder(dir_.Path(), error)) << error;
    fs::current_path(dir_.Path() / "diziv");
  }
  void TearDown() override {
    client_.Stop();
    fs::current_path(oldCwd_);
  }
  std::string ErrorLogText() const {
    std::string text;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir_.Path() / "diziv" / "log", ec))
      if (f.path().filename().string().rfind("ErrorLog", 0) == 0) {
        std::ifstream in(f.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return text;
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  fs::path oldCwd_;
};

TEST_F(SampleMartialTest, TablesLoadAtStartUp) {
  client_.Start(dir_.Path() / "diziv", testkit::LauncherParams());
  for (int i = 0; i < 3; ++i) client_.Step();
  ASSERT_NE(KFManager, nullptr);
  EXPECT_EQ(KFManager->NameCount, 15 + 28);
  EXPECT_GE(KFManager->AttributeCount, 15);
  EXPECT_GT(KFManager->LearnRuleCount, 28);
  EXPECT_EQ(KFManager->GetSkillName(8003), "基本剑法");
  EXPECT_EQ(KFManager->GetSkillName(550103), "独孤九剑奥义之总诀式");
  EXPECT_FALSE(KFManager->GetSkillName(102201).empty());
  EXPECT_EQ(ErrorLogText(), "");
}

TEST_F(SampleMartialTest, MissingAttributeFileStopsTheStartUp) {
  fs::remove(dir_.Path() / "share" / "dat" / "KFAtr.dat");
  EXPECT_THROW(client_.Start(dir_.Path() / "diziv", testkit::LauncherParams()), StartupAbort);
  EXPECT_NE(ErrorLogText().find("KFAtr.dat"), std::string::npos) << ErrorLogText();
  EXPECT_EQ(KFManager, nullptr);
}

}  // namespace
