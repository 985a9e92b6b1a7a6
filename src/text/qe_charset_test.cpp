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

TEST_F(CharsetTest, Big5FormsOfAnotherSimplifiedCharacterTakeIt) {
  // Characters GB2312 holds but that stand for the traditional form of another character, and variant forms,
  // become that character; 吒 stays itself (哪吒).
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0xA9F3, 0xD3DA},  // 於 -> 于
      {0xABE1, 0xBAF3},  // 後 -> 后
      {0xB0AE, 0xB8C9},  // 乾 -> 干
      {0xB9D9, 0xBBEF},  // 夥 -> 伙
      {0xBC78, 0xD5F7},  // 徵 -> 征
      {0xBA50, 0xD5DB},  // 摺 -> 折
      {0xC1DE, 0xCCC7},  // 醣 -> 糖
      {0xC2CA, 0xCCA6},  // 薹 -> 苔
      {0xB1BA, 0xB0A4},  // 捱 -> 挨
      {0xB5D2, 0xD1CC},  // 菸 -> 烟
      {0xDAAC, 0xC4FE},  // 甯 -> 宁
      {0xABBF, 0xD6B6},  // 姪 -> 侄
      {0xC1ED, 0xCEFD},  // 鍚 -> 锡
      {0xA65C, 0xDFB8},  // 吒 -> 吒
  };
  for (auto [from, to] : cases) EXPECT_EQ(Big5Cell(from), to) << std::hex << from;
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

// --- Cells by kind and area, against the reference counts ---------------------------------------------------
// The cells are counted against the Unicode mappings of code pages 936 and 950, the Big5 extension rows
// 0xC6A1-0xC8FE read in the ETEN layout (tools/charset_tables/cell_counts.py counts the same way). Public
// data settles every kind exactly but two splits, whose sums are exact: in the Big5 symbols, ten symbols that
// GB2312 holds themselves where the reference takes an equivalent; in the GB hanzi, 69 characters without a
// traditional form in Big5 where the reference gives one.

