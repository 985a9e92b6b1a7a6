#include "foundation/qe_textutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextUtil, WrapTextColumns) {
  struct Case {
    std::string in, out;
  };
  const std::string a19(19, 'a');
  const std::string dbl = "啊";  // one double-byte character
  const Case cases[] = {
      {std::string(45, 'a'), a19 + "\r" + a19 + "\r" + std::string(7, 'a')},
      {std::string(20, 'a'), std::string(20, 'a')},
      {std::string(21, 'a'), a19 + "\r" + "aa"},
      {std::string(18, 'a') + dbl + "bb", std::string(18, 'a') + dbl + "\r" + "bb"},
      {"ab\rcd", "ab\rcd"},
  };
  for (const Case& c : cases) {
    std::string t = c.in;
    WrapTextColumns(t, 20);
    EXPECT_EQ(t, c.out) << c.in;
  }
}

TEST(TextUtil, SmallTextRoutines) {
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("007"));
  EXPECT_FALSE(IsAllDigits("1.5"));
  EXPECT_EQ(StripBlanksAndSymbols(" a b "), "ab");
  EXPECT_EQ(StripBlanksAndSymbols(std::string("x＜y") + '\0' + "z＜"), "xyz");
  EXPECT_EQ(StripBlanksAndSymbols("啊q\x80"), "啊q");
  EXPECT_EQ(StripBlanksAndSymbols("\x01\x02ok\x1F"), "ok");
  EXPECT_EQ(ReverseBytes("ABC"), "CBA");
  EXPECT_EQ(UpperCaseLatin("abc123"), "ABC123");
  EXPECT_EQ(UpperCaseLatin("乤b"), "乤B");  // the trail byte of a character stays
  EXPECT_EQ(FormatRemainTime(90061), "1天1小时1分");
  EXPECT_EQ(FormatRemainTime(59), "");
  EXPECT_EQ(FormatRemainTime(3600), "1小时");
  EXPECT_EQ(FormatRemainTime(-7200), "");
  EXPECT_EQ(CombineIdParts(5, 3), 65541u);
  std::vector<uint8_t> v = {3, 1, 2, 255, 0};
  SortBytesAscending(v);
  EXPECT_EQ(v, (std::vector<uint8_t>{0, 1, 2, 3, 255}));
}

TEST(TextUtil, QuadrantOf) {
  const QePoint o{10, 10};
  struct Case {
    QePoint p;
    int q;
  };
  for (const Case c : {Case{{10, 5}, 1}, Case{{15, 10}, 1}, Case{{15, 15}, 2}, Case{{10, 15}, 2}, Case{{5, 15}, 3},
                       Case{{5, 10}, 3}, Case{{5, 5}, 4}, Case{{10, 10}, 0}})
    EXPECT_EQ(QuadrantOf(o, c.p), c.q) << c.p.x << "," << c.p.y;
}

TEST(TextUtil, SetBitField) {
  std::vector<uint8_t> b = {0xFF, 0xFF, 0xFF};
  SetBitField(b, 1, 9, 0);
  EXPECT_EQ(b, (std::vector<uint8_t>{0xFF, 0xFD, 0xFF}));
  SetBitField(b, 0x3, 7, 0);  // spans two bytes
  EXPECT_EQ(b, (std::vector<uint8_t>{0x7F, 0xFC, 0xFF}));
  std::vector<uint8_t> one = {0x00};
  SetBitField(one, 0xFF, 4, 0xFF);  // only the byte that exists changes
  EXPECT_EQ(one[0], 0xF0);
  SetBitField(one, 1, 8, 1);  // outside: nothing
  EXPECT_EQ(one[0], 0xF0);
}

}  // namespace
