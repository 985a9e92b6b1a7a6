// Skill practice: the book tables, the checks of each book kind (level bands, energy), the requests they
// send, the repeat step's intervals and the practice result's notices.
#include "features/life/Mef_Practice.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"

namespace {

std::string PracticeBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class PracticeTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    qe_HighLevelSkill = &skill;
    RegisterPracticeFeature();
    role->energy = 100;
  }
  void TearDown() override {
    qe_HighLevelSkill = nullptr;
    CraftPracticeFlag() = false;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  // The item use hands a book over.
  void UseBook(uint16_t code) {
    ItemUseHooks().openWindow(code >= 58901 ? "Tmef_HighLevelSkill.StartPracticeBook" : "Tmef_HighLevelSkill.StartSkillBook",
                              {code});
  }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }
  std::vector<std::string> All() const { return hooks.sent; }

  Tmef_HighLevelSkill skill;
  testkit::NoticeCapture capture;
  testkit::TTestSession session;
};

TEST(PracticeBooks, CodesMapToSkillGradeAndTier) {
  struct Case {
    uint16_t code;
    uint8_t skill, grade, tier;
  } cases[] = {{58679, 7, 1, 4},  {58692, 7, 2, 10}, {58700, 8, 1, 4},  {58721, 2, 1, 4},  {58783, 4, 3, 10},
               {58784, 11, 0, 1}, {58794, 5, 0, 4},  {58801, 10, 0, 1}, {58810, 10, 0, 10}, {58813, 6, 1, 3},
               {58841, 1, 1, 1},  {58900, 9, 3, 10}};
  for (const Case& c : cases) {
    TPracticeBook b;
    ASSERT_TRUE(AdvancedPracticeBook(c.code, b)) << c.code;
    EXPECT_EQ(b.Skill, c.skill) << c.code;
    EXPECT_EQ(b.Grade, c.grade) << c.code;
    EXPECT_EQ(b.Tier, c.tier) << c.code;
  }
  TPracticeBook b;
  EXPECT_FALSE(AdvancedPracticeBook(58678, b));
  uint8_t skill = 0, digit = 0;
  ASSERT_TRUE(ThirdTierPracticeBook(63191, skill, digit));
  EXPECT_EQ(skill, 6);
  EXPECT_EQ(digit, 0);
  ASSERT_TRUE(ThirdTierPracticeBook(63402 + 109, skill, digit));
  EXPECT_EQ(skill, 11);
}

TEST_F(PracticeTest, AdvancedBookChecksTheTierAndTheEnergy) {
  role->workSkills[0] = {1, 6, 20, 0};  // mining, sun, level 20
  UseBook(58813);                      // tier 3: levels 21..30
  EXPECT_EQ(LastNotice(), "修练书的等级不符");
  EXPECT_EQ(skill.PracticeTime, 0u);
  role->workSkills[0].word = 25;
  role->energy = 39;
  UseBook(58813);
  EXPECT_EQ(LastNotice(), "精不足 无法修炼");
  EXPECT_TRUE(All().empty());
  role->energy = 40;
  UseBook(58813);
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0], PracticeBytes({0xA0, 0x06, 1, 6}));
  EXPECT_NE(skill.PracticeTime, 0u);
  EXPECT_EQ(skill.PracticeSlot, 1);
  UseBook(58814 + 10);  // mining moon: no such slot
  EXPECT_EQ(LastNotice(), "你尚无此进阶技能");
}

TEST_F(PracticeTest, BasicAndThirdTierBooksAndTheirRepeats) {
  role->lifeSkills[2].lifeLevel = 70;
  UseBook(58901 + 2);
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0], PracticeBytes({0x9E, 0x31, 2, 0}));
  role->lifeSkills[2].lifeLevel = 71;
  UseBook(58901 + 2);
  EXPECT_EQ(LastNotice(), "修练技能等级不符");
  // A basic total of 400 refuses every basic book.
  for (auto& e : role->lifeSkills) e.lifeLevel = 40;
  UseBook(58912);
  EXPECT_EQ(LastNotice(), "已超过技能修练等级");

  // Third tier: mining's book 63191 (digit 0) fits level 95, from energy 25; the repeat carries the low byte.
  hooks.sent.clear();
  role->SecondLifeSkills[5].Level = 100;
  UseBook(63191);
  EXPECT_EQ(LastNotice(), "修练书的等级不符");
  role->SecondLifeSkills[5].Level = 95;
  role->energy = 25;
  UseBook(63191);
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0], PracticeBytes({0x9E, 0x59, 0xD7, 0xF6}));
  const uint32_t start = skill.PracticeTime;
  PracticeRepeat(start + 20000);
  EXPECT_EQ(All().size(), 1u);
  PracticeRepeat(start + 20001);
  ASSERT_EQ(All().size(), 2u);
  EXPECT_EQ(All()[1], PracticeBytes({0x9E, 0x58, 0xD7}));
}

TEST_F(PracticeTest, WithoutBookAndTheRepeatOfTheFirstThirdTierBook) {
  role->energy = 39;
  PracticeWithoutBook();
  EXPECT_EQ(LastNotice(), "精不足 无法修炼");
  role->energy = 40;
  capture.Notices.clear();
  PracticeWithoutBook();  // the request of this kind is switched off in the sender: the practice starts quietly
  EXPECT_TRUE(capture.Notices.empty());
  EXPECT_EQ(skill.PracticeMode, 1);
  EXPECT_EQ(role->workState, 2);

  role->SecondLifeSkills[5].Level = 0;  // digit 1: levels 0..9
  UseBook(63182);
  skill.PracticeTime = 1000;
  PracticeRepeat(21001);
  EXPECT_EQ(All().back(), PracticeBytes({0x9E, 0x58, 0xCE}));
}

TEST_F(PracticeTest, PracticeResultTellsWhatRose) {
  role->workSkills[3] = {2, 7, 30, 500};  // smithing, moon
  const std::string result = PracticeBytes({0, 0, 0, 0, 0, 2, 7, 32}) + PracticeBytes({0x58, 0x02, 0, 0});  // level 32, 600
  DispatchMessage(session, 189, PracticeBytes({19}) + result);
  EXPECT_EQ(LastNotice(), "合成失败");
  CraftPracticeFlag() = true;
  DispatchMessage(session, 189, PracticeBytes({19}) + result);
  ASSERT_GE(capture.Notices.size(), 3u);
  EXPECT_EQ(capture.Notices[capture.Notices.size() - 2].Text, "等级上升2");
  EXPECT_EQ(LastNotice(), "经验值上升100");
  EXPECT_EQ(role->workSkills[3].word, 32);
  EXPECT_FALSE(CraftPracticeFlag());
}

}  // namespace
