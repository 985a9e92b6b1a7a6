// The recipe table, the recipe lists by opening code, the compose checks, the crafting choosers and the
// skill level removal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/life/Dorn_ComChooseForm.h"
#include "features/life/Dorn_ComPos.h"
#include "features/life/Dorn_ComPos_Lists.h"
#include "features/life/Dorn_Compose.h"
#include "features/life/ZQW_DelSkill.h"
#include "foundation/qe_file.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_editor.h"
#include "martial/qe_martialrecords.h"
#include "platform/clock.h"
#include "windows/account/qe_accountforms.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"

namespace {

struct TRec {
  uint16_t product;
  std::vector<std::pair<int, int>> materials;
  std::vector<std::pair<int, int>> skills;
  int group = 0;
  int rank = 0;
};

CraftRecipeRecord Record(const TRec& r) {
  CraftRecipeRecord c{};
  c.Product = r.product;
  for (size_t i = 0; i < r.materials.size(); ++i)
    c.Materials[i] = {static_cast<int16_t>(r.materials[i].first), r.materials[i].second};
  for (size_t i = 0; i < r.skills.size(); ++i)
    c.Skills[i] = {r.skills[i].first, static_cast<uint16_t>(r.skills[i].second)};
  c.RecipeGroup = r.group;
  c.RankLimit = static_cast<uint16_t>(r.rank);
  return c;
}

std::string FileOf(const std::vector<TRec>& recs) {
  std::string s(recs.size() * 55, '\0');
  for (size_t i = 0; i < recs.size(); ++i) {
    const CraftRecipeRecord c = Record(recs[i]);
    std::memcpy(&s[i * 55], &c, 55);
  }
  return s;
}

std::vector<uint16_t> Products(const TRecipeList& l) {
  std::vector<uint16_t> out;
  for (const auto& line : l.lines) out.push_back(line.first);
  return out;
}

TEST(RecipeTableTest, RecordsCountIndexAndMaterialLists) {
  TDorn_ComPos t;
  t.LoadFromBytes("");
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.FindRecipe(1), 0);

  // One record plus a stray byte; then two of the same product and an empty record.
  t.LoadFromBytes(FileOf({{100, {{1, 2}}, {}}}) + "x");
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.FindRecipe(100), 1);
  t.LoadFromBytes(FileOf({{100, {{1, 2}}, {}}, {0, {{5, 5}}, {}}, {100, {{1, 2}, {3, 0}, {4, 9}}, {{190011, 3}}}}));
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.FindRecipe(100), 3) << "the last record of a product wins";
  EXPECT_EQ(t.FindRecipe(0), 0);
  EXPECT_EQ(t.Record(2).Materials[0].Code, 5) << "an empty record is read all the same";
  EXPECT_EQ(t.Record(3).MaterialCount(), 1) << "material 2's amount 0 ends the list";
  EXPECT_EQ(t.Record(3).SkillCount(), 1);
  EXPECT_EQ(t.RecipeTier(3), 1);
}

TEST(RecipeTableTest, ALongerFileKeepsTheFirst17000RecordsWithAWarning) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  TDorn_ComPos t;
  std::string data(17001 * 55, '\0');
  data[17000 * 55] = 7;  // record 17001: product 7
  data[16999 * 55] = 9;  // record 17000: product 9
  t.LoadFromBytes(data);
  EXPECT_EQ(t.Count(), 17000);
  EXPECT_EQ(t.FindRecipe(9), 17000);
  EXPECT_EQ(t.FindRecipe(7), 0);
  EXPECT_NE(log.Text().find("17001 records"), std::string::npos);
}

