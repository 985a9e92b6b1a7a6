#include "core/qe_testsettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/temp_dir.h"
#include "text/qe_chinesetype.h"

namespace {

class TestSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { qe_TestSettings = {}; }
  void TearDown() override { qe_TestSettings = {}; }
  void Load(const std::string& ini) {
    dir_.Write("Setting/SETTING.ini", ini);  // found without regard to letter case
    LoadTestSettingsFrom(dir_.Path().string());
  }
  testkit::TempDir dir_;
};

TEST_F(TestSettingsTest, MissingFileKeepsEverySwitchOff) {
  LoadTestSettingsFrom(dir_.Path().string());
  EXPECT_EQ(qe_TestSettings.SpWugonOpen, 0);
  EXPECT_EQ(qe_TestSettings.SpWugonProcessTimeMs, 0);
  EXPECT_EQ(qe_TestSettings.KongFuId, 0);
  EXPECT_EQ(qe_TestSettings.KongFuFSPLV, 0);
  EXPECT_EQ(TestProcessDuration(600000), 600000);
  EXPECT_EQ(TestKongFuIdFor(12), 12);
  EXPECT_EQ(TestAnimationSpeedFor(3), 3);
}

TEST_F(TestSettingsTest, OnlyTheLowByteOfTheSwitchCounts) {
  Load("[SpWugon]\r\nSp_Wugon_Open=256\r\nSp_Wugon_ProcessTime=30\r\n");
  EXPECT_EQ(qe_TestSettings.SpWugonOpen, 0);
  EXPECT_EQ(TestProcessDuration(180000), 180000);
}

TEST_F(TestSettingsTest, OverriddenProcessesLastTheConfiguredTime) {
  Load("[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n"
       "[KongFuId]\r\nTest_KongFuId=77\r\n[KongFuFSPLV]\r\nTest_KongFuFSPLV=300\r\n");
  for (int32_t normal : {180000, 360000, 450000, 600000, 1200000}) EXPECT_EQ(TestProcessDuration(normal), 30000);
  EXPECT_EQ(TestProcessDuration(5000), 5000);  // not one of the long processes
  EXPECT_EQ(TestKongFuIdFor(12), 77);
  EXPECT_EQ(qe_TestSettings.KongFuFSPLV, 255);  // at most 255
  Load("[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=-5\r\n");
  EXPECT_EQ(qe_TestSettings.SpWugonProcessTimeMs, 0);  // a negative time keeps 0
}

TEST_F(TestSettingsTest, WriteIniIntegerNeverCreatesTheFile) {
  const auto file = dir_.Path() / "GameSetting.ini";
  WriteIniInteger(file.string(), "ChineseTranslate", "ChineseType", 1);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
