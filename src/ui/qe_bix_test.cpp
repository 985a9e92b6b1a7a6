#include "ui/qe_bix.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"

namespace {

class Bix : public ::testing::Test {
 protected:
  Bix() {
    window = new Tqe_Form();
    window->SetBounds(0, 0, 800, 600);
    qe_MenuHandler->AddWindow(window);
  }
  ~Bix() override { delete window; }
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Form* window;
};

TEST(BixRoutines, FormatDuration) {
  EXPECT_EQ(FormatDuration(0), "无");
  EXPECT_EQ(FormatDuration(3725), "1小时2分5秒");
  EXPECT_EQ(FormatDuration(90000), "1天1小时");
}

TEST_F(Bix, ScrollControllerMapsThumbOffsetsToPositions) {
  TBix_Scroll scroll(window, 1);
  scroll.Thumb->MinPos = 100;
  scroll.Thumb->MaxPos = 200;
  scroll.SetPageSize(4);
  scroll.SetMax(3);
  int changes = 0;
  scroll.OnChange = [&] { ++changes; };
  struct Case {
    int offset, position;
  };
  for (Case c : {Case{0, 0}, Case{24, 0}, Case{25, 1}, Case{49, 1}, Case{75, 3}, Case{99, 3}, Case{100, 3}}) {
    scroll.Thumb->Top = 100 + c.offset;
    scroll.ThumbMoved();
    EXPECT_EQ(scroll.Position, c.position) << c.offset;
  }
  scroll.SetPosition(0);
  scroll.Thumb->Top = 200;  // position 4 is past the end: the position keeps its last value
  scroll.ThumbMoved();
  EXPECT_EQ(scroll.Position, 0);
  EXPECT_EQ(changes, 2);
  scroll.LineDown();
  EXPECT_EQ(scroll.FirstIndex, 4);
  EXPECT_EQ(scroll.LastIndex, 7);
  EXPECT_EQ(scroll.Thumb->Top, 100 + 100 / 3);
}

// A range made shorter than the shown page takes the page back to the range's end.
TEST_F(Bix, AShorterRangeKeepsThePositionInsideIt) {
  TBix_Scroll scroll(window, 1);
  scroll.SetPageSize(4);
  scroll.SetMax(3);
  scroll.SetPosition(3);
  scroll.SetMax(1);
  EXPECT_EQ(scroll.Position, 1);
  EXPECT_EQ(scroll.FirstIndex, 4);
  EXPECT_EQ(scroll.LastIndex, 7);
  scroll.SetMax(5);
  EXPECT_EQ(scroll.Position, 1);  // a longer range leaves it
}

TEST_F(Bix, SingleLineScrollShowsEntriesFromThePosition) {
  TBix_Scroll2 scroll(window, 1);
  scroll.SetPageSize(5);
  scroll.SetMax(10);
  scroll.SetPosition(8);
  scroll.PositionChanged();
  EXPECT_EQ(scroll.FirstIndex, 8);
  EXPECT_EQ(scroll.LastIndex, 12);
}

TEST_F(Bix, SelectionWindowLaysOutLongOptionsOnTwoRows) {
  TBix_SelectForm form;
  qe_MenuHandler->AddWindow(&form);
  std::vector<int> picked;
  form.Open({"title", std::string(30, 'x'), "short"}, [&](bool, int32_t i) { picked.push_back(i); });
  EXPECT_EQ(form.Lines[0].Colour, 0x001F);
  EXPECT_EQ(form.Lines[1].X, 12);
  EXPECT_EQ(form.Lines[1].Width, 170);
  EXPECT_EQ(form.Lines[1].Height, 40);
  EXPECT_EQ(form.Lines[2].Y, 40 + 40 + 20);
  form.MouseDown(0, 0, 0);  // nothing hovered yet
  EXPECT_TRUE(picked.empty());
  env.HoverAt(300 + 97, 200 + 100 + 5);
  EXPECT_EQ(form.Hovered, 2);
  env.HoverAt(10, 10);
  EXPECT_EQ(form.Hovered, 2);  // the last option touched stays
  form.MouseDown(0, 0, 0);
  EXPECT_EQ(picked, (std::vector<int>{2}));
  EXPECT_EQ(qe_MenuHandler->Modal, 0);
  qe_MenuHandler->RemoveWindow(&form);
}

TEST_F(Bix, HintWindowKeepsTenLinesOf128BytesCentredOnTheMouse) {
  std::vector<std::string> lines(14, std::string(200, 'h'));
  qe_MenuHandler->SetMousePos(790, 10);
  TBix_ShowHint::Open(lines, 13);
  ASSERT_NE(qe_BixShowHint, nullptr);
  EXPECT_EQ(qe_BixShowHint->LastLine, 9);
  EXPECT_EQ(qe_BixShowHint->Lines[9].size(), 128u);
  EXPECT_EQ(qe_BixShowHint->Left, 800 - 316);
  EXPECT_EQ(qe_BixShowHint->Top, 0);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_BixShowHint);
  qe_BixShowHint->CloseButton->MouseDown(0, 0, 0);
  EXPECT_EQ(qe_BixShowHint->Shown, 0);
  EXPECT_EQ(qe_MenuHandler->Modal, 0);
  delete qe_BixShowHint;
}