TEST(RecipeTableTest, TheFileIsReadAsItsBytesAndAShorterOneEmptiesTheRest) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  const std::string savedRoot = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  TDorn_ComPos t;
  std::string data(17002 * 55, '\0');
  data[16999 * 55] = 9;  // record 17000: product 9
  data[17000 * 55] = 7;  // record 17001: product 7, past the table
  dir.Write("dat/cmpnent.dat", data);
  t.LoadFromFile();
  EXPECT_EQ(t.Count(), 17000);
  EXPECT_EQ(t.FindRecipe(9), 17000);
  EXPECT_EQ(t.FindRecipe(7), 0);
  EXPECT_NE(log.Text().find("17002 records"), std::string::npos);
  // Two records and the first byte of a third (product 11): the third and every later slot are empty.
  const std::string two = FileOf({{100, {{1, 2}}, {}}, {200, {{3, 4}}, {}}});
  dir.Write("dat/cmpnent.dat", two + std::string(1, '\x0B'));
  t.LoadFromFile();
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.FindRecipe(200), 2);
  EXPECT_EQ(t.Record(2).Materials[0].Amount, 4);
  EXPECT_EQ(t.Record(3).Product, 0);
  EXPECT_EQ(t.FindRecipe(9), 0);
  EXPECT_EQ(t.Record(17000).Product, 0);
  qe_ShareRoot = savedRoot;
}

TEST(RecipeTableTest, SkillTextsAndTiersByIdRange) {
  struct Case {
    int32_t id;
    const char* text;
    uint8_t tier;
  };
  for (const Case c : {Case{1905, "恒山医术 ", 0}, Case{77, " ", 0}, Case{100091, "基本医术 ", 0},
                       Case{190011, "工匠 ", 1}, Case{200051, "进阶采矿 ", 2}, Case{210021, "进阶织布(日)", 21},
                       Case{220031, "进阶裁缝(月)", 22}, Case{230101, "进阶厨师(星)", 23}, Case{240001, "进阶伐木 ", 2},
                       Case{250071, "三阶铸剑 ", 3}, Case{190111, " ", 1}}) {
    EXPECT_EQ(RecipeSkillText(c.id), c.text) << c.id;
    EXPECT_EQ(SkillIdTier(c.id), c.tier) << c.id;
  }
}

TEST(RecipeListTest, ListedProductsByCodeAndRoleState) {
  TDorn_ComPos t;
  t.LoadFromBytes(FileOf({
      {25550, {{1, 1}}, {{200051, 10}}},          // armour, tier 0 band
      {25600, {{1, 1}}, {{200051, 10}}},          // 600 is not below 600
      {25801, {{1, 1}}, {{200051, 10}}},          // above 800
      {25560, {{1, 1}}, {{200051, 90}}},          // skill level not reached
      {11650, {{1, 1}}, {{200051, 10}}},          // weapon band of tier 1
      {11310, {{1, 1}}, {{200051, 10}}, 24000},   // the group 24000 band of tier 1
      {11320, {}, {{200051, 10}}},                // no materials
      {50000, {{1, 1}}, {}, 25005},               // code 96 -> 97 -> group 25005
      {49055, {{1, 1}}, {}},                      // the free list of code 99
      {63757, {{1, 1}}, {}},                      // event mode 1 of 41263
      {61262, {{1, 1}}, {{210081, 0}}},           // practice: level 0
      {61263, {{1, 1}}, {{210081, 5}}},           // practice: level 5
      {61265, {{1, 1}}, {{210081, 0}}},           // practice: level 0
  }));
  struct Case {
    uint16_t code;
    uint16_t tool;
    int eventMode;
    uint16_t practiceValue;
    std::vector<uint16_t> listed;
  };
  TRecipeListContext ctx;
  ctx.hasAdvancedSkill = [](uint8_t, uint8_t, uint16_t level) { return level <= 50; };
  for (const Case& c : {Case{25, 45230, 0, 0, {25550, 25801}}, Case{25, 45285, 0, 0, {25550, 25801}},
                        Case{11, 45292, 0, 0, {11650, 11310}}, Case{96, 0, 0, 0, {50000}}, Case{160, 0, 0, 0, {50000}},
                        Case{99, 0, 0, 0, {49055}}, Case{41263, 0, 0, 0, {}}, Case{41263, 0, 1, 0, {63757}},
                        Case{61262, 0, 0, 0, {61262, 61265}}, Case{61262, 0, 0, 5, {61262, 61263, 61265}},
                        Case{12345, 0, 0, 0, {}}}) {
    ctx.tool = c.tool;
    ctx.eventMode = c.eventMode;
    const uint16_t value = c.practiceValue;
    ctx.skillValue = [value](uint8_t, uint8_t) { return value; };
    EXPECT_EQ(Products(FillRecipeList(t, c.code, ctx)), c.listed) << c.code << " tool " << c.tool;
  }
  const TRecipeList free = FillRecipeList(t, 99, ctx);
  EXPECT_TRUE(free.free);
  const TRecipeList ores = FillRecipeList(t, 42003, ctx);
  ASSERT_EQ(ores.lines.size(), 8u);
  EXPECT_EQ(ores.lines[0].second, "玄铁矿");
  EXPECT_EQ(ores.cursor, "cursor\\cur09_02.ani");
  EXPECT_EQ(ores.shownSkill, 6);
}

