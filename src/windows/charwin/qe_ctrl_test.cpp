// Headless probes of the character windows: each window draws at its place, the shared list window's
// item tooltip shows from the first frame after 400 ms, and a role with nothing set opens every window.
#include "windows/charwin/qe_ctrl.h"

#include <gtest/gtest.h>

#include "testsupport/kf_martial_fixture.h"
#include "testsupport/ui_fakes.h"
#include "windows/account/qe_accountforms.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_group.h"

namespace {

class CharWinProbeTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    ui_ = std::make_unique<testkit::UiTestEnv>(true);
    DestroySharedWindows();
    InstallCharWinHooks();
    CreateSharedWindows();
  }
  void TearDown() override {
    // The hooks the install set stay with this fixture.
    ItemUseHooks().openWindow = nullptr;
    ui_.reset();
    ResetUiHooks();
    MartialTest::TearDown();
  }
  uint16_t Pixel(int x, int y) const { return ui_->back.GetPixel(x, y); }
  std::unique_ptr<testkit::UiTestEnv> ui_;
};

TEST_F(CharWinProbeTest, ItemUseSeesTheOwnWalkingGroup) {
  Tqe_GroupManager* const kept = qe_GroupManager;
  Tqe_GroupManager groups;
  qe_GroupManager = &groups;
  EXPECT_FALSE(itemuse::InTeam());
  Tqe_Group own(7, "own");
  groups.OwnGroup = &own;
  EXPECT_TRUE(itemuse::InTeam());
  groups.OwnGroup = nullptr;
  qe_GroupManager = kept;
}

// The bootstrap's shared list window is the list window the features fill; it opens and closes over the game.
TEST_F(CharWinProbeTest, TheSharedListWindowIsTheFeaturesListWindow) {
  ASSERT_NE(Vor_Form, nullptr);
  EXPECT_EQ(qe_SharedListForm, Vor_Form);
  Vor_Form->SetBounds(200, 100, 300, 300);
  Vor_Form->AddLine("line");
  Vor_Form->Open(1);
  ui_->Frame();
  EXPECT_TRUE(Vor_Form->IsOpen);
  Vor_Form->Close();
  EXPECT_FALSE(Vor_Form->IsOpen);
}

TEST_F(CharWinProbeTest, WindowsDrawAtTheirPlaces) {
  ui_->pictures.Add("frm004", 523, 458, 0x1111);
  ui_->pictures.Add("inf007", 523, 458, 0x2222);
  ui_->pictures.Add("frm002", 523, 458, 0x3333);
  ui_->pictures.Add("frm002s", 523, 458, 0x3333);
  ui_->pictures.Add("cwugon2", 300, 300, 0x4444);
  Tqe_ItemForm bag;
  Tqe_InfoForm sheet;
  Tqe_WugonForm arts;
  qe_MenuHandler->AddWindow(&bag);
  qe_MenuHandler->AddWindow(&sheet);
  qe_MenuHandler->AddWindow(&arts);
  struct Probe {
    Tqe_Form* window;
    uint16_t colour;
  } probes[] = {{&bag, 0x1111}, {&sheet, 0x2222}, {&arts, 0x3333}};
  for (const Probe& p : probes) {
    for (Tqe_Form* w : {static_cast<Tqe_Form*>(&bag), static_cast<Tqe_Form*>(&sheet), static_cast<Tqe_Form*>(&arts)})
      qe_MenuHandler->SetWindowVisible(w, false);
    if (p.window == &bag) bag.Show();
    if (p.window == &sheet) sheet.Show();
    if (p.window == &arts) arts.Show();
    ui_->back.Fill(0);
    ui_->Frame();
    EXPECT_EQ(Pixel(150 + 5, 30 + 5), p.colour);
    EXPECT_EQ(Pixel(149, 29), 0);
  }
  Vor_Form->PictureName = "cwugon2";
  Vor_Form->SetBounds(250, 150, 300, 300);
  Vor_Form->Open(1);
  ui_->back.Fill(0);
  ui_->Frame();
  EXPECT_EQ(Pixel(255, 155), 0x4444);
  Vor_Form->Close();
  for (Tqe_Form* w : {static_cast<Tqe_Form*>(&bag), static_cast<Tqe_Form*>(&sheet), static_cast<Tqe_Form*>(&arts)})
    qe_MenuHandler->RemoveWindow(w);
}

