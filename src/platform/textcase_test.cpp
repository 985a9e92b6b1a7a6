#include "platform/textcase.h"

#include <gtest/gtest.h>

namespace {

// A lead byte 0xB0 followed by an ASCII letter as its trail byte; built from bytes so that the trail
// byte is a letter whatever the execution charset.
const std::string kLeadTrailUpper = std::string("\xB0") + "A";
const std::string kLeadTrailLower = std::string("\xB0") + "a";

TEST(TextCase, GbkFoldingKeepsTrailBytes) {
  EXPECT_EQ(plat::GbkLower("Pic\\Menu.MRG"), "pic\\menu.mrg");
  EXPECT_EQ(plat::GbkUpper("pic\\menu.mrg"), "PIC\\MENU.MRG");
  EXPECT_EQ(plat::GbkLower(kLeadTrailUpper + "B"), kLeadTrailUpper + "b");
  EXPECT_EQ(plat::GbkUpper(kLeadTrailLower + "b"), kLeadTrailLower + "B");
  // A lead byte at the very end has nothing to skip.
  EXPECT_EQ(plat::GbkLower("X\xB0"), "x\xB0");
}

TEST(TextCase, GbkSameNoCaseTellsTrailBytesApart) {
  EXPECT_TRUE(plat::GbkSameNoCase("Section", "sECTION"));
  EXPECT_TRUE(plat::GbkSameNoCase(kLeadTrailUpper + "K", kLeadTrailUpper + "k"));
  EXPECT_FALSE(plat::GbkSameNoCase(kLeadTrailUpper, kLeadTrailLower));
  EXPECT_FALSE(plat::GbkSameNoCase("ab", "abc"));
}

TEST(TextCase, GbkFindMatchesOnlyWhereACharacterStarts) {
  // "A" is the trail byte of the first character: not a match there, only at the plain "A" after it.
  EXPECT_EQ(plat::GbkFind(kLeadTrailUpper + "xA", "A"), 3u);
  EXPECT_EQ(plat::GbkFind(kLeadTrailUpper, "A"), std::string::npos);
  EXPECT_EQ(plat::GbkFind("x" + kLeadTrailUpper, kLeadTrailUpper), 1u);
  EXPECT_EQ(plat::GbkFind("abc", ""), std::string::npos);
  EXPECT_EQ(plat::GbkFind("ab", "abc"), std::string::npos);
}

TEST(TextCase, AsciiFoldingFoldsEveryByte) {
  EXPECT_EQ(plat::AsciiLower(kLeadTrailUpper), kLeadTrailLower);
  EXPECT_EQ(plat::AsciiUpper("dizIv/x"), "DIZIV/X");
  EXPECT_TRUE(plat::AsciiSameNoCase("FontColor", "fontcolor"));
  EXPECT_FALSE(plat::AsciiSameNoCase("FontColor", "FontColour"));
  EXPECT_TRUE(plat::AsciiStartsNoCase("HTTPS://host", "https://"));
  EXPECT_FALSE(plat::AsciiStartsNoCase("http:", "http://"));
}

}  // namespace