TEST(RecipeListTest, AListStopsAt256Lines) {
  std::vector<TRec> recs;
  for (int i = 0; i < 300; ++i) recs.push_back({static_cast<uint16_t>(28063 + i % 30), {{1, 1}}, {}});
  TDorn_ComPos t;
  t.LoadFromBytes(FileOf(recs));
  EXPECT_EQ(FillRecipeList(t, 45017, {}).lines.size(), 256u);
}

TEST(ComposeRuleTest, MaterialsPouchTimesAndRank) {
  const CraftRecipeRecord r = Record({100, {{44001, 3}, {44002, 1}}, {}});
  TComposeBag bag;
  bag.count = [](uint16_t) { return 0; };
  bag.pouchAmount = [](uint16_t) { return 5; };
  bag.hasPouch = true;
  EXPECT_TRUE(MaterialsPass(r, 1100, false, bag)) << "a pouch record takes the pouch's materials";
  EXPECT_FALSE(MaterialsPass(r, 1180, false, bag));
  EXPECT_TRUE(MaterialsPass(r, 1180, true, bag)) << "a free list needs no materials";

  const CraftRecipeRecord two = Record({100, {{44001, 1}, {44002, 2}}, {}});
  TComposeBag plain;
  plain.count = [](uint16_t code) { return code == 44001 ? 3 : 4; };
  EXPECT_EQ(ComposeTimes(two, 1, plain), 2);
  EXPECT_EQ(AutoComposeQuestion(100, 2, "铁剑", false),
            "目前身上有2份原料可以合成「铁剑」，你是否要系统自动帮你逐一合成？");

  struct Case {
    int rank, limit;
    bool allowed;
  };
  for (const Case c : {Case{-1, 4, false}, Case{-1, 5, true}, Case{3, 2, false}, Case{3, 3, true}, Case{-1, 0, true}})
    EXPECT_EQ(RankAllows(c.rank, c.limit), c.allowed) << c.rank << " " << c.limit;
  EXPECT_TRUE(IsAutoRefused(11300));
  EXPECT_TRUE(IsAutoRefused(27634));
  EXPECT_FALSE(IsAutoRefused(11650));
}

class ChooserTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    InstallChooserHooks(true);
    LoadRecipes();
    role->spirit = 100;
  }
  // The table a compose frees again, from the test's bytes.
  static void LoadRecipes() {
    if (qe_DornComPos) return;
    qe_DornComPos = new TDorn_ComPos();
    qe_DornComPos->LoadFromBytes(FileOf({{11001, {{11002, 1}, {12001, 2}}, {{1905, 3}}, 7, 2},
                                         {11002, {{12001, 1}}, {}}}));
  }
  void TearDown() override {
    FreeCraftChoosers();
    InstallChooserHooks(false);
    RoleFixture::TearDown();
  }
};

