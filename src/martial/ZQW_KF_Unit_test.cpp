#include "martial/ZQW_KF_Unit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/kf_martial_floor_fixture.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "platform/files.h"
#include "testsupport/kf_table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using MartialTest = kftest::MartialFloorTest;

SkillNameRecord Name(int32_t id, std::string name) { return SkillNameRecord{id, std::move(name)}; }

class SkillDatabaseTest : public MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    kf_.SetSkillNames({Name(1022, "独孤剑"), Name(5500, "降龙掌谱"), Name(1101, "太极拳"), Name(1022, "影子"),
                       Name(8003, "基本剑法")});
    SkillAttributeRecord a;
    a.ArtId = 1022;
    a.A = 2;
    a.B = 1;
    a.C = 3;
    a.Category = 2;
    a.SpecialMark = 3;
    a.SeparateMark = 1;
    SkillAttributeRecord b = a;
    b.ArtId = 1027;
    b.A = 1;
    b.B = 2;
    b.C = 0;
    SkillAttributeRecord shadow = a;
    shadow.Category = 4;
    kf_.SetAttributes({a, b, shadow});
  }
};

TEST_F(SkillDatabaseTest, NamesOfEverySkillIdShape) {
  kf_.SetOwnSelfArts(std::string(reinterpret_cast<const char*>(SelfArtRecord::Make(10005, 2, "自创剑").Bytes.data()),
                                 SelfArtRecord::kSize));
  records_->SelfArtGroupTable.Store(7, SelfArtRecord::Make(10005, 1, "七组剑"));
  const struct {
    int32_t id;
    int32_t group;
    const char* name;
  } cases[] = {
      {102201, 0, "独孤剑"},  // the first record of 1022 wins over its shadow
      {1022, 0, "独孤剑"},
      {550103, 0, "独孤九剑奥义之总诀式"},
      {552116, 0, "西毒杖法之龙蛇飞动"},
      {552117, 0, "西毒杖法之万蛇汹涌"},
      {552118, 0, ""},
      {550602, 0, ""},  // 5506 names forms 1, 6 and 11 only
      {550611, 0, "大金刚掌"},
      {550016, 0, ""},
      {550000, 0, ""},
      {550810, 0, ""},  // the cycle of three ends at form 9
      {550809, 0, "野球拳之布"},
      {552315, 0, "冰蚕神掌之天寒地坼"},
      {552304, 0, "冰蚕神掌之天寒地坼"},
      {552915, 0, "逍遥御风诀之神人无功"},
      {5500, 0, "降龙掌谱"},  // 4 digits: the file's name, not a move name
      {123, 0, ""},
      {12345678, 0, ""},
      {-1234, 0, ""},
      {10005, 0, "自创剑"},
      {1000501, 0, "自创剑"},
      {1000501, 7, "七组剑"},
      {10005, 8, ""},
      {55555, 0, ""},
      {8003, 0, "基本剑法"},
  };
  for (const auto& c : cases) EXPECT_EQ(kf_.GetSkillName(c.id, c.group), c.name) << c.id << " group " << c.group;
}

