#include "features/charwin_more/qe_rarechoices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "features/charwin_more/qe_charwin_more.h"
#include "features/charwin_more/qe_godchoices.h"
#include "features/charwin_more/qe_itemchoices.h"
#include "testsupport/itemuse_fixture.h"
#include "role/qe_rolerecords.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "testsupport/temp_dir.h"

namespace {

class SpecialChoiceTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    RegisterCharwinMoreFeature();
    list_.SetBounds(0, 0, 10, 10);
  }
  void TearDown() override {
    list_.Close();
    CurrentServerAddress = nullptr;
    RegisterCharwinMoreFeature();
    FamilyTest::TearDown();
  }
  void Fill(int kind, const std::string& data) {
    list_.Close();
    ASSERT_TRUE(FillCharwinChoiceForm(0, kind, data));
    ASSERT_TRUE(list_.IsOpen);
  }
  // A player's click on the middle of a shown row (1-based).
  void ClickRow(int row) {
    const plat::Rect r = list_.RowRect(row - 1);
    menu_.MouseX = (r.left + r.right) / 2;
    menu_.MouseY = (r.top + r.bottom) / 2;
    list_.MouseDown(0, menu_.MouseX, menu_.MouseY);
  }
  static std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
  }
};

TEST_F(SpecialChoiceTest, TreasureRowsWithSpentOrMissingCountsCannotBeChosen) {
  // Pairs 3/3, 1/5, 5/2; the data stops before pairs 4 and 5.
  const std::string data = Bytes({3, 3, 1, 5, 5, 2});
  struct Case {
    int row;
    const char* prompt;
    const char* sent;
  };
  const Case cases[] = {{1, "", ""},
                        {2, "确定选择「生日祝福」", "9B 38 02 | "},
                        {3, "", ""},
                        {4, "", ""},
                        {5, "", ""},
                        {6, "确定选择「随机财富」", "9B 38 06 | "}};
  for (const Case& c : cases) {
    Clear();
    ask_.Prompt.clear();
    Fill(1, data);
    EXPECT_EQ(list_.Lines[0], "1.任督丹              3/3");
    EXPECT_EQ(list_.Lines[5], "6.随机财富           不 限");
    ClickRow(c.row);
    EXPECT_EQ(ask_.Prompt, c.prompt) << "row " << c.row;
    if (*c.prompt) ask_.Confirm();
    EXPECT_EQ(Sent(), c.sent) << "row " << c.row;
  }
}

TEST_F(SpecialChoiceTest, RebirthTreasureChecksTheRoleBeforeTheThirdRebirth) {
  bool arts = false;
  static bool* artsMet = nullptr;
  artsMet = &arts;
  SpecialChoiceRole().MeetsThirdRebirthArts = [] { return *artsMet; };
  struct Case {
    bool veins, done, arts;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{false, false, true, "尚未舒精活脉", ""},
                        {true, true, true, "选项不符,你已完成人物三转", ""},
                        {true, false, false, "条件不足", ""},
                        {true, false, true, "", "9B 38 07 | "}};
  for (const Case& c : cases) {
    Clear();
    SpecialChoiceRole().VeinsOpened = c.veins;
    SpecialChoiceRole().ThirdRebirthDone = c.done;
    arts = c.arts;
    Fill(15, Bytes({0, 1, 1, 2}));
    list_.OnChoose(1);
    EXPECT_EQ(ask_.Prompt, "确定选择「人物三转」");
    ask_.Confirm();
    EXPECT_EQ(Last(), c.notice);
    EXPECT_EQ(Sent(), c.sent);
  }
  EXPECT_TRUE(SpecialChoiceRole().ThirdRebirthDone);
  Clear();
  Fill(15, Bytes({0, 1, 1, 2}));
  list_.OnChoose(2);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "9B 38 08 | ");
}

