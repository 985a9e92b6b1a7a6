#include "windows/growth/SOV_Menu_growth_beast.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/qe_itemdb.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

TEST(HolyBeastTables, BarLengthsFollowTheLevelDivisors) {
  struct Case {
    int level;
    int32_t experience;
    int length;
  };
  for (const Case& c : {Case{1, 750, 114}, Case{4, 375000, 229}, Case{1, 1500, 229}, Case{2, 7500, 229},
                        Case{3, 652, 2}, Case{3, 651, 0}, Case{5, 0, 229}, Case{5, -7, 229}, Case{1, 0, 0},
                        Case{2, -65, 0}, Case{0, 9000, 0}, Case{6, 9000, 0}, Case{4, INT32_MAX, 229}}) {
    EXPECT_EQ(HolyBeastBarLength(c.level, c.experience), c.length) << c.level << "/" << c.experience;
  }
  EXPECT_EQ(HolyBeastRangeText(1), "0                     1500");
  EXPECT_EQ(HolyBeastRangeText(4).size(), 26u);
  EXPECT_EQ(HolyBeastRangeText(5), "375000");
  EXPECT_EQ(HolyBeastRangeText(6), "");
  EXPECT_EQ(HolyBeastLevelText(3), "等级：三级");
}

TEST(HolyBeastTables, MapsBeastsAndFigurePlaces) {
  for (auto [map, beast] : {std::pair{9601, 1}, {9605, 5}, {9606, 1}, {9608, 3}, {9610, 5}, {9611, 6}, {9613, 8},
                            {9600, 0}, {9614, 0}, {1001, 0}}) {
    EXPECT_EQ(HolyBeastOfMap(map), beast) << map;
  }
  EXPECT_EQ(HolyBeastCity(3), "天魁城");
  EXPECT_EQ(HolyBeastName(3), "白虎圣兽");
  EXPECT_EQ(HolyBeastName(9), "");
  struct Place {
    int32_t figure;
    int x, y;
  };
  for (const Place& p : {Place{41391, 320, 340}, Place{44014, 320, 340}, Place{44005, 320, 370},
                         Place{44020, 280, 430}, Place{44030, 280, 430}, Place{44031, 320, 400},
                         Place{44032, 350, 400}, Place{44038, 340, 420}, Place{44044, 330, 420},
                         Place{44057, 340, 400}, Place{44075, 350, 400}}) {
    const auto at = HolyBeastFigurePlace(p.figure);
    ASSERT_TRUE(at.has_value()) << p.figure;
    EXPECT_EQ(*at, (TPoint{p.x, p.y})) << p.figure;
  }
  for (int32_t f : {0, 41051, 41397, 44000, 44076}) EXPECT_FALSE(HolyBeastFigurePlace(f).has_value()) << f;
  Tqe_RoleRecords::HolyBeastEntry e;
  UpdateHolyBeastPicture(e, 4);
  EXPECT_EQ(e.FigureCode, 41056);
  e.UpgradeLine = 3;
  e.Level = 5;
  UpdateHolyBeastPicture(e, 5);
  EXPECT_EQ(e.FigureCode, 44075);
  e.Level = 3;
  UpdateHolyBeastPicture(e, 7);
  EXPECT_EQ(e.FigureCode, 41395);
  e.Level = 6;
  UpdateHolyBeastPicture(e, 7);
  EXPECT_EQ(e.FigureCode, 41395) << "a level above 5 leaves the figure";
}

class HolyBeastWindows : public ::testing::Test {
 protected:
  HolyBeastWindows() {
    UiHooks().addNotice = [this](const std::string& text, int colour) {
      notices.push_back(text + "/" + std::to_string(colour));
    };
    stage = std::make_unique<testkit::TTestSession>();
    RegisterGrowthHandlers();  // the holy beasts' events, as the app's registration list does
    qe_MsgSender = &hooks.sender;
    qe_Role = &role;
    qe_Mans = &men;
    men.MyRole = men.GetMan(men.AddMan(1));
    men.MyRole->NowMap = 9608;
    oldIndex_ = ItemCodeIndex;
    oldRecords_ = {ItemTable[1], ItemTable[2], ItemTable[3]};
    Item(1, 30101, 8001);
    Item(2, 30102, 8004);
    Item(3, 30103, 8002);
  }
  ~HolyBeastWindows() override {
    delete qe_SovHolyGrowItem;
    delete qe_SovNewHoly;
    delete qe_SovZoneCompoundPop;
    qe_MenuHandler->ProcessQueues();
    qe_Role = nullptr;
    qe_Mans = nullptr;
    ItemCodeIndex = oldIndex_;
    for (size_t i = 0; i < 3; ++i) ItemTable[i + 1] = oldRecords_[i];
    ClearDispatchHandlers();
    stage.reset();
  }
  void Item(uint16_t index, uint16_t code, int32_t use) {
    ItemTable[index].Code = code;
    ItemTable[index].Attr1 = use;
    ItemCodeIndex[code] = index;
  }
  void Carry(std::vector<std::pair<int16_t, int16_t>> items) {
    for (size_t i = 0; i < items.size(); ++i) {
      role.bag[3][i].itemCode = items[i].first;
      role.bag[3][i].amount = items[i].second;
      role.bag[3][i].state = 0;
    }
    role.listLength[3] = static_cast<int32_t>(items.size());
  }
  Tqe_RoleRecords::HolyBeastEntry& Beast(int n) { return stage->HolyBeasts[static_cast<size_t>(n - 1)]; }
  void Events(const std::string& body) { DispatchMessage(*stage, 169, body); }

