// The inlay and strengthening window's slot rules, requests and strengthening result; the region map pages'
// points and scrolling; the offline self-study checks and request; the bonus window's referrer rule, prize
// choice, drop and recycle groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/service/Bix_Inlay.h"
#include "features/service/Bix_LogoutStudy.h"
#include "features/service/Bix_MapForm.h"
#include "features/service/Vor_Bonus.h"
#include "features/service/qe_service.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_bix.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_itemgrid.h"
#include "windows/chat/qe_noteform.h"
#include "windows/charwin/qe_itemform.h"

namespace {

constexpr uint16_t kWindowsTestStone = 61811;  // special kind 4

class ServiceWindowsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    SuitStoneRecord s;
    s.Code = kWindowsTestStone;
    s.Position = 1;
    s.AttrKind = 1;
    s.MaxLevel = 10;
    for (int l = 1; l <= 15; ++l) s.Values[static_cast<size_t>(l - 1)] = 10 * l;
    SuitStoneTable.fill({});
    SuitStoneTable[1] = s;
    SuitStoneCount = 1;
  }
  void TearDown() override {
    DropServiceWindows();
    SuitStoneTable.fill({});
    SuitStoneCount = 0;
    RoleFixture::TearDown();
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  static void SetCell(TVor_Grid* g, uint16_t code, uint16_t value, uint8_t variant = 0) {
    g->PutAt(code, value, variant, 0, 1, 0, true);
  }
  // The shared dialogs and the bag window the item menu works with, installed for one test.
  struct TMenuDialogs {
    Tqe_TextInputForm input;
    Tqe_OKCancelForm ask;
    Tqe_ItemForm bag;
    TMenuDialogs() {
      qe_TextInputForm = &input;
      qe_OKCancelForm = &ask;
      qe_ItemForm = &bag;
    }
    ~TMenuDialogs() {
      qe_ItemForm = nullptr;
      qe_TextInputForm = nullptr;
      qe_OKCancelForm = nullptr;
    }
  };
};

TEST_F(ServiceWindowsTest, InlayModeOneRefusesAFullItemAndSendsTheCommonBody) {
  TBix_Inlay::OpenMode(1);
  ASSERT_NE(qe_BixInlay, nullptr);
  TBix_Inlay& w = *qe_BixInlay;
  EXPECT_FALSE(w.AcceptEquipment(11001, 0x1020));
  EXPECT_TRUE(Noticed("镶嵌格数已满"));
  EXPECT_TRUE(w.AcceptEquipment(11001, 0x1000));
  EXPECT_TRUE(w.AcceptEquipment(11001, 0x0020));
  SetCell(w.EquipSlot, 11001, 0x1000, 7);
  SetCell(w.MaterialSlot, 61905, 3);
  w.Confirm();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], plat::ByteWriter().U8(0x9F).U8('4').U16(11001).U16(0x1000).U8(7).U16(61905).Take());
  EXPECT_EQ(qe_BixInlay, nullptr) << "modes 1..3 close after the request";
}

TEST_F(ServiceWindowsTest, InlayModeTwoClearsTheHammerEffects) {
  qe_Role->heavenHammer = qe_Role->goldHammer = 1;
  TBix_Inlay::OpenMode(2);
  ASSERT_NE(qe_BixInlay, nullptr);
  qe_BixInlay->Confirm();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0].substr(0, 2), std::string("\x9F" "5", 2));
  EXPECT_EQ(qe_Role->heavenHammer, 0);
  EXPECT_EQ(qe_Role->goldHammer, 0);
}

