#include "net/qe_netcommon.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testsupport/byte_text.h"

namespace {

constexpr auto& B = testkit::ByteText;

TEST(NetCommonPacking, AllFormsAreLowByteFirst) {
  EXPECT_EQ(WordToBytes(0x1234), B({0x34, 0x12}));
  EXPECT_EQ(WordToLEString2(0xFFFE), B({0xFE, 0xFF}));
  EXPECT_EQ(ShortToLEBytes(1), B({1, 0}));
  EXPECT_EQ(LongToBytes(0x01020304), B({4, 3, 2, 1}));
  EXPECT_EQ(IntToLEString4(0xFFFFFFFFu), B({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(LongToLEBytes(0x80000000u), B({0, 0, 0, 0x80}));
}

TEST(NetCommonPacking, BytesToValueTakesOnlyWholeWidths) {
  struct Case {
    std::string bytes;
    uint32_t value;
  } cases[] = {
      {"", 0},
      {B({0xAB}), 0xAB},
      {B({0x34, 0x12}), 0x1234},
      {B({1, 2, 3}), 0},  // three bytes are no width
      {B({4, 3, 2, 1}), 0x01020304},
      {B({1, 2, 3, 4, 5}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BytesToValue(c.bytes), c.value) << c.bytes.size();
  EXPECT_EQ(BytesToInt64(B({1, 0, 0, 0, 0, 0, 0, 0x80})), static_cast<int64_t>(0x8000000000000001ull));
  EXPECT_EQ(BytesToInt64(B({1, 2, 3, 4})), 0);
}

TEST(NetCommonPacking, FlagTestsNeedEveryMaskBit) {
  EXPECT_TRUE(LongHasFlags(0xF0F0, 0x00F0));
  EXPECT_FALSE(LongHasFlags(0xF0F0, 0x00F1));
  EXPECT_TRUE(WordHasFlags(0x0003, 0));
  EXPECT_FALSE(ByteHasFlags(0x01, 0x03));
}

TEST(NetCommonReader, ShortTailsFollowTheFieldRules) {
  TNetCommon_Read r;
  // A word with one byte left reads 0 (never that byte alone) and moves two on; the next read gives 0.
  r.Attach(B({7, 8, 9}), 2);
  EXPECT_FALSE(r.RanShort());
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_TRUE(r.RanShort());
  EXPECT_EQ(r.Position(), 4);
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(r.Position(), 4);

  // A 32-bit read with exactly three bytes left is 0 and still moves four on.
  r.Attach(B({1, 2, 3, 4, 5, 6, 7}), 4);
  EXPECT_EQ(r.ReadInt(), 0u);
  EXPECT_EQ(r.Position(), 8);
  EXPECT_TRUE(r.AtEnd());

  // A 10-byte body at its last byte: the long is only partly there and reads 0.
  r.Attach(B({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2A}), 9);
  EXPECT_EQ(r.ReadLong(), 0);

  // A body shorter than the width reads nothing.
  r.Attach(B({1, 2}), 0);
  EXPECT_EQ(r.ReadInt(), 0u);
  EXPECT_EQ(r.Position(), 0);
  EXPECT_EQ(r.ReadInt64(), 0);
}

TEST(NetCommonReader, FieldPartlyInsideTheBodyReadsZeroAndIsRemembered) {
  struct Case {
    const char* what;
    std::string body;
    int32_t at;
    int width;
  };
  const Case cases[] = {
      {"word, 1 of 2 bytes", B({0xAA, 0xBB}), 1, 2},
      {"long, 2 of 4 bytes", B({0, 0, 0, 0, 0x34, 0x12}), 4, 4},
      {"long, 3 of 4 bytes", B({0, 0, 0, 0, 0, 0x56, 0x34, 0x12}), 5, 4},
      {"int64, 7 of 8 bytes", B({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}), 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNetCommon_Read r;
    r.Attach(c.body, c.at);
    int64_t v = c.width == 2 ? r.ReadWord() : c.width == 4 ? static_cast<int64_t>(r.ReadInt()) : r.ReadInt64();
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(r.RanShort());
    // Attaching a new body forgets it.
    r.Attach(c.body, 0);
    EXPECT_FALSE(r.RanShort());
  }
  // Whole fields never set it; a text cut by the body's end does.
  TNetCommon_Read r;
  r.Attach(B({1, 2, 0, 'a', 'b'}));
  EXPECT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadString(), "ab");
  EXPECT_FALSE(r.RanShort());
  r.Attach(B({'x', 'x', 3, 0, 'a'}), 2);
  EXPECT_EQ(r.ReadString(), "a");
  EXPECT_TRUE(r.RanShort());
}

TEST(NetCommonReader, ReadsFieldsInOrder) {
  TNetCommon_Write w;
  w.WriteCodeByte(49);
  w.WriteWord(0xBEEF);
  w.WriteLong(0x7FFFFFFF);
  w.WriteInt(-2);
  w.WriteString("名字");
  w.WriteByte(0);
  std::string body = w.GetText() + LongToBytes(5) + LongToBytes(0);
  TNetCommon_Read r;
  r.Attach(body);
  EXPECT_EQ(r.ReadByte(), 49);
  EXPECT_EQ(r.ReadWord(), 0xBEEF);
  EXPECT_EQ(r.ReadLong(), 0x7FFFFFFF);
  EXPECT_EQ(r.ReadInt(), 0xFFFFFFFEu);
  EXPECT_EQ(r.ReadString(), "名字");
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadInt64(), 5);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadRest(), "");
}

TEST(NetCommonReader, StringLengthsThatDoNotFit) {
  TNetCommon_Read r;
  r.Attach(B({0, 0, 'a'}));
  EXPECT_EQ(r.ReadString(), "");  // length 0
  EXPECT_EQ(r.Position(), 2);
  r.Attach(B({50, 0, 'a', 'b'}));
  EXPECT_EQ(r.ReadString(), "");  // longer than the whole body
  EXPECT_EQ(r.Position(), 2);
  EXPECT_EQ(r.ReadRest(), "ab");
  // Longer than what is left but not than the body: the bytes that are there, position past the end.
  r.Attach(B({'x', 'x', 3, 0, 'a'}), 2);
  EXPECT_EQ(r.ReadString(), "a");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadString(), "");
  // A length field cut in half.
  r.Attach(B({'x', 'x', 'x', 2}), 3);
  EXPECT_EQ(r.ReadString(), "");
}

TEST(NetCommonReader, LongWithTopBitIsARangeError) {
  TNetCommon_Read r;
  r.Attach(B({0, 0, 0, 0x80}));
  EXPECT_THROW(r.ReadLong(), TNetRangeError);
  r.Attach(B({0, 0, 0, 0x80}));
  EXPECT_EQ(r.ReadInt(), 0x80000000u);
}

TEST(NetCommonReader, ReadFixedPadsCutsAndRefuses) {
  TNetCommon_Read r;
  std::array<uint8_t, 16> dest;
  dest.fill(0xEE);
  r.Attach(std::string("\x03\x00" "abc", 5));
  EXPECT_TRUE(r.ReadFixed(dest.data(), 8));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dest.data()), 8), std::string("abc\0\0\0\0\0", 8));
  EXPECT_EQ(dest[8], 0xEE);