TEST_F(SkillDatabaseTest, IndexMarksAndCurve) {
  kf_.SetOwnSelfArts(std::string(reinterpret_cast<const char*>(SelfArtRecord::Make(10005, 2, "x").Bytes.data()), 24) +
                     std::string(reinterpret_cast<const char*>(SelfArtRecord::Make(10006, 9, "y").Bytes.data()), 24) +
                     "short");
  EXPECT_EQ(records_->SelfArtCount, 2);
  EXPECT_EQ(kf_.IndexOfSkill(1022), 0);
  EXPECT_EQ(kf_.IndexOfSkill(102705), 1);
  EXPECT_EQ(kf_.IndexOfSkill(10005), 2);
  EXPECT_EQ(kf_.IndexOfSkill(1000503), 2);
  EXPECT_EQ(kf_.IndexOfSkill(55555), -1);
  EXPECT_EQ(kf_.IndexOfSkill(1023), -1);
  EXPECT_EQ(kf_.IndexOfSkill(123), -1);
  EXPECT_DOUBLE_EQ(kf_.AttributeAtLevel(1022, 100), 203.0);
  EXPECT_DOUBLE_EQ(kf_.AttributeAtLevel(1027, 10), 100.0);
  EXPECT_DOUBLE_EQ(kf_.AttributeAtLevel(4000, 100), -1.0);
  EXPECT_DOUBLE_EQ(kf_.AttributeAtLevel(10005, 100), 203.0 * 0 + kf_.Attributes[2].A * 100 + kf_.Attributes[2].C);
  // A self-created art whose category lies past the attribute table has no curve.
  EXPECT_DOUBLE_EQ(kf_.AttributeAtLevel(10006, 100), -1.0);
  EXPECT_EQ(kf_.GetArtSeparateMark(12345), 7);
  EXPECT_EQ(kf_.GetArtCategory(12345), 3);
  EXPECT_EQ(kf_.GetArtSpecialMark(12345), 0);
  EXPECT_EQ(kf_.GetArtCategory(102201), 2);
  EXPECT_EQ(kf_.GetArtSpecialMark(1022), 3);
  EXPECT_EQ(kf_.GetArtSeparateMark(1022), 1);
  EXPECT_EQ(kf_.GetArtCategory(4000), 0);
  EXPECT_EQ(kf_.GetSelfArtKind(10005), 3);
  EXPECT_EQ(kf_.GetSelfArtKind(1000501), 3);
  EXPECT_EQ(kf_.GetSelfArtKind(10007), 0);
  // The stage controller's count bounds the own list.
  records_->SelfArtCount = 1;
  EXPECT_EQ(kf_.IndexOfSkill(10006), -1);
  EXPECT_EQ(kf_.IndexOfSkill(10005), 2);
}

TEST_F(SkillDatabaseTest, FormsByRuleAndLevel) {
  auto own = [&](uint16_t art, uint16_t level) {
    role_->skills = {};
    role_->skills[49] = {0, level, 0, art};
  };
  own(1022, 175);
  EXPECT_EQ(kf_.GetArtForm(1022), 18);
  own(1022, 0);
  EXPECT_EQ(kf_.GetArtForm(1022), 1);
  own(1027, 40);
  EXPECT_EQ(kf_.GetArtForm(1027), 2);
  int32_t level = 40;
  EXPECT_EQ(kf_.GetArtFormAtLevel(1027, level), 1);
  own(0, 0);
  EXPECT_EQ(kf_.GetArtForm(2709), 1);
  EXPECT_EQ(kf_.GetArtForm(1335), 1);
  const struct {
    int32_t art, level, form;
  } atLevel[] = {{3898, 0, 1}, {389805, 70, 4}, {1335, 60, 2}, {1335, 49, 1}, {2709, 100, 6}, {2709, 99, 5},
                 {2618, 60, 2}, {2618, 59, 1}, {1511, 200, 8}, {2308, 75, 7}, {4071, 101, 2}, {4071, 100, 1},
                 {1050, 50, 2}, {1027, 80, 3}, {1206, 30, 2}, {9999, 500, 1}};
  for (const auto& c : atLevel) {
    int32_t l = c.level;
    EXPECT_EQ(kf_.GetArtFormAtLevel(c.art, l), c.form) << c.art << " at " << c.level;
    EXPECT_EQ(l, c.level == 0 ? 1 : c.level);
  }
}

TEST(SkillIdTest, DigitsAndRounding) {
  EXPECT_EQ(SkillIdDigits(0), 1);
  EXPECT_EQ(SkillIdDigits(1022), 4);
  EXPECT_EQ(SkillIdDigits(-1234), 5);
  EXPECT_EQ(SkillIdDigits(-2147483648LL), 11);
  EXPECT_EQ(SkillIdDigits(1000501), 7);
  EXPECT_EQ(RoundHalfEven(10 * 0.85), 8);
  EXPECT_EQ(RoundHalfEven(30 * 0.85), 26);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(LastCharPos('\\', "pic\\abc\\x.bmp"), 8);
  EXPECT_EQ(LastCharPos('.', "abc."), 0);
  EXPECT_EQ(LastCharPos('.', ""), 0);
}