TEST_F(ServiceWindowsTest, InlayBagListsFollowTheMode) {
  struct Case {
    int mode, list;
    uint16_t code;
    bool listed;
  };
  const Case cases[] = {{1, 1, 11178, true}, {1, 4, 61901, true}, {1, 4, 61922, false}, {1, 3, 11178, false},
                        {2, 2, 11186, true}, {2, 3, 37305, true}, {2, 3, 37299, false}, {3, 4, 61811, true},
                        {4, 4, 61811, true}, {4, 4, 44120, true}, {4, 1, 61811, false}, {5, 4, 61811, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TBix_Inlay::ListedInMode(c.mode, c.list, c.code), c.listed) << c.mode << " " << c.list << " " << c.code;
}

TEST_F(ServiceWindowsTest, StoneStrengtheningTakesTheLevelsMaterialAndResult) {
  TBix_Inlay::OpenMode(4);
  ASSERT_NE(qe_BixInlay, nullptr);
  TBix_Inlay& w = *qe_BixInlay;
  EXPECT_FALSE(w.AcceptMaterial(44119));
  EXPECT_TRUE(Noticed("未放入武器防具,或武器防具不符"));
  ASSERT_TRUE(w.AcceptEquipment(kWindowsTestStone, 0));
  EXPECT_EQ(w.CurrentText.Text, "0级:效果无");
  EXPECT_EQ(w.NextText.Text, "1级:攻加10");
  EXPECT_EQ(w.PipOffset, (402 - 21 * 10) / 2);
  ASSERT_TRUE(w.AcceptEquipment(kWindowsTestStone, 5));
  SetCell(w.EquipSlot, kWindowsTestStone, 5);
  EXPECT_FALSE(w.AcceptMaterial(44119));
  EXPECT_TRUE(Noticed("请放入强化石"));
  EXPECT_TRUE(w.AcceptMaterial(44120));
  SetCell(w.MaterialSlot, 44120, 1, 2);
  w.Confirm();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0],
            plat::ByteWriter().U8(0x9F).U8('8').U16(kWindowsTestStone).U16(5).U8(0).U16(44120).U16(1).U8(2).Take());
  EXPECT_EQ(qe_BixInlay, &w) << "mode 4 stays open";
  w.ShowStrengthenResult(1, 6);
  EXPECT_TRUE(Noticed("强化成功"));
  EXPECT_TRUE(Noticed("物品升级"));
  EXPECT_EQ(w.EquipCell()->Value, 6);
  EXPECT_EQ(w.MaterialCell()->ItemCode, 0);
  EXPECT_EQ(w.CurrentText.Text, "6级:攻加60");
  EXPECT_EQ(w.NextText.Text, "7级:攻加70");
  SetCell(w.EquipSlot, kWindowsTestStone, 11);
  EXPECT_TRUE(w.AcceptMaterial(12001)) << "from level 11 any material";
  SetCell(w.EquipSlot, kWindowsTestStone, 10);
  notices.clear();
  w.Confirm();
  EXPECT_TRUE(Noticed("已达强化上限"));
  EXPECT_EQ(Sent(0x9F).size(), 1u);
  SetCell(w.MaterialSlot, 44121, 1);
  w.ShowStrengthenResult(0, 0);
  EXPECT_TRUE(Noticed("强化失败"));
  EXPECT_TRUE(Noticed("物品损毁"));
  EXPECT_EQ(w.EquipCell()->ItemCode, 0);
  EXPECT_EQ(w.MaterialCell()->ItemCode, 0);
}

