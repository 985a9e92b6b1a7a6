#include "ui/qe_bclass.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_bix.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_inputhooks.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_menu.h"

namespace {

struct MapHooks : Tqe_InputHooks {
  int ownMap = 0;
  MapHooks() { SetInputHooks(this); }
  ~MapHooks() override { SetInputHooks(nullptr); }
  int OwnMap() override { return ownMap; }
};

class BClass : public ::testing::Test {
 protected:
  BClass() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 500, 500);
    qe_MenuHandler->AddWindow(window);
  }
  ~BClass() override { delete window; }
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Form* window;
};

TEST_F(BClass, PictureListShowsEighteenRowsAndScrollsByLinesAndPages) {
  auto* list = new TB_ListBox(window);
  EXPECT_EQ(list->Rows.size(), 18u);
  EXPECT_EQ(list->Rows[1], (plat::Rect{10, 26, 236, 42}));
  for (int i = 0; i < 25; ++i) list->AddItem("e" + std::to_string(i));
  window->SetVisible(true);
  env.text.calls.clear();
  env.Frame();
  ASSERT_EQ(env.text.calls.size(), 18u);
  EXPECT_EQ(env.text.calls.back().text, "e17");
  list->LineDown();
  EXPECT_EQ(list->TopIndex, 1u);
  list->SetTopIndex(7);
  list->LineDown();
  EXPECT_EQ(list->TopIndex, 7u);
  // Paging with 100 entries: a press below the thumb moves two pages.
  for (int i = 25; i < 100; ++i) list->AddItem("e");
  list->SetTopIndex(0);
  qe_MenuHandler->SetMousePos(0, 50 + 200);
  list->TrackClicked();
  EXPECT_EQ(list->TopIndex, 36u);
  list->SetTopIndex(70);
  qe_MenuHandler->SetMousePos(0, 50 + 305);
  list->TrackClicked();
  EXPECT_EQ(list->TopIndex, 82u);
}

TEST_F(BClass, EntryTextsAreCutToTheirRecordAndToTheRow) {
  TB_ListEntry e;
  e.SetText(std::string(40, 'a'));
  EXPECT_EQ(e.GetText().size(), 30u);
  EXPECT_EQ(TB_ListBox::FitText(std::string(30, 'a'), 226).size(), 27u);
  std::string wide;
  for (int i = 0; i < 15; ++i) wide += "中";
  EXPECT_EQ(TB_ListBox::FitText(wide, 226).size(), 28u);
}

TEST_F(BClass, ClicksSelectBySelectModeAndReportEvents) {
  auto* list = new TB_ListBox(window);
  for (int i = 0; i < 6; ++i) list->AddItem("e" + std::to_string(i));
  std::vector<int> items;
  int clicked = 0;
  list->OnItemClick = [&](int i) { items.push_back(i); };
  list->OnClicked = [&] { ++clicked; };
  auto rowY = [](int r) { return 50 + 10 + 16 * r + 2; };
  list->MouseDown(0, 100 + 20, rowY(3));
  list->MouseDown(0, 100 + 20, rowY(3));
  EXPECT_EQ(list->GetEntry(3).Selected, 0);
  list->SelectMode = 1;
  list->MouseDown(0, 100 + 20, rowY(3));
  list->MouseDown(0, 100 + 20, rowY(5));
  EXPECT_EQ(list->GetEntry(3).Selected, 1);
  EXPECT_EQ(list->GetEntry(5).Selected, 1);
  list->MouseDown(0, 100 + 20, rowY(9));  // below the last entry
  EXPECT_EQ(items, (std::vector<int>{3, 3, 3, 5}));
  EXPECT_EQ(clicked, 5);
  EXPECT_EQ(list->LastClicked, 5);
  // Colours: entry colour 0 draws 0x0841; a selected entry has back colour 0x07FF.
  window->SetVisible(true);
  env.text.calls.clear();
  env.Frame();
  EXPECT_EQ(env.text.calls[0].fore, 0x0841);
  EXPECT_EQ(env.text.calls[3].back, 0x07FF);
}

TEST_F(BClass, PictureButtonWithoutPictureOrDisabled) {
  env.pictures.Add("p", 40, 20, 5);
  auto* none = new TB_Image(window);
  none->SetBounds(0, 0, 40, 20);
  auto* off = new TB_Image(window);
  off->SetBounds(50, 0, 40, 20);
  off->Picture = 0;
  off->SetEnabled(false);
  int pressed = 0;
  off->OnPress = [&](int, int) { ++pressed; };
  window->SetVisible(true);
  env.HoverAt(105, 55);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  env.HoverAt(155, 55);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), off);
  off->MouseDown(0, 155, 55);
  EXPECT_EQ(pressed, 0);
  off->SetCaption("ab");
  EXPECT_EQ(off->CaptionXPos, 100 + 50 + (40 - 16) / 2);
  EXPECT_EQ(off->CaptionYPos, 50 + 0 + (20 - 16) / 2);
}

