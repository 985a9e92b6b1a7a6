#include "text/qe_charset.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "testsupport/byte_text.h"

namespace {

constexpr auto& Bytes = testkit::ByteText;

class CharsetTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCharsetTables(); }
  void TearDown() override { ResetCharsetTables(); }
};

int GbCell(uint16_t gb) { return GBOrder[GbIndex(CodeToPair(gb))]; }
int Big5Cell(uint16_t b5) { return Big5Order[Big5Index(CodeToPair(b5))]; }

TEST_F(CharsetTest, NamedCellsHoldTheirValues) {
  const std::pair<uint16_t, uint16_t> gb[] = {
      {0xB0A1, 0xB0DA}, {0xB0AE, 0xB752}, {0xBAF3, 0xABE1}, {0xB2A2, 0xA8C3}, {0xC3B8, 0xA1BC},
      {0xD8E9, 0x8BC7}, {0xF1B3, 0xFEC0}, {0xF6D3, 0x916D}, {0xF7FE, 0x2020}, {0xD7FA, 0x9657},
      {0xD7FB, 0x9658}, {0xD7FC, 0x9659}, {0xD7FD, 0x965A}, {0xD7FE, 0x965B}, {0xA1A1, 0x2020},
      {0xA1A2, 0xA142}, {0xA1A3, 0xA143}, {0xA1A4, 0xA145}, {0xA1DC, 0xA1D8}, {0xA3AC, 0xA141},
      {0xA4A1, 0xC6E7}, {0xA9A5, 0xF9F9}, {0xA9A6, 0xA157}};
  for (auto [from, to] : gb) EXPECT_EQ(GbCell(from), to) << std::hex << from;
  const std::pair<uint16_t, uint16_t> b5[] = {
      {0xA140, 0xA1A1}, {0xA141, 0xA3AC}, {0xA14E, 0xA970}, {0xA145, 0xA1A4}, {0xA4BA, 0xC4DA},
      {0xB752, 0xB0AE}, {0xA654, 0x85BC}, {0xDEB4, 0xAB60}, {0xF9D6, 0xB39E}, {0xF9D7, 0xD0E2},
      {0xC6A1, 0x2020},
      // GB2312 holds these characters themselves, so they stay (not 仿, 坂, 借, 复).
      {0xA7CF, 0xE1DD}, {0xA8C1, 0xDAE6}, {0xC2C7, 0xBDE5}, {0xC2D0, 0xB8B2}};
  for (auto [from, to] : b5) EXPECT_EQ(Big5Cell(from), to) << std::hex << from;
  // 薰 takes index 13000, which is blank until a patch sets it; indices past GB row 0xF7 are blank.
  EXPECT_EQ(GbIndex(Bytes({0xDE, 0xB9})), 13000);
  EXPECT_EQ(GBOrder[13000], kBlankPair);
  for (int i = 8836; i <= 13000; ++i) ASSERT_EQ(GBOrder[i], kBlankPair) << i;
  // No cell is left zero.
  for (int i = 0; i < kGbOrderSize; ++i) ASSERT_NE(GBOrder[i], 0) << i;
  for (int i = 0; i < kBig5OrderSize; ++i) ASSERT_NE(Big5Order[i], 0) << i;
}

TEST_F(CharsetTest, GbToBig5WalksPairs) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {Bytes({0xB0, 0xAE}), Bytes({0xB7, 0x52})},
      {Bytes({0x61, 0xB0, 0xAE, 0x62}), Bytes({0x61, 0xB7, 0x52, 0x62})},
      {Bytes({0xA1, 0xA1}), "  "},
      {Bytes({0xDE, 0xB9}), "  "},
      {Bytes({0x61, 0xB0}), Bytes({0x61, 0xB0})},              // lone lead byte at the end
      {Bytes({0x81, 0x40, 0xE9, 0x54}), Bytes({0x81, 0x40, 0xE9, 0x54})},  // GBK outside GB2312
      // A zero byte copies six bytes unchanged (the GB pair inside them is not converted).
      {Bytes({0x00, 0xB0, 0xAE, 1, 2, 3, 0xB0, 0xAE}), Bytes({0x00, 0xB0, 0xAE, 1, 2, 3, 0xB7, 0x52})},
      {Bytes({0x41, 0x00, 0xB0, 0xAE}), Bytes({0x41, 0x00, 0xB0, 0xAE})},  // zero near the end
  };
  for (const auto& c : cases) EXPECT_EQ(GbToBig5(c.in, true), c.out);
  std::string gb = Bytes({0xB0, 0xAE, 0xB0, 0xA1});
  EXPECT_EQ(GbToBig5(gb, false), gb);
  EXPECT_EQ(GbToBig5("", true), "");
  EXPECT_EQ(GbToBig5("", false), "");
}