  testkit::UiTestEnv env{true};
  testkit::WidgetHooksScope hooks;
  std::unique_ptr<testkit::TTestSession> stage;
  Tqe_Role role;
  Tqe_ManManager men;
  std::vector<std::string> notices;

 private:
  std::array<uint16_t, 65536> oldIndex_{};
  std::array<ItemRecord, 3> oldRecords_;
};

TEST_F(HolyBeastWindows, WorkshopEntryShowsTheMapsBeastOnlyOnceUpgraded) {
  ASSERT_TRUE(OpenHeadquartersWorkshop(95));
  RunHeadquartersMenuChoice(qe_SovZoneCompoundPop, 3);
  EXPECT_EQ(notices, std::vector<std::string>{"圣兽尚未升级/0"});
  EXPECT_EQ(qe_SovNewHoly, nullptr);
  EXPECT_EQ(qe_SovZoneCompoundPop, nullptr);
  EXPECT_TRUE(hooks.sends.sent.empty());

  // Beast 3: line 2, level 4; beast 9 ends the message, so beast 4 after it keeps its values.
  Events(std::string("\x33\x03\x02\x04\x09\x01\x01\x04\x01\x01", 10));
  EXPECT_EQ(Beast(4).UpgradeLine, 0);
  EXPECT_EQ(Beast(3).UpgradeLine, 2);
  EXPECT_EQ(Beast(3).FigureCode, 44000 + 30 + 5 + 4);
  Beast(3).Experience = 750;
  ASSERT_TRUE(OpenHeadquartersWorkshop(95));
  RunHeadquartersMenuChoice(qe_SovZoneCompoundPop, 3);
  ASSERT_NE(qe_SovNewHoly, nullptr);
  EXPECT_EQ(hooks.sends.sent, std::vector<std::string>{std::string("\x9B\x21", 2)});
  EXPECT_EQ(qe_SovNewHoly->Beast, 3);
  EXPECT_EQ(qe_SovNewHoly->Level, 4);
  EXPECT_EQ(qe_SovNewHoly->Experience, 750);
  env.Frame();
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_SovNewHoly);
  ASSERT_NE(env.text.Find("天魁城"), nullptr);
  EXPECT_EQ(env.text.Find("天魁城")->x, 160 + 280);
  EXPECT_NE(env.text.Find("白虎圣兽"), nullptr);
  EXPECT_NE(env.text.Find("等级：四级"), nullptr);
  EXPECT_NE(env.text.Find("Exp:750"), nullptr);
}

TEST_F(HolyBeastWindows, FeedingMessagesMoveTheOpenWindowsBar) {
  Beast(3).UpgradeLine = 1;
  Beast(3).Level = 1;
  ASSERT_TRUE(OpenHolyBeastWindow());
  Events(std::string("\x35\x0A\x00\x00\x00\xEE\x02\x00\x00", 9));  // contribution 10, total 750
  EXPECT_EQ(Beast(3).Experience, 750);
  EXPECT_EQ(qe_SovNewHoly->Experience, 750);
  EXPECT_TRUE(notices.empty());
  Events(std::string("\x36\x05\x00\x00\x00\xF3\x02\x00\x00", 9));
  EXPECT_EQ(qe_SovNewHoly->Experience, 755);
  EXPECT_EQ(notices, (std::vector<std::string>{"此次贡献喂养值:5/2", "圣兽累计喂养值:755/2"}));
  Events(std::string("\x36\x05\x00", 3));  // short: dropped
  Events(std::string("\x36\x06\x00\x00\x00\xFF\xFF\xFF\xFF", 9));  // negative total: the contribution is kept
  EXPECT_EQ(qe_SovNewHoly->Experience, 755);
  EXPECT_EQ(stage->LastFeedContribution, 6);
  env.Frame();
  const auto fill = std::find_if(env.pictures.draws.begin(), env.pictures.draws.end(), [](const auto& d) {
    return d.x == 406 && d.y == 346;
  });
  ASSERT_NE(fill, env.pictures.draws.end());
  EXPECT_EQ(fill->src.right, 2 * (755 / 13));
  // Off the headquarters maps the notices still show; nothing is stored.
  men.MyRole->NowMap = 1001;
  notices.clear();
  Events(std::string("\x36\x01\x00\x00\x00\x00\x10\x00\x00", 9));
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(Beast(3).Experience, 755);
}

