// The alchemy furnace: the treasure levels the alchemy level reaches, the servant's money, the pieces the
// materials allow and the typed count, the progress bar and its signal, the results of kind 189 and the
// instructions window's button.
#include "features/life/Mef_GoldStove.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/qe_gameglobals.h"
#include "features/life/Dorn_ComPos.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"

namespace {

constexpr uint16_t kStoveHoe = 20001, kStoveRod = 45010;

std::string StoveRecipe(uint16_t product, uint16_t m1, int32_t n1, uint16_t m2 = 0, int32_t n2 = 0) {
  std::string rec(55, '\0');
  std::memcpy(&rec[0], &product, 2);
  std::memcpy(&rec[2], &m1, 2);
  std::memcpy(&rec[4], &n1, 4);
  std::memcpy(&rec[8], &m2, 2);
  std::memcpy(&rec[10], &n2, 4);
  return rec;
}

class GoldStoveTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    qe_HighLevelSkill = &skill;
    FreeDornComPos();
    qe_DornComPos = new TDorn_ComPos();
    // Record 1: tools level 1 from three hoes; record 2: tools level 2 from a hoe and two rods.
    qe_DornComPos->LoadFromBytes(StoveRecipe(61538, kStoveHoe, 3) + StoveRecipe(61539, kStoveHoe, 1, kStoveRod, 2));
    role->strength = 40;
    role->alchemyBranch = 1;
    role->alchemyLevel = 100;
    Tmef_GoldStoveForm::OpenWindow();
  }
  void TearDown() override {
    FreeGoldStoveWindows();
    FreeDornComPos();
    qe_HighLevelSkill = nullptr;
    qe_TestSwitch = false;
    RoleFixture::TearDown();
  }
  Tmef_GoldStoveForm& Stove() { return *qe_GoldStoveForm; }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }
  void Hoes(int n) {
    for (int i = 0; i < n; ++i) Put(3, i, kStoveHoe);
  }
  Tmef_HighLevelSkill skill;
  testkit::NoticeCapture capture;
};

TEST_F(GoldStoveTest, TreasureLevelsFollowTheAlchemyLevelAndTheServantsMoney) {
  Hoes(9);
  Put(3, 9, kStoveRod);
  Put(3, 10, kStoveRod);
  struct Case {
    int alchemy, level, servant;
    uint32_t money;
    const char* notice;  // empty: the level is taken
  } cases[] = {{5, 1, 0, 0, ""},          {5, 2, 0, 0, "等级不足"},
               {6, 2, 0, 0, ""},          {99, 6, 0, 0, "等级不足"},
               {100, 6, 0, 0, ""},        {100, 1, 1, 219, "雇用仆人状态下 金钱不足"},
               {100, 1, 1, 220, ""},      {100, 5, 1, 100000, "请先取消雇用仆人才能练制5级以上虚拟宝物"}};
  for (const Case& c : cases) {
    role->alchemyLevel = static_cast<uint8_t>(c.alchemy);
    role->money = c.money;
    skill.ServantHired = static_cast<uint8_t>(c.servant);
    Stove().ProductCode = 0;
    capture.Notices.clear();
    Stove().OnRecipeChosen(c.level);
    EXPECT_EQ(LastNotice(), c.notice) << c.alchemy << "/" << c.level;
    EXPECT_EQ(Stove().ProductCode, *c.notice ? 0 : 61537 + c.level) << c.alchemy << "/" << c.level;
    EXPECT_EQ(skill.ChosenLevel, c.level);
  }
}

TEST_F(GoldStoveTest, MaterialsBoundTheTypedCount) {
  Hoes(7);
  Stove().OnRecipeChosen(1);
  EXPECT_EQ(Stove().MostPieces, 2) << "seven hoes, three a piece";
  Put(3, 7, kStoveRod);
  Put(3, 8, kStoveRod);
  Stove().OnRecipeChosen(2);
  EXPECT_EQ(Stove().MostPieces, 1) << "the rods allow one piece";
  Stove().OnRecipeChosen(1);
  struct Case {
    const char* typed;
    const char* notice;
    size_t sent;
  } cases[] = {{"12a", "请输入正确数字", 0}, {"3", "超过可合成数量数量", 0}, {"0", "", 0}, {"", "", 0}, {"2", "", 1}};
  for (const Case& c : cases) {
    capture.Notices.clear();
    Stove().OnCountEntered(true, c.typed);
    EXPECT_EQ(LastNotice(), c.notice) << c.typed;
    EXPECT_EQ(Sent(0xA0).size(), c.sent) << c.typed;
  }
  EXPECT_EQ(Sent(0xA0)[0], std::string("\xA0\x1D\x01\x00", 4)) << "recipe number 1";
  EXPECT_EQ(skill.ComposeCount, 2);
}