TEST_F(CharsetTest, Big5ToGbWalksPairs) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {Bytes({0xA4, 0xBA}), Bytes({0xC4, 0xDA})},
      {Bytes({0xA1, 0x40}), Bytes({0xA1, 0xA1})},
      {Bytes({0xC6, 0xA1}), "  "},
      {Bytes({0xFF, 0x40}), Bytes({0xFF, 0x40})},
      {Bytes({0xA4, 0x7F}), Bytes({0xA4, 0x7F})},
      {Bytes({0x41, 0xB7}), Bytes({0x41, 0xB7})},
  };
  for (const auto& c : cases) EXPECT_EQ(Big5ToGb(c.in), c.out);
  EXPECT_EQ(Big5ToGb(""), "");
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA4})));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA1, 0xFF})));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA0, 0x40})));
  EXPECT_TRUE(IsBig5Pair(Bytes({0xFE, 0x40})));
  EXPECT_TRUE(IsBig5Pair(Bytes({0xFF, 0xA1})));
  EXPECT_EQ(Big5Index(Bytes({0xA4, 0x3F})), -1);
  EXPECT_EQ(GbIndex("A"), -1);
}

TEST_F(CharsetTest, PatchesAndHexToInt) {
  EXPECT_EQ(HexToInt("00A1"), 161);
  EXPECT_EQ(HexToInt("a1"), 0);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("1G"), 0);
  EXPECT_EQ(HexToInt(" 1"), 0);
  EXPECT_EQ(HexToInt("FFFFFFFFFFFF"), INT32_MAX);  // never wraps into a small code
  uint16_t before = GBOrder[5];
  EXPECT_FALSE(AddGBOrder(13001, 0x1234));
  EXPECT_FALSE(AddGBOrder(-1, 0x1234));
  EXPECT_FALSE(AddGBOrder(5, 65536));
  EXPECT_EQ(GBOrder[5], before);
  EXPECT_TRUE(AddGBOrder(13000, 0xC2C8));
  EXPECT_EQ(GbToBig5(Bytes({0xDE, 0xB9}), true), Bytes({0xC2, 0xC8}));
  EXPECT_TRUE(AddBID5Order(0, 65536));
  EXPECT_EQ(Big5Order[0], kBlankPair);
  EXPECT_FALSE(AddBID5Order(14758, 1));
  EXPECT_TRUE(AddBID5Order(1, HexToInt("x")));  // a malformed code stores 0, which converts to two zero bytes
  EXPECT_EQ(Big5ToGb(Bytes({0xA1, 0x41})), std::string(2, '\0'));
}

// --- Counts per area, against the reference counts of the design ---------------------------------------
// Public data (glibc code pages, OpenCC, Unihan) does not settle every cell the way the reference counts do,
// so each count may differ from the reference by a stated tolerance: 1.5 % of the cells of its area in the
// hanzi areas (hanzi rows 100, frequent Big5 85, less frequent Big5 115; the Big5 characters that GB2312
// holds themselves follow one fixed rule, so their counts are held within 15 and 10) but 20, 5, 3 and 2 for
// the small kinds (traditional forms Big5 also holds, HKSCS codes, GBK-only simplified forms, blank), 6 in
// the GB symbol rows, 35 in the Big5 symbol area and 3 in the Big5 tail area 0xF9D6-0xF9FE.