TEST_F(ChooserTest, KindChooserRowsAndChosenKinds) {
  auto* form = new TDorn_ComChooseForm1();
  qe_ComChooseForm1 = form;
  form->FillKinds(1);
  EXPECT_TRUE(form->KindList->Lines.empty());
  EXPECT_EQ(form->ChosenKind, 25);
  form->FillKinds(45246);
  EXPECT_EQ(form->KindList->Lines, (std::vector<std::string>{"戒子", "项炼"}));
  EXPECT_EQ(form->ChosenKind, 23);
  EXPECT_EQ(form->KindOfLine(1), 24);
  EXPECT_EQ(form->KindOfLine(2), 0) << "the third line of a two-kind row";
  form->FillKinds(45417);
  EXPECT_EQ(form->KindList->Lines.front(), "刀");
  EXPECT_EQ(form->ChosenKind, 101);
  EXPECT_EQ(role->ShownSkill, 8);
}

TEST_F(ChooserTest, RequirementLinesAndAPlainCompose) {
  OpenCraftRecipes(45017);  // lists nothing here
  ASSERT_NE(qe_ComChooseForm2, nullptr);
  TDorn_ComChooseForm2& f = *qe_ComChooseForm2;
  f.ShowRecipe(11001);
  EXPECT_EQ(f.MaterialList->Lines,
            (std::vector<std::string>{"0 级", "需要原料: 短剑x1", "          布甲x2", "需要技能: 恒山医术 3",
                                      "组织位阶: 2"}));
  f.ShowRecipe(11003);
  EXPECT_TRUE(f.MaterialList->Lines.empty()) << "a product without a recipe shows nothing";
  hooks.sent.clear();
  f.ComposeClick();
  EXPECT_TRUE(Sent(0x1B).empty()) << "no recipe, nothing composed";

  f.ShowRecipe(11002);
  f.ComposeClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "原料不够");
  Put(Tqe_Role::ListOfItem(12001), 0, 12001);
  notices.clear();
  f.ComposeClick();
  const auto sent = Sent(0x1B);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 13u);
  EXPECT_EQ(sent[0].substr(0, 3), std::string("\x1B\x02\x00", 3));
  EXPECT_EQ(sent[0].substr(8), std::string(5, '\0'));
  EXPECT_EQ(qe_ComChooseForm2, nullptr) << "the compose closed the chooser";
  EXPECT_EQ(qe_DornComPos, nullptr) << "and freed the recipe table";
  delete &f;
}

// A compose holds the next one back for 1,500 ms within the game; the game's end lets the next game's first
// compose go out at once.
TEST_F(ChooserTest, TheComposeGapHoldsWithinAGameAndEndsWithIt) {
  Put(Tqe_Role::ListOfItem(12001), 0, 12001, 0, 5);
  const auto composeOnce = [&] {
    LoadRecipes();
    OpenCraftRecipes(45017);
    TDorn_ComChooseForm2* f = qe_ComChooseForm2;
    if (!f) return;
    f->ShowRecipe(11002);
    f->ComposeClick();
    if (qe_ComChooseForm2 != f) delete f;  // closed by the compose: freed here as the window list would
  };
  CurrentTimeMs = 100000;
  hooks.sent.clear();
  composeOnce();
  ASSERT_EQ(Sent(0x1B).size(), 1u);
  CurrentTimeMs += 500;
  composeOnce();
  EXPECT_EQ(Sent(0x1B).size(), 1u) << "a second compose within the gap";
  FreeCraftChoosers();  // the game ends; the next starts at the same moment
  composeOnce();
  EXPECT_EQ(Sent(0x1B).size(), 2u) << "the next game's first compose";
}

TEST(ComposeRuleTest, GearUpgradesListTheirChoicesFromTheBag) {
  struct Case {
    uint16_t product;
    int32_t skill;
    int list;
    uint16_t key;
    bool ownMessage;
  };
  const Case cases[] = {
      {12205, 0, 1, 12525, false},      // the first ten of a 200 row: product + 320
      {12215, 0, 1, 12205, false},      // the rest: product - 10
      {15410, 0, 1, 15730, false},      // the last of the 400 row's first ten
      {18500, 0, 1, 18490, false},      //
      {20533, 0, 2, 20532, false},      // hat, coat, cape, bracer and shoe rows: product - 1
      {27633, 0, 2, 27632, false},      //
      {27532, 0, 2, 27531, false},      //
      {11555, 210000, 1, 11295, true},  // an advanced weapon upgrade: the first ten - 260
      {11561, 240000, 1, 11551, true},  // the rest - 10
      {13760, 215000, 1, 13500, true},  //
      {11555, 1905, 0, 0, false},       // without an advanced skill: a plain compose
      {11555, 240001, 0, 0, false},     //
      {16205, 0, 0, 0, false},          // not a weapon row
      {12501, 0, 0, 0, false},          // between the rows
      {27536, 0, 0, 0, false},          //
  };
  for (const Case& c : cases) {
    const TGearUpgrade g = GearUpgradeOf(c.product, c.skill);
    EXPECT_EQ(g.list, c.list) << c.product;
    EXPECT_EQ(g.key, c.key) << c.product;
    EXPECT_EQ(g.ownMessage, c.ownMessage) << c.product;
  }
}

