#include "platform/system.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(System, LocaleIdsFromLocaleNames) {
  const std::pair<const char*, int> cases[] = {
      {"zh_CN.UTF-8", 0x0804}, {"zh_CN", 0x0804}, {"zh_TW.Big5", 0x0404}, {"zh_HK.UTF-8", 0x0C04},
      {"zh_SG.UTF-8", 1033},   {"en_US.UTF-8", 1033}, {"C", 1033}, {"", 1033}, {"zh_CNX", 1033},
  };
  for (auto [name, id] : cases) EXPECT_EQ(LocaleIdFromName(name), id) << name;
}

TEST(System, GbkAndUtf8Conversion) {
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8\xAD\xE6\x96\x87 ok"), "\xD6\xD0\xCE\xC4 ok");
  EXPECT_EQ(GbkToUtf8("密码错误"), "\xE5\xAF\x86\xE7\xA0\x81\xE9\x94\x99\xE8\xAF\xAF");
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // no GBK form
  EXPECT_EQ(GbkToUtf8("x\xD6"), "x?");               // a cut double-byte character
  EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(System, WebAddressesAndSmallFacts) {
  EXPECT_TRUE(IsWebAddress("https://pay.example.com/qr?a=1&b=2"));
  EXPECT_TRUE(IsWebAddress("HTTP://example.com"));
  EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(IsWebAddress("-http://x"));
  EXPECT_FALSE(IsWebAddress("http://"));
  EXPECT_FALSE(IsWebAddress("http://a b"));
  EXPECT_FALSE(IsWebAddress("http://a\nb"));
  EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));

  SetHeadless(true);
  EXPECT_TRUE(OpenWebAddress("https://example.com/"));  // logged, not opened
  EXPECT_FALSE(OpenWebAddress("ftp://example.com/"));
  EXPECT_TRUE(SetClipboardText("剪贴"));
  EXPECT_EQ(GetClipboardText(), "剪贴");
  SetHeadless(false);

  EXPECT_GT(PhysicalMemoryBytes(), 0u);
  EXPECT_STRNE(VersionText(), "");
  EXPECT_TRUE(CpuHasMmx());
  EXPECT_FALSE(LocalIPv4Address().empty());
}

}  // namespace
}  // namespace plat