TEST(RegionMapPages, PointsRoundHalvesToEvenAndShownMaps) {
  const TRegionSpot p = TBix_MapForm::RegionPoint(1301, 1000, 480);
  EXPECT_EQ(p.Region, 1);
  EXPECT_EQ(p.X, 134);
  EXPECT_EQ(p.Y, 310);
  EXPECT_EQ(TBix_MapForm::RegionPoint(1301, 400, 0).X, 28 + 42) << "42.5 rounds to 42";
  EXPECT_EQ(TBix_MapForm::RegionPoint(1301, 1200, 0).X, 28 + 128) << "127.5 rounds to 128";
  const TRegionSpot fixed = TBix_MapForm::RegionPoint(1300, 500, 500);
  EXPECT_EQ(fixed.X, 40);
  EXPECT_EQ(fixed.Y, 355);
  EXPECT_EQ(TBix_MapForm::RegionPoint(8, 0, 0).Region, 2);
  EXPECT_EQ(TBix_MapForm::RegionPoint(8205, 0, 0).X, 1239);
  EXPECT_EQ(TBix_MapForm::RegionPoint(3330, 10, 10).Region, 0) << "a shown map without a place";
  struct Case {
    int32_t map;
    bool shown;
  };
  for (const Case c : {Case{8, true}, Case{9, false}, Case{1331, false}, Case{1368, true}, Case{1369, false},
                       Case{2812, false}, Case{2893, true}, Case{3340, false}, Case{8119, false}, Case{8204, true},
                       Case{8206, false}, Case{500, true}})
    EXPECT_EQ(TBix_MapForm::IsShownMap(c.map), c.shown) << c.map;
}

TEST(RegionMapPages, TheViewCentresAndClampsToThePicture) {
  TBix_MapForm w;
  w.MapPoint(1, 1301, 1000, 480);
  EXPECT_EQ(w.ViewX, 134 - 400);
  EXPECT_EQ(w.ViewY, 10);
  w.Scroll(0);
  EXPECT_EQ(w.ViewX, 0);
  EXPECT_EQ(w.ViewY, 0) << "the picture is only 600 high";
  for (int i = 0; i < 20; ++i) w.Scroll(2);
  EXPECT_EQ(w.ViewX, 1374 - 800);
  w.Scroll(1);
  EXPECT_EQ(w.ViewX, 1374 - 800 - 80);
}

class LogoutStudyTest : public ServiceWindowsTest {
 protected:
  void SetUp() override {
    ServiceWindowsTest::SetUp();
    kf = std::make_unique<ZQW_KFManager>();
    SkillAttributeRecord plain;
    plain.ArtId = 1234;
    plain.Category = 3;
    plain.BasicKinds = {3, 0, 0};
    SkillAttributeRecord sect;
    sect.ArtId = 1050;
    sect.Category = 1;
    kf->SetAttributes({plain, sect});
    KFManager = kf.get();
  }
  void TearDown() override {
    KFManager = nullptr;
    ServiceWindowsTest::TearDown();
  }
  std::unique_ptr<ZQW_KFManager> kf;
};

TEST_F(LogoutStudyTest, ThePickIsCheckedStepByStep) {
  TBix_LogoutStudy w;
  role->Castrated = 1;
  EXPECT_FALSE(w.CanStudy(1001, 10));
  EXPECT_TRUE(Noticed("自宫者不能再自修此武功"));
  role->Castrated = 0;
  role->SetSectId(11);
  EXPECT_FALSE(w.CanStudy(1050, 10));
  EXPECT_TRUE(Noticed("非自身门派武功"));
  EXPECT_FALSE(w.CheckLevelCap(1050, 201));
  EXPECT_TRUE(Noticed("武功等级过高，无法再练"));
  EXPECT_TRUE(w.CheckLevelCap(1050, 200));
  EXPECT_FALSE(w.CanStudy(1234, 30));
  EXPECT_TRUE(Noticed("无符合的基本武功"));
  role->arts[2].level = 20;
  notices.clear();
  EXPECT_FALSE(w.CanStudy(1234, 31));
  EXPECT_TRUE(Noticed("基本武功等级不足"));
  role->combatExperience = 4499;
  EXPECT_FALSE(w.CanStudy(1234, 30));
  EXPECT_TRUE(Noticed("实战经验不足"));
  role->combatExperience = 4500;
  EXPECT_TRUE(w.CanStudy(1234, 30));
}