TEST_F(ChooserTest, AnUpgradeAsksForThePieceOfGearAndComposesWithTheChosenOne) {
  Vor_Form = new TVor_Form();
  qe_LastComposeTime = CurrentTimeMs - 5000;
  qe_DornComPos->LoadFromBytes(FileOf({{12205, {{12001, 1}}, {}}, {11555, {{12001, 1}}, {{210000, 1}}}}));
  Put(Tqe_Role::ListOfItem(12001), 0, 12001);
  Put(1, 0, 12525, 0, 7, 90);
  Put(1, 1, 11001);
  Put(1, 2, 12525, 0, 9, 80);
  OpenCraftRecipes(45017);
  TDorn_ComChooseForm2& f = *qe_ComChooseForm2;
  f.ShowRecipe(12205);
  f.ComposeClick();
  EXPECT_TRUE(Sent(0x1B).empty()) << "nothing composed before the gear is chosen";
  ASSERT_TRUE(Vor_Form->IsOpen);
  EXPECT_EQ(Vor_Form->Title, "选择装备");
  ASSERT_EQ(Vor_Form->Lines.size(), 2u) << "the two pieces of item 12525";
  ASSERT_EQ(qe_ComChooseForm2, &f) << "the chooser stays";
  Vor_Form->OnChoose(3);
  EXPECT_TRUE(Sent(0x1B).empty()) << "a line past the choices does nothing";
  Vor_Form->OnChoose(2);
  auto sent = Sent(0x1B);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), std::string("\x1B\x01\x00", 3));
  EXPECT_EQ(sent[0].substr(8), std::string("\xED\x30\x09\x00\x50", 5)) << "code 12525, amount 9, variant 80";

  // An advanced weapon upgrade names the chosen piece in its own message.
  Put(1, 3, 11295, 0, 4, 60);
  f.ShowRecipe(11555);
  f.ComposeClick();
  ASSERT_EQ(Vor_Form->Lines.size(), 1u);
  Vor_Form->OnChoose(1);
  sent = Sent(0x96);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x96\xC9\x1F\x2C\x04\x00\x3C", 7));
  EXPECT_EQ(Sent(0x1B).size(), 1u);
  Vor_Form->Close();
  delete Vor_Form;
  Vor_Form = nullptr;
}

