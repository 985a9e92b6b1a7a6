#include <gtest/gtest.h>

#include <memory>

#include "hud/qe_hud.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "shell/qe_noteform.h"
#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

TEST(ControlPanel, GaugeWidthTable) {
  struct Case {
    int64_t c, m;
    int W, want;
  } cases[] = {
      {0, 0, 136, 0},   {50, 40, 136, 136}, {20, 40, 136, 68}, {40, 40, 136, 136},
      {0, 40, 136, 0},  {-5, 40, 136, 0},   {2000000000, 2147483647, 136, 126}, {1, 3, 31, 10},
  };
  for (const auto& c : cases) EXPECT_EQ(Tqe_ControlForm::GaugeWidth(c.c, c.m, c.W), c.want) << c.c << "/" << c.m;
}

TEST(ControlPanel, PositionLinePadsBothNumbers) {
  EXPECT_EQ(Tqe_ControlForm::PositionText(7, 12345), "    7,12345");
  EXPECT_EQ(Tqe_ControlForm::PositionText(123456, 5), "123456,    5");
}

TEST(ControlPanel, OnlineTimeText) {
  EXPECT_EQ(Tqe_SysForm::OnlineTimeText(48), "累计上线时间：1小时0分");
  EXPECT_EQ(Tqe_SysForm::OnlineTimeText(49), "累计上线时间：1小时1分");
  EXPECT_EQ(Tqe_SysForm::OnlineTimeText(0), "累计上线时间：0小时0分");
}

class ControlPanelRole : public ::testing::Test {
 protected:
  void SetUp() override {
    role_ = std::make_unique<Tqe_Role>(1, "Hero");
    qe_Role = role_.get();
    panel_ = std::make_unique<Tqe_ControlForm>();
  }
  void TearDown() override {
    panel_.reset();
    qe_Role = nullptr;
  }
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_ControlForm> panel_;
};

TEST_F(ControlPanelRole, LayoutStandsOnTheScreenFoot) {
  EXPECT_EQ(panel_->Top, 600);
  EXPECT_EQ(panel_->Height, 170);
  const plat::Rect toggle = panel_->MiniToggle->ScreenRect();
  EXPECT_EQ(toggle.left, 20);
  EXPECT_EQ(toggle.top, 434);
  panel_->ToggleMiniButton();
  EXPECT_EQ(panel_->MiniToggle->ScreenRect().top, 542);
  panel_->ToggleShortcutRows();
  EXPECT_EQ(panel_->RowsToggle->ScreenRect().top, 547);
  EXPECT_EQ(panel_->PageButtons[0]->Visible, 0);
  panel_->ToggleShortcutRows();
  EXPECT_EQ(panel_->RowsToggle->ScreenRect().top, 461);
  EXPECT_EQ(panel_->PageButtons[0]->Visible, 1);
}

TEST_F(ControlPanelRole, StatusTextAndQiPicture) {
  EXPECT_EQ(panel_->GetStatusText(), "无");
  EXPECT_FALSE(panel_->HasAnyStatus());
  qe_Role->status[2] = 5;
  qe_Role->status[23] = 1;
  qe_Role->status[27] = 1;
  EXPECT_EQ(panel_->GetStatusText(), "内伤 重创 寒毒 ");
  EXPECT_TRUE(panel_->HasAnyStatus());
  EXPECT_EQ(panel_->QiPicture(), panel_->Pictures[1]);  // yu048
  qe_Role->status[23] = 0;
  EXPECT_EQ(panel_->QiPicture(), panel_->Pictures[8]);  // yu055
}

TEST_F(ControlPanelRole, ChatViewCyclesThroughThreeModes) {
  std::unique_ptr<Tqe_NoteForm2> pane;
  if (!qe_NoteForm2) {
    pane = std::make_unique<Tqe_NoteForm2>();
    qe_NoteForm2 = pane.get();
  }
  qe_NoteForm2->SetVisible(true);
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 1);
  EXPECT_FALSE(qe_NoteForm2->Visible);
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 2);
  EXPECT_FALSE(qe_NoteForm2->Visible);
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 0);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  if (pane) qe_NoteForm2 = nullptr;
}

