// The advanced-skill record: tiers, item checks, the work requests, the readers of the server's records and
// the per-frame timed duties.
#include "role/Mef_HighLevelSkill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class HighLevelSkillTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ItemRecord& wood = ItemTable[++ItemCount];
    wood.Code = 59301;
    wood.Kind = 30;
    wood.Name = "日杨木";
    BuildItemCodeIndex();
    qe_HighLevelSkill = &skill;
  }
  void TearDown() override {
    qe_HighLevelSkill = nullptr;
    RoleFixture::TearDown();
  }
  void Slot(int i, uint8_t grade, uint8_t skillNumber, uint16_t level, int32_t experience = 0) {
    role->workSkills[static_cast<size_t>(i)] = {grade, skillNumber, level, experience};
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }
  Tmef_HighLevelSkill skill;
};

TEST_F(HighLevelSkillTest, LevelsGiveTiers) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {29, 6}, {30, 7}, {95, 28}, {96, 29}, {99, 29}, {100, 30}};
  for (const auto& [level, tier] : cases) EXPECT_EQ(Tmef_HighLevelSkill::TierOfLevel(level), tier) << level;
  Slot(0, 2, 9, 0);
  EXPECT_FALSE(skill.SkillTier(0, 9, 2));  // a slot at level 0 has no tier
  Slot(0, 2, 9, 30);
  EXPECT_TRUE(skill.SkillTier(7, 9, 2));
  EXPECT_FALSE(skill.SkillTier(8, 9, 2));
  EXPECT_FALSE(skill.SkillTier(1, 9, 1));  // no farming slot of the sun grade
}

TEST_F(HighLevelSkillTest, ItemsAskForTheirSkill) {
  Slot(0, 2, 3, 10);  // a moon weaving slot
  EXPECT_TRUE(skill.OwnsSkillForItem(45227));  // smithing or weaving
  EXPECT_FALSE(skill.OwnsSkillForItem(45233));  // tailoring, sword casting or craftsman
  EXPECT_TRUE(skill.OwnsSkillForItem(45219));
  EXPECT_FALSE(skill.OwnsSkillForItem(45218));
  EXPECT_TRUE(skill.OwnsSkillForItem(45248));  // an unlisted code: any empty slot satisfies it
  for (int i = 0; i < 16; ++i) Slot(i, 1, 6, 5);
  EXPECT_FALSE(skill.OwnsSkillForItem(45307));
  EXPECT_TRUE(skill.OwnsSkillForItem(45204));  // mining, any grade
  EXPECT_TRUE(skill.HasAdvSkillLevel(21, 6, 5));
  EXPECT_FALSE(skill.HasAdvSkillLevel(22, 6, 5));
  EXPECT_TRUE(skill.HasAdvSkillLevel(24, 6, 5));
  EXPECT_FALSE(skill.HasAdvSkillLevel(20, 6, 6));
  EXPECT_TRUE(Tmef_HighLevelSkill::IsToolForCategory(45251, 1));
  EXPECT_FALSE(Tmef_HighLevelSkill::IsToolForCategory(45251, 3));
  role->SecondLifeSkills[7].Level = 1;  // sword casting
  EXPECT_TRUE(skill.HasLifeSkillForItem(45436));
  EXPECT_TRUE(skill.HasLifeSkillForItem(45417));
  EXPECT_FALSE(skill.HasLifeSkillForItem(45418));
  EXPECT_FALSE(skill.HasLifeSkillForItem(45441));
}

TEST_F(HighLevelSkillTest, FragmentsAndToolsCountBagEntries) {
  for (int i = 0; i < 14; ++i) Put(3, i, static_cast<uint16_t>(56001 + i));
  EXPECT_FALSE(skill.HasEnoughFragments(1));
  Put(3, 14, 56100);
  EXPECT_TRUE(skill.HasEnoughFragments(1));
  EXPECT_FALSE(skill.HasEnoughFragments(2));
  Put(3, 15, 45251, 0, 3, 77);
  uint16_t amount = 0;
  uint8_t variant = 0;
  ASSERT_TRUE(skill.FindToolInBag(45251, amount, variant));
  EXPECT_EQ(amount, 3);
  EXPECT_EQ(variant, 77);
  EXPECT_EQ(skill.ToolVariant, 77);
  EXPECT_FALSE(skill.FindToolInBag(45302, amount, variant));
  skill.ToolCode = 0;
  EXPECT_TRUE(skill.IsInWorkRange(5000, 5000));  // no work tool: always in reach
}