TEST_F(SpecialChoiceTest, AnAnswerSendsWhatWasChosenWhenItAsked) {
  Item(4, 30001, "金刀");
  Item(5, 30002, "银剑");
  Fill(16, Bytes({0x31, 0x75, 10, 0, 0x32, 0x75, 20, 0, 0x33}));  // the third record is incomplete
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[1], "2.银剑 (「每格」所需点数:20点)");
  list_.OnChoose(2);
  EXPECT_EQ(ask_.Prompt, "确定选择「银剑」？");
  Fill(16, Bytes({0x31, 0x75, 10, 0}));  // the list changes before the answer
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 45 32 75 | ");
  Clear();
  list_.OnChoose(3);  // past the list
  EXPECT_EQ(Sent(), "");
  Fill(17, "");
  list_.OnChoose(3);
  EXPECT_EQ(ask_.Prompt, "确定选择「冰火岛」？");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 48 03 | ");
}

TEST_F(SpecialChoiceTest, LightFootRowsAndRememberedPlaces) {
  const std::string places = Bytes({0xE8, 0x03, 100, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0xE8});
  Fill(8, places);
  list_.OnChoose(2);  // value 38 is not the light-foot art
  EXPECT_EQ(list_.Title, "凌波微步");
  EXPECT_EQ(Sent(), "");
  list_.OnChoose(1);
  EXPECT_EQ(Sent().substr(0, 6), "62 05 ");

  SpecialChoiceRole().Value38 = 1305;
  Fill(8, places);
  list_.Close();
  list_.OnChoose(3);
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Title, "前往此记忆点");
  ASSERT_EQ(list_.Lines.size(), 2u) << "the short last record is dropped";
  EXPECT_EQ(list_.Lines[0], "1.野外1       X:100   Y:200   ");
  EXPECT_EQ(list_.Lines[1], "2.无纪录");
  Clear();
  list_.OnChoose(2);
  EXPECT_EQ(Sent(), "99 20 02 | ") << "an empty record is gone to all the same";
}

TEST_F(SpecialChoiceTest, MigrationRefusesTheOwnServerAndKeepsTheChosenAddress) {
  testkit::TempDir dir;
  {
    std::ofstream out(dir.Path() / "server.ini", std::ios::binary);
    out << "Alpha*10.0.0.1*x\r\nLoopback*127.0.0.1*\r\nNoStar\r\n";
    for (int i = 0; i < 120; ++i) out << "S" << i << "*10.1.0." << i << "\r\n";
  }
  sender_.ProgramFolder = dir.Path();
  CurrentServerAddress = [] { return std::string("127.0.0.1"); };
  Fill(18, "");
  ASSERT_EQ(list_.Lines.size(), 100u) << "lines past 100 are ignored";
  EXPECT_EQ(list_.Lines[1], "Loopback (※目前)");
  EXPECT_EQ(list_.Lines[2], "NoStar");
  list_.OnChoose(2);
  EXPECT_EQ(Last(), "不可「移民」至原伺服器,请重新设定");
  EXPECT_TRUE(calls_.empty());
  list_.OnChoose(1);
  EXPECT_EQ(ask_.Prompt, "确定选择「Alpha」？");
  ask_.Confirm();
  EXPECT_EQ(MigrationTarget(), "10.0.0.1");
  EXPECT_EQ(calls_, std::vector<std::string>{"Tqe_DeleteRoleForm.Open 8"});
  EXPECT_EQ(Sent(), "") << "the migration itself goes through the deletion window";
}

TEST_F(SpecialChoiceTest, ServerLinesSplitAtTheStars) {
  struct Case {
    const char* line;
    const char* name;
    const char* address;
    bool has;
  };
  const Case cases[] = {{"Loopback*127.0.0.1*", "Loopback", "127.0.0.1", true},
                        {"A*1.2.3.4", "A", "1.2.3.4", true},
                        {"A*1.2.3.4*more*x", "A", "1.2.3.4", true},
                        {"NoStar", "NoStar", "", false},
                        {"", "", "", false}};
  for (const Case& c : cases) {
    const TServerEntry e = ParseServerLine(c.line);
    EXPECT_EQ(e.Name, c.name);
    EXPECT_EQ(e.Address, c.address);
    EXPECT_EQ(e.HasAddress, c.has);
  }
}