TEST_F(ControlPanelRole, RaceMapsAreThoseOfEventModeFour) {
  Tqe_ManManager men;
  qe_ManManager = &men;
  men.MyRole = men.GetMan(men.AddMan(1));
  panel_->eventMode = 4;
  for (auto [map, want] : {std::pair<uint16_t, bool>{3301, true}, {3306, false}, {3307, true}, {3308, false}}) {
    men.MyRole->NowMap = map;
    EXPECT_EQ(panel_->IsInRaceMaps(), want) << map;
  }
  panel_->eventMode = 3;
  men.MyRole->NowMap = 3301;
  EXPECT_FALSE(panel_->IsInRaceMaps());
  qe_ManManager = nullptr;
}

}  // namespace

namespace {

TEST(CommandTable, IdsPicturesAndNamesBySlot) {
  bool feature = false;
  Tqe_CommandForm::FeatureSwitchHook = [&] { return feature; };
  EXPECT_EQ(Tqe_CommandForm::CommandIdOf(1, 11), 1011);
  EXPECT_EQ(Tqe_CommandForm::CommandIdOf(1, 12), -1);  // 天外飞仙 only with the feature switch
  EXPECT_EQ(Tqe_CommandForm::NameOf(1, 12), "天外飞仙");
  feature = true;
  EXPECT_EQ(Tqe_CommandForm::CommandIdOf(1, 12), 1012);
  struct Case {
    int page, slot, id;
    const char* name;
    const char* picture;
  } cases[] = {{2, 30, 2030, "缴房屋税", "btn162"}, {2, 31, -1, "", ""},        {3, 11, 3011, "自宫", "btn166"},
               {4, 24, 4024, "想睡觉", "btn064"},   {4, 25, 4025, "恭喜", "btn164"}, {5, 28, 5028, "设定收购金额", "ptbm"},
               {6, 24, 8024, "丹药时效显示", "btn167"}, {6, 25, -1, "", ""},     {7, 0, -1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tqe_CommandForm::CommandIdOf(c.page, c.slot), c.id) << c.page << "/" << c.slot;
    EXPECT_EQ(Tqe_CommandForm::NameOf(c.page, c.slot), c.name);
    EXPECT_EQ(Tqe_CommandForm::PictureNameOf(c.page, c.slot), c.picture);
  }
  Tqe_CommandForm::FeatureSwitchHook = nullptr;
}

TEST(CommandTable, AClickRunsTheCommandSixFramesLaterAndOutsideIdsRunNothing) {
  Tqe_CommandForm form;
  std::vector<int32_t> run;
  Tqe_CommandForm::DispatchHook = [&](int32_t id) { run.push_back(id); };
  form.SetVisible(true);
  form.CurrentPage = 2;
  form.FirstRow[2] = 1;
  form.ButtonClick(3, 0);  // slot 11
  EXPECT_EQ(form.PendingCommand, 2011);
  Tqe_MenuHandler menu;
  for (int i = 0; i < 5; ++i) form.Update(menu);
  EXPECT_TRUE(run.empty());
  form.Update(menu);
  EXPECT_EQ(run, std::vector<int32_t>{2011});
  EXPECT_FALSE(form.Visible);
  form.RunCommand(2031);
  form.RunCommand(7000);
  form.RunCommand(-1);
  EXPECT_EQ(run.size(), 1u);
  Tqe_CommandForm::DispatchHook = nullptr;
}

}  // namespace