TEST_F(HolyBeastWindows, FeedButtonHandsOverToTheFeedingWindow) {
  Beast(3).UpgradeLine = 1;
  ASSERT_TRUE(OpenHolyBeastWindow());
  qe_SovNewHoly->MouseDown(0, 399, 415);
  EXPECT_NE(qe_SovNewHoly, nullptr);
  qe_SovNewHoly->MouseDown(0, 400, 400);
  EXPECT_EQ(qe_SovNewHoly, nullptr);
  ASSERT_NE(qe_SovHolyGrowItem, nullptr);
  EXPECT_TRUE(qe_SovHolyGrowItem->Visible);
}

TEST_F(HolyBeastWindows, FeedingGridOffersOnlyTheBeastsFeed) {
  Beast(3).UpgradeLine = 1;
  Carry({{30101, 5}, {30103, 5}, {30102, 1}, {30999, 1}});
  qe_SovHolyGrowItem = new Tsov_HolyGrowItem();
  qe_SovHolyGrowItem->Fill();
  std::vector<int> codes;
  for (const auto& c : qe_SovHolyGrowItem->Grid->Pages[3])
    if (c.ItemCode) codes.push_back(static_cast<uint16_t>(c.ItemCode));
  EXPECT_EQ(codes, (std::vector<int>{30101, 30102}));
  EXPECT_EQ(qe_SovHolyGrowItem->Grid->Pages[0].size(), 1u);
  men.MyRole->NowMap = 1001;
  qe_SovHolyGrowItem->Grid->Pages[3].clear();
  qe_SovHolyGrowItem->Fill();
  EXPECT_TRUE(qe_SovHolyGrowItem->Grid->Pages[3].empty()) << "off the headquarters the grid stays empty";
}

TEST_F(HolyBeastWindows, AmountIsCheckedAgainstTheOfferedCount) {
  Beast(3).UpgradeLine = 1;
  Carry({{30101, 5}, {30101, 5}, {30101, 4}, {30101, 5}});
  env.items.names[30101] = "灵果";
  qe_SovHolyGrowItem = new Tsov_HolyGrowItem();
  qe_MenuHandler->AddWindow(qe_SovHolyGrowItem);
  Tsov_HolyGrowItem* w = qe_SovHolyGrowItem;
  EXPECT_TRUE(w->AskAmount(30101, 5, 0));
  EXPECT_EQ(w->OfferedCount, 3);
  EXPECT_EQ(w->Waiting, 1);
  EXPECT_EQ(qe_TextInputForm->Prompt, "请输入要喂养「灵果」物品的数量(1..3)");
  for (auto [ok, number] : {std::pair{true, 0}, {true, 4}, {false, -1}, {true, -1}}) {
    notices.clear();
    w->Waiting = 1;
    w->AmountEntered(ok, number);
    EXPECT_EQ(notices, std::vector<std::string>{"请输入正确数量/0"}) << number;
    EXPECT_EQ(w->Waiting, 0);
    EXPECT_EQ(qe_SovHolyGrowItem, w);
  }
  EXPECT_TRUE(hooks.sends.sent.empty());
  // Through the dialog: three is accepted and sent once.
  w->AskAmount(30101, 5, 0);
  qe_TextInputForm->Editor->SetText("3");
  qe_TextInputForm->Confirm();
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x9B\x22\x95\x75\x03\x00", 6));
  EXPECT_EQ(qe_SovHolyGrowItem, nullptr);
}

}  // namespace

namespace {

TEST_F(HolyBeastWindows, FigureStepsByItsIntervalAndLevelFiveShowsAFullBar) {
  Beast(3) = {2, 5, 1234, 44020};
  ASSERT_TRUE(OpenHolyBeastWindow());
  Tsov_NewHoly* w = qe_SovNewHoly;
  struct Step {
    uint32_t ms;
    int frame;
  };
  for (const Step& s : {Step{0, 0}, Step{150, 0}, Step{51, 1}, Step{201, 2}}) {
    env.Advance(s.ms);
    env.Frame();
    EXPECT_EQ(w->Frame, s.frame) << s.ms;
  }
  EXPECT_EQ(w->FrameInterval, 200);
  EXPECT_NE(env.text.Find("Exp:375000"), nullptr);
  const auto fill = std::find_if(env.pictures.draws.begin(), env.pictures.draws.end(),
                                 [](const auto& d) { return d.x == 406 && d.y == 346; });
  ASSERT_NE(fill, env.pictures.draws.end());
  EXPECT_EQ(fill->src.right, 229);
  w->FigureCode = 44001;
  env.Advance(101);
  env.Frame();
  EXPECT_EQ(w->FrameInterval, 100);
  EXPECT_EQ(w->Frame, 3);
  // The range text shows while the mouse lies on the bar.
  env.HoverAt(500, 350);
  EXPECT_NE(env.text.Find("375000"), nullptr);
}

}  // namespace