TEST_F(Bix, ItemPictureOpensItsPricedTooltipOnceAfterResting) {
  auto* image = new TBix_ItemImage(window);
  image->SetBounds(40, 60, 36, 36);
  image->SetItem(77, 2, 1, 900, 2);
  window->SetVisible(true);
  image->MouseEnter(0, 0);
  env.Advance(400);
  env.Frame();
  EXPECT_TRUE(hooks.tooltips.empty());
  env.Advance(1);
  env.Frame();
  env.Frame();
  ASSERT_EQ(hooks.tooltips.size(), 1u);
  EXPECT_EQ(hooks.tooltips[0].price, 900);
  EXPECT_EQ(hooks.tooltips[0].x, 40);
  image->MouseLeave(0, 0);
  image->MouseEnter(0, 0);
  env.Advance(300);
  env.Frame();
  EXPECT_EQ(hooks.tooltips.size(), 1u);  // the wait starts again
  image->SetItem(0, 0, 0, 0, 2);
  EXPECT_EQ(image->Blank, 1);
}

TEST_F(Bix, RowAnimationStopsBeforeTheLastFrameOfItsRow) {
  TBix_Ani ani(-1, 10, 10, 6, 1);
  ani.Mode = 2;
  int ends = 0;
  ani.OnEnd = [&] { ++ends; };
  ani.Start(0, 0, 100, 0);
  std::vector<int> frames;
  for (int i = 0; i < 10 && ani.Running; ++i) {
    env.Advance(101);
    ani.Update();
    frames.push_back(ani.SourceRect.left / 10);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ends, 1);
}

TEST_F(Bix, TextButtonCentresItsTextAndLightsUnderTheMouse) {
  auto* b = new TBix_StrBtn(window);
  b->SetBounds(100, 100, 100, 20);
  b->SetText("abcd", 0, 0);
  EXPECT_EQ(b->Offset, 34);
  b->SetText(std::string(20, 'x'), 1, 0);
  EXPECT_EQ(b->Offset, 0);
  window->SetVisible(true);
  env.HoverAt(110, 105);
  EXPECT_EQ(b->TextColor, 0xFFE0);
  env.HoverAt(10, 5);
  EXPECT_EQ(b->TextColor, 0xFFFF);
  hooks.roleBag[3] = {testkit::BagSlot(5), testkit::BagSlot(9)};
  EXPECT_EQ(IndexOfList3Item(9), 1);
  EXPECT_EQ(IndexOfList3Item(8), -1);
}

}  // namespace
