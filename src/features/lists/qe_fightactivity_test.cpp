// The activity message's fight-time sub-codes: the own sect-skill points, a combatant's sect-skill timer,
// the stop of the automatic gathering, the slow effect holding the own speed at 1 and the locked real-time
// mode; short bodies change nothing and leave a warning line, and without a fight only 10 acts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/qe_dispatch.h"
#include "features/lists/qe_fightactivity.h"
#include "features/lists/qe_lists.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Time.h"
#include "role/qe_role.h"
#include "testsupport/active_fight_block.h"
#include "testsupport/notice_capture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"

namespace {

std::string IdBytes(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}
std::string Activity(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

class FightActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptRole_ = qe_Role;
    qe_Role = &role_;
    // Own slot 0 and "Bob" in slot 2 of three counted slots.
    fight_->PlayerCount = 3;
    Player(0, 1000, "Me");
    Player(2, 2002, "Bob");
    fight_->Players[0].GaugeSpeed = 7;
  }
  void TearDown() override { qe_Role = keptRole_; }
  void Player(int slot, int32_t id, const char* name) {
    Human& h = fight_->Players[slot];
    h.InUse = 1;
    h.Id = id;
    h.Name.Set(name);
  }
  testkit::ActiveFightBlock fightBlock_;
  TRV_Fight* const fight_ = fightBlock_.Get();
  Tqe_Role role_;
  Tqe_Role* keptRole_ = nullptr;
  testkit::NoticeCapture notices_;
};

TEST_F(FightActivityTest, ShortBodiesChangeNothingAndLongOnesReadTheirFields) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  fight_->Players[0].SectPoints = 9;
  struct Case {
    const char* name;
    std::string body;
    bool applies;
  } cases[] = {
      {"3 without its byte", Activity(3), false},
      {"3 with a byte more", Activity(3, "\x1E\x07"), true},
      {"4 cut inside its length byte", Activity(4, IdBytes(2002) + std::string(1, '\0')), false},
      {"4 with bytes after the length", Activity(4, IdBytes(2002) + std::string("\x00\x0F\x09\x09", 4)), true},
      {"5 cut inside the id", Activity(5, "\xD2\x07"), false},
      {"5 with bytes after the id", Activity(5, IdBytes(2002) + "xx"), true},
  };
  for (const Case& c : cases) {
    fight_->Players[0].SectPoints = 9;
    delete fight_->Players[2].SectSkillTimer;
    fight_->Players[2].SectSkillTimer = nullptr;
    notices_.Notices.clear();
    EXPECT_EQ(testkit::ShortBody([&] { EXPECT_TRUE(HandleFightActivity(c.body)) << c.name; }), !c.applies) << c.name;
    const uint8_t sub = static_cast<uint8_t>(c.body[0]);
    bool changed = false;
    if (sub == 3) changed = fight_->Players[0].SectPoints != 9;
    if (sub == 4) changed = fight_->Players[2].SectSkillTimer != nullptr;
    if (sub == 5) changed = !notices_.Notices.empty();
    EXPECT_EQ(changed, c.applies) << c.name;
    EXPECT_EQ(log.Count("activity message 50/"), 0) << c.name;
  }
  EXPECT_EQ(fight_->Players[0].SectPoints, 9);
}

TEST_F(FightActivityTest, SectPointsTakeTheByteUpToFull) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  for (uint8_t points : {0, 30, 50}) {
    HandleFightActivity(Activity(3, std::string(1, static_cast<char>(points))));
    EXPECT_EQ(fight_->Players[0].SectPoints, points);
  }
  HandleFightActivity(Activity(3, "\x33"));
  EXPECT_EQ(fight_->Players[0].SectPoints, 50) << "51 points is no value of the gauge";
  EXPECT_EQ(log.Count("above 50"), 1);
}

