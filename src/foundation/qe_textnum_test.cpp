#include "foundation/qe_textnum.h"

#include <gtest/gtest.h>

#include "foundation/qe_textnum_codepage.h"

namespace {

TEST(TextNum, NumbersAndFields) {
  struct {
    const char* text;
    int32_t value;
  } ints[] = {{"12", 12}, {"  -7", -7}, {"$1F", 31}, {"0x10", 16}, {"", 0}, {"12 ", 0}, {"1a", 0},
              {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", INT32_MIN}, {"+", 0}};
  for (const auto& c : ints) EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;

  EXPECT_EQ(ExtractField("a:b", 1, ':'), "a");
  EXPECT_EQ(ExtractField("a:b", 2, ':'), "b");
  EXPECT_EQ(ExtractField("a:b", 3, ':'), "");
  EXPECT_EQ(ExtractField("a:b", 0, ':'), "");
  EXPECT_EQ(ExtractField("a;;b", 2, ';'), "");
  EXPECT_EQ(ExtractField("a;;b", 3, ';'), "b");
  EXPECT_EQ(ExtractField("", 1, ';'), "");

  EXPECT_TRUE(IsDigitsText("  12 "));
  EXPECT_TRUE(IsDigitsText(""));
  EXPECT_FALSE(IsDigitsText("1a"));
  EXPECT_EQ(AssignText(""), "");

  EXPECT_EQ(PrefixNumber("p", 5, 8), "p00000005");
  EXPECT_EQ(PrefixNumber("p", 1000000000, 8), std::nullopt);
  EXPECT_EQ(PrefixNumber("p", 42, 5), "p00042");
  EXPECT_EQ(PrefixNumber("p", 42, 3), "p00000042");
  EXPECT_EQ(PrefixNumber("p", 99, 30), "p00000099");  // a huge digit count does not overflow the limit
}

TEST(TextNum, LoginTexts) {
  EXPECT_EQ(PackLoginText("Ab C"), "abc");
  // The trail byte 0x41 of a double-byte character is lowered too: the server expects these bytes.
  EXPECT_EQ(PackLoginText(std::string("\x81\x41", 2)), std::string("\x81\x61", 2));
  struct {
    const char* account;
    const char* prefix;
    const char* want;
  } cases[] = {
      {"12345", "xy", "xy00012345"},
      {"Ab 12", "", "ab00000012"},
      {"ab12c", "", "ab12c"},
      {"abcdefghi12", "", "abcdefghi12"},
      {"999999999", "p", "p999999999"},
      {"1000000000", "p", "1000000000"},
      {"12345  ", "p", "p00012345"},      // blanks after the digits: the trimmed digits are used
      {"99999999999", "p", "99999999999"},  // beyond 32 bits: kept as typed
      {"", "p", "p00000000"},
      {"AB", "", "AB"},  // no number part
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseAccount(c.account, c.prefix), c.want) << c.account;
}

TEST(TextNum, CodePageConversion) {
  // 爱 <-> 愛
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage("爱"), "\xB7\x52");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbByCodePage("\xB7\x52"), "爱");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbByCodePage("\xA4\xBA"), "内");  // 內: the code page, then simplified
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage("后"), "\xAB\xE1");  // 後: traditional, then the code page
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage(""), "");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbByCodePage(""), "");
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage("abc 12"), "abc 12");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbByCodePage("abc 12"), "abc 12");
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage(std::string("a\0爱", 4)), "a");
  // 啊 has no other form and is in both code pages; ā (pinyin) is not in Big5: the default character.
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage("啊"), "\xB0\xDA");
  EXPECT_EQ(TGBBIG5Convert::GbToBig5ByCodePage("ā"), "?");
  // A broken lead byte at the end becomes the default character.
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbByCodePage("a\xB7"), "a?");
}

TEST(TextNum, EditionTexts) {
  bool saved = SystemLocaleIsPrc;
  SystemLocaleIsPrc = true;
  std::string notGb("\xFF\x01\xB7\x52", 4);
  EXPECT_EQ(ConvertTextForEdition(notGb), notGb);
  EXPECT_EQ(ConvertTextForEditionZ("爱"), "爱");
  EXPECT_EQ(EditionMessageText("爱"), "爱");
  plat::LocalDateTime t;
  t.year = 2024, t.month = 3, t.day = 7, t.hour = 9, t.minute = 5, t.second = 2;
  EXPECT_EQ(DateTimeToEditionText(t), "2024/3/7 9:05:02");
  EXPECT_EQ(DateTimeToEditionText(plat::ToOleDate(t)), "2024/3/7 9:05:02");
  SystemLocaleIsPrc = false;
  EXPECT_EQ(ConvertTextForEdition("爱"), "\xB7\x52");
  // The platform's message box takes GBK: the traditional form stays GBK (愛), never Big5 bytes.
  EXPECT_EQ(EditionMessageText("爱"), "愛");
  EXPECT_EQ(EditionMessageText("abc 12"), "abc 12");
  EXPECT_EQ(DateTimeToEditionText(t), "2024/3/7 9:05:02");
  SystemLocaleIsPrc = saved;
  EXPECT_EQ(GetFileVersionText(""), "");
  EXPECT_EQ(GetFileVersionText("/no/such/file"), "");
  EXPECT_FALSE(GetFileVersionText("/proc/self/exe").empty());
}

}  // namespace
