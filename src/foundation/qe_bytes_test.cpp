#include "foundation/qe_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/byte_text.h"

namespace {

constexpr auto& B = testkit::ByteText;

TEST(ByteStrings, Encoders) {
  const char buf[] = "abc";
  EXPECT_EQ(BytesToStr(buf, 0), "");
  EXPECT_EQ(BytesToStr(buf, -1), "");
  EXPECT_EQ(BytesToStr(buf, 2), "ab");
  EXPECT_EQ(Int64ToBytes8(1), B({1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RawToBytes8(1.0), B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  EXPECT_EQ(Int64ToBytes5(-1), B({0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Int64ToBytes5(4294967295LL), B({1, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(Int64ToBytes5(4294967296LL), ERangeError);
  EXPECT_THROW(Int64ToBytes5(-2147483649LL), ERangeError);
  EXPECT_EQ(Int64ToBytes(2, 1), B({2, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(ByteStrings, FiveByteRoundTripsOverTheWholeRange) {
  for (int64_t v : {-2147483648LL, -65536LL, -1LL, 0LL, 1LL, 2147483647LL, 2147483648LL, 4294967295LL})
    EXPECT_EQ(ReadInt64Bytes5(Int64ToBytes5(v)), v) << v;
  EXPECT_EQ(ReadInt64Bytes5(B({7, 1, 0, 0, 0})), 1);
  EXPECT_EQ(ReadInt64Bytes5(B({0, 0xFF})), 255);  // missing bytes read as 0
  EXPECT_EQ(ReadInt64Bytes5(""), 0);
}

TEST(ByteStrings, DecodersCheckTheirLengthOrReadMissingBytesAsZero) {
  EXPECT_EQ(ReadLongLE(B({0, 0, 0, 0x80})), INT32_MIN);
  EXPECT_THROW(ReadLongLE(B({1, 2, 3})), ERangeError);
  EXPECT_THROW(StrToLongLE(""), ERangeError);
  EXPECT_EQ(ReadWordLE(B({0x34, 0x12, 9})), 0x1234);
  EXPECT_THROW(ReadWordLE(B({1})), ERangeError);
  EXPECT_EQ(ReadWordLEAt(B({1, 2, 3}), 2), 0x0302);
  EXPECT_THROW(ReadWordLEAt(B({1, 2, 3}), 3), ERangeError);
  EXPECT_THROW(ReadWordLEAt(B({1, 2, 3}), 0), ERangeError);
  EXPECT_THROW(FirstByteIsOne(""), ERangeError);
  EXPECT_TRUE(FirstByteIsOne(B({1, 5})));
  EXPECT_FALSE(ByteIsOne(2));
  EXPECT_EQ(ReadWordRaw(B({0x7F})), 0x7F);
  EXPECT_EQ(ReadSmallIntLE(B({0xFF, 0xFF})), -1);
  EXPECT_EQ(ReadInt64Raw(Int64ToBytes8(-5)), -5);
  EXPECT_EQ(ReadInt64Raw(B({1, 1})), 257);
  EXPECT_EQ(ReadDoubleRaw(RawToBytes8(2.5)), 2.5);
  EXPECT_EQ(ReadDoubleRaw(""), 0.0);
  EXPECT_EQ(ReadLongFromText(B({1, 2, 3})), 0);
  EXPECT_EQ(ReadLongFromText(B({0xFF, 0xFF, 0xFF, 0xFF, 9})), -1);
  EXPECT_EQ(ReadWordFromText(B({7})), 0);
  EXPECT_EQ(IntToTaggedBytes(-2), B({0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(ByteStrings, TakeBytes) {
  std::string m = "abcd";
  char out[8] = {};
  try {
    TakeBytes(m, out, 5);
    FAIL();
  } catch (const ECommandTooShort& e) {
    EXPECT_STREQ(e.what(), "command string size too small: 5 4");
  }
  EXPECT_EQ(m, "abcd");
  TakeBytes(m, out, 0);
  EXPECT_EQ(m, "abcd");
  TakeBytes(m, out, 3);
  EXPECT_EQ(std::string(out, 3), "abc");
  EXPECT_EQ(m, "d");
  TakeBytes(m, out, 1);
  EXPECT_EQ(m, "");
  EXPECT_THROW(TakeBytes(m, out, 0), ERangeError);
}

TEST(ByteStrings, GridAndLine) {
  QePoint p;
  IndexToColRow(5, 7, p);
  EXPECT_EQ(p, (QePoint{1, 1}));
  IndexToColRow(5, 5, p);
  EXPECT_EQ(p, (QePoint{4, 0}));
  EXPECT_THROW(IndexToColRow(5, 0, p), EOverflowError);
  EXPECT_THROW(IndexToColRow(0, 3, p), EDivisionError);
  PointOnLine(0, 0, 30, 60, 0, 6, 2, p);
  EXPECT_EQ(p, (QePoint{6, 12}));
  PointOnLine(0, 0, 60, -30, 6, 0, 3, p);
  EXPECT_EQ(p, (QePoint{18, -9}));
  PointOnLine(5, 7, 5, 7, 0, 6, 2, p);  // no extent: the minor coordinate stays
  EXPECT_EQ(p, (QePoint{5, 19}));
  PointOnLine(3, 4, 90, 4, 6, 0, 1, p);
  EXPECT_EQ(p, (QePoint{9, 4}));
  EXPECT_THROW(PointOnLine(0, 0, 10, 10, 0, INT32_MAX, 2, p), EOverflowError);
}

}  // namespace