TEST_F(BClass, FloatingWindowMovesOnlyWhenMovable) {
  Tmef_FloatForm still(2), moving(1);
  for (Tmef_FloatForm* f : {&still, &moving}) {
    f->SetBounds(100, 100, 50, 50);
    f->MouseDown(0, 110, 120);
    f->MouseDrag(0, 10, 5);
  }
  EXPECT_EQ(still.Left, 100);
  EXPECT_EQ(moving.Left, 0);  // negative values become 0
  EXPECT_EQ(moving.Top, 0);
  moving.MouseUp(0, 0, 0);
  moving.MouseDrag(0, 300, 300);
  EXPECT_EQ(moving.Left, 0);
}

TEST_F(BClass, TableBattleNpcs) {
  MapHooks input;
  int forms = 0, pops = 0;
  bool open = false;
  WidgetHooks().wcgWindowsExist = [&] { return open; };
  WidgetHooks().openWcgForm = [&] {
    ++forms;
    open = true;
  };
  WidgetHooks().openQueryPop = [&] { ++pops; };
  input.ownMap = 15044;
  ContestNpcClick(41246);
  ContestNpcClick(41246);
  ContestNpcClick(41247);
  EXPECT_EQ(forms, 1);
  EXPECT_EQ(pops, 0);
  input.ownMap = 15049;
  open = false;
  ContestNpcClick(41247);
  EXPECT_EQ(pops, 0);
  EXPECT_EQ(hooks.sends.sent, (std::vector<std::string>{"1a"}));
}

TEST_F(BClass, ItemGridShowsScrolledRowsAndOpensTheTooltipAfterTwoSeconds) {
  auto* grid = new TB_ItemGrid(window);
  grid->SetGrid(3, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid->CellAt(r, c) = {10 + 40 * c, 10 + 40 * r, 36, 36};
  for (int i = 0; i < 7; ++i) grid->AddEntry({static_cast<int16_t>(100 + i), 1, 0});
  grid->FirstRow = 2;
  window->SetVisible(true);
  env.Frame();
  std::vector<int> codes;
  for (const auto& icon : env.items.icons) codes.push_back(icon.code);
  EXPECT_EQ(codes, (std::vector<int>{103, 104, 105, 106}));
  qe_MenuHandler->SetMousePos(100 + 50 + 5, 50 + 50 + 5);
  EXPECT_EQ(grid->HitTest(), -1);
  int pressed = -2;
  grid->OnCellPress = [&](int i) { pressed = i; };
  env.HoverAt(100 + 10 + 5, 50 + 50 + 5);
  EXPECT_EQ(grid->Hovered, 6);
  env.Advance(2000);
  env.Frame();
  EXPECT_TRUE(hooks.tooltips.empty());
  env.Advance(1);
  env.Frame();
  env.Advance(5000);
  env.Frame();
  ASSERT_EQ(hooks.tooltips.size(), 1u);
  EXPECT_EQ(hooks.tooltips[0].code, 106);
  grid->MouseDown(0, 0, 0);
  EXPECT_EQ(pressed, 6);
  EXPECT_EQ(grid->GetEntry(-1).ItemCode, 0);
}

TEST_F(BClass, DropDownListScrollsAndMapsItsThumb) {
  TB_SelectForm list;
  for (int i = 0; i < 20; ++i) list.AddItem("i" + std::to_string(i));
  for (int i = 0; i < 15; ++i) list.LineDown();
  EXPECT_EQ(list.TopIndex, 11);
  EXPECT_EQ(list.Thumb->Top, 172);
  list.Thumb->Top = 93;
  list.TopFromThumb();
  EXPECT_EQ(list.TopIndex, 5);
  list.TopIndex = 0;
  int selected = 0;
  list.OnSelect = [&] { ++selected; };
  list.SelectIndex(12);
  EXPECT_EQ(selected, 0);
  list.SelectIndex(8);
  EXPECT_EQ(list.SelectedText, "i8");
  // A list 120 pixels high closes with the picture's lower rows.
  env.pictures.draws.clear();
  list.SetHeight(120);
  list.Paint();
  ASSERT_GE(env.pictures.draws.size(), 2u);
  EXPECT_EQ(env.pictures.draws[1].src, (plat::Rect{0, 99, 140, 199}));
  EXPECT_EQ(env.pictures.draws[1].y, 32 + 20);
}

TEST_F(BClass, ChooseWindowTitlesAndAnswers) {
  TB_ChooseForm::EnsureCreated();
  TB_ChooseForm* form = qe_BChooseForm;
  ASSERT_NE(form, nullptr);
  std::vector<std::string> answers;
  form->Choose("abcd", [&](bool ok, int32_t index) { answers.push_back((ok ? "ok" : "no") + std::to_string(index)); });
  EXPECT_EQ(form->Title->Caption, "《abcd》");
  EXPECT_EQ(form->Title->Left, 95);
  EXPECT_EQ(form->Title->Width, 64);
  form->AddItem("one");
  form->AddItem("two");
  form->Combo->SetText("zzz");
  form->Ok();
  EXPECT_EQ(answers, (std::vector<std::string>{"ok-1"}));
  EXPECT_EQ(qe_BChooseForm, nullptr);
  qe_MenuHandler->ProcessQueues();
}

TEST_F(BClass, AnimationPlaysItsFramesOnceAndTravelsItsPath) {
  auto* ani = new TB_Animation(window);
  ani->SetFrames(1, 10, 150, {0});
  ani->Play();
  int ends = 0;
  ani->OnEnd = [&](int) { ++ends; };
  for (int i = 0; i < 12; ++i) {
    env.Advance(151);
    ani->Step();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ani->Frame, 9);
  // Looping backwards: 9, 8, ... 0, then the loop event and 9 again.
  ani->Looping = 1;
  ani->Backward = 1;
  int loops = 0;
  ani->OnLoop = [&](int) { ++loops; };
  ani->Rewind();
  for (int i = 0; i < 10; ++i) {
    env.Advance(151);
    ani->Step();
  }
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(ani->Frame, 9);
  // One point at (100, 0), speed 50: reached from 1,990 ms on.
  ani->Stop();
  std::vector<std::string> events;
  ani->OnPoint = [&](int, int i) { events.push_back("point" + std::to_string(i)); };
  ani->OnArrive = [&](int) { events.push_back("arrive"); };
  ani->SetSpeed(50);
  ani->SetPath({{100, 0}});
  ani->StartMoving();
  env.Advance(1989);
  ani->Step();
  EXPECT_EQ(ani->X, 99);
  EXPECT_TRUE(events.empty());
  env.Advance(1);
  ani->Step();
  EXPECT_EQ(events, (std::vector<std::string>{"point0", "arrive"}));
  EXPECT_EQ(ani->X, 100);
  EXPECT_EQ(ani->Moving, 0);
  // A point at the present place is skipped without an event.
  events.clear();
  ani->SetPath({{100, 0}, {100, 10}});
  ani->StartMoving();
  EXPECT_EQ(ani->PathIndex, 1);
  EXPECT_TRUE(events.empty());
}

}  // namespace