class Codec {
 public:
  Codec(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Codec() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts a whole input; empty when it fails.
  std::string Run(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out;
    size_t ol = sizeof out;
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return {};
    return std::string(out, op - out);
  }

 private:
  iconv_t cd_;
};

struct Classifier {
  Codec gbToU{"UTF-32LE", "CP936"}, uToGb{"CP936", "UTF-32LE"}, gb2312{"UTF-32LE", "EUC-CN"};
  Codec b5ToU{"UTF-32LE", "CP950"}, uToB5{"CP950", "UTF-32LE"};
  static int Code(const std::string& s) {
    return s.size() == 2 ? (static_cast<uint8_t>(s[0]) << 8) | static_cast<uint8_t>(s[1]) : -1;
  }
  bool InGb2312(int code) {
    return code >= 0xA1A1 && (code >> 8) <= 0xF7 && (code & 0xFF) >= 0xA1 && (code & 0xFF) <= 0xFE &&
           !gb2312.Run(CodeToPair(static_cast<uint16_t>(code))).empty();
  }
};

TEST(CharsetCounts, AreasStayNearTheReferenceCounts) {
  Classifier c;
  if (!c.gbToU.Ok() || !c.b5ToU.Ok()) GTEST_SKIP() << "iconv code pages CP936/CP950 missing";
  std::map<std::string, int> n;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead == 0xD7 && trail >= 0xFA) continue;
      uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      int cell = GbCell(gb);
      int own = Classifier::Code(c.uToB5.Run(c.gbToU.Run(CodeToPair(gb))));
      std::string kind;
      if (cell == own) kind = "same";
      else if (cell == 0xA1BC) kind = "white";
      else if (cell == kBlankPair) kind = "blank";
      else if (cell < 0xA140) kind = "hkscs";
      else if (own >= 0) kind = "held";
      else kind = "trad";
      ++n["gb " + kind];
    }
  }
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      uint16_t b5 = static_cast<uint16_t>(lead << 8 | trail);
      std::string area;
      if (b5 <= 0xA3BF) area = "sym";
      else if (b5 >= 0xA440 && b5 <= 0xC67E) area = "freq";
      else if (b5 >= 0xC940 && b5 <= 0xF9D5) area = "less";
      else if (b5 >= 0xF9D6 && b5 <= 0xF9FE) area = "tail";
      else continue;
      std::string u = c.b5ToU.Run(CodeToPair(b5));
      if (u.empty()) continue;
      int cell = Big5Cell(b5);
      int own = Classifier::Code(c.uToGb.Run(u));
      std::string kind;
      if (cell == kBlankPair) kind = "blank";
      else if (cell == own) kind = c.InGb2312(cell) ? "gb2312 same" : "gbk same";
      else kind = c.InGb2312(cell) ? "gb2312 other" : "gbk other";
      ++n[area + " " + kind];
    }
  }
  struct Want {
    const char* key;
    int count, tolerance;
  } wants[] = {
      {"gb same", 4270, 100},         {"gb trad", 2221, 100},          {"gb held", 132, 20},
      {"gb white", 121, 100},         {"gb hkscs", 18, 5},             {"gb blank", 1, 2},
      {"sym gb2312 same", 248, 35},   {"sym gbk same", 117, 35},       {"sym gb2312 other", 42, 35},
      {"freq gb2312 same", 3318, 15}, {"freq gb2312 other", 1973, 85}, {"freq gbk same", 110, 85},
      {"less gb2312 same", 1053, 10}, {"less gb2312 other", 698, 115}, {"less gbk same", 5899, 115},
      {"less gbk other", 2, 3},     {"tail gbk same", 38, 3},        {"tail gb2312 other", 2, 3},
      {"tail gb2312 same", 1, 3},
  };
  for (const auto& w : wants) {
    EXPECT_NEAR(n[w.key], w.count, w.tolerance) << w.key;
    if (getenv("SHOW_COUNTS")) printf("%-20s %5d (reference %d)\n", w.key, n[w.key], w.count);
  }
  // The Big5 extension rows hold the blank pair in all but about two cells; rows 0xFA..0xFE are blank.
  int extensionFilled = 0;
  for (int lead = 0xC6; lead <= 0xC8; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      uint16_t b5 = static_cast<uint16_t>(lead << 8 | trail);
      if ((trail > 0x7E && trail < 0xA1) || b5 < 0xC6A1) continue;
      if (Big5Cell(b5) != kBlankPair) ++extensionFilled;
    }
  EXPECT_NEAR(extensionFilled, 2, 2);
  for (int i = (0xFA - 0xA1) * 157; i < kBig5OrderSize; ++i) ASSERT_EQ(Big5Order[i], kBlankPair) << i;
  // The GB symbol rows: same, equivalent and blank cells.
  auto row = [&](int lead, int& same, int& other, int& blank) {
    same = other = blank = 0;
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      if (!c.InGb2312(gb)) continue;
      int cell = GbCell(gb);
      int own = Classifier::Code(c.uToB5.Run(c.gbToU.Run(CodeToPair(gb))));
      if (cell == kBlankPair) ++blank;
      else if (cell == own) ++same;
      else ++other;
    }
  };
  struct RowWant {
    int lead, same, other, blank;
  } rows[] = {{0xA1, 60, 14, 20}, {0xA2, 10, 0, 62}, {0xA3, 84, 5, 5}, {0xA4, 0, 83, 0}, {0xA5, 0, 86, 0},
              {0xA6, 46, 0, 2},   {0xA7, 0, 0, 66},  {0xA8, 37, 0, 26}, {0xA9, 10, 31, 35}};
  for (const auto& r : rows) {
    int same, other, blank;
    row(r.lead, same, other, blank);
    EXPECT_NEAR(same, r.same, 6) << std::hex << r.lead;
    EXPECT_NEAR(other, r.other, 6) << std::hex << r.lead;
    EXPECT_NEAR(blank, r.blank, 6) << std::hex << r.lead;
  }
}

}  // namespace
