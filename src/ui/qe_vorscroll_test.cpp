#include "ui/qe_vorscroll.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace {

class VorScroll : public ::testing::Test {
 protected:
  VorScroll() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 400, 400);
    qe_MenuHandler->AddWindow(window);
  }
  ~VorScroll() override { delete window; }
  // A bar with 15x15 buttons whose track runs from y 17 to 17 + length.
  TVor_ScrollBar* MakeBar(int trackLength) {
    auto* bar = new TVor_ScrollBar(window);
    bar->SetBounds(10, 0, 15, 15 + 4 + trackLength + 15);
    window->SetVisible(true);
    return bar;
  }
  testkit::UiTestEnv env{false};
  Tqe_Form* window;
};

TEST_F(VorScroll, PartsComeBeforeTheBarInTheWindow) {
  auto* bar = new TVor_ScrollBar(window);
  const auto& kids = window->Children.Items();
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids[0], bar->UpButton);
  EXPECT_EQ(kids[2], bar->Thumb);
  EXPECT_EQ(kids[3], bar);
}

TEST_F(VorScroll, RelayoutMapsTheTrackAndDrawsTwoPiecesOfTheTrackPicture) {
  env.pictures.Add("first", 1, 1, 1);  // index 0 counts as no picture
  int pic = env.pictures.Add("cwugon21", 15, 200, 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 15; ++x) env.pictures.Get(pic).SetPixel(x, y, static_cast<uint16_t>(y + 1));
  TVor_ScrollBar* bar = MakeBar(150);
  EXPECT_EQ(bar->TrackLength, 150);
  EXPECT_EQ(bar->TrackTop, 17);
  EXPECT_EQ(bar->Thumb->MinPos, 18);
  EXPECT_EQ(bar->Thumb->MaxPos, 17 + 150 - bar->Thumb->Height);
  EXPECT_EQ(bar->PageLines, 150 / 20);
  EXPECT_EQ(bar->TopPiece, 130);
  EXPECT_EQ(bar->BottomFrom, 180);
  env.Frame();
  int x = 100 + 10 + 2, y0 = 50 + 17;  // the window has no border
  EXPECT_EQ(env.back.GetPixel(x, y0), 1);
  EXPECT_EQ(env.back.GetPixel(x, y0 + 129), 130);
  EXPECT_EQ(env.back.GetPixel(x, y0 + 130), 181);
  EXPECT_EQ(env.back.GetPixel(x, y0 + 149), 200);
  EXPECT_EQ(env.back.GetPixel(x, y0 + 150), 0);
}

TEST_F(VorScroll, NoTrackIsDrawnWithoutAPicture) {
  TVor_ScrollBar* bar = MakeBar(150);
  bar->TrackPicture = 0;  // index 0 counts as none
  env.Frame();
  EXPECT_TRUE(env.pictures.draws.empty());
}

TEST_F(VorScroll, ThumbAndLinesMapBothWays) {
  TVor_ScrollBar* bar = MakeBar(150);  // PageLines 7
  bar->SetLineCount(27);
  EXPECT_EQ(bar->RepeatInterval, 100);
  bar->Thumb->Top = bar->Thumb->MaxPos;
  bar->ThumbMoved();
  EXPECT_EQ(bar->TopLine, 20);
  bar->Thumb->Top = bar->Thumb->MinPos + 3;
  bar->ThumbMoved();
  bar->PlaceThumb();
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
  bar->LineDown();
  int range = bar->Thumb->MaxPos - bar->Thumb->MinPos;
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos + range / 20);
  bar->ScrollToEnd();
  EXPECT_EQ(bar->TopLine, 20);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MaxPos);
}

TEST_F(VorScroll, FewLinesNeverScroll) {
  TVor_ScrollBar* bar = MakeBar(150);
  bar->SetLineCount(5);
  bar->Thumb->Top = bar->Thumb->MaxPos;
  bar->ThumbMoved();
  bar->LineDown();
  EXPECT_EQ(bar->TopLine, 0);
  bar->PlaceThumb();
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
  // SetLineCount does not clip the first line.
  bar->SetLineCount(30);
  bar->TopLine = 20;
  bar->SetLineCount(8);
  EXPECT_EQ(bar->TopLine, 20);
  EXPECT_EQ(bar->ShownLines, 7);
}

