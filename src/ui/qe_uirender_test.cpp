// Widgets drawn with the program's own text renderer and a test font whose every glyph is its left column.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/qe_graph.h"
#include "testsupport/font_builder.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"

namespace {

class RealFont : public ::testing::Test {
 protected:
  RealFont() {
    ResetCharsetTables();
    FontCharset = 0;
    ChineseType = 0;
    qe_IsRgb555 = false;
    testkit::FontBuilder fonts;
    fonts.MarkAllLeftColumns();
    fonts.Install(false);
    CreateGlyphAtlases(2);
    chinese = std::make_unique<Tqe_Chinese>();
    qe_Chinese = chinese.get();
    SetUiText(nullptr);  // the default text service: the program's renderer
    window = new Tqe_Form();
    window->SetBounds(100, 50, 300, 200);
    window->SetBorderWidth(8);
    qe_MenuHandler->AddWindow(window);
  }
  ~RealFont() override {
    delete window;
    qe_Chinese = nullptr;
    chinese.reset();
    FreeGlyphAtlases();
    InstallChineseFonts(false, {}, {});
    ResetCharsetTables();
  }
  // x positions in row y with colour c, between x0 and x1.
  std::vector<int> InkAt(int y, uint16_t c, int x0 = 0, int x1 = 800) {
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
      if (env.back.GetPixel(x, y) == c) xs.push_back(x);
    return xs;
  }
  testkit::UiTestEnv env{false};
  std::unique_ptr<Tqe_Chinese> chinese;
  Tqe_Form* window;
};

TEST_F(RealFont, LabelCaptionGlyphsStandAtItsPlaceInItsColour) {
  auto* label = new Tqe_Label(window);
  label->SetCaption("AB中");
  EXPECT_EQ(label->Width, 32);  // measured by the renderer: 8 + 8 + 16
  label->SetPosition(10, 20);
  label->SetFontColor(0xF800);
  window->SetVisible(true);
  env.Frame();
  EXPECT_EQ(InkAt(58 + 20 + 3, 0xF800), (std::vector<int>{118, 126, 134}));
}

TEST_F(RealFont, ButtonCaptionIsCentred) {
  auto* b = new Tqe_Button(window);
  b->SetBounds(0, 0, 80, 20);
  b->SetCaption("abcde");
  b->SetFontColor(0x07E0);
  window->SetVisible(true);
  env.Frame();
  // 5 cells of 8 in 80 pixels: the first glyph starts 20 pixels in.
  std::vector<int> ink = InkAt(58 + 2 + 3, 0x07E0);
  ASSERT_EQ(ink.size(), 5u);
  EXPECT_EQ(ink[0], 108 + 20);
}

}  // namespace