class Codec {
 public:
  Codec(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Codec() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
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
  Codec b5ToU{"UTF-32LE", "CP950"}, uToB5{"CP950", "UTF-32LE"}, uToHk{"BIG5-HKSCS", "UTF-32LE"};
  static int Code(const std::string& s) {
    return s.size() == 2 ? (static_cast<uint8_t>(s[0]) << 8) | static_cast<uint8_t>(s[1]) : -1;
  }
  static bool InEten(int code) { return code >= 0xC6A1 && code <= 0xC8FE; }
  bool Ok() { return gbToU.Ok() && uToGb.Ok() && gb2312.Ok() && b5ToU.Ok() && uToB5.Ok() && uToHk.Ok(); }
  bool InGb2312(int code) {
    return code >= 0xA1A1 && (code >> 8) <= 0xF7 && (code & 0xFF) >= 0xA1 && (code & 0xFF) <= 0xFE &&
           !gb2312.Run(CodeToPair(static_cast<uint16_t>(code))).empty();
  }
  // The Big5 code of a GB character through code page 950; with eten also the ETEN extension rows.
  int Big5Own(uint16_t gb, bool eten) {
    const std::string u = gbToU.Run(CodeToPair(gb));
    const int own = Code(uToB5.Run(u));
    if (own >= 0 || !eten) return own;
    const int hk = Code(uToHk.Run(u));
    return InEten(hk) ? hk : -1;
  }
  // A character of code page 950 (outside its private use area) or of the ETEN extension rows.
  bool StandardBig5(int code) {
    if (InEten(code)) return true;
    const std::string u = b5ToU.Run(CodeToPair(static_cast<uint16_t>(code)));
    if (u.size() != 4) return false;
    const uint32_t cp = static_cast<uint8_t>(u[0]) | static_cast<uint8_t>(u[1]) << 8 | static_cast<uint8_t>(u[2]) << 16;
    return cp < 0xE000 || cp > 0xF8FF;
  }
};

int GbCellAt(int code) { return GBOrder[((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)]; }

TEST(CharsetCounts, AreasHoldTheReferenceCounts) {
  ResetCharsetTables();
  Classifier c;
  if (!c.Ok()) GTEST_SKIP() << "iconv code pages CP936/CP950/EUC-CN/BIG5-HKSCS missing";
  std::map<std::string, int> n;
  for (int lead = 0xA1; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead == 0xD7 && trail >= 0xFA) continue;
      const uint16_t gb = static_cast<uint16_t>(lead << 8 | trail);
      const int cell = GbCellAt(gb);  // the cell of the pair's own index (薰's cell too)
      if (lead >= 0xB0) {
        const int own = c.Big5Own(gb, true);
        std::string kind;
        if (cell == own) kind = "same";
        else if (cell == 0xA1BC) kind = "white";
        else if (cell == kBlankPair) kind = "blank";
        else if (!c.StandardBig5(cell)) kind = "hkscs";
        else if (own >= 0) kind = "held";
        else kind = "trad";
        ++n["gb " + kind];
      } else if (lead <= 0xA9 && c.InGb2312(gb)) {
        const int own = c.Big5Own(gb, false);
        char row[8];
        snprintf(row, sizeof row, "gb %02X ", lead);
        ++n[row + std::string(cell == kBlankPair ? "blank" : cell == own ? "same" : "other")];
      }
    }
  }
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      const uint16_t b5 = static_cast<uint16_t>(lead << 8 | trail);
      const int cell = Big5Cell(b5);
      if (Classifier::InEten(b5)) {
        if (cell != kBlankPair) ++n["ext filled"];
        continue;
      }
      std::string area;
      if (b5 <= 0xA3BF) area = "sym";
      else if (b5 >= 0xA440 && b5 <= 0xC67E) area = "freq";
      else if (b5 >= 0xC940 && b5 <= 0xF9D5) area = "less";
      else if (b5 >= 0xF9D6 && b5 <= 0xF9FE) area = "tail";
      else {
        ASSERT_EQ(cell, kBlankPair) << std::hex << b5;  // rows 0xFA..0xFE and the gaps between the areas
        continue;
      }
      if (!c.StandardBig5(b5)) {
        ASSERT_EQ(cell, kBlankPair) << std::hex << b5;  // every empty cell
        continue;
      }
      const int own = Classifier::Code(c.uToGb.Run(c.b5ToU.Run(CodeToPair(b5))));
      std::string kind;
      if (cell == kBlankPair) kind = "blank";
      else if (cell == own) kind = c.InGb2312(cell) ? "gb2312 same" : "gbk same";
      else kind = c.InGb2312(cell) ? "gb2312 other" : "gbk other";
      ++n[area + " " + kind];
    }
  }
  const std::pair<const char*, int> wants[] = {
      {"gb same", 4270},           {"gb held", 132},             {"gb hkscs", 18},
      {"gb blank", 1},             {"gb A1 same", 60},           {"gb A1 other", 14},
      {"gb A1 blank", 20},         {"gb A2 same", 10},           {"gb A2 blank", 62},
      {"gb A3 same", 84},          {"gb A3 other", 5},           {"gb A3 blank", 5},
      {"gb A4 other", 83},         {"gb A5 other", 86},          {"gb A6 same", 46},
      {"gb A6 blank", 2},          {"gb A7 blank", 66},          {"gb A8 same", 37},
      {"gb A8 blank", 26},         {"gb A9 same", 10},           {"gb A9 other", 31},
      {"gb A9 blank", 35},         {"sym gbk same", 117},        {"sym blank", 1},
      {"freq gb2312 same", 3318},  {"freq gb2312 other", 1973},  {"freq gbk same", 110},
      {"ext filled", 2},           {"less gb2312 same", 1053},   {"less gb2312 other", 698},
      {"less gbk same", 5899},     {"less gbk other", 2},        {"tail gbk same", 38},
      {"tail gb2312 other", 2},    {"tail gb2312 same", 1},
  };
  int listed = 0;
  for (const auto& [key, count] : wants) {
    EXPECT_EQ(n[key], count) << key;
    listed += n[key];
  }
  // The two splits that public data does not settle: their sums are exact.
  EXPECT_EQ(n["sym gb2312 same"] + n["sym gb2312 other"], 248 + 42);
  EXPECT_NEAR(n["sym gb2312 same"], 248, 10);
  EXPECT_EQ(n["gb trad"] + n["gb white"], 2221 + 121);
  EXPECT_NEAR(n["gb white"], 121, 69);
  // No other kind occurs.
  EXPECT_EQ(listed + n["sym gb2312 same"] + n["sym gb2312 other"] + n["gb trad"] + n["gb white"],
            static_cast<int>([&] {
              int all = 0;
              for (const auto& [key, count] : n) all += count;
              return all;
            }()));
}

// Only whole characters are replaced: the same two bytes across a character boundary stay.
TEST(GbkReplace, ReplacesWholeCharactersOnly) {
  EXPECT_EQ(ReplaceGbkCharacter("扛家扛", "扛", "百"), "百家百");
  // "扛"'s two bytes after a lead byte belong to two other characters.
  const std::string from = "扛";
  const std::string straddle = std::string("\xB0") + from + "z";
  EXPECT_EQ(ReplaceGbkCharacter(straddle, "扛", "百"), straddle);
  EXPECT_EQ(ReplaceGbkCharacter("", "扛", "百"), "");
  EXPECT_EQ(ReplaceGbkCharacter("ab\xBF", "扛", "百"), "ab\xBF");  // a lone lead byte at the end
}

}  // namespace