namespace {

TEST(SystemButtons, TheColumnSlidesUpAndBackWithGrowingSteps) {
  Tqe_SysButton b(nullptr);
  CurrentTimeMs = 1000;
  b.ToggleShown();
  CurrentTimeMs = 1100;  // 100 ms: 8 pixels
  b.StepSlide();
  EXPECT_EQ(b.SlideOffset, -8);
  CurrentTimeMs = 2000;
  b.StepSlide();
  EXPECT_EQ(b.SlideOffset, -88);
  CurrentTimeMs = 10000;
  b.StepSlide();
  EXPECT_EQ(b.SlideOffset, -309);
  b.ToggleShown();
  CurrentTimeMs = 20000;
  b.StepSlide();
  EXPECT_EQ(b.SlideOffset, 0);
}

TEST(SystemButtons, TagThreeFocusesTheCommandBarAndHidesTheMenu) {
  Tqe_CommandForm command;
  Tqe_SysForm menu;
  qe_CommandForm = &command;
  qe_SysForm = &menu;
  menu.SetVisible(true);
  Tqe_SysButton b(nullptr);
  b.Tag = 3;
  b.MouseDown(0, 0, 0);
  EXPECT_TRUE(command.Visible);
  EXPECT_FALSE(menu.Visible);
  EXPECT_EQ(b.State, 2);
  qe_CommandForm = nullptr;
  qe_SysForm = nullptr;
}

}  // namespace

namespace {

// The panel's tags over settings of their own, with the command bar's table.
class CommandTags : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSet_ = qe_GameSet;
    qe_GameSet = &set_;
    qe_CommandForm = &command_;
    command_.Pictures.fill(7);  // every icon present
    Tqe_CommandForm::FeatureSwitchHook = [] { return true; };
    panel_ = std::make_unique<Tqe_ControlForm>();
  }
  void TearDown() override {
    panel_.reset();
    qe_CommandForm = nullptr;
    qe_GameSet = savedSet_;
    Tqe_CommandForm::FeatureSwitchHook = nullptr;
  }
  Tqe_GameSet set_;
  Tqe_GameSet* savedSet_ = nullptr;
  Tqe_CommandForm command_;
  std::unique_ptr<Tqe_ControlForm> panel_;
};

TEST_F(CommandTags, SetCommandChecksTheTable) {
  Tqe_TagButton& tag = *panel_->Tags[0];
  struct Case {
    int32_t id;
    bool empty;
  } cases[] = {{8005, false}, {1012, false}, {-1, true}, {1013, true}, {7000, true}, {8025, true}, {32767, true}};
  for (const auto& c : cases) {
    tag.SetCommand(c.id);
    EXPECT_EQ(tag.empty != 0, c.empty) << c.id;
  }
  std::vector<int32_t> run;
  Tqe_CommandForm::DispatchHook = [&](int32_t id) { run.push_back(id); };
  tag.SetCommand(9999);
  tag.MouseDown(0, 0, 0);  // an empty tag runs nothing
  tag.SetCommand(2002);
  tag.MouseDown(0, 0, 0);
  EXPECT_EQ(run, std::vector<int32_t>{2002});
  Tqe_CommandForm::DispatchHook = nullptr;
}

TEST_F(CommandTags, PagesAddAndDrop) {
  panel_->PrevTagPage();
  EXPECT_EQ(set_.CurrentTagPage, 1);
  set_.CurrentTagPage = 3;
  for (int p : {3, 4})
    for (auto& id : set_.TagPages[static_cast<size_t>(p - 1)]) id = 1000;
  panel_->AddCommandTag(2005);
  EXPECT_EQ(set_.CurrentTagPage, 5);
  EXPECT_EQ(set_.TagPages[4][0], 2005);
  EXPECT_EQ(panel_->Tags[0]->commandId, 2005);
  set_.CurrentTagPage = 9;
  panel_->NextTagPage();
  EXPECT_EQ(set_.CurrentTagPage, 9);
  // Swap two tags (both entries stored), then drop one on nothing.
  set_.CurrentTagPage = 5;
  panel_->Tags[1]->SetCommand(3001);
  set_.TagPages[4][1] = 3001;
  panel_->OnTagDrop(panel_->Tags[0], panel_->Tags[1]);
  EXPECT_EQ(panel_->Tags[1]->commandId, 2005);
  EXPECT_EQ(set_.TagPages[4][0], 3001);
  EXPECT_EQ(set_.TagPages[4][1], 2005);
  panel_->OnTagDrop(panel_->Tags[1], panel_->Tags[1]);  // on itself: nothing
  EXPECT_EQ(set_.TagPages[4][1], 2005);
  panel_->OnTagDrop(panel_->Tags[1], nullptr);
  EXPECT_EQ(set_.TagPages[4][1], -1);
  EXPECT_TRUE(panel_->Tags[1]->empty);
}

}  // namespace