TEST(SelfArtGroupTableTest, StoresOnlyInsideItsBoundsAndClampsNames) {
  TSelfArtGroupTable t;
  EXPECT_TRUE(t.Store(1, SelfArtRecord::Make(10001, 3, "一")));
  EXPECT_TRUE(t.Store(200, SelfArtRecord::Make(12400, 3, "二")));
  EXPECT_FALSE(t.Store(0, SelfArtRecord::Make(10001, 3, "x")));
  EXPECT_FALSE(t.Store(201, SelfArtRecord::Make(10001, 3, "x")));
  EXPECT_FALSE(t.Store(5, SelfArtRecord::Make(10000, 3, "x")));
  EXPECT_FALSE(t.Store(5, SelfArtRecord::Make(12401, 3, "x")));
  SelfArtRecord longName = SelfArtRecord::Make(10002, 3, "abc");
  longName.Bytes[9] = 200;  // a length byte past the 14-byte area
  EXPECT_TRUE(t.Store(3, longName));
  ASSERT_NE(t.Find(3, 10002), nullptr);
  EXPECT_EQ(t.Find(3, 10002)->Name().size(), 14u);
  EXPECT_EQ(t.Find(1, 10001)->Name(), "一");
  EXPECT_EQ(t.Find(2, 10001), nullptr);
  EXPECT_EQ(t.FilledSlots(), 3u);
  t.Clear();
  EXPECT_EQ(t.Find(1, 10001), nullptr);
}

TEST(SkillTableReaderTest, RecordsRoundTripAndShortTablesFail) {
  SkillLearnRecord l;
  l.ArtId = 1101;
  l.SectId = -3;
  l.AttrKinds = {43, 56, 0, 0, 0, 0, 0, 0};
  l.AttrValues = {1000, 10, 0, 0, 0, 0, 0, 7};
  l.ItemLow = 3000;
  l.ItemHigh = 3005;
  const auto learn = ReadSkillLearnTable(testkit::KFLearnFileBytes(std::vector{l}), "KFLearn.dat");
  ASSERT_EQ(learn.size(), 1u);
  EXPECT_EQ(learn[0].ArtId, 1101);
  EXPECT_EQ(learn[0].SectId, -3);
  EXPECT_EQ(learn[0].AttrValues[7], 7);
  EXPECT_EQ(learn[0].ItemHigh, 3005);
  SkillNameRecord n{1022, std::string(40, 'a')};
  const auto names = ReadSkillNameTable(testkit::KFNameFileBytes(std::vector{n}), "KFName.dat");
  EXPECT_EQ(names[0].Name.size(), 30u);
  std::string raw = testkit::KFNameFileBytes(std::vector{SkillNameRecord{1, "x"}});
  raw[6] = static_cast<char>(250);  // a length byte past the field is clamped
  EXPECT_EQ(ReadSkillNameTable(raw, "n")[0].Name.size(), 30u);
  SkillAttributeRecord a;
  a.ArtId = 1022;
  a.A = 1.5f;
  a.ActionMask = -2;
  a.SeparateMark = 9;
  const auto atr = ReadSkillAttributeTable(testkit::KFAtrFileBytes(std::vector{a}), "KFAtr.dat");
  EXPECT_EQ(atr[0].A, 1.5f);
  EXPECT_EQ(atr[0].ActionMask, -2);
  EXPECT_EQ(atr[0].SeparateMark, 9);
  EXPECT_THROW(ReadSkillAttributeTable(testkit::KFAtrFileBytes(std::vector{a}, 2), "KFAtr.dat"), EKFTableError);
  EXPECT_THROW(ReadSkillNameTable("\x01", "KFName.dat"), EKFTableError);
  EXPECT_TRUE(ReadSkillNameTable(std::string("\0\0", 2), "KFName.dat").empty());
}