TEST_F(SpecialChoiceTest, MaterialBoxStoresAnAmountUpToTheCountHeld) {
  Item(4, 41051, "铁矿");
  Item(5, 63601, "木材");
  Put(3, 0, 41051);
  Put(3, 1, 63601);
  Put(3, 2, 41051);
  Fill(22, "");
  list_.OnChoose(2);
  EXPECT_EQ(Sent(), "31 69 | ");
  Clear();
  list_.Close();
  list_.OnChoose(1);
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"铁矿                 X2", "木材                 X1"}));
  struct Case {
    bool ok;
    int n;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{false, 1, "请输入正确数字", ""},
                        {true, 0, "请输入正确数字", ""},
                        {true, 3, "请输入正确数字", ""},
                        {true, 2, "", "31 6A 00 5B A0 02 00 | "}};
  for (const Case& c : cases) {
    Clear();
    list_.OnChoose(1);
    EXPECT_EQ(input_.Prompt, "确定选择「铁矿」？  请输入数量 1..2");
    ASSERT_TRUE(input_.NumberHandler);
    const TNumberHandler answer = std::exchange(input_.NumberHandler, nullptr);  // the dialog closes
    answer(c.ok, c.n);
    EXPECT_EQ(Last(), c.notice);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(SpecialChoiceTest, DepotListsTakeTheirNumberFromTheItemCode) {
  Fill(25, "37124");
  EXPECT_EQ(list_.Title, "特大型置物箱");
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "31 7A 02 | ");
  list_.OnChoose(2);
  EXPECT_EQ(calls_, std::vector<std::string>{"Tsov_SaveStuffForm.Open 2"});
  list_.Close();
  for (const char* bad : {"", "37121", "x37122", "99999999999"}) {
    FillCharwinChoiceForm(0, 25, bad);
    EXPECT_FALSE(list_.IsOpen) << bad;
  }
  EXPECT_FALSE(FillCharwinChoiceForm(1, 17, "")) << "a non-zero flag does nothing";
  EXPECT_FALSE(FillCharwinChoiceForm(0, 250, ""));
}

TEST_F(SpecialChoiceTest, LightFootRefusedMapsFollowTheTable) {
  for (int m : {2, 67, 69, 1253, 11399, 12200, 17108}) EXPECT_TRUE(IsLightFootRefusedMap(m)) << m;
  for (int m : {1, 66, 70, 1000, 11199, 17107, 17109}) EXPECT_FALSE(IsLightFootRefusedMap(m)) << m;
}

}  // namespace

namespace {

class GodChoiceTest : public SpecialChoiceTest {
 protected:
  void SetUp() override {
    SpecialChoiceTest::SetUp();
    qe_RoleRecords = &records_;
  }
  void TearDown() override {
    qe_RoleRecords = nullptr;
    SpecialChoiceTest::TearDown();
  }
  void SetGod(int slot, uint8_t kind, uint8_t level, uint8_t piety, double lodged) {
    auto& g = records_.GuardianGods[static_cast<size_t>(slot)];
    g.Kind = kind;
    g.Level = level;
    g.Piety = piety;
    g.LodgingDate = lodged;
  }
  Tqe_RoleRecords records_;
};

TEST_F(GodChoiceTest, GodItemListsSendTheSlotOfTheRow) {
  SetGod(2, 4, 10, 55, 0);
  OpenGodPietyList(list_);
  ASSERT_EQ(list_.Lines, std::vector<std::string>{"雷震子    55/100"});
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "31 AC A4 91 02 | ");
  Clear();
  OpenGodLevelList(list_);
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "守护神等级已达上限");
  EXPECT_EQ(Sent(), "");
  SetGod(2, 4, 9, 55, 0);
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "31 AC DA 91 02 | ");
  Clear();
  list_.OnChoose(2);  // past the list
  EXPECT_EQ(Sent(), "");
}