TEST_F(HighLevelSkillTest, StartWorkSendsTheStartRequest) {
  skill.StartWork(1, 7, 45251, 1, 200);
  const auto sent = Sent(0xA0);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 16u);
  EXPECT_EQ(sent[0].substr(0, 2), Bytes({0xA0, 0x04}));
  EXPECT_EQ(sent[0].substr(6, 9), Bytes({0x01, 0x01, 0x07, 0x00, 0xC3, 0xB0, 0x01, 0x00, 0xC8}));
  EXPECT_EQ(role->workState, 2);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"工作中... 自动做进阶技能启动"});
  // Farming: no busy byte, no notice; the stop ends the work with its notice.
  notices.clear();
  role->workState = 0;
  skill.StartWork(4, 9, 0, 0, 0);
  EXPECT_EQ(role->workState, 0);
  EXPECT_TRUE(notices.empty());
  skill.WorkState = 0;
  skill.StopWork(4, 9, 0, 0, 0);
  EXPECT_EQ(skill.WorkState, 1);
  EXPECT_EQ(static_cast<uint8_t>(Sent(0xA0).back()[6]), 3);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"工作结束"});
}

TEST_F(HighLevelSkillTest, WorkResultsAddItemsAndUpdateTheSlot) {
  Slot(3, 1, 1, 20, 100);
  skill.WorkCategory = 1;
  // Short bodies are dropped whole.
  EXPECT_TRUE(testkit::ShortBody([&] { skill.ReadWorkResult(Bytes({0xA5, 0xE7, 2, 1, 1, 21, 0, 0, 0})); }));
  EXPECT_EQ(role->CountBagEntries(59301), 0);
  // Count 2 of a known item: the notice, two bag entries and the slot's new level and experience.
  EXPECT_TRUE(skill.ReadWorkResult(Bytes({0xA5, 0xE7, 2, 1, 1, 21, 0x2C, 0x01, 0, 0})));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"得到 日杨木"});
  EXPECT_EQ(role->CountBagEntries(59301), 2);
  EXPECT_EQ(role->workSkills[3].word, 21);
  EXPECT_EQ(role->workSkills[3].value, 300);
  EXPECT_EQ(skill.ResultSlot, 4);
  // Count 0: the category's complaint; an unknown code adds nothing; a missing slot changes nothing.
  notices.clear();
  EXPECT_TRUE(skill.ReadWorkResult(Bytes({0xA5, 0xE7, 0, 1, 1, 22, 0, 0, 0, 0})));
  EXPECT_TRUE(skill.ReadWorkResult(Bytes({0x01, 0x01, 5, 3, 6, 9, 0, 0, 0, 0})));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"好硬的木头,手都长水泡了..."});
  EXPECT_EQ(role->workSkills[3].word, 22);
  skill.WorkCategory = 4;
  notices.clear();
  EXPECT_TRUE(skill.ReadWorkResult(Bytes({0xA5, 0xE7, 0, 1, 1, 23, 0, 0, 0, 0})));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(role->workSkills[3].word, 23);
}