  std::array<uint8_t, 2000> big;
  big.fill(0xEE);
  r.Attach(std::string("\x03\x00" "abc", 5));
  EXPECT_FALSE(r.ReadFixed(big.data(), 2000));
  EXPECT_EQ(big[0], 0xEE);

  std::string longText(1500, 'z');
  dest.fill(0xEE);
  r.Attach(WordToBytes(1500) + longText);
  EXPECT_TRUE(r.ReadFixed(dest.data(), 16));
  for (uint8_t b : dest) EXPECT_EQ(b, 0);

  dest.fill(0xEE);
  r.Attach(B({0, 0}));
  EXPECT_FALSE(r.ReadFixed(dest.data(), 4));
  EXPECT_EQ(dest[0], 0xEE);
}

TEST(NetCommonBuffers, CopyTextToBufferNeverWritesPastTheBuffer) {
  std::array<uint8_t, 4> buf{};
  EXPECT_EQ(CopyTextToBuffer("", buf, 3), 0u);
  EXPECT_EQ(CopyTextToBuffer("abcd", buf, 3), 4u);  // capacity + 1 fits a buffer of 4
  EXPECT_EQ(buf[3], 'd');
  buf.fill(0);
  EXPECT_EQ(CopyTextToBuffer("abcde", buf, 3), 5u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(CopyTextToBuffer("abcd", std::span<uint8_t>(buf).first(3), 3), 4u);  // buffer too small
  EXPECT_EQ(buf[0], 0);
}

TEST(NetCommonWriter, StringsAndRanges) {
  TNetCommon_Write w;
  EXPECT_FALSE(w.WriteString(""));
  EXPECT_EQ(w.GetText(), B({0, 0}));
  w.Clear();
  EXPECT_TRUE(w.WriteString("ab"));
  EXPECT_EQ(w.GetText(), B({2, 0, 'a', 'b'}));
  w.Clear();
  EXPECT_THROW(w.WriteLong(0x80000000u), TNetRangeError);
  EXPECT_EQ(w.GetText(), "");
  w.WriteInt(-1);
  EXPECT_EQ(w.GetText(), B({0xFF, 0xFF, 0xFF, 0xFF}));
  w.Clear();
  w.WriteString(std::string(70000, 'q'));
  EXPECT_EQ(w.GetText().size(), 2u + 0xFFFF);
  EXPECT_EQ(w.GetText().substr(0, 2), B({0xFF, 0xFF}));
}

}  // namespace
