#include "net/qe_frames.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "net/qe_netcommon.h"

namespace {

std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// A header position whose header has the given length.
TProtocolKeys KeysWithHeaderLength(size_t length) {
  for (int r = 0; r < kHeaderRows; ++r)
    for (int c = 0; c < kHeaderColumns; ++c)
      if (HeaderTable1(r, c).size() == length)
        return TProtocolKeys{static_cast<uint8_t>(r), static_cast<uint8_t>(c), 0, 0};
  ADD_FAILURE() << "no header of length " << length;
  return {};
}

TEST(Scramble, EveryModeRoundTripsAndChangesTheBytes) {
  std::mt19937 rng(7);
  for (int mode = 0; mode < kScrambleModes; ++mode) {
    for (size_t len = 0; len <= 300; ++len) {
      std::string plain = RandomBytes(rng, len);
      std::string s = plain;
      ScrambleEncode(mode, s);
      ASSERT_EQ(s.size(), len);
      if (len > 0) {
        EXPECT_NE(s, plain) << "mode " << mode << " len " << len;
      }
      ScrambleDecode(mode, s);
      ASSERT_EQ(s, plain) << "mode " << mode << " len " << len;
    }
  }
}

TEST(Scramble, ModeZeroXorsTheByteTwoOnAndMasksTheLastTwo) {
  std::string s = {'\x01', '\x02', '\x04', '\x08', '\x10'};
  ScrambleEncode(0, s);
  std::string want = {0x01 ^ 0x04, 0x02 ^ 0x08, 0x04 ^ 0x10, static_cast<char>(0x08 ^ kScrambleMask1),
                      static_cast<char>(0x10 ^ kScrambleMask2)};
  EXPECT_EQ(s, want);
  std::string one = "\x01";
  ScrambleEncode(0, one);
  EXPECT_EQ(static_cast<uint8_t>(one[0]), 0x01 ^ kScrambleMask1);
}

TEST(Scramble, ModesDiffer) {
  std::mt19937 rng(3);
  std::string plain = RandomBytes(rng, 64);
  std::set<std::string> outputs;
  for (int mode = 0; mode < kScrambleModes; ++mode) {
    std::string s = plain;
    ScrambleEncode(mode, s);
    outputs.insert(s);
  }
  EXPECT_EQ(outputs.size(), static_cast<size_t>(kScrambleModes));
}

TEST(ProtocolTables, KindSubstitutionIsAPermutationKeepingZero) {
  std::set<uint8_t> seen;
  EXPECT_EQ(SubstituteKind(0), 0);
  for (int k = 1; k < 256; ++k) {
    uint8_t w = SubstituteKind(static_cast<uint8_t>(k));
    EXPECT_NE(w, 0);
    EXPECT_EQ(w, KindSubstitutionTable[static_cast<size_t>(k)] & 0xFF);
    EXPECT_EQ(RestoreKind(w), k);
    seen.insert(w);
  }
  EXPECT_EQ(seen.size(), 255u);
}

TEST(ProtocolTables, HeaderTablesPairByLengthAndDifferInTheirFirstByte) {
  std::set<size_t> lengths;
  for (int r = 0; r < kHeaderRows; ++r) {
    for (int c = 0; c < kHeaderColumns; ++c) {
      std::string_view a = HeaderTable1(r, c), b = HeaderTable2(r, c);
      ASSERT_GE(a.size(), 2u);
      ASSERT_LE(a.size(), 6u);
      ASSERT_EQ(a.size(), b.size());
      EXPECT_NE(a[0], b[0]);
      lengths.insert(a.size());
    }
  }
  EXPECT_EQ(lengths.size(), 5u);
  EXPECT_TRUE(HeaderTable1(10, 0).empty());
}

TEST(ClientFrame, LengthFormFollowsTheFit) {
  struct Case {
    size_t header, message;
    bool twoByte;
  } cases[] = {
      {6, 249, true},   // 249 + 6 + 1 > 255
      {4, 249, false},  // 254 fits
      {2, 250, false},
      {2, 251, true},  // more than 250 bytes is always the long form
      {6, 1, false},
      {3, 60000, true},
  };
  for (const Case& c : cases) {
    TProtocolKeys k = KeysWithHeaderLength(c.header);
    std::string message(c.message, 'm');
    message[0] = 8;
    std::string frame = BuildClientFrame(message, k);
    size_t lenBytes = c.twoByte ? 2 : 1;
    ASSERT_EQ(frame.size(), c.header + lenBytes + c.message);
    EXPECT_EQ(std::string_view(frame).substr(0, c.header),
              c.twoByte ? HeaderTable2(k.headerRow, k.headerColumn) : HeaderTable1(k.headerRow, k.headerColumn));
    uint32_t announced = c.twoByte ? BytesToValue(frame.substr(c.header, 2)) : static_cast<uint8_t>(frame[c.header]);
    EXPECT_EQ(announced, frame.size());
    EXPECT_EQ(static_cast<uint8_t>(frame[c.header + lenBytes]), SubstituteKind(8));
    EXPECT_EQ(frame.substr(c.header + lenBytes + 1), message.substr(1));
  }
}

TEST(ClientFrame, KindZeroStaysAndOversizeIsRefused) {
  TProtocolKeys k = KeysWithHeaderLength(5);
  std::string frame = BuildClientFrame(std::string("\0ab", 3), k);
  EXPECT_EQ(frame[6], '\0');
  // The largest message that fits, and one byte more.
  std::string fits(kMaxFrameBytes - 5 - 2, 'x');
  EXPECT_EQ(BuildClientFrame(fits, k).size(), kMaxFrameBytes);
  EXPECT_TRUE(BuildClientFrame(fits + "x", k).empty());
}

TEST(ClientFrame, PayloadCarriesTheScrambledLength) {
  std::string p = EncodeWirePayload("abcdef", 3);
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(BytesToValue(p.substr(0, 2)), 6u);
  std::string body = p.substr(2);
  ScrambleDecode(3, body);
  EXPECT_EQ(body, "abcdef");
}

TEST(MessageCheck, SeedRoutineStaysInRange) {
  std::mt19937 rng(11);
  for (int i = 0; i < 1000; ++i) {
    uint32_t seed = rng();
    TProtocolKeys k = DeriveProtocolKeys(seed);
    EXPECT_LT(k.headerRow, kHeaderRows);
    EXPECT_LT(k.headerColumn, kHeaderColumns);
    EXPECT_LT(k.scrambleMode, kScrambleModes);
    int32_t count = CheckDerivationCountFromSeed(seed);
    EXPECT_GE(count, 7);
    EXPECT_LE(count, 12);
  }
  EXPECT_EQ(ComputeFightCheckByte(0, 123, 1, 2), 0);
  EXPECT_EQ(ComputeFightCheckByte(13, 123, 1, 2), 0);
  // The check byte follows the message and the check value.
  std::set<uint8_t> bytes;
  for (uint32_t v = 0; v < 64; ++v) bytes.insert(ComputeMessageCheckByte("abc", v));
  for (char c = 'a'; c <= 'z'; ++c) bytes.insert(ComputeMessageCheckByte(std::string("ab") + c, 1));
  EXPECT_GT(bytes.size(), 40u);
  std::string check = ComputeClientCheck(99);
  ASSERT_EQ(check.size(), 6u);
  EXPECT_EQ(check[0], 24);
  EXPECT_EQ(static_cast<uint8_t>(check[5]), ComputeMessageCheckByte(check.substr(0, 5), 99));
}

}  // namespace
