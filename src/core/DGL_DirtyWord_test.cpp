#include "core/DGL_DirtyWord.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "testsupport/temp_dir.h"

namespace {

TEST(DirtyWordTest, FindsWordsByteForByteWithoutAlignment) {
  DGL_DirtyWord d;
  EXPECT_FALSE(d.ContainsWord("anything"));
  d.AddWord("");
  d.AddWord("Bad");
  d.AddWord("\xB0\xA1");  // a two-byte word
  EXPECT_TRUE(d.ContainsWord("Bad"));
  EXPECT_TRUE(d.ContainsWord("a Bad b"));
  EXPECT_FALSE(d.ContainsWord("bad"));  // letter case matters
  EXPECT_FALSE(d.ContainsWord(""));
  // The trail byte of one character and the lead byte of the next form the word.
  EXPECT_TRUE(d.ContainsWord("\xC4\xB0\xA1\xC4"));
}

TEST(DirtyWordTest, LoadsMaskedLinesAndIgnoresAMissingFile) {
  testkit::TempDir dir;
  DGL_DirtyWord d;
  d.LoadFromFile((dir.Path() / "none.dat").string());
  EXPECT_TRUE(d.Words.empty());
  const auto path = dir.Write("DirtyWord.Dat", DGL_DirtyWord::MaskLine("脏话") + "\r\n\r\n" + DGL_DirtyWord::MaskLine("骂人"));
  d.LoadFromFile(path.string());
  ASSERT_EQ(d.Words.size(), 3u);
  EXPECT_EQ(d.Words[0], "脏话");
  EXPECT_TRUE(d.ContainsWord("你说脏话了"));
  EXPECT_FALSE(d.ContainsWord("你好"));
}

TEST(DirtyWordTest, EveryStorableByteSurvivesTheFileAndControlBytesAreRefused) {
  // 'g' and '`' among them: no stored byte becomes a line end.
  std::string all;
  for (int b = 0x20; b <= 0xFF; ++b) all += static_cast<char>(b);
  ASSERT_TRUE(DGL_DirtyWord::StorableWord(all));
  EXPECT_FALSE(DGL_DirtyWord::StorableWord(std::string("a\nb")));
  EXPECT_FALSE(DGL_DirtyWord::StorableWord(std::string("\x1F", 1)));
  testkit::TempDir dir;
  DGL_DirtyWord d;
  d.LoadFromFile(dir.Write("DirtyWord.Dat", DGL_DirtyWord::MaskLine(all) + "\r\n" + DGL_DirtyWord::MaskLine("gg`")).string());
  ASSERT_EQ(d.Words.size(), 2u);
  EXPECT_EQ(d.Words[0], all);
  EXPECT_EQ(d.Words[1], "gg`");
}

}  // namespace
