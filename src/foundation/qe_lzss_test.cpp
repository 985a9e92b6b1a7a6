#include "foundation/qe_lzss.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/lzss_encoder.h"

namespace {

using testkit::LzssItems;

// The decoder exactly as the format describes it: a ring of 4096 blanks written from 4078 on.
std::string ReferenceDecode(const std::vector<uint8_t>& in) {
  uint8_t ring[4096];
  std::fill(ring, ring + 4096, 0x20);
  int r = 4078;
  const int len = static_cast<int>(in.size());
  size_t j = (len >= 8 && LzssUnpackedSize(in.data()) != 0) ? 8 : 0;
  unsigned f = 0;
  std::string out;
  for (;;) {
    f >>= 1;
    if (!(f & 0x100)) {
      if (j >= in.size()) break;
      f = in[j++] | 0xFF00u;
    }
    if (f & 1) {
      if (j >= in.size()) break;
      uint8_t c = in[j++];
      out.push_back(static_cast<char>(c));
      ring[r] = c;
      r = (r + 1) & 4095;
    } else {
      if (j + 1 >= in.size()) break;
      int p = in[j] | ((in[j + 1] & 0xF0) << 4);
      int n = (in[j + 1] & 0x0F) + 3;
      j += 2;
      for (int k = 0; k < n; ++k) {
        uint8_t c = ring[(p + k) & 4095];
        out.push_back(static_cast<char>(c));
        ring[r] = c;
        r = (r + 1) & 4095;
      }
    }
  }
  return out;
}

std::string Decode(const std::vector<uint8_t>& in, int capacity = 1 << 20) {
  std::string out(static_cast<size_t>(capacity), '\0');
  int32_t n = LzssDecode(static_cast<int32_t>(in.size()), in.data(), reinterpret_cast<uint8_t*>(out.data()),
                         capacity);
  out.resize(static_cast<size_t>(n));
  return out;
}

TEST(Lzss, RoundTripsWithAndWithoutHeader) {
  std::string text;
  for (int k = 0; k < 300; ++k) text += "走路 walking " + std::to_string(k % 17) + " steps;\r\n";
  std::mt19937 rng(7);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(rng() % 7);
  for (const std::string& data : {text, noise, std::string("ab"), std::string(10000, 'z')}) {
    for (bool header : {false, true}) {
      auto packed = testkit::LzssEncode(data, header);
      EXPECT_EQ(LzssUnpackedSize(std::span<const uint8_t>(packed)), header ? static_cast<int32_t>(data.size()) : 0);
      EXPECT_EQ(Decode(packed), data);
      EXPECT_EQ(ReferenceDecode(packed), data);
    }
  }
  EXPECT_LT(testkit::LzssEncode(text, false).size(), text.size() / 3);
}

TEST(Lzss, ItemsDecodeAsTheFormatSays) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    std::string expected;
  };
  const Case cases[] = {
      {"leading match gives blanks", LzssItems().Match(0, 3).Bytes(), "   "},
      {"match of the byte just written repeats it", LzssItems().Literal('q').Match(4078, 18).Bytes(),
       "q" + std::string(18, 'q')},
      {"low flag bit first", {0x01, 'A', 0xEE, 0xF0}, "A" + std::string(3, 'A')},
      {"empty block", {}, ""},
      {"ends right after a flag byte", {0xFF}, ""},
      {"ends right after a later flag byte", LzssItems().Literals("12345678").Bytes().size() == 9
                                                 ? std::vector<uint8_t>{0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x00}
                                                 : std::vector<uint8_t>{},
       "12345678"},
      {"truncated last match stops before it", LzssItems().Literals("abc").Match(4078, 3).Bytes(1), "abc"},
      {"header skipped when the size is set", LzssItems().Header(2).Literals("hi").Bytes(), "hi"},
      {"self-overlapping match", LzssItems().Literals("ab").Match(4078, 7).Bytes(), "ababababa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.block), c.expected) << c.what;
    EXPECT_EQ(ReferenceDecode(c.block), c.expected) << c.what;
  }
}