TEST_F(LogoutStudyTest, TwelveArtsScrollByThreeAndTheChoiceIsSentWithoutTheItem) {
  for (int i = 0; i < 12; ++i) role->skills[static_cast<size_t>(i)] = {0, 30, 5, static_cast<uint16_t>(1234)};
  role->skills[12] = {0, 1, 1, 2501};
  role->arts[2].level = 20;
  role->combatExperience = 5000;
  TBix_LogoutStudy::OpenAndFill();
  ASSERT_NE(qe_BixLogoutStudy, nullptr);
  TBix_LogoutStudy& w = *qe_BixLogoutStudy;
  EXPECT_EQ(w.Names.size(), 12u);
  EXPECT_EQ(w.Scroller->MaxPosition, 3);
  w.Confirm();  // nothing chosen
  EXPECT_TRUE(hooks.sent.empty());
  w.MouseDown(0, w.Left + 20, w.Top + 67 + 20 + 5);  // the second row
  EXPECT_EQ(w.Selected, 1);
  w.Confirm();
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], plat::ByteWriter().U8('1').U8(0xA8).U16(1234).Take());
  EXPECT_EQ(qe_BixLogoutStudy, nullptr);
}

TEST_F(ServiceWindowsTest, TheReferrerCodeRule) {
  struct Case {
    const char* code;
    const char* refusal;
    uint32_t number;
  };
  const Case cases[] = {{"TD12345678", "介绍人不能是自己", 0},  {"GN00000001", "请正确输入帐号", 0},
                        {"TD1234567", "请填完整十码", 0},        {"td0000012a", "请正确输入帐号", 0},
                        {"hk00000123", "", 123},                 {"SH00001001", "介绍人不能是自己", 0}};
  for (const Case& c : cases) {
    uint32_t n = 0;
    EXPECT_EQ(CheckReferrerCode(c.code, c.code == std::string("SH00001001") ? 1001 : 12345678, n), c.refusal) << c.code;
    if (*c.refusal == '\0') {
      EXPECT_EQ(n, c.number);
    }
  }
}

TEST_F(ServiceWindowsTest, ThePrizeListSendsTheLinePlusTwoInModeSix) {
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  TVor_Bonus::OpenMode(6);
  ASSERT_NE(qe_VorBonus, nullptr);
  qe_VorBonus->ChosenLine = 2;
  qe_VorBonus->Choose();
  ask.Cancel();
  EXPECT_NE(qe_VorBonus, nullptr) << "a cancel keeps the list open";
  EXPECT_TRUE(Sent(0x98).empty());
  qe_VorBonus->Choose();
  ask.Confirm();
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0], std::string("\x98\x65\x04", 3));
  EXPECT_EQ(qe_VorBonus, nullptr);
  qe_OKCancelForm = nullptr;
}

TEST_F(ServiceWindowsTest, TheItemMenuDropsAtMostFiftyAndRecyclesGroups) {
  TMenuDialogs dialogs;
  Tqe_TextInputForm& input = dialogs.input;
  Tqe_OKCancelForm& ask = dialogs.ask;
  Tqe_ItemForm& bag = dialogs.bag;
  for (int i = 0; i < 5; ++i) Put(3, i, 16013, 0, static_cast<int16_t>(i < 3 ? 1 : 2));
  bag.Tab = 3;
  bag.SelectedCode = 16013;
  bag.SelectedCount = 5;
  const auto open = [] { TVor_Bonus::OpenMode(4, "金创药#@#(1..5)"); };
  open();
  ASSERT_NE(qe_VorBonus, nullptr);
  EXPECT_EQ(qe_VorBonus->HeldText, "5");
  qe_VorBonus->ChosenLine = 2;
  qe_VorBonus->Choose();
  input.NumberHandler(true, 51);
  EXPECT_TRUE(Noticed("一次最多只能丢弃50个"));
  EXPECT_TRUE(Sent(0x0D).empty());
  EXPECT_EQ(qe_VorBonus, nullptr);
  open();
  qe_VorBonus->ChosenLine = 2;
  qe_VorBonus->Choose();
  input.NumberHandler(true, 9);
  ASSERT_EQ(Sent(0x0D).size(), 1u);
  EXPECT_EQ(Sent(0x0D)[0].size(), 1u + 5 * 9) << "cut to the held count";
  EXPECT_EQ(qe_VorBonus, nullptr);
  open();
  qe_VorBonus->ChosenLine = 3;
  qe_VorBonus->Choose();
  input.NumberHandler(true, 4);
  ask.Confirm();
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(Sent(0x99)[0], plat::ByteWriter().U8(0x99).U8('#').U16(16013).U16(1).U8(50).U16(3).U16(16013).U16(2).U8(50).U16(1).Take());
  int left = 0;
  for (int i = 0; i < 5; ++i) left += role->Entry(3, i).Code() == 16013 ? 1 : 0;
  EXPECT_EQ(left, 1) << "the grouped entries are taken off";
  EXPECT_EQ(qe_VorBonus, nullptr);
}

