#include "windows/charwin/qe_vorform.h"

#include <gtest/gtest.h>

#include <random>

#include "windows/charwin/qe_ctrl.h"
#include "windows/charwin/qe_itemform.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_button.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_vorscroll.h"

namespace {

struct Chosen {
  std::vector<int> rows;
  static void Take(void* data, int row) { static_cast<Chosen*>(data)->rows.push_back(row); }
};

class VorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = std::make_unique<testkit::UiTestEnv>(true);
    DestroySharedWindows();  // made again with the character windows' hooks
    InstallCharWinHooks();
    CreateSharedWindows();
    ASSERT_NE(Vor_Form, nullptr);
    ASSERT_EQ(qe_SharedListForm, Vor_Form);
  }
  void TearDown() override {
    env_.reset();
    ResetUiHooks();
  }
  std::unique_ptr<testkit::UiTestEnv> env_;
};

TEST_F(VorFormTest, PageModeLaysOutCentredRowsAndChoosesByRow) {
  TVor_Form& w = *Vor_Form;
  Chosen chosen;
  w.SetBounds(100, 50, 300, 250);
  w.Title = "标题";
  w.AddLine("0123456789");
  w.AddLine("abc");
  w.OnChoose = {&Chosen::Take, &chosen};
  w.Open(1);
  EXPECT_TRUE(w.IsOpen);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, &w);
  EXPECT_EQ(w.LineX[0], 110);  // (300 - 80) / 2
  EXPECT_EQ(w.TextTop, 80);
  EXPECT_EQ(w.RowHeight, 70);  // (250 - 110) / 2
  EXPECT_EQ(w.TitleX, 134);
  EXPECT_EQ(w.RowAt(100 + 109, 130), -1);
  EXPECT_EQ(w.RowAt(100 + 110, 130), 1);
  EXPECT_EQ(w.RowAt(100 + 189, 145), 1);
  EXPECT_EQ(w.RowAt(100 + 190, 130), -1);
  EXPECT_EQ(w.RowAt(100 + 110, 146), -1);
  w.SetBounds(0, 0, 10, 10);  // ignored while open
  EXPECT_EQ(w.Width, 300);
  // A locked row chooses nothing; the handler of a chosen row finds the window closed, its lines kept.
  w.RowLock = true;
  w.LockedRows[0] = true;
  qe_MenuHandler->MouseX = 215;
  qe_MenuHandler->MouseY = 135;
  w.MouseDown(0, 0, 0);
  EXPECT_EQ(w.ChosenRow, -1);
  EXPECT_TRUE(chosen.rows.empty());
  w.LockedRows[0] = false;
  w.TooltipMode = true;
  w.MouseDown(0, 0, 0);
  EXPECT_EQ(chosen.rows, std::vector<int>{1});
  EXPECT_FALSE(w.IsOpen);
  EXPECT_FALSE(w.Visible);
  EXPECT_FALSE(w.RowLock);
  EXPECT_FALSE(w.TooltipMode);
  EXPECT_EQ(w.Lines.size(), 2u);
  // No right handler: the right click only records the row.
  w.Open(1);
  qe_MenuHandler->MouseY = 205;  // row 2 at 80 + 70
  qe_MenuHandler->MouseX = 100 + (300 - 24) / 2;
  w.RightMouseDown(0, 0, 0);
  EXPECT_EQ(w.ChosenRow, 2);
  EXPECT_TRUE(w.IsOpen);
  w.Close();
  // No lines: row height 0, nothing chosen.
  w.SetBounds(100, 50, 300, 250);
  EXPECT_TRUE(w.Lines.empty());
  w.Open(1);
  EXPECT_EQ(w.RowHeight, 0);
  w.MouseDown(0, 0, 0);
  EXPECT_EQ(w.ChosenRow, -1);
  w.Close();
}

TEST_F(VorFormTest, ListModeTextTopScrollBarMovesAndTwentyPixelRows) {
  TVor_Form& w = *Vor_Form;
  w.SetBounds(100, 50, 300, 400);
  for (int i = 0; i < 40; ++i) w.AddLine("line" + std::to_string(i));
  w.MoveScrollBar(-2, -28);
  const int upLeft = w.ScrollBar->UpButton->Left, downTop = w.ScrollBar->DownButton->Top;
  w.Open(2);
  EXPECT_EQ(w.TextTop, 90 - 28);
  EXPECT_EQ(w.RowHeight, 20);
  EXPECT_GT(w.ScrollBar->PageLines, 0);
  EXPECT_EQ(w.VisibleRows(), std::min<int>(w.ScrollBar->PageLines, 40));
  w.SetTextTop(5);  // list mode: no effect
  EXPECT_EQ(w.TextTop, 62);
  w.ScrollBar->TopLine = 3;
  const plat::Rect r = w.RowRect(1);
  EXPECT_EQ(r.top, 50 + 62 + 20);
  EXPECT_EQ(w.RowAt(r.left, r.top), 5);  // top line 3 + row 1 + 1
  w.Close();
  w.Open(2);  // closed and opened again without SetBounds: another 90
  EXPECT_EQ(w.TextTop, 62 + 90);
  w.Close();
  EXPECT_EQ(upLeft, w.ScrollBar->UpButton->Left);
  EXPECT_EQ(downTop, w.ScrollBar->DownButton->Top);
}