TEST_F(ChooserTest, TwentyAttributeWeaponsAndTheBeastsLevelRefuseTheCompose) {
  Tqe_MartialRecords records;
  Tqe_MartialRecords* saved = qe_MartialRecords;
  qe_MartialRecords = &records;
  qe_LastComposeTime = CurrentTimeMs - 5000;
  qe_DornComPos->LoadFromBytes(FileOf({{49060, {{12001, 1}}, {}}}));
  Put(Tqe_Role::ListOfItem(12001), 0, 12001);
  for (size_t i = 1; i <= 20; ++i) records.WeaponAttributes[i].ItemCode = 11001;
  records.WeaponAttributes[7].ItemCode = 0;
  records.WeaponAttributes[21].ItemCode = 11001;  // past the twenty that count
  OpenCraftRecipes(45017);
  TDorn_ComChooseForm2& f = *qe_ComChooseForm2;
  f.ShowRecipe(49060);
  int level = 1;
  TDorn_ComChooseForm2::SacredBeastLevelHook = [&level] { return level; };
  f.ComposeClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "蛟龙圣兽等级不足") << "49060 needs level 2";
  records.WeaponAttributes[7].ItemCode = 11002;
  notices.clear();
  level = 2;
  f.ComposeClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "「超过数量上限」");
  records.WeaponAttributes[7].ItemCode = 0;
  notices.clear();
  f.ComposeClick();
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Sent(0x93).size(), 1u) << "a building recipe";

  // The beasts' group of 49060 (event slots 9..12) holds four beasts: over the limit before the level test.
  Tqe_ControlForm control;
  qe_ControlForm = &control;
  for (size_t slot = 9; slot <= 12; ++slot) control.trainingSpotCounts[slot] = 5;
  control.trainingSpotCounts[12] = 0;
  control.trainingSpotCounts[13] = 5;  // the next group's first slot does not count
  qe_LastComposeTime = CurrentTimeMs - 5000;
  OpenCraftRecipes(45017);
  TDorn_ComChooseForm2& g = *qe_ComChooseForm2;
  g.ShowRecipe(49060);
  level = 0;
  notices.clear();
  g.ComposeClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "蛟龙圣兽等级不足") << "three of four slots taken";
  control.trainingSpotCounts[12] = 1;
  notices.clear();
  g.ComposeClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "「超过数量上限」");
  qe_ControlForm = nullptr;
  delete &g;
  TDorn_ComChooseForm2::SacredBeastLevelHook = nullptr;
  qe_MartialRecords = saved;
  delete &f;
}

// With the pouch item in the bag, a pouch recipe whose materials are only in the medicine box passes.
TEST_F(ChooserTest, ThePouchRecipesTakeTheMedicineBoxsMaterials) {
  qe_LastComposeTime = CurrentTimeMs - 5000;
  std::vector<TRec> recs(1100);
  for (size_t i = 0; i < recs.size(); ++i) recs[i] = {static_cast<uint16_t>(30000 + i), {{44001, 99}}, {}};
  recs[1099] = {11001, {{44001, 2}}, {}};  // record 1100
  qe_DornComPos->LoadFromBytes(FileOf(recs));
  ItemRecord& pouch = ItemTable[++ItemCount];
  pouch.Code = 58099;
  pouch.Kind = 30;
  BuildItemCodeIndex();
  Put(Tqe_Role::ListOfItem(58099), 0, 58099);
  role->AddCounter(44001, 1);
  OpenCraftRecipes(45017);
  TDorn_ComChooseForm2& f = *qe_ComChooseForm2;
  f.ShowRecipe(11001);
  f.ComposeStep();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "原料不够") << "one in the box, two needed";
  role->AddCounter(44001, 1);
  notices.clear();
  f.ComposeStep();
  EXPECT_TRUE(notices.empty()) << (notices.empty() ? "" : notices[0].first);
  ASSERT_EQ(Sent(0x1B).size(), 1u);
  EXPECT_EQ(Sent(0x1B)[0].substr(0, 3), std::string("\x1B\x4C\x04", 3)) << "record 1100";
  delete &f;
}

TEST_F(ChooserTest, PagesOfFourteenLines) {
  OpenCraftRecipes(45017);
  TDorn_ComChooseForm2& f = *qe_ComChooseForm2;
  for (int i = 0; i < 14; ++i) f.RecipeList->AddItem("x");
  f.PageDown();
  EXPECT_EQ(f.Page, 0);
  f.RecipeList->AddItem("x");
  f.PageDown();
  f.PageDown();
  EXPECT_EQ(f.Page, 1);
}

}  // namespace

namespace {

class SkillRemovalTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    InstallSkillRemovalHooks(true);
    role->lifeSkills[2].lifeLevel = 40;
    role->workSkills[3] = {2, 5, 30, 0};  // moon grade, skill 5
  }
  void TearDown() override {
    FreeSkillRemoval();
    InstallSkillRemovalHooks(false);
    RoleFixture::TearDown();
  }
  // The password window confirms with a password and a second code.
  void ConfirmWithPassword() {
    auto* confirm = new Tqe_DeleteRoleForm();  // it frees itself
    confirm->Purpose = 3;
    confirm->PasswordEditor->RawText = "pw";
    confirm->SecondCodeEditor->RawText = "cd";
    confirm->OkClick();
  }
};

