#include "text/qe_tpu_chin_fonts.h"

#include <gtest/gtest.h>

#include <array>

#include "foundation/qe_file.h"
#include "testsupport/font_builder.h"
#include "testsupport/data_root.h"
#include "testsupport/warning_log_capture.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"

namespace {

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontCharset = 0;
    ChineseType = 0;
  }
  void TearDown() override {
    FontCharset = 0;
    ChineseType = 0;
    InstallChineseFonts(false, {}, {});
    FreeChineseFonts();
  }
  testkit::DataRootDir dir_;
};

TEST(GlyphIndex, FollowsTheBig5Layout) {
  struct {
    uint8_t lead, trail;
    uint16_t index;
  } cases[] = {{0x41, 0x42, 0xFFDC}, {0x85, 0x40, 0xFFFE}, {0xA4, 0x40, 0},     {0xA4, 0xA1, 63},
               {0xC6, 0x7E, 5400},   {0xC9, 0x40, 5401},   {0xF9, 0xFE, 13093}, {0xA1, 0x40, 13094},
               {0xA3, 0xFE, 13564},  {0xC6, 0xA1, 13502},  {0xC8, 0xFE, 13783}, {0xA4, 0x3F, 0xFFFE},
               {0xA4, 0x80, 30},     {0xFF, 0xFE, 14035},  {0xFF, 0xFF, 14036}, {0xA3, 0xC0, 13502}};
  for (const auto& c : cases)
    EXPECT_EQ(Tqe_Chinese::GlyphIndex(c.lead, c.trail), c.index) << std::hex << int(c.lead) << " " << int(c.trail);
}

TEST_F(FontsTest, LoadsTheChosenSetAndUnscrambles) {
  testkit::FontBuilder simp, trad;
  simp.SmallHalf(0x41, {0x81, 0x42});
  simp.SmallFull(1, {0x8001});
  simp.LargeFull(kLargeFullGlyphs - 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  trad.SmallHalf(0x41, {0xFF});
  ASSERT_TRUE(simp.WriteTo(dir_.Path(), false));
  ASSERT_TRUE(trad.WriteTo(dir_.Path(), true));

  LoadChineseFonts();
  auto small = CurrentSmallFont();
  ASSERT_EQ(small.size(), kSmallFontBytes);
  EXPECT_EQ(small[975], 0x81);  // byte code 0x41 starts at 15 x 0x41
  EXPECT_EQ(small[976], 0x42);
  EXPECT_EQ(small[3870], 0x80);  // full-width index 1 starts at 3,870
  EXPECT_EQ(small[3871], 0x01);
  EXPECT_EQ(CurrentLargeFont().back(), 0x01);  // the last large glyph ends at the file's last byte
  EXPECT_TRUE(SmallFontBuffer(true).empty());

  // GetGlyphBits takes the set of the character-set choice and copies size bytes ending at lastOffset.
  std::array<uint8_t, 72> bits{};
  EXPECT_TRUE(Tqe_Chinese::GetGlyphBits(bits, 975 + 14, 2));
  EXPECT_EQ(bits[0], 0x81);
  EXPECT_FALSE(Tqe_Chinese::GetGlyphBits(bits, 975 + 14, 5));
  EXPECT_FALSE(Tqe_Chinese::GetGlyphBits(bits, 10, 1));                           // starts before the buffer
  EXPECT_FALSE(Tqe_Chinese::GetGlyphBits(bits, int32_t(kSmallFontBytes), 2));     // past the end
  EXPECT_FALSE(Tqe_Chinese::GetGlyphBits(std::span<uint8_t>(bits.data(), 10), 975 + 14, 2));  // small dest
  EXPECT_TRUE(Tqe_Chinese::GetGlyphBits(bits, int32_t(kLargeFontBytes - 1), 3));
  EXPECT_EQ(bits[71], 0x01);

  // Switching to the traditional set frees the simplified one.
  FontCharset = 1;
  LoadChineseFonts();
  EXPECT_EQ(CurrentSmallFont()[975], 0xFF);
  EXPECT_TRUE(SmallFontBuffer(false).empty());
  ChineseType = 1;
  EXPECT_TRUE(Tqe_Chinese::GetGlyphBits(bits, 975 + 14, 2));
  EXPECT_EQ(bits[0], 0xFF);
}

TEST_F(FontsTest, FailuresKeepTheGlyphsInMemory) {
  testkit::FontBuilder simp;
  simp.SmallHalf(0x41, {0x3C});
  ASSERT_TRUE(simp.WriteTo(dir_.Path(), false));
  LoadChineseFonts();
  // No traditional files: the load fails and the simplified glyphs stay.
  EXPECT_THROW(LoadChineseFontsFor(1), EFontError);
  EXPECT_EQ(SmallFontBuffer(false)[975], 0x3C);
  // A short large file fails; a short small simplified file leaves its tail blank.
  dir_.Write("font/qomzi2.twn", std::string(100, '\0'));
  dir_.Write("font/qomzi1.twn", simp.SmallFile());
  EXPECT_THROW(LoadChineseFontsFor(1), EFontError);
  {
    // A short or empty small file goes on blank past its end, with a warning line naming it.
    testkit::WarningLogInFolder log(dir_.Path());
    dir_.Write("font/qomzi1.jpc", simp.SmallFile().substr(0, 1000));
    LoadChineseFontsFor(0);
    EXPECT_EQ(SmallFontBuffer(false)[975], 0x3C);
    EXPECT_EQ(SmallFontBuffer(false)[5000], 0);
    EXPECT_EQ(log.Count("font file short: font\\qomzi1.jpc holds 1000 of 421140 bytes"), 1) << log.Text();
    dir_.Write("font/qomzi1.jpc", "");
    LoadChineseFontsFor(0);
    EXPECT_EQ(SmallFontBuffer(false)[975], 0);
    EXPECT_EQ(log.Count("font file short: font\\qomzi1.jpc holds 0 of"), 1) << log.Text();
    dir_.Write("font/qomzi1.jpc", simp.SmallFile());
    LoadChineseFontsFor(0);
    EXPECT_EQ(log.Count("font file short"), 2);
  }
  // The file names are found without regard to letter case.
  std::filesystem::rename(dir_.Path() / "font" / "qomzi2.jpc", dir_.Path() / "font" / "QOMZI2.JPC");
  EXPECT_NO_THROW(LoadChineseFontsFor(0));
}

TEST(MediumMaps, RepeatTheDocumentedRowsAndColumns) {
  int repeatsRow[15] = {}, repeatsHalf[8] = {};
  for (uint8_t r : kMediumRowMap) ++repeatsRow[r];
  for (uint8_t c : kMediumHalfColumnMap) ++repeatsHalf[c];
  for (int r : {2, 6, 10, 13}) EXPECT_EQ(repeatsRow[r], 2) << r;
  for (int c : {1, 5}) EXPECT_EQ(repeatsHalf[c], 2) << c;
  EXPECT_EQ(kMediumFullColumnMap[19], 15);
}

}  // namespace