TEST_F(GoldStoveTest, ProgressBarAndTheSignalOfThePeriod) {
  struct Case {
    uint32_t ms;
    int width;
  } widths[] = {{0, 0}, {1499, 0}, {1500, 1}, {100000, 72}, {300000, 220}};
  for (const Case& c : widths) EXPECT_EQ(GoldStoveBarWidth(c.ms), c.width) << c.ms;

  skill.ComposeCount = 3;
  ASSERT_TRUE(HandleGoldStoveMessage(std::string(1, '\x23')));
  const uint32_t start = Stove().ProgressStart;
  ASSERT_NE(start, 0u);
  Stove().Tick(start + 299999);
  EXPECT_TRUE(Sent(0xA0).empty());
  Stove().Tick(start + 300000);
  ASSERT_EQ(Sent(0xA0).size(), 1u);
  EXPECT_EQ(Sent(0xA0)[0], std::string("\xA0\x1E", 2));
  EXPECT_EQ(Stove().ProgressStart, start + 300000) << "the period starts again";
  Stove().Tick(start + 600000);
  EXPECT_EQ(Sent(0xA0).size(), 1u) << "one signal until a result comes";
  qe_TestSwitch = true;
  Stove().MaySignal = 1;
  Stove().Tick(start + 601000);
  EXPECT_EQ(Sent(0xA0).size(), 2u) << "the test switch's one-second period";
}

TEST_F(GoldStoveTest, ResultsCountDownAndStop) {
  // One piece of 61538 (0xF062), amount 1, variant 100.
  const std::string made("\x24\x62\xF0\x01\x00\x64\x01", 7);
  skill.ComposeCount = 2;
  Stove().ProductCode = 61538;
  ASSERT_TRUE(HandleGoldStoveMessage(made));
  EXPECT_EQ(skill.ComposeCount, 1);
  ASSERT_EQ(Sent(0xA0).size(), 1u) << "the next piece";
  EXPECT_EQ(Sent(0xA0)[0].substr(0, 2), std::string("\xA0\x1D", 2));
  EXPECT_EQ(Stove().MaySignal, 1);
  Stove().ProgressStart = 5;
  ASSERT_TRUE(HandleGoldStoveMessage(std::string("\x24\x00\x00\x00\x00\x00\x00", 7)));
  EXPECT_EQ(LastNotice(), "合成失败");
  EXPECT_EQ(skill.ComposeCount, 0);
  EXPECT_EQ(Stove().ProgressStart, 0u) << "stopped";
  EXPECT_EQ(Sent(0xA0).size(), 1u);

  // A hired servant composes while the wage of the level is there (pills level 2: 370).
  role->alchemyBranch = 2;
  skill.ServantHired = 1;
  skill.ChosenLevel = 2;
  skill.ComposeCount = 144;
  for (uint32_t money : {370u, 369u}) {
    role->money = money;
    capture.Notices.clear();
    ASSERT_TRUE(HandleGoldStoveMessage(made));
    EXPECT_EQ(LastNotice(), money == 370 ? "得到" : "雇用仆人状态下 金钱不足") << money;
  }
  EXPECT_EQ(skill.ComposeCount, 0);
  EXPECT_TRUE(testkit::ShortBody([] { HandleGoldStoveMessage(std::string("\x24\x62\xF0", 3)); })) << "a short result is dropped";
  EXPECT_FALSE(HandleGoldStoveMessage(std::string(1, '\x25')));
}

TEST_F(GoldStoveTest, AlchemyStateAndTheInstructionsButton) {
  ASSERT_TRUE(HandleGoldStoveMessage(std::string("\x22\x02\x2D\x01\x39\x30\x00\x00", 8)));
  EXPECT_EQ(role->alchemyBranch, 2);
  EXPECT_EQ(role->alchemyLevel, 255) << "a level past the byte is held at 255";
  EXPECT_EQ(role->alchemyExperience, 12345);
  EXPECT_TRUE(testkit::ShortBody([] { HandleGoldStoveMessage(std::string("\x22\x01", 2)); }));
  EXPECT_EQ(role->alchemyBranch, 2) << "a short state changes nothing";

  FreeGoldStoveWindows();
  for (int branch : {0, 1}) {
    role->alchemyBranch = static_cast<uint8_t>(branch);
    Tmef_ExplainForm::Show();
    ASSERT_NE(qe_ExplainForm, nullptr);
    Tmef_ExplainForm::Proceed();
    EXPECT_EQ(qe_ExplainForm, nullptr) << "closed by its button";
    EXPECT_EQ(qe_GoldStoveForm != nullptr, branch != 0);
  }
  EXPECT_EQ(capture.Notices.front().Text, "无炼金术技能 无法使用此工具");
}

}  // namespace
