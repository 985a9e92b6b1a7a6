#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "windows/charwin/qe_infoform.h"
#include "fight/RV_Fight.h"
#include "windows/hud/qe_hud.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "testsupport/ui_fakes.h"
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
  Tqe_ControlForm* const keptPanel = qe_ControlForm;
  qe_ControlForm = panel_.get();
  // The panel's two chat buttons sit 57 and 52 pixels above the pane's top (panel coordinates, top line 600).
  auto at = [&](Tqe_Button* b) { return std::pair{b->Left, b->Top}; };
  EXPECT_EQ(at(panel_->ChatViewButton), std::pair(761, 492 - 657));
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 1);
  EXPECT_FALSE(qe_NoteForm2->Visible);
  EXPECT_EQ(at(panel_->ChatViewButton), std::pair(761, -57));
  EXPECT_EQ(at(panel_->BirdToggle), std::pair(743, -52));
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 2);
  EXPECT_FALSE(qe_NoteForm2->Visible);
  EXPECT_TRUE(qe_NoteForm2->ResizeTo(450));
  panel_->CycleChatView();
  EXPECT_EQ(panel_->chatViewMode, 0);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  EXPECT_EQ(at(panel_->ChatViewButton), std::pair(761, 450 - 657));
  // Dragging the pane's top edge carries the buttons along.
  EXPECT_TRUE(qe_NoteForm2->ResizeTo(402));
  EXPECT_EQ(at(panel_->ChatViewButton), std::pair(761, 402 - 657));
  EXPECT_EQ(at(panel_->BirdToggle), std::pair(743, 402 - 652));
  EXPECT_FALSE(qe_NoteForm2->ResizeTo(401));
  EXPECT_EQ(at(panel_->ChatViewButton), std::pair(761, 402 - 657));
  EXPECT_TRUE(qe_NoteForm2->ResizeTo(492));
  qe_ControlForm = keptPanel;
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

TEST(SystemButtons, TheBagButtonStaysShutWhileEscortBusyOrOnSceneKindNine) {
  Tqe_CommandForm command;
  Tqe_SysForm menu;
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  qe_CommandForm = &command;
  qe_SysForm = &menu;
  qe_SceneCtrl = &scene;
  int busy = 0;
  Tqe_SysButton::AdvancedSkillBusyHook = [&] { return busy; };
  struct Case {
    uint8_t allowed;
    int sceneKind, busy;
    bool opens;
  } cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {1, 9, 0, false}, {1, 0, 3, false}};
  for (const Case& c : cases) {
    command.BagAllowed = c.allowed;
    scene.SceneKind = c.sceneKind;
    busy = c.busy;
    menu.SetVisible(true);
    Tqe_SysButton b(nullptr);
    b.Tag = 2;
    b.MouseDown(0, 0, 0);
    EXPECT_EQ(!menu.Visible, c.opens) << int(c.allowed) << " " << c.sceneKind << " " << c.busy;
  }
  Tqe_SysButton::AdvancedSkillBusyHook = nullptr;
  qe_SceneCtrl = savedScene;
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

TEST_F(ControlPanelRole, WhileTheSharkRaceTableIsUpADroppedBarItemStaysWhereItIs) {
  bool raceShown = true;
  ShortcutHooks().sharkRaceShown = [&] { return raceShown; };
  qe_Role->shortcutSlots[0].itemCode = 16013;
  qe_Role->shortcutSlots[2].itemCode = 28007;
  panel_->OnShortcutDrop(panel_->Slots[0], panel_->Slots[2]);  // no swap
  panel_->OnShortcutDrop(panel_->Slots[2], nullptr);           // not back to the bag
  EXPECT_EQ(qe_Role->shortcutSlots[0].itemCode, 16013);
  EXPECT_EQ(qe_Role->shortcutSlots[2].itemCode, 28007);
  raceShown = false;
  panel_->OnShortcutDrop(panel_->Slots[2], nullptr);
  EXPECT_EQ(qe_Role->shortcutSlots[2].itemCode, 0);
  ResetShortcutHooks();
}

