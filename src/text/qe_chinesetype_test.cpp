#include "text/qe_chinesetype.h"

#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "platform/ini.h"
#include "testsupport/font_builder.h"
#include "testsupport/data_root.h"
#include "text/qe_tpu_chin_fonts.h"

namespace {

class ChineseTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLocale_ = UserLocale;
    ChineseType = 0;
    FontCharset = 0;
  }
  void TearDown() override {
    UserLocale = savedLocale_;
    ChineseType = 0;
    FontCharset = 0;
    FinishChineseText();
  }
  void WriteFonts(bool traditional, uint8_t mark) {
    testkit::FontBuilder b;
    b.SmallHalf('A', {mark});
    ASSERT_TRUE(b.WriteTo(dir_.Path(), traditional));
  }
  int32_t FileValue() {
    plat::IniFile ini(dir_.Path() / "GameSetting.ini");
    return ini.ReadInteger("ChineseTranslate", "ChineseType", -1);
  }
  testkit::DataRootDir dir_{/*alsoProgramRoot=*/true};
  uint16_t savedLocale_ = 0;
};

TEST_F(ChineseTypeTest, FirstStartCreatesTheFileAndLoadsSimplifiedGlyphs) {
  WriteFonts(false, 0x11);
  StartChineseText();
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "GameSetting.ini"));
  EXPECT_EQ(ChineseType, 0);
  EXPECT_EQ(FontCharset, 0);
  EXPECT_EQ(CurrentSmallFont()[15 * 'A'], 0x11);
  EXPECT_EQ(FileValue(), -1);
  SetChineseType(static_cast<uint16_t>(ChineseType));  // the main window's creation
  EXPECT_EQ(FileValue(), 0);
}

TEST_F(ChineseTypeTest, StoredChoicesAndSwitching) {
  WriteFonts(false, 0x11);
  WriteFonts(true, 0x22);
  struct {
    const char* stored;
    int32_t type;
  } cases[] = {{"1", 1}, {"0", 0}, {"7", 0}, {"x", 0}};
  for (const auto& c : cases) {
    dir_.Write("GameSetting.ini", std::string("[ChineseTranslate]\r\nChineseType=") + c.stored + "\r\n");
    StartChineseText();
    EXPECT_EQ(ChineseType, c.type) << c.stored;
    EXPECT_EQ(FontCharset, c.type) << c.stored;
    EXPECT_EQ(IsSimplifiedMode(false), c.type == 0);
    EXPECT_EQ(CurrentSmallFont()[15 * 'A'], c.type == 1 ? 0x22 : 0x11);
  }
  // The switch command: 1 -> 0, anything else -> 1; glyphs follow and the choice is saved.
  ChineseType = ChineseType == 1 ? 0 : 1;
  SetChineseType(static_cast<uint16_t>(ChineseType));
  EXPECT_EQ(FontCharset, 1);
  EXPECT_EQ(CurrentSmallFont()[15 * 'A'], 0x22);
  EXPECT_EQ(FileValue(), 1);
  WriteChineseType();
  EXPECT_EQ(FileValue(), 1);
}

TEST_F(ChineseTypeTest, FailedSwitchKeepsGlyphsAndChoice) {
  WriteFonts(false, 0x11);
  dir_.Write("GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n");
  StartChineseText();
  EXPECT_THROW(SetChineseType(1), EFontError);  // no traditional font files
  EXPECT_EQ(FontCharset, 0);
  EXPECT_EQ(CurrentSmallFont()[15 * 'A'], 0x11);
  EXPECT_EQ(FileValue(), 0);
}

TEST_F(ChineseTypeTest, WritingNeverCreatesTheFile) {
  ChineseType = 1;
  WriteChineseType();
  SaveChineseType(1);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "GameSetting.ini"));
}

TEST_F(ChineseTypeTest, LocaleTest) {
  ChineseType = 1;
  struct {
    uint16_t locale;
    bool prc;
  } cases[] = {{0x0804, true}, {0x0404, false}, {0x0C04, false}, {1033, false}};
  for (const auto& c : cases) {
    UserLocale = c.locale;
    EXPECT_EQ(IsSimplifiedMode(true), c.prc) << std::hex << c.locale;
  }
}

}  // namespace