TEST_F(FightActivityTest, ASectSkillTimerRunsForTheCombatantWithTheIdAndItsEndIsTold) {
  HandleFightActivity(Activity(4, IdBytes(2002) + std::string("\x00\x0F", 2)));
  KTime* t = fight_->Players[2].SectSkillTimer;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Active, 1);
  EXPECT_EQ(t->Seconds, 15);
  EXPECT_EQ(t->Armed, 0) << "the timer was started";
  EXPECT_NEAR(t->StartedAt, FightNowDays(), 1.0 / 86400);
  EXPECT_EQ(fight_->Players[0].SectSkillTimer, nullptr);

  // An id nobody present has, and a combatant in the slot the count names (past the last counted), change
  // nothing.
  Player(3, 3003, "Far");
  for (int32_t id : {4444, 3003}) {
    HandleFightActivity(Activity(4, IdBytes(id) + std::string("\x00\x05", 2)));
    HandleFightActivity(Activity(5, IdBytes(id)));
  }
  EXPECT_EQ(fight_->Players[3].SectSkillTimer, nullptr);
  EXPECT_EQ(t->Active, 1);
  EXPECT_TRUE(notices_.Notices.empty());

  HandleFightActivity(Activity(5, IdBytes(2002)));
  EXPECT_EQ(t->Active, 0);
  ASSERT_EQ(notices_.Notices.size(), 1u);
  EXPECT_EQ(notices_.Notices[0].Text, "Bob门派技能结束");
  EXPECT_EQ(notices_.Notices[0].Colour, 2);
}

TEST_F(FightActivityTest, TheAutomaticGatheringStopsWithItsNotice) {
  fight_->Players[0].SectCharging = 1;
  HandleFightActivity(Activity(6));
  EXPECT_EQ(fight_->Players[0].SectCharging, 0);
  ASSERT_EQ(notices_.Notices.size(), 1u);
  EXPECT_EQ(notices_.Notices[0].Text, "门技自动集气(停止)");
  EXPECT_EQ(notices_.Notices[0].Colour, 2);
}

TEST_F(FightActivityTest, TheSlowEffectHoldsTheOwnSpeedAtOneAndGivesItBack) {
  HandleFightActivity(Activity(7));
  EXPECT_EQ(fight_->Players[0].GaugeSpeed, 1);
  EXPECT_EQ(role_.SpeedBoost, 1);
  EXPECT_EQ(role_.SpeedBoostSavedSpeed, 7);
  EXPECT_EQ(role_.SlowEffectTimer.Running, 1);
  EXPECT_EQ(role_.SlowEffectTimer.Length, 300);
  EXPECT_NEAR(role_.SlowEffectTimer.StartedAt, FightNowDays(), 1.0 / 86400);

  HandleFightActivity(Activity(8));
  EXPECT_EQ(fight_->Players[0].GaugeSpeed, 7);
  EXPECT_EQ(role_.SpeedBoost, 0);
  EXPECT_EQ(role_.SpeedBoostSavedSpeed, 1);
  EXPECT_EQ(role_.SlowEffectTimer.Running, 0);
  EXPECT_EQ(role_.SlowEffectTimer.StartedAt, 0);

  // A second stop finds no running effect: the own speed is not overwritten with the reset kept value.
  fight_->Players[0].GaugeSpeed = 9;
  HandleFightActivity(Activity(8));
  EXPECT_EQ(fight_->Players[0].GaugeSpeed, 9);
}

TEST_F(FightActivityTest, WithoutAFightOnlyTheLockedRealTimeModeActs) {
  ActiveFight = nullptr;
  role_.RealTimeBattle = 0;
  for (uint8_t sub = 3; sub <= 9; ++sub) EXPECT_TRUE(HandleFightActivity(Activity(sub, IdBytes(2002) + std::string("\x00\x05", 2)))) << +sub;
  EXPECT_EQ(role_.SpeedBoost, 0);
  EXPECT_EQ(role_.SlowEffectTimer.Running, 0);
  EXPECT_EQ(fight_->Players[0].SectPoints, 0);
  EXPECT_EQ(fight_->Players[2].SectSkillTimer, nullptr);
  EXPECT_TRUE(notices_.Notices.empty());

  EXPECT_TRUE(HandleFightActivity(Activity(10)));
  EXPECT_EQ(role_.RealTimeBattle, 1);
  EXPECT_EQ(role_.RealTimeLock, 1);
  // Other sub-codes stay with the handlers behind.
  for (uint8_t sub : {0, 1, 2, 11, 12})
    EXPECT_FALSE(HandleFightActivity(Activity(sub))) << +sub;
  EXPECT_FALSE(HandleFightActivity(""));
}

TEST_F(FightActivityTest, TheFeatureTakesTheSubCodesFromTheDispatcher) {
  ClearDispatchHandlers();
  RegisterListsFeature();
  testkit::TTestSession session;
  DispatchMessage(session, 50, Activity(3, "\x14"));
  EXPECT_EQ(fight_->Players[0].SectPoints, 20);
  ClearDispatchHandlers();
}

}  // namespace
