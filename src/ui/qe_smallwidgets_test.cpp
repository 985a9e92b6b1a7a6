#include "ui/qe_smallwidgets.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"

namespace {

TEST(DatePop, DaysInFiveColumnsAndNoDay31) {
  testkit::UiTestEnv env(false);
  Tqe_DatePop pop;
  pop.MouseDown(0, 313 + 15 + 40 + 3, 187 + 17 + 80 + 3);  // column 2, row 4
  EXPECT_EQ(pop.Day, 23);
  pop.MouseDown(0, 313 + 15 + 3, 187 + 17 + 120 + 3);  // where day 31 would be
  EXPECT_EQ(pop.Day, 23);
  qe_MenuHandler->AddWindow(&pop);
  pop.SetVisible(true);
  env.HoverAt(313 + 15 + 3, 187 + 17 + 3);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), &pop);
  const auto* one = env.text.Find(" 1");
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(one->transparent);  // under the mouse: opaque green on red
  EXPECT_EQ(one->fore, 0x07E0);
  EXPECT_EQ(env.text.Find("30")->fore, 0x0841);
  qe_MenuHandler->RemoveWindow(&pop);
}

TEST(MonthPop, ChoosesTheMonthUnderThePress) {
  testkit::UiTestEnv env(false);
  Tqe_MonthPop pop;
  EXPECT_EQ(pop.Month, 1);
  pop.MouseDown(0, 194 + 14, 187 + 4 + 18 * 11 + 2);
  EXPECT_EQ(pop.Month, 12);
  pop.MouseDown(0, 194 + 2, 187 + 30);
  EXPECT_EQ(pop.Month, 12);
}

TEST(CloseButton, HidesItsWindowButNotTheSharedListWindow) {
  testkit::UiTestEnv env(false);
  Tqe_Form window, list;
  auto* close = new Tqe_CloseButton(&window);
  EXPECT_EQ(close->Tag, 9);
  close->MouseDown(0, 0, 0);
  env.Advance(251);
  close->Paint();
  ASSERT_EQ(qe_MenuHandler->HideQueue.size(), 1u);
  EXPECT_EQ(qe_MenuHandler->HideQueue[0], &window);
  qe_MenuHandler->HideQueue.clear();
  qe_SharedListForm = &list;
  auto* listClose = new Tqe_CloseButton(&list);
  listClose->MouseDown(0, 0, 0);
  env.Advance(251);
  listClose->Paint();
  EXPECT_TRUE(qe_MenuHandler->HideQueue.empty());
  qe_SharedListForm = nullptr;
}

// A window that its close button's click hides at once shows again and stays: the press ended with the hide.
TEST(CloseButton, AWindowItsClickHidHidesNotAgainWhenShown) {
  testkit::UiTestEnv env(false);
  Tqe_Form window;
  qe_MenuHandler->AddWindow(&window);
  auto* close = new Tqe_CloseButton(&window);
  close->OnClick = [&] { qe_MenuHandler->SetWindowVisible(&window, false); };
  window.SetVisible(true);
  close->MouseDown(0, 0, 0);
  ASSERT_FALSE(window.Visible);
  env.Advance(1000);
  qe_MenuHandler->SetWindowVisible(&window, true);
  close->Paint();
  qe_MenuHandler->ProcessQueues();
  EXPECT_TRUE(window.Visible);
  EXPECT_EQ(close->State, 0);
  qe_MenuHandler->RemoveWindow(&window);
}

TEST(CardButtons, ReportTheirIdAndShowAYellowHint) {
  testkit::UiTestEnv env(false);
  Tqe_Form window;
  window.SetBounds(10, 10, 200, 200);
  auto* card = new Tqe_CardButton(&window);
  card->Id = 4;
  card->SetBounds(5, 5, 40, 20);
  std::pair<int, int> pressed{-1, -1};
  card->OnPress = [&](int id, int x) { pressed = {id, x}; };
  card->MouseDown(0, 33, 20);
  card->MouseDown(0, 34, 20);
  EXPECT_EQ(pressed, std::make_pair(4, 33));
  card->SetHint("ab");
  card->ShowHint();
  EXPECT_EQ(env.back.GetPixel(15, 15), 0xFFE0);
  EXPECT_EQ(env.back.GetPixel(15 + 19, 15), 0xFFE0);
  EXPECT_NE(env.back.GetPixel(15 + 20, 15), 0xFFE0);

  auto* cart = new TVor_CartButton(&window);
  cart->SetBounds(50, 5, 40, 20);
  cart->Id = 8;
  std::vector<std::string> log;
  cart->OnClickXY = [&](int x, int y) { log.push_back("xy " + std::to_string(x) + "," + std::to_string(y)); };
  cart->OnPress = [&](int id) { log.push_back("id " + std::to_string(id)); };
  cart->MouseDown(0, 70, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"xy 70,20", "id 8"}));
  // Without a picture it draws nothing and is never hovered.
  window.SetVisible(true);
  qe_MenuHandler->AddWindow(&window);
  env.HoverAt(70, 20);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  qe_MenuHandler->RemoveWindow(&window);
}

TEST(WugonLabel, TwoLineHitAreaSelectionAndHover) {
  testkit::UiTestEnv env(false);
  Tqe_Form window;
  auto* l = new Tqe_WugonLabel(&window);
  l->Columns = 20;
  l->SetCaption(std::string(30, 'w'));
  l->SetPosition(0, 0);
  EXPECT_EQ(l->HitRect(), (plat::Rect{0, 0, 160, 30}));
  l->NormalColour = 0x1111;
  l->SelectedColour = 0x2222;
  l->HoverTextColour = 0x3333;
  l->HoverBackColour = 0x4444;
  l->SetSelected(true);
  EXPECT_EQ(l->FontColor, 0x2222);
  l->MouseEnter(0, 0);
  EXPECT_EQ(l->FontColor, 0x3333);
  EXPECT_EQ(l->Opaque, 1);
  // Selected while the pointer rests on it (the click that chooses it): the name stays in the hover colour
  // on the hover back, and takes the selected colour once the pointer leaves.
  l->SetSelected(false);
  l->SetSelected(true);
  EXPECT_EQ(l->FontColor, 0x3333);
  l->MouseLeave(0, 0);
  EXPECT_EQ(l->FontColor, 0x2222);
  EXPECT_EQ(l->BackColor, 0);
  int clicked = -1;
  l->Id = 6;
  l->OnClickIdX = [&](int id, int) { clicked = id; };
  l->MouseDown(0, 1, 1);
  EXPECT_EQ(clicked, 6);
  window.SetVisible(true);
  qe_MenuHandler->AddWindow(&window);
  env.HoverAt(150, 25);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), l);
  env.HoverAt(161, 25);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  qe_MenuHandler->RemoveWindow(&window);
}

}  // namespace