TEST_F(SkillRemovalTest, ThirtyLevelsOfALifeSkillAndAnAdvancedSkillLeaveAsTwoRequests) {
  OpenSkillRemoval();
  ZQW_DelSKillForm& f = *qe_DelSkillForm;
  ASSERT_EQ(f.List->Lines.size(), 12u) << "eleven life skills and one advanced slot";
  // Life skill 2: the picker opens; "30个等级" is choice 2.
  f.List->Selected = 2;
  f.List->Ticks[2].first = 1;
  f.LineTicked(2);
  ASSERT_NE(f.Picker, nullptr);
  f.Picker->Pick(2);
  EXPECT_EQ(f.Mode, 1);
  // The advanced line is ticked without the picker.
  f.List->Ticks[11].first = 1;
  f.LineTicked(11);
  EXPECT_EQ(f.Picker, nullptr);
  f.Confirm();
  hooks.sent.clear();
  ConfirmWithPassword();
  ASSERT_EQ(Sent(0x6A).size(), 1u);
  EXPECT_EQ(Sent(0x6A)[0], std::string("\x6A\x03\x02PW\x02" "CD\x02\x00\x1E", 11));
  ASSERT_EQ(Sent(0xA0).size(), 1u);
  EXPECT_EQ(Sent(0xA0)[0], std::string("\xA0\x05\x02PW\x02" "CD\x02\x05", 10));
  EXPECT_EQ(qe_DelSkillForm, nullptr) << "the password window freed the removal window";
}

TEST_F(SkillRemovalTest, TheScrollBarMovesTheListsTopLine) {
  for (size_t s = 4; s < 7; ++s) role->workSkills[s] = {1, static_cast<uint8_t>(s), 10, 0};
  OpenSkillRemoval();
  ZQW_DelSKillForm& f = *qe_DelSkillForm;
  ASSERT_EQ(f.List->Lines.size(), 15u) << "eleven life skills and four advanced slots";
  ASSERT_NE(f.ScrollBar, nullptr);
  EXPECT_EQ(f.ScrollBar->LineCount, 15);
  const TPoint o = f.List->Origin();
  const int rowX = o.x + f.List->Left + 40, row0 = o.y + f.List->Top + 10 + 7;
  for (int i = 0; i < 6; ++i) f.ScrollBar->DownButton->OnClick();
  EXPECT_EQ(f.ScrollBar->TopLine, 4) << "eleven rows shown: four lines below";
  Tqe_MenuHandler manager;
  f.Update(manager);
  EXPECT_EQ(f.List->LineAt(rowX, row0), 4);
  EXPECT_EQ(f.List->LineAt(rowX, row0 + 15 * 10), 14);
  // The martial tab starts its list at the top.
  f.ShowMartialSkills();
  EXPECT_EQ(f.ScrollBar->TopLine, 0);
  f.LifeTabClick();
  EXPECT_EQ(f.ScrollBar->TopLine, 0);
  EXPECT_EQ(f.ScrollBar->LineCount, 15);
}

TEST_F(SkillRemovalTest, ClosingThePickerUnticksAndAnAdvancedLineAloneSendsNoLevelRemoval) {
  OpenSkillRemoval();
  ZQW_DelSKillForm& f = *qe_DelSkillForm;
  f.List->Selected = 4;
  f.List->Ticks[4].first = 1;
  f.LineTicked(4);
  ASSERT_NE(f.Picker, nullptr);
  f.Picker->CloseClick();
  EXPECT_EQ(f.List->Ticks[4].first, 0);
  f.List->Ticks[11].first = 1;
  f.Confirm();
  hooks.sent.clear();
  ConfirmWithPassword();
  EXPECT_TRUE(Sent(0x6A).empty());
  EXPECT_EQ(Sent(0xA0).size(), 1u);
}

}  // namespace