TEST_F(HighLevelSkillTest, RecordReadersApplyOnlyWholeRecords) {
  std::string two = Bytes({1, 6, 30, 0, 7, 0, 0, 0, 2, 1, 99, 0, 1, 0, 0, 0});
  EXPECT_FALSE(skill.ReadSlots(two + "x"));
  EXPECT_EQ(role->workSkills[0].key, 6);
  EXPECT_EQ(role->workSkills[1].word, 99);
  EXPECT_EQ(role->workSkills[2].key, 0);
  EXPECT_TRUE(skill.ReadSlots(std::string(128, '\0')));
  EXPECT_EQ(role->workSkills[1].word, 0);
  role->SecondLifeSkills[5].Level = 9;
  EXPECT_FALSE(skill.ReadThirdTier(Bytes({40, 1, 0, 0, 0, 50})));
  EXPECT_EQ(role->SecondLifeSkills[0].Level, 40);
  EXPECT_EQ(role->SecondLifeSkills[1].Level, 0);
  EXPECT_EQ(role->SecondLifeSkills[5].Level, 0);  // the table is cleared first
  EXPECT_FALSE(skill.SetAltarBonuses(Bytes({1, 5, 9, 7, 4, 3, 2})));
  EXPECT_EQ(skill.AltarBonuses[0], 5);
  EXPECT_EQ(skill.AltarBonuses[3], 3);
  EXPECT_EQ(skill.AltarBonuses[1], 0);  // the lone last byte is dropped
}

TEST_F(HighLevelSkillTest, TimedEffectsEndAtTheirDuration) {
  skill.TimedEffects[1] = {45001, 1, 2, 1000};
  skill.TimedEffects[13] = {45002, 1, 2, 1000};
  skill.Tick(1000 + 599999);
  EXPECT_TRUE(Sent(0x9E).empty());
  EXPECT_TRUE(notices.empty());
  skill.Tick(1000 + 600000);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], Bytes({0x9E, 0x50, 2, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"海洋之心药效结束"});
  EXPECT_EQ(skill.TimedEffects[1].start, 0u);
  EXPECT_EQ(skill.TimedEffects[13].start, 0u);  // entry 13: cleared without request or notice
}

TEST_F(HighLevelSkillTest, BlessingOverGoesOnceThenEveryThreeSeconds) {
  skill.BlessingTimers[2] = 10;
  skill.Tick(10 + Tmef_HighLevelSkill::kBlessingLength - 1);
  EXPECT_TRUE(Sent(0x9E).empty());
  const uint32_t over = 10 + Tmef_HighLevelSkill::kBlessingLength;
  skill.Tick(over);
  skill.Tick(over + 20);
  skill.Tick(over + 2999);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], Bytes({0x9E, 0x4A, 3, 2}));
  skill.Tick(over + 3000);
  EXPECT_EQ(Sent(0x9E).size(), 2u);
  skill.BlessingTimers[2] = 0;  // the server's answer clears it
  skill.Tick(over + 9000);
  EXPECT_EQ(Sent(0x9E).size(), 2u);
}

}  // namespace

// The pills of the bag and the shortcut bar fill qe_ShortcutEffects; the record ends what they started.
TEST_F(HighLevelSkillTest, PillsStartedInTheSharedStoreEndInTheRecordsTick) {
  qe_ShortcutEffects.slots[1] = {58514, 1, 0, 1000};  // the sea heart, as the server's pill answer starts it
  qe_ShortcutEffects.defence[0] = 1000;               // the first defence pill
  qe_ShortcutEffects.doubling = 2;
  EXPECT_EQ(skill.DoubleState, 2);
  skill.Tick(1000 + Tmef_HighLevelSkill::kBlessingLength);
  const std::vector<std::string> sent = Sent(0x9E);
  EXPECT_NE(std::find(sent.begin(), sent.end(), Bytes({0x9E, 0x4A, 1, 2})), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), Bytes({0x9E, 0x50, 2, 2, 0, 0, 0, 0, 0})), sent.end());
  EXPECT_EQ(qe_ShortcutEffects.slots[1].start, 0u);
  // A new record starts with all of them cleared.
  qe_ShortcutEffects.slots[4].start = 5;
  Tmef_HighLevelSkill fresh;
  EXPECT_EQ(qe_ShortcutEffects.slots[4].start, 0u);
  EXPECT_EQ(qe_ShortcutEffects.defence[0], 0u);
  EXPECT_EQ(qe_ShortcutEffects.doubling, 0);
}
