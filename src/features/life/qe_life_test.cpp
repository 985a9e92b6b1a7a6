// The life-skill messages of kinds 189 and 194 through the dispatcher, malformed bodies dropped with a
// warning line, and the work-zone object's rules.
#include "features/life/qe_life.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/life/Dorn_Work.h"
#include "features/life/qe_life_explore.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class LifeMessageTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    // A handler already on the kinds: the sub-codes not taken here reach it.
    RegisterMessageHandler(189, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
    RegisterLifeFeature();
    qe_HighLevelSkill = &skill;
  }
  void TearDown() override {
    qe_HighLevelSkill = nullptr;
    ClearDispatchHandlers();
    FreeDornWork();
    RoleFixture::TearDown();
  }
  void Dispatch(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }

  Tmef_HighLevelSkill skill;
  testkit::TTestSession session;
  std::vector<std::string> passedOn;
  testkit::TempDir dir;
};

TEST_F(LifeMessageTest, AnOwnMapChangeClearsOnlyARunningWorksFlagAndValue) {
  struct Case {
    bool active;
    uint8_t flag;
    double value;
  };
  for (const Case c : {Case{true, 0, 0}, Case{false, 3, 2.5}}) {
    skill.Active = c.active;
    skill.Flag = 3;
    skill.Value = 2.5;
    LifeBeforeOwnMapChange(1001, 1002);
    EXPECT_EQ(skill.Active, c.active);
    EXPECT_EQ(skill.Flag, c.flag);
    EXPECT_EQ(skill.Value, c.value);
  }
  qe_HighLevelSkill = nullptr;
  LifeBeforeOwnMapChange(1001, 1002);  // no record: nothing to clear
}

TEST_F(LifeMessageTest, MalformedBodiesAreDroppedWithAWarningLine) {
  testkit::WarningLogInFolder log(dir.Path());
  struct Case {
    uint8_t kind;
    std::string body;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {189, Bytes({6, 1, 2, 3}), "is short"},  // the dispatcher's line
      {189, Bytes({4, 1, 6, 30, 0, 7, 0, 0, 0, 9}), "kind 189 sub-code 4: part of an advanced slot"},
      {189, Bytes({37, 40, 1, 0}), "kind 189 sub-code 37: part of a third-tier record"},
      {194, Bytes({6, 1, 5, 2}), "kind 194 sub-code 6: unpaired altar byte"},
      {194, Bytes({6, 1, 5}), nullptr},
  };
  for (const Case& c : cases) {
    Dispatch(c.kind, c.body);
    if (c.warning) {
      EXPECT_EQ(log.Count(c.warning), 1) << c.warning;
    }
  }
  // Whole records of a cut body still apply; the short work result applied nothing.
  EXPECT_EQ(role->workSkills[0].key, 6);
  EXPECT_EQ(role->workSkills[0].word, 30);
  EXPECT_EQ(role->workSkills[1].key, 0);
  EXPECT_EQ(skill.AltarBonuses[0], 5);
  EXPECT_EQ(skill.AltarBonuses[1], 0);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(LifeMessageTest, OtherSubcodesGoOnToTheKindsHandler) {
  Dispatch(189, Bytes({26, 1}));
  Dispatch(189, "");
  ASSERT_EQ(passedOn.size(), 2u);
  EXPECT_EQ(passedOn[0], Bytes({26, 1}));
  // The slots message fills the role's sixteen slots in order.
  std::string slots;
  for (int i = 0; i < 16; ++i) slots += Bytes({1, i % 11 + 1, i, 0, i, 0, 0, 0});
  Dispatch(189, Bytes({4}) + slots);
  EXPECT_EQ(role->workSkills[15].key, 5);
  EXPECT_EQ(role->workSkills[15].word, 15);
  EXPECT_EQ(passedOn.size(), 2u);
}

TEST_F(LifeMessageTest, WorkZonesAndSpots) {
  TDorn_Work& work = DornWork();
  EXPECT_FALSE(work.SetZoneState(4, 1, 1));
  EXPECT_FALSE(work.SetZoneState(2, 54, 1));      // beyond the 53 water zones
  EXPECT_TRUE(work.SetZoneState(2, 7, 0x10000));  // only the low 16 bits open a zone
  EXPECT_EQ(work.ZoneState(2, 7), 0);
  EXPECT_TRUE(work.SetZoneState(2, 7, 3));
  EXPECT_EQ(work.ZoneState(2, 7), 1);
  work.StartSpotWork(1001, 21, 59601);  // spots are 1..20
  work.StartSpotWork(1001, 20, 59601);
  EXPECT_EQ(work.Spots[19].Stage, 1);
  EXPECT_EQ(work.Spots[19].Item, 59601);
  work.SetSpot(20, 2, 59602, 30);
  EXPECT_EQ(work.Spots[19].Elapsed, 30000u);
  // A spot a child figure planted keeps its crop against the spot list.
  work.StartSpotWork(TDorn_Work::kChildIdBase + 1001, 20, 59601);
  work.SetSpot(20, 3, 59603, 5);
  EXPECT_EQ(work.Spots[19].Item, 59601);
  work.SetSpotStage(20, 0);
  EXPECT_EQ(work.Spots[19].Item, 0);
}

TEST_F(LifeMessageTest, ExploreListsAsManyNamesAsTheSlotsTier) {
  const auto ores = ExploreNames(6, 2, 6);  // a tier-6 moon mining slot: the first six moon ores
  ASSERT_EQ(ores.size(), 6u);
  EXPECT_EQ(ores[0], "月烁石");
  EXPECT_EQ(ores[5], "月夕石");
  EXPECT_EQ(ExploreNames(1, 3, 30)[29], "乌星铁木");
  EXPECT_EQ(ExploreNames(1, 1, 30)[4], "三出□日木");  // the written "□" stays
  EXPECT_EQ(ExploreNames(10, 0, 2)[1], "虎斑曳尾雕");
  EXPECT_EQ(ExploreNames(9, 2, 1)[0], "拨月草种子");
  EXPECT_TRUE(ExploreNames(7, 1, 5).empty());
  EXPECT_TRUE(ExploreNames(6, 0, 5).empty());
  // No slot, or a slot at level 0: the refusal.
  OpenExplore(6, 1);
  role->workSkills[0] = {1, 6, 0, 0};
  OpenExplore(6, 1);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].first, "此进阶技能等级不足 无法探勘");
}

}  // namespace
