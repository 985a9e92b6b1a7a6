// The restore list of advanced gear: the tool's grade picks the code window, the bag's lists 1 and 2 their
// item families, and the smithing or weaving slot of that grade must reach the recipe's level.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/life/Dorn_ComPos.h"
#include "features/life/qe_life_explore.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/role_fixture.h"

namespace restore_test {

class RestoreListTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    qe_HighLevelSkill = &skill;
    // Recipes: the product and, behind its first material, the level the restore asks for.
    std::string file;
    for (const auto& [product, level] : std::vector<std::pair<uint16_t, int16_t>>{
             {11501, 20}, {11505, 40}, {11531, 1}, {16501, 1}, {20510, 10}, {20610, 1}}) {
      CraftRecipeRecord r{};
      r.Product = product;
      r.Materials[0] = {1, 1};
      r.Materials[1].Code = level;
      std::string bytes(sizeof r, '\0');
      std::memcpy(bytes.data(), &r, sizeof r);
      file += bytes;
    }
    qe_DornComPos = new TDorn_ComPos();
    qe_DornComPos->LoadFromBytes(file);
    role->workSkills[0] = {1, 7, 30, 0};  // sun smithing at level 30
    role->workSkills[1] = {1, 3, 10, 0};  // sun weaving at level 10
    int i = 0;
    for (uint16_t code : {11501, 11505, 11531, 16501}) Put(1, i++, code);
    i = 0;
    for (uint16_t code : {20510, 20610}) Put(2, i++, code);
  }
  void TearDown() override {
    FreeDornComPos();
    qe_HighLevelSkill = nullptr;
    RoleFixture::TearDown();
  }
  Tmef_HighLevelSkill skill;
};

TEST_F(RestoreListTest, TheToolsGradeAndTheSlotsLevelPickTheCandidates) {
  struct Case {
    uint16_t tool;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      {45227, {11501, 20510}},  // 11505 needs level 40, 11531 lies outside 501..530, 16501 is no gear family
      {45228, {}},              // 601..630: no slot of the moon grade
      {45230, {}},              // no restore tool
  };
  for (const Case& c : cases) {
    notices.clear();
    OpenRestoreItem(c.tool, 1, 5);
    std::vector<uint16_t> codes;
    for (const auto& e : skill.RestoreEntries) codes.push_back(e.Word0);
    EXPECT_EQ(codes, c.codes) << c.tool;
    EXPECT_EQ(notices.empty(), !c.codes.empty()) << c.tool;
  }
  OpenRestoreItem(45227, 1, 5);
  ASSERT_EQ(skill.RestoreNotes.size(), 2u);
  EXPECT_EQ(skill.RestoreNotes[0].RequiredLevel, 20);
  EXPECT_EQ(skill.RestoreEntries[1].Word4, DornComPos().FindRecipe(20510));
}

TEST_F(RestoreListTest, ALogisticsDepositNeedsMoreThan9999Money) {
  skill.DepositTable[2] = {0x01020304, 7, "草药"};
  struct Case {
    uint32_t money;
    int row, amount;
    bool sent;
    const char* notice;
  };
  const Case cases[] = {{10000, 3, 5, true, nullptr}, {9999, 3, 5, false, "金钱不够 交易失败"},
                        {10000, 0, 5, false, nullptr}, {10000, 101, 5, false, nullptr}, {10000, 3, 0, false, nullptr}};
  for (const Case& c : cases) {
    role->money = c.money;
    hooks.sent.clear();
    notices.clear();
    LogisticsDeposit(c.row, c.amount);
    ASSERT_EQ(Sent(0x9E).size(), c.sent ? 1u : 0u) << c.money << " row " << c.row;
    if (c.sent) {
      EXPECT_EQ(Sent(0x9E)[0], std::string("\x9E\x29\x04\x03\x02\x01\x05\x00", 8));
    }
    EXPECT_EQ(notices.empty(), c.notice == nullptr);
  }
}

}  // namespace restore_test