TEST_F(CharWinProbeTest, ListTooltipShowsFromTheFirstFrameAfter400Ms) {
  Tqe_ItemInfoForm tip;
  qe_ItemInfoForm = &tip;
  qe_MenuHandler->AddWindow(&tip);
  TVor_Form& w = *Vor_Form;
  w.SetBounds(100, 50, 300, 400);
  w.AddLine("line");
  w.ItemRows[500] = {500, 1, 0};
  w.OnHover = {[](void* data, int line) { static_cast<TVor_Form*>(data)->ArmTooltip(line); }, &w};
  w.Open(2);
  w.TooltipMode = true;
  const plat::Rect r = w.RowRect(0);
  ui_->HoverAt(r.left + 1, r.top + 1);
  int frames = 0;
  while (!tip.Visible && frames < 100) {
    ui_->Advance(20);
    ui_->Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 21);  // 420 ms: the first frame after 400 ms
  w.Close();
  qe_MenuHandler->RemoveWindow(&tip);
  qe_ItemInfoForm = nullptr;
}

TEST_F(CharWinProbeTest, FreshRoleOpensEveryWindow) {
  ResetRole(*role_);
  Tqe_ItemForm bag;
  Tqe_ItemInfoForm tip;
  Tqe_InfoForm sheet;
  Tqe_InfoForm2 merchant;
  Tqe_WugonForm arts;
  for (Tqe_Form* w : std::initializer_list<Tqe_Form*>{&bag, &tip, &sheet, &merchant, &arts}) qe_MenuHandler->AddWindow(w);
  bag.Show();
  tip.ShowItem(0, 0, 0, 0, 0, -1);
  sheet.Show();
  merchant.SetVisible(true);
  merchant.Refresh();
  arts.Show();
  for (int i = 0; i < 3; ++i) ui_->Frame();
  for (Tqe_Form* w : std::initializer_list<Tqe_Form*>{&bag, &tip, &sheet, &merchant, &arts}) qe_MenuHandler->RemoveWindow(w);
  SUCCEED();
}

TEST_F(CharWinProbeTest, KeysAndTheMazeMapOpenTheirWindowsOthersGoToTheEarlierHook) {
  ItemUseHooks().openWindow = nullptr;
  std::vector<std::string> forwarded;
  ItemUseHooks().openWindow = [&forwarded](const std::string& call, const std::vector<int>&) { forwarded.push_back(call); };
  InstallCharWinHooks();
  InstallCharWinHooks();  // a second install does not chain itself
  ASSERT_EQ(qe_SovShowMap, nullptr);
  ItemUseHooks().openWindow("Tsov_ShowMap.SetFocus", {});
  ASSERT_NE(qe_SovShowMap, nullptr);
  EXPECT_EQ(qe_MenuHandler->ShowMapOpen, 1);
  ItemUseHooks().openWindow("TSov_ShowBmp.Open", {3});
  ASSERT_NE(qe_SovShowBmp, nullptr);
  EXPECT_EQ(qe_SovShowBmp->Mode, 3);
  ItemUseHooks().openWindow("TSov_ShowBmp.Open", {9});  // no such box: nothing
  EXPECT_EQ(qe_SovShowBmp->Mode, 3);
  ItemUseHooks().openWindow("TVor_Bonus.Open", {4});
  EXPECT_EQ(forwarded, std::vector<std::string>{"TVor_Bonus.Open"});
  qe_MenuHandler->SetModal(false, nullptr);
  qe_MenuHandler->SetFocus(nullptr);
  qe_MenuHandler->ShowMapOpen = 0;
  for (Tqe_GrBasic* w : {static_cast<Tqe_GrBasic*>(qe_SovShowMap), static_cast<Tqe_GrBasic*>(qe_SovShowBmp)}) {
    qe_MenuHandler->RemoveWindow(w);
    delete w;
  }
  EXPECT_EQ(qe_SovShowMap, nullptr);
  EXPECT_EQ(qe_SovShowBmp, nullptr);
}