TEST_F(ControlPanelRole, AFoodDroppedFromTheBarOnAnItemNpcGoesToItOtherItemsStay) {
  ItemTable.fill({});
  ItemTable[1].Code = 44252;  // a fish: fourth bag list
  ItemTable[1].Kind = 34;
  ItemTable[2].Code = 16013;
  ItemTable[2].Kind = 2;
  ItemCount = 2;
  BuildItemCodeIndex();
  Tqe_MenuHandler menu;
  Tqe_MenuHandler* const keptMenu = qe_MenuHandler;
  qe_MenuHandler = &menu;
  int fire = 0, stone = 0;
  std::vector<std::tuple<const void*, uint16_t, uint8_t, int16_t>> given;
  ShortcutHooks().isItemNpc = [&](const void* o) { return o == &fire; };
  ShortcutHooks().giveToItemNpc = [&](const void* o, uint16_t code, uint8_t durability, int16_t amount) {
    given.emplace_back(o, code, durability, amount);
  };
  qe_Role->shortcutSlots[0].itemCode = static_cast<int16_t>(uint16_t{44252});  // the code's 16 bits
  qe_Role->shortcutSlots[0].amount = 3;
  qe_Role->shortcutSlots[0].durability = 7;
  qe_Role->shortcutSlots[1].itemCode = 16013;
  menu.Hover = &fire;
  menu.HoverIsWidget = false;
  panel_->OnShortcutDrop(panel_->Slots[0], nullptr);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0], std::make_tuple(static_cast<const void*>(&fire), uint16_t{44252}, uint8_t{7}, int16_t{3}));
  EXPECT_EQ(qe_Role->shortcutSlots[0].itemCode, 0);
  // Not a fourth-list item: it stays on the bar, its slot locked.
  panel_->OnShortcutDrop(panel_->Slots[1], nullptr);
  EXPECT_EQ(given.size(), 1u);
  EXPECT_EQ(qe_Role->shortcutSlots[1].itemCode, 16013);
  EXPECT_EQ(panel_->Slots[1]->Blank, 1);
  // Over any other object of the world it goes back to the bag.
  menu.Hover = &stone;
  panel_->OnShortcutDrop(panel_->Slots[1], nullptr);
  EXPECT_EQ(qe_Role->shortcutSlots[1].itemCode, 0);
  EXPECT_EQ(given.size(), 1u);
  ResetShortcutHooks();
  qe_MenuHandler = keptMenu;
  ItemTable.fill({});
  ItemCount = 0;
  BuildItemCodeIndex();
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


namespace {

// The panel drawn into the fake screen, with the own man 1 on a scene of map 1001.
class ControlPanelPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    role_ = std::make_unique<Tqe_Role>(1, "Hero");
    qe_Role = role_.get();
    savedMen_ = qe_ManManager;
    qe_ManManager = &men_;
    men_.MyRole = men_.GetMan(men_.AddMan(1));
    savedScene_ = qe_SceneCtrl;
    scene_.MapId = 1001;
    qe_SceneCtrl = &scene_;
    panel_ = std::make_unique<Tqe_ControlForm>();
    panel_->Visible = 1;
  }
  void TearDown() override {
    panel_.reset();
    if (fight_) {
      ActiveFight = nullptr;
      TRV_Fight::Destroy(fight_);
      ::operator delete(block_, std::align_val_t(alignof(TRV_Fight)));
    }
    Tqe_ControlForm::FightGaugesHook = nullptr;
    Tqe_ControlForm::SceneHandleNameHook = nullptr;
    qe_FightTestSettings = {};
    qe_SceneCtrl = savedScene_;
    qe_ManManager = savedMen_;
    qe_Role = nullptr;
  }
  void StartFight(uint8_t kind) {
    block_ = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
    fight_ = TRV_Fight::Create(block_);
    fight_->FightKind = kind;
    ActiveFight = fight_;
  }
  // The text calls of one paint (and, with the manager, one update).
  const testkit::UiFakeText::Call* Drawn(const std::string& text, bool update = false) {
    env_.text.calls.clear();
    if (update)
      panel_->Update(*qe_MenuHandler);
    else
      panel_->Paint();
    return env_.text.Find(text);
  }

  testkit::UiTestEnv env_;
  std::unique_ptr<Tqe_Role> role_;
  Tqe_ManManager men_;
  Tqe_ManManager* savedMen_ = nullptr;
  Tqe_SceneCtrl scene_;
  Tqe_SceneCtrl* savedScene_ = nullptr;
  std::unique_ptr<Tqe_ControlForm> panel_;
  void* block_ = nullptr;
  TRV_Fight* fight_ = nullptr;
};

TEST_F(ControlPanelPaint, TestDisplayNeedsTheSwitchATestManAndTheRows) {
  Tqe_ControlForm::SceneHandleNameHook = [] { return std::string("Hall"); };
  struct Case {
    uint8_t featureLevel;
    bool testSwitch;
    int32_t testMan;
    bool rowsHidden, shown;
  } cases[] = {
      {1, true, 1, false, true},  {0, true, 1, false, false}, {1, false, 1, false, false},
      {1, true, 2, false, false}, {1, true, 1, true, false},
  };
  for (const Case& c : cases) {
    role_->featureLevel = c.featureLevel;
    qe_FightTestSettings.TestSwitch = c.testSwitch;
    qe_FightTestSettings.TestManIds = {c.testMan};
    panel_->shortcutRowsHidden = c.rowsHidden ? 1 : 0;
    const testkit::UiFakeText::Call* map = Drawn("1001");
    const testkit::UiFakeText::Call* name = env_.text.Find("驹:Hall");
    EXPECT_EQ(map != nullptr, c.shown) << int(c.featureLevel) << c.testSwitch << c.testMan << c.rowsHidden;
    EXPECT_EQ(name != nullptr, c.shown);
    if (map && name) {
      EXPECT_EQ(map->x, 192);
      EXPECT_EQ(map->y, 510);
      EXPECT_EQ(map->fore, 0xF800);
      EXPECT_EQ(map->back, 0xFFFF);
      EXPECT_EQ(name->y, 530);
    }
  }
}

