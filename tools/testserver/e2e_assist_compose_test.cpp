// The assist panel's automatic composition over real TCP on the sample data (account "assist1"): on the page
// "自动合成" the player steps the product box to the headquarters' product 49009 (the sample recipe file has
// its recipe), types the speed 1000 and ticks the box; the panel sends the composition of that recipe. Its tab,
// switch, product button and speed box are found by their words and boxes on the frame.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kComposeWhite = 0xFFFF;  // the panel's boxes and buttons

class E2eAssistComposeTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the panel's words are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // A word of the panel standing on its own, once it shows, the pointer off the panel.
  void ComposeWord(const std::string& word, int& x, int& y) {
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), word, x, y); }, 50)) << word;
  }
  // The first white point on the row from x on, going by `step` (a box or button beside a label); false when
  // none lies within 40 pixels.
  bool ComposeWhiteFrom(int x, int row, int step, int& found) const {
    for (int i = 0; i < 40; ++i, x += step)
      if (FramePixel(x, row) == kComposeWhite) {
        found = x;
        return true;
      }
    return false;
  }
};

TEST_F(E2eAssistComposeTest, PanelComposesTheChosenProduct) {
  const int recipe = SampleRecipeOf(49009);
  ASSERT_GT(recipe, 0);
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  Key(plat::Key::F12);
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ComposeWord("自动合成", x, y));  // the page's tab
  Click(x + e2e::ScreenText::Width("自动合成") / 2, y + 7);
  // The page's switch: the white box left of its label "开始自动合成"; the product button, the white box right of
  // the label; the speed box right of "合成速度：".
  int lx = 0, ly = 0;
  ASSERT_NO_FATAL_FAILURE(ComposeWord("开始自动合成", lx, ly));
  int checkX = 0, productX = 0;
  ASSERT_TRUE(ComposeWhiteFrom(lx - 1, ly + 8, -1, checkX)) << "the switch";
  ASSERT_TRUE(ComposeWhiteFrom(lx + e2e::ScreenText::Width("开始自动合成"), ly + 8, 1, productX)) << "the product button";
  // The product button steps through the list, naming its product: pressed until it names 49009 (the sample
  // item data have no name for it: its code shows).
  int px = 0, py = 0;
  for (int i = 0; i < 30 && !e2e::ScreenText::FindAnyColourIn(Frame(), "49009", productX - 4, ly - 2, productX + 120, ly + 18,
                                                              px, py);
       ++i) {
    Click(productX + 10, ly + 8);
    MoveTo(10, 590);
  }
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "49009", productX - 4, ly - 2, productX + 120, ly + 18, px, py))
      << "the product 49009 on its button";
  int sx = 0, sy = 0, speedX = 0;
  ASSERT_NO_FATAL_FAILURE(ComposeWord("合成速度：", sx, sy));
  ASSERT_TRUE(ComposeWhiteFrom(sx + e2e::ScreenText::Width("合成速度："), sy + 8, 1, speedX)) << "the speed box";
  Click(speedX + 10, sy + 8);
  Type("1000");
  Click(checkX - 4, ly + 8);  // the switch on
  const std::string compose = std::string("\xC1\x03\x03", 3) + plat::ByteWriter().U32(kAutoComposeTag).Take() +
                              static_cast<char>(recipe & 0xFF) + static_cast<char>(recipe >> 8);
  auto composed = [&] {
    for (const std::string& m : Seen(0xC1))
      if (m.size() == 14 && m.compare(0, compose.size(), compose) == 0) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(composed, 2500));
  // The server's success report counts on the panel: "成功：0" becomes "成功：1".
  MoveTo(10, 590);
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "成功：0", x, y));
  server_->Push(26, std::string("\x68", 1) + "ok");
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "成功：1", x, y); }, 100));
}

}  // namespace
