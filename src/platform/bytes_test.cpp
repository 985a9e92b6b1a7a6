#include "platform/bytes.h"

#include <gtest/gtest.h>

namespace {

// The build compiles narrow literals as GBK: the program's texts are GBK byte strings.
TEST(Charset, ChineseLiteralIsGbk) {
  const std::string s = "请仔细查验执行文件的版本信息！";
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(s[0]), 0xC7);
  EXPECT_EQ(static_cast<uint8_t>(s[1]), 0xEB);
  EXPECT_EQ(static_cast<uint8_t>(s[2]), 0xD7);
  EXPECT_EQ(static_cast<uint8_t>(s[3]), 0xD0);
  EXPECT_EQ(s.size(), 30u);  // 15 double-byte characters
}

TEST(ByteReader, ReadsPastTheEndGiveZeroAndFail) {
  plat::ByteWriter w;
  w.U16(0x1234).U8(7).Text16("ab");
  plat::ByteReader r(w.Str());
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U8(), 7);
  EXPECT_EQ(r.Text16(), "ab");
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_TRUE(r.Failed());
  plat::ByteReader shortText(std::string_view("\x05\x00" "ab", 4));
  EXPECT_EQ(shortText.Text16(), "");
  EXPECT_TRUE(shortText.Failed());
  EXPECT_EQ(shortText.Pos(), 2u);
}

TEST(ByteReader, ShortStringClampsLengthToItsArea) {
  plat::ByteWriter w;
  w.U8(200).Bytes("abcd").U8(9);
  plat::ByteReader r(w.Str());
  EXPECT_EQ(r.ShortString(4), "abcd");
  EXPECT_EQ(r.U8(), 9);
}

}  // namespace