TEST_F(CharWinProbeTest, CardReaderEventOptionsAndPasswordWindowOpenFromTheItemUse) {
  ItemUseHooks().openWindow = nullptr;
  InstallCharWinHooks();
  ItemUseHooks().openWindow("TSov_ReadBeatifyCard.Show", {});
  ASSERT_NE(qe_SovReadBeatifyCard, nullptr);
  TSov_ReadBeatifyCard* reader = qe_SovReadBeatifyCard;
  ItemUseHooks().openWindow("TSov_ReadBeatifyCard.Show", {});  // open already: nothing
  EXPECT_EQ(qe_SovReadBeatifyCard, reader);
  control_.EventOption1 = 1;
  control_.EventOption2 = 2;
  ItemUseHooks().openWindow("Tsov_OkCancelForm.Open", {1, 1, 0});
  ASSERT_NE(qe_SovOkCancelForm, nullptr);
  EXPECT_EQ(qe_SovOkCancelForm->Mode, 1);
  EXPECT_EQ(qe_SovOkCancelForm->SavedReinforce, 1);
  EXPECT_EQ(qe_SovOkCancelForm->SavedActive, 2);
  ItemUseHooks().openWindow("Tqe_DeleteRoleForm.Open", {7});
  ASSERT_NE(qe_DeleteRoleForm, nullptr);
  EXPECT_EQ(qe_DeleteRoleForm->Purpose, 7);
  qe_MenuHandler->SetModal(false, nullptr);
  qe_MenuHandler->SetFocus(nullptr);
  for (Tqe_GrBasic* w : {static_cast<Tqe_GrBasic*>(qe_SovReadBeatifyCard), static_cast<Tqe_GrBasic*>(qe_SovOkCancelForm),
                         static_cast<Tqe_GrBasic*>(qe_DeleteRoleForm)}) {
    qe_MenuHandler->RemoveWindow(w);
    delete w;
  }
  qe_DeleteRoleForm = nullptr;
  ItemUseHooks().openWindow = nullptr;
}

}  // namespace

namespace {

TEST_F(CharWinProbeTest, ItemSlotsDrawFreeEntriesAndShowTheTooltipAfter400Ms) {
  Tqe_ItemForm bag;
  Tqe_ItemInfoForm tip;
  qe_ItemInfoForm = &tip;
  qe_MenuHandler->AddWindow(&bag);
  qe_MenuHandler->AddWindow(&tip);
  ui_->items.names[28206] = "秘籍";
  ASSERT_GE(role_->AddBagItem(28206, 1, 0, 0), 0);
  ASSERT_GE(role_->AddBagItem(28206, 1, 20, 0), 0);  // on the shortcut bar: busy, not drawn
  bag.Tab = 3;
  bag.Show();
  bag.Tab = 3;
  ui_->Frame();
  Tqe_ItemImage* first = bag.ItemImages[0];
  Tqe_ItemImage* second = bag.ItemImages[1];
  EXPECT_EQ(first->LastCode, 28206);
  EXPECT_EQ(first->Blank, 0);
  EXPECT_EQ(second->Blank, 1);  // busy: locked and not drawn
  int x, y;
  bag.ItemSlotPlace(0, x, y);
  ui_->HoverAt(bag.Left + x + 5, bag.Top + y + 5);
  ui_->Advance(400);
  ui_->Frame();
  EXPECT_FALSE(tip.Visible);
  ui_->Advance(1);
  ui_->Frame();
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.ItemCode, 28206);
  qe_MenuHandler->RemoveWindow(&bag);
  qe_MenuHandler->RemoveWindow(&tip);
  qe_ItemInfoForm = nullptr;
}

}  // namespace

namespace {

// A modal question beside the bag keeps the bag's slots inert: the mouse resting on an item shows no tooltip
// over the question; once it is answered the rest shows it.
TEST_F(CharWinProbeTest, NoItemTooltipWhileAnotherWindowIsModal) {
  Tqe_ItemForm bag;
  Tqe_ItemInfoForm tip;
  Tqe_Form question;
  qe_ItemInfoForm = &tip;
  qe_MenuHandler->AddWindow(&bag);
  qe_MenuHandler->AddWindow(&tip);
  qe_MenuHandler->AddWindow(&question);
  ASSERT_GE(role_->AddBagItem(28206, 1, 0, 0), 0);
  bag.Tab = 3;
  bag.Show();
  bag.Tab = 3;
  question.SetBounds(600, 450, 190, 130);
  ShowModalWindow(&question, nullptr);
  ui_->Frame();
  int x, y;
  bag.ItemSlotPlace(0, x, y);
  ui_->HoverAt(bag.Left + x + 5, bag.Top + y + 5);
  for (int i = 0; i < 5; ++i) {
    ui_->Advance(200);
    ui_->Frame();
  }
  EXPECT_FALSE(tip.Visible);
  qe_MenuHandler->SetWindowVisible(&question, false);
  ui_->Advance(20);
  ui_->Frame();
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.ItemCode, 28206);
  for (Tqe_Form* w : std::initializer_list<Tqe_Form*>{&bag, &tip, &question}) qe_MenuHandler->RemoveWindow(w);
  qe_ItemInfoForm = nullptr;
}

}  // namespace