TEST_F(GodChoiceTest, LodgedGodsAreListedOnlyForRecall) {
  SetGod(1, 1, 1, 1, 45000.5);
  SetGod(2, 5, 1, 1, 0);
  struct Case {
    int kind;
    const char* line;
    bool ok;
    const char* sent;
  };
  const Case cases[] = {{34, "花  神              ", true, "31 94 01 02 | "},
                        {35, "二郎神              ", true, "31 94 02 01 | "},
                        {36, "花  神              ", true, "31 95 02 | "},
                        {36, "花  神              ", false, ""}};
  for (const Case& c : cases) {
    Clear();
    Fill(c.kind, "");
    ASSERT_EQ(list_.Lines, std::vector<std::string>{c.line});
    list_.OnChoose(1);
    if (c.ok) ask_.Confirm();
    else ask_.Cancel();
    EXPECT_EQ(Sent(), c.sent) << c.kind;
  }
  records_.SelectedGuardianGod = 2;
  Clear();
  Fill(32, "");
  list_.OnChoose(2);
  EXPECT_EQ(Sent(), "31 8D 3B AC 02 | ");
}

// A god list shown over another open list replaces its rows: a click past the gods asks nothing, and a row
// whose name is missing is never read.
TEST_F(GodChoiceTest, AGodListOverAnOpenListKeepsNoneOfItsRows) {
  SetGod(2, 5, 1, 1, 0);
  Fill(32, "");
  ASSERT_TRUE(FillCharwinChoiceForm(0, 34, ""));
  ASSERT_EQ(list_.Lines, std::vector<std::string>{"花  神              "});
  ASSERT_EQ(list_.RowValues, std::vector<int32_t>{2});
  Clear();
  list_.OnChoose(2);
  EXPECT_FALSE(ask_.Waiting());
  list_.RowValues.push_back(1);
  list_.OnChoose(2);
  EXPECT_FALSE(ask_.Waiting());
  list_.OnChoose(1);
  ASSERT_TRUE(ask_.Waiting());
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 94 01 02 | ");
}

}  // namespace

namespace {

TEST_F(SpecialChoiceTest, AncientWeaponAttributeRowsRaiseBelowTheCap) {
  role_->EquipSlot(6).itemCode = 11180;
  role_->EquipSlot(6).amount = 0x0203;
  WeaponAttributeRecord& record = stage_->WeaponAttributes[2];
  record.Amount = 0x0203;
  record.Kind1 = 4;
  record.Value1 = 10;
  record.Kind2 = 7;
  record.Value2 = 9;
  struct Case {
    int row;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{1, "该属性等级已达上限", ""}, {2, "", "31 72 03 02 41 AC 07 | "}, {3, "", ""}};
  for (const Case& c : cases) {
    Clear();
    list_.Open(1);
    WeaponAttributeClick(c.row);
    EXPECT_EQ(Last(), c.notice) << c.row;
    EXPECT_EQ(Sent(), c.sent) << c.row;
    EXPECT_EQ(list_.IsOpen, *c.sent == '\0') << "the list closes only when the request goes";
  }
  Clear();
  role_->EquipSlot(6).amount = 0x0204;  // the weapon changed: no record holds it
  WeaponAttributeClick(2);
  EXPECT_EQ(Last(), "尚未设定武器属性");
  EXPECT_EQ(Sent(), "");
}

}  // namespace

namespace {

TEST_F(SpecialChoiceTest, ExpellingAMemberRemovesItsRowAndKeepsTheListOpen) {
  ASSERT_TRUE(qe_Mans && qe_Mans->MyRole);
  qe_Mans->MyRole->SetName("自己");
  // Ranks 2 and 3, then an incomplete record that ends the list.
  Fill(14, Bytes({2, 4}) + "自己" + Bytes({3, 4}) + "张三" + Bytes({4, 9}) + "李");
  ASSERT_EQ(list_.Lines, (std::vector<std::string>{"第2位阶  自己", "第3位阶  张三"}));
  list_.OnChoose(1);
  EXPECT_TRUE(ask_.Prompt.empty()) << "the own name asks nothing";
  list_.OnChoose(2);
  EXPECT_EQ(ask_.Prompt, "确定要开除「张三」");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "50 00 00 00 00 D5 C5 C8 FD | ");
  EXPECT_EQ(list_.Lines, std::vector<std::string>{"第2位阶  自己"});
  EXPECT_TRUE(list_.IsOpen);
  EXPECT_EQ(menu_.ModalWindow, &list_);
}

}  // namespace