TEST_F(VorScroll, HeldTrackStepsAtTheRepeatIntervalOfTheLineCount) {
  struct Case {
    int lines;
    uint32_t interval;
  };
  for (Case c : {Case{25, 100}, Case{5, 200}, Case{15, 150}, Case{31, 60}}) {
    TVor_ScrollBar* bar = MakeBar(150);
    bar->PageLines = 1;
    bar->SetLineCount(c.lines);
    EXPECT_EQ(bar->RepeatInterval, c.interval);
    // A press below the thumb steps once and holds.
    bar->MouseDown(0, 100 + 10 + 2, 50 + 17 + 140);
    EXPECT_EQ(bar->TopLine, 1);
    EXPECT_EQ(bar->HoldDown, 1);
    env.Advance(c.interval);
    env.Frame();
    EXPECT_EQ(bar->TopLine, 1) << c.lines;
    env.Advance(1);
    env.Frame();
    EXPECT_EQ(bar->TopLine, 2) << c.lines;
    bar->MouseUp(0, 0, 0);
    env.Advance(1000);
    env.Frame();
    EXPECT_EQ(bar->TopLine, 2);
    delete bar->UpButton;
    delete bar->DownButton;
    delete bar->Thumb;
    delete bar;
  }
}

TEST_F(VorScroll, ListRowsScrollByTheBarAndSkipTheBarsArea) {
  auto* list = new TScrollListBox(window);
  list->SetBounds(0, 0, 200, 15 + 4 + 140 + 15);
  list->SetLineSpacing(5);  // pitch 20: the bar's track of 140 pixels shows 7 page lines
  for (int i = 0; i < 12; ++i) list->AddItem("row" + std::to_string(i));
  window->SetVisible(true);
  ASSERT_EQ(list->ScrollBar->PageLines, 7);
  EXPECT_EQ(list->ScrollBar->LineCount, 11);
  env.text.calls.clear();
  env.Frame();
  std::vector<int> ys;
  for (const auto& c : env.text.calls) ys.push_back(c.y);
  ASSERT_EQ(ys.size(), 8u);
  EXPECT_EQ(ys[1] - ys[0], 20);
  for (int i = 0; i < 10; ++i) list->ScrollBar->LineDown();
  EXPECT_EQ(list->TopLine(), 4);
  // The bar's column is not part of the list's hover area.
  env.HoverAt(100 + 200 - 3, 50 + 30);
  EXPECT_NE(qe_MenuHandler->HoverWidget(), list);
  env.HoverAt(100 + 50, 50 + 30);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), list);
  list->Clear();
  EXPECT_EQ(list->TopLine(), 0);
  EXPECT_EQ(list->ScrollBar->Thumb->Top, list->ScrollBar->Thumb->MinPos);
}

TEST_F(VorScroll, TaggedRowIsDrawnPlainInTheHoverColours) {
  auto* list = new TScrollListBox(window);
  list->SetBounds(0, 0, 200, 200);
  list->AddItem("[[[FontColor=Red]]]ab");
  window->SetVisible(true);
  env.text.calls.clear();
  env.HoverAt(100 + 20 + 3, 50 + 10 + 3);
  const auto* plain = env.text.Find("ab");
  ASSERT_NE(plain, nullptr);
  // The last "ab" drawn is the plain hover text in colour 2.
  const testkit::UiFakeText::Call* last = nullptr;
  for (const auto& c : env.text.calls)
    if (c.text == "ab") last = &c;
  EXPECT_EQ(last->fore, list->StateColours[1]);
  list->MouseDown(0, 100 + 20 + 3, 50 + 10 + 3);
  EXPECT_EQ(list->Selected, 0);
}

}  // namespace