#include "ui/qe_widgetsets.h"

namespace {

TEST_F(BClass, OpenDropDownListTakesTheClickAndCloses) {
  auto* list = new TB_SelectForm();
  qe_MenuHandler->AddWindow(list);
  list->AddItem("a");
  list->AddItem("b");
  EXPECT_EQ(WidgetSetPopupKind(list), TPopupKind::SelectForm);
  list->ShowAt(0, 0);
  qe_MenuHandler->ProcessQueues();
  env.HoverAt(list->Left + 10, list->Top + 8 + 20 + 5);
  ASSERT_EQ(qe_MenuHandler->HoverWidget(), list);
  WidgetSetSelectFormClick(0, 0, list->Left + 10, list->Top + 8 + 20 + 5);
  EXPECT_EQ(list->SelectedText, "b");
  EXPECT_EQ(qe_MenuHandler->Popup, nullptr);
  EXPECT_FALSE(list->Visible);
  // A click on a button elsewhere goes to the button and leaves the list open.
  list->ShowAt(0, 0);
  qe_MenuHandler->ProcessQueues();
  auto* button = new Tqe_Button(window);
  button->SetBounds(300, 300, 10, 10);
  env.pictures.Add("b", 20, 10, 3);
  button->Picture = env.pictures.IndexOfPicture("b");
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  window->SetVisible(true);
  env.HoverAt(405, 355);
  WidgetSetSelectFormClick(0, 0, 405, 355);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(qe_MenuHandler->Popup, list);
  env.HoverAt(790, 590);
  WidgetSetSelectFormClick(0, 0, 790, 590);
  EXPECT_EQ(qe_MenuHandler->Popup, nullptr);
  delete list;
}

TEST_F(BClass, BootstrapMakesTheSelectionWindowOnceInstalled) {
  delete window;
  DestroySharedWindows();
  InstallWidgetSetHooks();
  CreateSharedWindows();
  ASSERT_NE(BixSelectForm(), nullptr);
  EXPECT_GE(qe_MenuHandler->Windows.IndexOf(qe_SelectForm), 0);
  window = new Tqe_Form();  // the fixture frees its window with the new manager
  qe_MenuHandler->AddWindow(window);
}

}  // namespace