TEST_F(ControlPanelPaint, EventModeFourCountsTheNpcsWithTheFeatureSwitch) {
  panel_->eventMode = 4;
  panel_->eventRemaining = 3;
  auto npcLine = [&] {
    const testkit::UiFakeText::Call* line = Drawn("剩余鬼怪：3");
    EXPECT_TRUE(line && line->font == 2 && line->y == 540);  // the 24-pixel font
    for (const auto& call : env_.text.calls)
      if (call.x == 570 && call.y == 560) return call.text;
    return std::string("none");
  };
  EXPECT_EQ(npcLine(), "none");
  role_->featureLevel = 1;
  EXPECT_EQ(npcLine(), "0");
}

TEST_F(ControlPanelPaint, HeroBattlesShowTheFightsGauges) {
  role_->energy = role_->energyMax = 80;
  panel_->ctrlHeld = 1;
  StartFight(11);
  EXPECT_NE(Drawn("精 80/80", true), nullptr);  // no values from the contests: the role's own
  Tqe_ControlForm::FightGaugesHook = [](int kind, Tqe_ControlForm::TFightGauges& g) {
    g = {50, 100, 250, kind == 13 ? 400 : 1000};
    return true;
  };
  struct Case {
    uint8_t kind;
    const char *qi, *inner;
  } cases[] = {{11, "气 50/100", "内力 250/1000"}, {13, "气 50/100", "内力 250/400"}, {15, "气 50/100", "内力 250/1000"}};
  for (const Case& c : cases) {
    fight_->FightKind = c.kind;
    const testkit::UiFakeText::Call* qi = Drawn(c.qi, true);
    ASSERT_NE(qi, nullptr) << int(c.kind);
    EXPECT_EQ(qi->wrapWidth, 120);
    EXPECT_NE(env_.text.Find(c.inner), nullptr) << int(c.kind);
    EXPECT_NE(env_.text.Find("精 1000/1000"), nullptr);
  }
  fight_->FightKind = 5;  // other kinds keep the role's values
  EXPECT_NE(Drawn("精 80/80", true), nullptr);
}

TEST_F(ControlPanelPaint, RowsShowTheItemPageAndThePageButtonHints) {
  struct Case {
    int x, y;
    const char* hint;
    int hx, hy;
  } cases[] = {
      {530, 545, "Ctrl+←", 548, 538}, {560, 560, "Ctrl+→", 548, 559}, {530, 500, "Ctrl+↑", 548, 498},
      {560, 520, "Ctrl+↓", 548, 515}, {300, 300, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    qe_MenuHandler->MouseX = c.x;
    qe_MenuHandler->MouseY = c.y;
    const testkit::UiFakeText::Call* page = Drawn("01", true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->x, 166);
    EXPECT_EQ(page->y, 550);
    int hints = 0;
    for (const auto& call : env_.text.calls)
      if (call.text.rfind("Ctrl+", 0) == 0) {
        ++hints;
        EXPECT_EQ(call.text, c.hint ? c.hint : "");
        EXPECT_EQ(call.x, c.hx);
        EXPECT_EQ(call.y, c.hy);
      }
    EXPECT_EQ(hints, c.hint ? 1 : 0) << c.x << "," << c.y;
  }
  panel_->ToggleShortcutRows();  // hidden rows: neither
  EXPECT_EQ(Drawn("01", true), nullptr);
}

TEST_F(ControlPanelPaint, StatusTextTakesTheSheetsPoisonTexts) {
  std::unique_ptr<Tqe_InfoForm> sheet;
  if (!qe_InfoForm) {
    sheet = std::make_unique<Tqe_InfoForm>();
    qe_InfoForm = sheet.get();
  }
  qe_InfoForm->OrdinaryPoisonText = "百毒不侵";
  qe_InfoForm->ItemPoisonText.clear();
  role_->status[1] = 1;
  EXPECT_EQ(panel_->GetStatusText(), "醉 百毒不侵 ");
  qe_InfoForm->OrdinaryPoisonText.clear();
  if (sheet) qe_InfoForm = nullptr;
}

}  // namespace