namespace {

TEST_F(SpecialChoiceTest, CrystalliseListsTheWeaponsOfTheSeriesAndSendsTheChosenEntry) {
  Item(4, 11521, "青钢剑");
  Item(5, 18730, "玄铁棍");
  Item(6, 16521, "别的");
  Item(7, 11520, "旧剑");
  Put(1, 0, 11520);
  Put(1, 1, 11521, 0x0304, 9);
  Put(1, 2, 16521);
  Put(1, 3, 18730, 5, 1);
  Fill(10, "");
  ASSERT_EQ(list_.Lines, (std::vector<std::string>{"1.青钢剑", "2.玄铁棍"}));
  list_.OnChoose(1);
  EXPECT_EQ(ask_.Prompt, "确定选择「青钢剑」？");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "9B 3E 01 2D 04 03 09 | ");
}

TEST_F(SpecialChoiceTest, PetMerchantListUsesTheScrollOfItsBagRow) {
  Fill(11, "3@12");
  EXPECT_EQ(list_.Subtitle, "剩余使用次数:3");
  EXPECT_EQ(list_.Context, 12);
  EXPECT_EQ(list_.Lines.size(), 6u);
  list_.OnChoose(5);
  EXPECT_EQ(ask_.Prompt, "确定选择「５.购买Ｑ宝用品」");
  ask_.Confirm();
  EXPECT_EQ(calls_, std::vector<std::string>{"SendOpenShop 145"});
  list_.Close();
  for (const char* bad : {"", "3", "@", "x@1", "3@", "3@99999999"}) {
    FillCharwinChoiceForm(0, 11, bad);
    EXPECT_FALSE(list_.IsOpen) << bad;
  }
  Fill(5, "");
  list_.OnChoose(2);
  EXPECT_EQ(ask_.Prompt, "确定选择制作『刀』类武器_");
}

}  // namespace

namespace {

// The life-skill lists of the three stages: each confirmed row sends 31 A2, its value and the stage bytes of
// the item, and empties the row lists; a cancel sends nothing.
TEST_F(SpecialChoiceTest, LifeSkillListsSendTheStageOfTheItem) {
  role_->lifeSkills[2].lifeLevel = 4;   // 织布
  role_->lifeSkills[9].lifeLevel = 2;   // 捕鱼
  role_->workSkills[0] = {2, 1, 30, 0};   // (月)伐木 30
  role_->workSkills[3] = {3, 6, 12, 0};   // (星)采矿 12
  role_->SecondLifeSkills[10].Level = 7;  // 厨师
  struct Case {
    int item;
    int row;
    const char* line;
    const char* sent;
  };
  const Case cases[] = {
      {28299, 2, "捕鱼 等级:2", "31 A2 09 01 00 8B 6E | "},
      {28300, 2, "(星)采矿 等级:12", "31 A2 06 02 03 8C 6E | "},
      {28301, 1, "厨师 等级:7", "31 A2 0A 03 00 8D 6E | "},
      {28302, 3, "二阶  (月)伐木 等级:30", "31 A2 01 02 02 8E 6E | "},
      {28305, 5, "三阶  厨师 等级:7", "31 A2 0A 03 00 91 6E | "},
  };
  for (const Case& c : cases) {
    Clear();
    Fill(37 + c.item - 28299, std::to_string(c.item));
    EXPECT_EQ(list_.Title, "请选择技能");
    ASSERT_GE(static_cast<int>(list_.Lines.size()), c.row) << c.item;
    EXPECT_EQ(list_.Lines[static_cast<size_t>(c.row - 1)], c.line) << c.item;
    list_.OnChoose(c.row);
    ask_.Cancel();
    EXPECT_EQ(Sent(), "") << c.item;
    list_.OnChoose(c.row);
    EXPECT_NE(ask_.Prompt.find("」？"), std::string::npos) << ask_.Prompt;
    ask_.Confirm();
    EXPECT_EQ(Sent(), c.sent) << c.item;
    EXPECT_TRUE(list_.RowValues.empty());
    ask_.Confirm();  // a second answer finds the emptied list and sends nothing more
    EXPECT_EQ(Sent(), c.sent) << c.item;
  }
}

}  // namespace