TEST_F(VorFormTest, CapacitiesAndEightBitFields) {
  TVor_Form& w = *Vor_Form;
  w.SetBounds(0, 0, 700, 120);
  for (int i = 0; i < TVor_Form::kMaxLines + 10; ++i) w.AddLine("x");
  EXPECT_EQ(w.Lines.size(), static_cast<size_t>(TVor_Form::kMaxLines));
  w.Title = std::string(200, 'a');  // wider than the window: the offset clamps to 0
  w.Open(1);
  EXPECT_EQ(w.TitleX, 0);
  w.Close();
  w.SetBounds(0, 0, 700, 600);
  w.AddLine("one");
  w.Open(1);
  EXPECT_EQ(w.RowHeight, 255);  // 490 clamps
  w.Close();
  EXPECT_EQ(w.TooltipRow(-1), nullptr);
  EXPECT_EQ(w.TooltipRow(300), nullptr);
  EXPECT_EQ(w.TooltipRow(299), &w.ItemRows[799]);
}

TEST_F(VorFormTest, HoveredRowArmsTheTooltipWhichShowsAfter400Ms) {
  Tqe_ItemInfoForm tip;
  qe_ItemInfoForm = &tip;
  env_->items.names[500] = "宝剑";
  TVor_Form& w = *Vor_Form;
  w.SetBounds(100, 50, 300, 400);
  w.AddLine("宝剑x3");
  w.ItemRows[500] = {500, 3, 2};
  w.OnHover = {[](void* data, int line) { static_cast<TVor_Form*>(data)->ArmTooltip(line); }, &w};
  w.Open(2);
  w.TooltipMode = true;
  const plat::Rect r = w.RowRect(0);
  env_->HoverAt(r.left + 1, r.top + 1);
  EXPECT_TRUE(w.TooltipArmed);
  EXPECT_EQ(w.HoverLine, 0);
  EXPECT_FALSE(tip.Visible);
  env_->Advance(400);
  env_->Frame();
  EXPECT_FALSE(tip.Visible);
  env_->Advance(1);
  env_->Frame();
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.ItemCode, 500);
  EXPECT_EQ(tip.Amount, 3);
  EXPECT_EQ(tip.Variant, 2);
  env_->HoverAt(5, 5);  // off the rows: disarmed
  EXPECT_FALSE(w.TooltipArmed);
  EXPECT_EQ(w.TooltipLine, -1);
  w.Close();
  qe_ItemInfoForm = nullptr;
}

TEST_F(VorFormTest, CloseButtonKeepsTheWindowAndClosesIt) {
  EXPECT_TRUE(UiHooks().closeButtonKeepsOpen(Vor_Form));
  EXPECT_FALSE(UiHooks().closeButtonKeepsOpen(nullptr));
  Vor_Form->SetBounds(0, 0, 200, 200);
  Vor_Form->Open(1);
  Vor_Form->CloseButton->OnClick();
  EXPECT_FALSE(Vor_Form->IsOpen);
}

TEST_F(VorFormTest, RandomLinesValuesAndClicksNeverFail) {
  std::mt19937 rng(7);
  TVor_Form& w = *Vor_Form;
  Chosen chosen;
  for (int round = 0; round < 200; ++round) {
    w.Close();
    w.SetBounds(static_cast<int>(rng() % 800), static_cast<int>(rng() % 600), static_cast<int>(rng() % 900),
                static_cast<int>(rng() % 700));
    const int n = static_cast<int>(rng() % 50);
    for (int i = 0; i < n; ++i) w.AddLine(std::string(rng() % 80, 'a'));
    w.OnChoose = w.OnRightChoose = {&Chosen::Take, &chosen};
    w.TextLeft = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : 0);
    w.Open(static_cast<uint8_t>(1 + rng() % 2));
    w.ListStyle = static_cast<uint8_t>(rng() % 3);
    w.ScrollBar->TopLine = static_cast<int32_t>(rng() % 60) - 5;
    w.TooltipMode = rng() % 2;
    w.TooltipLine = static_cast<int32_t>(rng() % 400) - 50;
    w.TooltipArmed = true;
    env_->HoverAt(static_cast<int>(rng() % 800), static_cast<int>(rng() % 600));
    if (rng() % 2) w.MouseDown(0, 0, 0);
    else w.RightMouseDown(0, 0, 0);
  }
  for (int row : chosen.rows) EXPECT_GE(row, 1);
}

}  // namespace