TEST_F(ServiceWindowsTest, TheShortcutLineAsksTheBagWindowFirst) {
  TMenuDialogs dialogs;
  Tqe_TextInputForm& input = dialogs.input;
  Tqe_ItemForm& bag = dialogs.bag;
  Tqe_NoteForm note;
  qe_NoteForm = &note;
  const auto noticed = [&note] {
    for (const auto& n : note.Notices)
      if (n.Text == "此物品不能放置快捷列上") return true;
    return false;
  };
  struct Case {
    uint16_t code;
    bool asked;
    bool noticed;
  };
  // 37284 is refused with the notice, 23046 silently; any other item goes on to the count prompt.
  for (const Case c : {Case{37284, false, true}, Case{23046, false, false}, Case{16013, true, false}}) {
    note.Notices.clear();
    input.Prompt.clear();
    bag.SelectedCode = c.code;
    TVor_Bonus::OpenMode(4, "某物#@#(1..3)");
    ASSERT_NE(qe_VorBonus, nullptr);
    qe_VorBonus->ChosenLine = 1;
    qe_VorBonus->Choose();
    EXPECT_EQ(!input.Prompt.empty(), c.asked) << c.code;
    EXPECT_EQ(qe_VorBonus == nullptr, c.asked) << c.code << ": a refusal keeps the menu open";
    EXPECT_EQ(noticed(), c.noticed) << c.code;
    DropServiceWindows();
  }
  qe_NoteForm = nullptr;
}

TEST_F(ServiceWindowsTest, RecyclingTheLastCharmLowersItsTotal) {
  TMenuDialogs dialogs;
  Tqe_TextInputForm& input = dialogs.input;
  Tqe_OKCancelForm& ask = dialogs.ask;
  Tqe_ItemForm& bag = dialogs.bag;
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  skill.ElementDefence = {100, 100, 100, 100};
  ItemRecord& charm = ItemTable[++ItemCount];
  charm.Code = 58397;
  charm.Kind = 30;
  charm.Name = "月之符";
  BuildItemCodeIndex();
  const int list = Tqe_Role::ListOfItem(58397);
  ASSERT_GE(list, 3);
  Put(list, 0, 58397, 0, 1);
  Put(list, 1, 58397, 0, 1);
  bag.Tab = list;
  bag.SelectedCode = 58397;
  const auto recycle = [&](int count) {
    bag.SelectedCount = 2;
    TVor_Bonus::OpenMode(4, "月之符#@#(1..2)");
    qe_VorBonus->ChosenLine = 3;
    qe_VorBonus->Choose();
    input.NumberHandler(true, count);
    ask.Confirm();
  };
  recycle(1);
  EXPECT_EQ(skill.ElementDefence[1], 100) << "one charm is still carried";
  recycle(1);
  EXPECT_EQ(skill.ElementDefence[1], 0) << "the last charm went";
  EXPECT_EQ(skill.ElementDefence[0], 100);
  recycle(1);
  EXPECT_EQ(skill.ElementDefence[1], 0) << "nothing recycled, nothing lowered";
  EXPECT_EQ(Sent(0x99).size(), 2u);
  qe_HighLevelSkill = nullptr;
}

}  // namespace
