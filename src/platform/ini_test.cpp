#include "platform/ini.h"

#include <gtest/gtest.h>

#include "testsupport/temp_dir.h"

namespace plat {
namespace {

TEST(IniFile, WriteAndReadBackKeepsTheOtherLines) {
  testkit::TempDir dir;
  const std::string original =
      "; settings\r\n"
      "[Main]\r\n"
      "Name = 张三 \r\n"
      "Volume=5\r\n"
      "\r\n"
      "[Other]\r\n"
      "keep=this\r\n";
  const auto path = dir.Write("GameSetting.ini", original);
  {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("main", "NAME"), "张三");
    EXPECT_EQ(ini.ReadInteger("Main", "Volume", -1), 5);
    EXPECT_TRUE(ini.WriteInteger("Main", "Volume", -42));      // changed in place
    EXPECT_TRUE(ini.WriteString("Main", "Title", "游戏"));      // added at the section's end
    EXPECT_TRUE(ini.WriteInteger("New", "Count", 7));          // a new section at the end
  }
  const std::string expected =
      "; settings\r\n"
      "[Main]\r\n"
      "Name = 张三 \r\n"
      "Volume=-42\r\n"
      "Title=游戏\r\n"
      "\r\n"
      "[Other]\r\n"
      "keep=this\r\n"
      "[New]\r\n"
      "Count=7\r\n";
  EXPECT_EQ(dir.Read("GameSetting.ini"), expected);
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("MAIN", "volume"), -42);
  EXPECT_EQ(again.ReadString("Main", "Title"), "游戏");
  EXPECT_EQ(again.ReadInteger("New", "Count"), 7);
  EXPECT_EQ(again.ReadSection("Main"), (std::vector<std::string>{"Name", "Volume", "Title"}));
}

TEST(IniFile, MissingValuesNumbersAndNames) {
  testkit::TempDir dir;
  const auto path = dir.Write("a.ini",
                              "[S]\nhex=$1F\nhex2=0xFFFFFFFF\nbig=2147483648\nneg=-2147483648\nword=abc\n"
                              "quoted=\"a b\"\nempty=\n[中文]\nKey=1\n[中丈]\nKey=2\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("S", "hex"), 31);
  EXPECT_EQ(ini.ReadInteger("S", "hex2"), -1);
  EXPECT_EQ(ini.ReadInteger("S", "big", 9), 9);  // does not fit 32 bits
  EXPECT_EQ(ini.ReadInteger("S", "neg"), INT32_MIN);
  EXPECT_EQ(ini.ReadInteger("S", "word", 3), 3);
  EXPECT_EQ(ini.ReadInteger("S", "missing", 4), 4);
  EXPECT_EQ(ini.ReadInteger("nope", "hex", 5), 5);
  EXPECT_EQ(ini.ReadString("S", "quoted"), "a b");
  EXPECT_EQ(ini.ReadString("S", "empty", "d"), "");
  EXPECT_TRUE(ini.ValueExists("S", "empty"));
  EXPECT_FALSE(ini.ValueExists("S", "none"));
  // Two names that differ only in a trail byte (the 0x40-0x7E range holds ASCII letter values) stay apart.
  EXPECT_EQ(ini.ReadInteger("中文", "key"), 1);
  EXPECT_EQ(ini.ReadInteger("中丈", "key"), 2);

  // A new file is made by the first write, with Windows line ends; a line break in a value is cut.
  IniFile fresh(dir.Path() / "new.ini");
  EXPECT_FALSE(fresh.SectionExists("A"));
  EXPECT_TRUE(fresh.WriteString("A", "k", "one\ntwo"));
  EXPECT_EQ(dir.Read("new.ini"), "[A]\r\nk=one\r\n");
  EXPECT_TRUE(fresh.DeleteKey("A", "k"));
  EXPECT_EQ(dir.Read("new.ini"), "[A]\r\n");
  EXPECT_TRUE(fresh.EraseSection("A"));
  EXPECT_EQ(dir.Read("new.ini"), "");

  // A file in a folder that does not exist cannot be saved: the write reports it.
  IniFile lost(dir.Path() / "no" / "such" / "x.ini");
  EXPECT_FALSE(lost.WriteInteger("A", "b", 1));
}

}  // namespace
}  // namespace plat
