#include "app/qe_namecheck.h"

#include <gtest/gtest.h>

TEST(NameCheckTest, AcceptableTextTable) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"abc", true},
      {"", true},
      {std::string("\xA1\x40", 2), false},          // full-width blank
      {"ab cd", false},                              // blank between
      {std::string("ab\0c", 4), false},              // zero byte
      {"a?b", false},
      {"a>b", true},                                 // '>' is not among the forbidden characters
      {std::string("\xA4\x40", 2), true},            // an ordinary Big5 character
      {std::string("\xA4\x40\xA4", 3), false},       // lone lead byte at the end
      {std::string("\xB0\x30", 2), false},           // trail below 0x40: not Big5
      {std::string("\xB0\x80", 2), false},           // trail in 0x7F..0xA0
      {std::string("\xC7\x89", 2), false},
      {std::string("\xC7\x7E", 2), true},
      {std::string("\xC8\x2B", 2), false},
      {std::string("\xC8\xD4", 2), true},
      {std::string("\xFA\x41", 2), false},
      {std::string("\xFC\x61", 2), false},           // hidden table
      {std::string("\xA0\xFF", 2), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAcceptableNameText(c.text), c.ok) << c.text;
}

TEST(NameCheckTest, RevealShowsHiddenCharactersAsSymbols) {
  EXPECT_EQ(RevealHiddenNameChars(std::string("\xA1\x40", 2)), "!&");
  EXPECT_EQ(RevealHiddenNameChars("a b"), "a$b");
  EXPECT_EQ(RevealHiddenNameChars(std::string("a\0b", 3)), "a!b");
  EXPECT_EQ(RevealHiddenNameChars(std::string("ab\xA4", 3)), "");
  // A GBK pair whose trail is not Big5-shaped: two symbols of the same length.
  const std::string gbk("\xB0\x30", 2);
  EXPECT_EQ(RevealHiddenNameChars(gbk), EncodeCharAsSymbols(0xB0, 0x30));
  EXPECT_EQ(RevealHiddenNameChars(gbk).size(), 2u);
  EXPECT_EQ(RevealHiddenNameChars(std::string("\xA4\x40x", 3)), std::string("\xA4\x40x", 3));
}

TEST(NameCheckTest, SymbolTableBoundaries) {
  EXPECT_EQ(EncodeCharAsSymbols(159, 15), "$!");
  EXPECT_EQ(EncodeCharAsSymbols(160, 16), "!#");
  EXPECT_EQ(EncodeCharAsSymbols(196, 106), "\\\\");
  EXPECT_EQ(EncodeCharAsSymbols(245, 240), "{]");
  EXPECT_EQ(EncodeCharAsSymbols(246, 241), "}{");
  EXPECT_EQ(EncodeCharAsSymbols(216, 166), ">>");
}
