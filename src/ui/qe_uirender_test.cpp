// Widgets drawn with the program's own text renderer and a test font whose every glyph is its left column.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "testsupport/font_builder.h"
#include "testsupport/font_renderer.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"

namespace {

class RealFont : public ::testing::Test {
 protected:
  RealFont() {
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
  }
  // x positions in row y with colour c, between x0 and x1.
  std::vector<int> InkAt(int y, uint16_t c, int x0 = 0, int x1 = 800) {
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
      if (env.back.GetPixel(x, y) == c) xs.push_back(x);
    return xs;
  }
  testkit::UiTestEnv env{false};
  testkit::TestFontRenderer chinese;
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

// The shared yes/no dialog drawn with pictures of the program's picture store.
TEST(RealPictures, DialogButtonsDrawAndTakeTheMouseOnTheirOpaquePixels) {
  testkit::TempDir dir;
  std::string savedRoot = qe_ShareRoot;
  int32_t savedWork = qe_PictureWorkSize;
  qe_ShareRoot = dir.Path().string() + "/";
  qe_PictureWorkSize = 1000000;
  std::filesystem::create_directories(dir.Path() / "pic");
  // "yes001": two 48 x 20 frames, the up frame 0x1111 with a transparent first column, the pressed one 0x2222.
  std::vector<uint16_t> strip(96 * 20, 0x1111);
  for (int y = 0; y < 20; ++y) {
    strip[static_cast<size_t>(y) * 96] = 0;
    for (int x = 48; x < 96; ++x) strip[static_cast<size_t>(y) * 96 + x] = 0x2222;
  }
  std::vector<uint16_t> back(194 * 133, 0x0F0F);
  testkit::MrgBuilder()
      .Add("yes001", testkit::PlainPicEntryBytes(96, 20, strip))
      .Add("add009", testkit::PlainPicEntryBytes(194, 133, back))
      .WriteTo(dir.Path() / "pic" / "menu.mrg");
  {
    auto store = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    store->SurfaceBudget = 1 << 20;
    qe_CachePicDB = store.get();
    testkit::UiTestEnv env(false);
    SetUiPictures(nullptr);  // the default picture service: the store
    DestroySharedWindows();
    CreateSharedWindows();
    qe_OKCancelForm->Ask(1, "?", nullptr);
    env.HoverAt(308 + 30 + 5, 208 + 89 + 5);
    EXPECT_EQ(env.back.GetPixel(308 + 30 + 5, 208 + 89 + 5), 0x1111);
    EXPECT_EQ(env.back.GetPixel(300 + 100, 200 + 10), 0x0F0F);  // the background
    EXPECT_EQ(qe_MenuHandler->HoverWidget(), qe_OKCancelForm->OkButton);
    env.HoverAt(308 + 30, 208 + 89 + 5);  // the transparent column: the dialog behind takes the mouse
    EXPECT_EQ(qe_MenuHandler->HoverWidget(), qe_OKCancelForm);
    qe_OKCancelForm->OkButton->MouseDown(0, 0, 0);
    env.Frame();
    EXPECT_EQ(env.back.GetPixel(308 + 30 + 5, 208 + 89 + 5), 0x2222);
    DestroySharedWindows();
    qe_CachePicDB = nullptr;
  }
  qe_ShareRoot = savedRoot;
  qe_PictureWorkSize = savedWork;
}

}  // namespace