// Construction from the data folder: a missing name file is silent, a missing attribute file stops.
TEST(SkillDatabaseFilesTest, CreateReadsTheFilesAndRefusesAMissingAttributeFile) {
  testkit::TempDir dir;
  const std::string savedRoot = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  auto put = [&](const char* name, const std::string& bytes) {
    fs::create_directories(dir.Path() / "dat");
    plat::WriteFileAtomic(dir.Path() / "dat" / name, bytes);
    plat::ForgetDirectoryCache();
  };
  SkillAttributeRecord a;
  a.ArtId = 1022;
  put("KFLearn.dat", testkit::KFLearnFileBytes(std::vector<SkillLearnRecord>{}));
  EXPECT_THROW(ZQW_KFManager::Create(), EKFTableError);
  put("KFAtr.dat", testkit::KFAtrFileBytes(std::vector{a}));
  {
    auto m = ZQW_KFManager::Create();
    EXPECT_EQ(m->AttributeCount, 1);
    EXPECT_EQ(m->NameCount, 0);
    EXPECT_TRUE(m->Names.empty());
    EXPECT_EQ(m->GetSkillName(1022), "");
    EXPECT_EQ(m->RunningEffectCount, 1);
    ASSERT_NE(KFEffectArchives[9], nullptr);
    EXPECT_EQ(KFEffectArchives[9]->EntryCount, 0);
    EXPECT_FALSE(fs::exists(dir.Path() / "dat" / "KKF10.dat"));  // a missing archive is not created
    EXPECT_FALSE(fs::exists(dir.Path() / "pic"));
  }
  EXPECT_EQ(KFEffectArchives[0], nullptr);
  // Without the learn file the manager is built and refuses nothing.
  fs::remove(dir.Path() / "dat" / "KFLearn.dat");
  plat::ForgetDirectoryCache();
  {
    auto m = ZQW_KFManager::Create();
    EXPECT_EQ(m->LearnRuleCount, 0);
    EXPECT_EQ(m->CheckLearn(1022), "");
  }
  put("KFName.dat", testkit::KFNameFileBytes(std::vector{SkillNameRecord{1022, "独孤剑"}}));
  EXPECT_EQ(ZQW_KFManager::Create()->GetSkillName(102201), "独孤剑");
  put("KFName.dat", testkit::KFNameFileBytes(std::vector{SkillNameRecord{1022, "独孤剑"}}, 3));
  EXPECT_THROW(ZQW_KFManager::Create(), EKFTableError);
  qe_ShareRoot = savedRoot;
  plat::ForgetDirectoryCache();
}

// ---- the learning check

class LearnCheckTest : public MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    kf_.SetSkillNames({Name(1101, "太极拳")});
    role_->attribute69 = 0;
  }
  std::string Check(const SkillLearnRecord& r) {
    kf_.SetLearnRules({r});
    return kf_.CheckLearn(r.ArtId);
  }
  static SkillLearnRecord Rule(uint16_t art) {
    SkillLearnRecord r;
    r.ArtId = art;
    return r;
  }
};

TEST_F(LearnCheckTest, RulesInOrder) {
  SkillLearnRecord r = Rule(1200);
  r.PrereqArts[0] = 1101;
  r.PrereqLevels[0] = 30;
  role_->skills[49] = {0, 29, 0, 1101};
  EXPECT_EQ(Check(r), "太极拳等级需要30级");
  role_->skills[49].level = 30;
  EXPECT_EQ(Check(r), "");
  r.PrereqArts[1] = 4444;  // an unknown art has an empty name
  r.PrereqLevels[1] = 5;
  EXPECT_EQ(Check(r), "等级需要5级");

  // Sex and castration rules.
  SkillLearnRecord s = Rule(1001);
  s.SexRule = 0;
  role_->sex = 2;
  EXPECT_EQ(Check(s), "性别不符,无法学习");
  role_->sex = 1;
  EXPECT_EQ(Check(s), "");
  s.SexRule = 4;
  role_->sex = 2;
  EXPECT_EQ(Check(s), "");
  s.SexRule = 2;
  role_->Castrated = 1;
  EXPECT_EQ(Check(s), "自宫者无法学习");
  s.ArtId = 1003;
  EXPECT_EQ(Check(s), "");
  s.SexRule = 3;
  role_->Castrated = 0;
  EXPECT_EQ(Check(s), "自宫者才可学习");

  // A sect mismatch hides everything else.
  SkillLearnRecord sect = r;
  sect.SectId = 5;
  sect.SexRule = 0;
  EXPECT_EQ(Check(sect), "门派不符,无法学习");

  // While learning from another player nothing is refused.
  command_.LearningFromPlayer = 1;
  EXPECT_EQ(Check(sect), "");
  command_.LearningFromPlayer = 0;

  // A 6-digit id never matches a record.
  kf_.SetLearnRules({sect});
  EXPECT_EQ(kf_.CheckLearn(120001), "");
}