namespace {

TEST(ShortcutPages, HomeAndEndFindTheUsedPages) {
  Tqe_GameSet set;
  Tqe_GameSet* saved = qe_GameSet;
  qe_GameSet = &set;
  Tqe_Role role(1, "Hero");
  qe_Role = &role;
  EXPECT_EQ(Tqe_ControlForm::FindUsedShortcutPage(1), 1);
  EXPECT_EQ(Tqe_ControlForm::FindUsedShortcutPage(2), 1);
  set.ItemShortcutPages[6][0][0] = 0x11;   // page 7
  set.ItemShortcutPages[11][3][1] = 0x2E;  // page 12
  set.ItemShortcutPage = 1;
  Tqe_ControlForm::HomeShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 7);
  set.ItemShortcutPage = 50;
  Tqe_ControlForm::EndShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 12);
  Tqe_ControlForm::EndShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 50);
  qe_Role = nullptr;
  qe_GameSet = saved;
}

}  // namespace

namespace {

TEST_F(ControlPanelRole, ItemSlotsSwapAndGoBackToTheBag) {
  qe_Role->shortcutSlots[0].itemCode = 16013;
  qe_Role->shortcutSlots[2].itemCode = 28007;
  panel_->OnShortcutDrop(panel_->Slots[0], panel_->Slots[2]);
  EXPECT_EQ(qe_Role->shortcutSlots[0].itemCode, 28007);
  EXPECT_EQ(qe_Role->shortcutSlots[2].itemCode, 16013);
  panel_->OnShortcutDrop(panel_->Slots[2], panel_->Slots[2]);  // on itself: nothing
  EXPECT_EQ(qe_Role->shortcutSlots[2].itemCode, 16013);
  EXPECT_EQ(panel_->Slots[5]->ScreenRect().top, 538);
}

}  // namespace

namespace {

TEST_F(CommandTags, TabsScrollTheSecondPageAndDropsBindTags) {
  Tqe_ControlForm* const keptPanel = qe_ControlForm;
  qe_ControlForm = panel_.get();
  command_.Tabs[2]->OnClick();
  EXPECT_EQ(command_.CurrentPage, 2);
  EXPECT_EQ(command_.Tabs[2]->Selected, 1);
  EXPECT_EQ(command_.Tabs[1]->Selected, 0);
  EXPECT_EQ(command_.ScrollBar->Max, 1);
  command_.ScrollBar->SetPosition(1);
  command_.ScrollChanged();
  EXPECT_EQ(command_.FirstRow[2], 1);
  command_.ButtonClick(0, 0);
  EXPECT_EQ(command_.PendingCommand, 2008);
  command_.Tabs[3]->OnClick();
  EXPECT_EQ(command_.ScrollBar->Max, 0);
  // A command button dropped on a tag binds it on the shown tag page; dropped on nothing it takes the
  // first empty tag.
  auto* button = static_cast<Tqe_CommandButton*>(command_.Buttons[1]);
  button->Tag = 3001;
  command_.DropCommand(button, panel_->Tags[4]);
  EXPECT_EQ(panel_->Tags[4]->commandId, 3001);
  EXPECT_EQ(set_.TagPages[static_cast<size_t>(set_.CurrentTagPage - 1)][4], 3001);
  command_.DropCommand(button, nullptr);
  EXPECT_EQ(set_.TagPages[static_cast<size_t>(set_.CurrentTagPage - 1)][0], 3001);
  qe_ControlForm = keptPanel;
}

}  // namespace
