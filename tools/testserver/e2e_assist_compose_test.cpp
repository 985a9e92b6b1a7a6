// The assist panel's automatic composition over real TCP on the sample data (account "assist1"): on the page
// "自动合成" the player steps the product box to the headquarters' product 49009 (the sample recipe file has
// its recipe), types the speed 1000 and ticks the box; the panel sends the composition of that recipe.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

class E2eAssistComposeTest : public e2e::SampleGameTest {
 protected:
  // Every glyph shows its left column; the digit "1" is solid, so that a count of 1 shows on screen.
  void SetUp() override {
    testkit::FontBuilder font;
    font.MarkAllLeftColumns().SmallHalf('1', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF});
    StartOnSampleData(&font);
  }
  // The ink pixels of the label row under the composition's switch ("成功：N" first).
  int LabelInk(int left, int top) const {
    int n = 0;
    for (int y = top + 80 + 24; y < top + 80 + 24 + 16; ++y)
      for (int x = left + 30; x < left + 128; ++x)
        if (FramePixel(x, y) == kLabelInk) ++n;
    return n;
  }
  static constexpr uint16_t kLabelInk = 0x0841;
};

TEST_F(E2eAssistComposeTest, PanelComposesTheChosenProduct) {
  const int recipe = SampleRecipeOf(49009);
  ASSERT_GT(recipe, 0);
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  Key(plat::Key::F12);
  const int left = (800 - 572) / 2, top = (600 - 482) / 2;
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(left + 40, top + 2, 400, 20, 0x001F); }, 50));
  Click(left + 8 + 84 * 2 + 40, top + 38);  // the tab "自动合成"
  Ticks(2);
  // The product box steps through the list: the twelfth entry is 49009 (the first eleven are not composed).
  for (int i = 0; i < 11; ++i) Click(left + 130 + 40, top + 80 + 8);
  Click(left + 330 + 20, top + 80 + 8);  // the speed box
  Type("1000");
  Click(left + 12 + 6, top + 80 + 8);  // "开始自动合成"
  const std::string compose = std::string("\xC1\x03\x03", 3) + plat::ByteWriter().U32(kAutoComposeTag).Take() +
                              static_cast<char>(recipe & 0xFF) + static_cast<char>(recipe >> 8);
  auto composed = [&] {
    for (const std::string& m : Seen(0xC1))
      if (m.size() == 14 && m.compare(0, compose.size(), compose) == 0) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(composed, 2500));
  // The server's success report counts on the panel: "成功：0" becomes "成功：1".
  const int before = LabelInk(left, top);
  EXPECT_GT(before, 0);
  server_->Push(26, std::string("\x68", 1) + "ok");
  // The solid "1" adds seven columns of 15 rows to the "0"'s left column.
  EXPECT_TRUE(RunUntil([&] { return LabelInk(left, top) >= before + 7 * 15; }, 100));
}

}  // namespace