TEST_F(LearnCheckTest, SkillsAttributesGoodEvilAndItems) {
  SkillLearnRecord r = Rule(1300);
  r.BasicKinds = {3, 0};
  r.BasicLevels = {40, 0};
  role_->arts[2].level = 39;
  EXPECT_EQ(Check(r), "基本剑法等级需要40级");
  role_->arts[2].level = 40;
  r.SpecialKinds = {170, 0, 0};
  r.SpecialLevels = {12, 0, 0};
  EXPECT_EQ(Check(r), "读书识字等级需要12级");
  role_->readingProgress = 12;
  EXPECT_EQ(Check(r), "");

  SkillLearnRecord a = Rule(1301);
  a.AttrKinds = {43, 56, 0, 0, 0, 0, 0, 0};
  a.AttrValues = {-5, 10, 0, 0, 0, 0, 0, 0};
  role_->rankByte = 10;
  EXPECT_EQ(Check(a), "");
  role_->rankByte = 11;
  EXPECT_EQ(Check(a), "pk值不可高于10");
  role_->rankByte = 0;
  a.AttrValues[0] = 1000;
  role_->combatExperience = 999;
  EXPECT_EQ(Check(a), "实战经验需要1000");
  role_->combatExperience = 4000000000u;  // beyond 32-bit signed: compared in 64 bits
  a.AttrValues[0] = 2147483647;
  EXPECT_EQ(Check(a), "");
  a.AttrKinds[2] = 80;
  a.AttrValues[2] = 3;
  role_->attribute80 = 2;
  EXPECT_EQ(Check(a), "武功顷向不符无法学习");

  SkillLearnRecord g = Rule(1302);
  g.GoodEvilLow = 0;
  g.GoodEvilHigh = 0;
  role_->attribute69 = 1;
  EXPECT_EQ(Check(g), "善恶值不可高于0");
  role_->attribute69 = -1;
  EXPECT_EQ(Check(g), "善恶值不可低于0");
  role_->attribute69 = 0;
  g.ExcludedKind = 73;
  role_->sectSkill = 1;
  EXPECT_EQ(Check(g), "不可以有门派技能");
  role_->sectSkill = 0;

  SkillLearnRecord item = Rule(1303);
  item.ItemLow = 3000;
  item.ItemHigh = 3005;
  EXPECT_EQ(Check(item), "缺少乌金铁锭");
  role_->bag[2][0] = {3005, 1, 0, 1, 0};
  EXPECT_EQ(Check(item), "");
  role_->bag[2][0] = {};
  role_->bag[0][0] = {3006, 1, 0, 1, 0};
  EXPECT_EQ(Check(item), "缺少乌金铁锭");
  item.ItemLow = 70000;  // no item code: "缺少" alone
  item.ItemHigh = 70001;
  EXPECT_EQ(Check(item), "缺少");
  item.ItemLow = 3001;  // not in the item table
  item.ItemHigh = 3001;
  EXPECT_EQ(Check(item), "缺少");
  item.ItemLow = item.ItemHigh = 3002;  // a long name is cut to 68 bytes without splitting a character
  const std::string cut = Check(item);
  EXPECT_EQ(cut.size(), 68u);
  EXPECT_EQ(cut.substr(0, 4), "缺少");
}

}  // namespace