TEST(Lzss, HeaderWithZeroSizeDecodesHeaderBytesAsItems) {
  auto block = LzssItems().Header(0).Literals("z").Bytes();
  EXPECT_EQ(Decode(block), ReferenceDecode(block));
  EXPECT_FALSE(Decode(block).empty());
}

TEST(Lzss, StopsAtTheOutputCapacity) {
  const std::string data(5000, 'k');
  auto packed = testkit::LzssEncode(data, true);
  std::vector<uint8_t> out(100 + 16, 0xAB);
  EXPECT_EQ(LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(), 100), 100);
  EXPECT_EQ(out[99], 'k');
  EXPECT_EQ(out[100], 0xAB);
  EXPECT_EQ(LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(), 0), 0);
}

// Blocks of well-formed items with every kind of match distance: 1..7 (repeating patterns), 8..17
// (overlapping copies), far back, and reaching before the output's start (blanks), with runs of eight
// literals, decoded whole and cut at many output capacities.
TEST(Lzss, EveryDistanceMatchesTheReferenceAtAnyCapacity) {
  std::mt19937 rng(23);
  for (int round = 0; round < 16; ++round) {
    LzssItems items;
    int out = 0;
    while (out < 6000) {
      const unsigned kind = rng() % 6;
      if (kind == 0) {
        const int run = (rng() % 2) ? 8 : 1 + static_cast<int>(rng() % 5);
        for (int k = 0; k < run; ++k) items.Literal(static_cast<uint8_t>(rng()));
        out += run;
        continue;
      }
      int d = 0;
      if (kind == 1) d = 1 + static_cast<int>(rng() % 7);
      if (kind == 2) d = 8 + static_cast<int>(rng() % 10);
      if (kind == 3) d = 18 + static_cast<int>(rng() % 300);
      if (kind >= 4) d = 1 + static_cast<int>(rng() % 4096);
      const int n = 3 + static_cast<int>(rng() % 16);
      items.Match((4078 + out - d) & 4095, n);
      out += n;
    }
    const auto block = items.Bytes();
    const std::string whole = ReferenceDecode(block);
    ASSERT_EQ(Decode(block, static_cast<int>(whole.size()) + 200), whole) << round;
    for (int cap : {1, 7, 8, 9, 150, 151, 1000 + round * 37, static_cast<int>(whole.size()) - 1}) {
      EXPECT_EQ(Decode(block, cap), whole.substr(0, static_cast<size_t>(cap))) << round << " " << cap;
    }
  }
}

// The output's first 4096 bytes are where a match may reach before its start: matches just below the
// 4096th byte (and just past it) that reach back 4096 bytes, or one byte more than is out, give blanks for
// that part, also in the middle of a group and with whole groups still to come.
TEST(Lzss, MatchesReachingBeforeTheStartNearTheRingSizeGiveBlanks) {
  std::mt19937 rng(31);
  for (int start = 4040; start <= 4100; ++start) {
    LzssItems items;
    for (int k = 0; k < start; ++k) items.Literal(static_cast<uint8_t>('a' + rng() % 26));
    int out = start;
    for (int d : {4096, out + 1, 4095, 4090, 4000}) {
      const int n = 3 + static_cast<int>(rng() % 16);
      items.Match((4078 + out - d) & 4095, n);
      out += n;
    }
    for (int k = 0; k < 40; ++k) items.Literal(static_cast<uint8_t>('A' + k % 26));
    const auto block = items.Bytes();
    EXPECT_EQ(Decode(block), ReferenceDecode(block)) << start;
  }
}

TEST(Lzss, RandomBlocksMatchTheReference) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> block(rng() % 600);
    for (auto& b : block) b = static_cast<uint8_t>(rng());
    EXPECT_EQ(Decode(block, 8192), ReferenceDecode(block)) << round;
  }
}

}  // namespace
