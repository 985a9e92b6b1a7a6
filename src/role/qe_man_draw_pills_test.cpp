#include "role/qe_man_draw_pills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "role/qe_role_hooks.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_uiservices.h"

namespace {

class TimedPillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRole_ = qe_Role;
    qe_Role = &role_;
    savedSender_ = qe_MsgSender;
    qe_MsgSender = &sender_;
    UiHooks().addNotice = [this](const std::string& t, int) { notices.push_back(t); };
    role_.TrainingPillFlags = {};
  }
  void TearDown() override {
    UiHooks().addNotice = nullptr;
    role_.TrainingPillFlags = {};
    qe_Role = savedRole_;
    qe_MsgSender = savedSender_;
  }
  // A timer started `secondsAgo` seconds ago for `duration` seconds.
  void Start(size_t timer, double secondsAgo, uint16_t duration) {
    Tqe_RoleTimer& t = role_.stopwatches[timer];
    t.startDate = plat::OleNow() - secondsAgo / 86400.0;
    t.duration = duration;
    t.running = true;
  }
  std::vector<std::string> Taken() {
    std::vector<std::string> n;
    n.swap(notices);
    return n;
  }

  Tqe_Role role_;
  Tqe_Role* savedRole_ = nullptr;
  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  Tqe_MsgSender* savedSender_ = nullptr;
  std::vector<std::string> notices;
};

TEST_F(TimedPillsTest, TrainingPillRunsOutAndTheNextOneFollowsFromTheBar) {
  qe_ShortcutEffects.autoPracticePill = 1;
  Start(1, 7201, 7200);
  role_.shortcutSlots[2] = {28203, 3, 0, 1, 0, 0, 0};
  StepOwnTimedPills(13001);
  EXPECT_EQ(Taken(), std::vector<std::string>{"「练功丹」药效已过"});
  EXPECT_TRUE(hooks_.sent.empty());
  StepOwnTimedPills(13001);  // the next frame uses the next pill
  EXPECT_EQ(Taken(), std::vector<std::string>{"「练功丹」药效开始"});
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(role_.shortcutSlots[2].itemCode, 0);
  EXPECT_TRUE(role_.stopwatches[1].running);
  StepOwnTimedPills(13001);  // running: nothing more
  EXPECT_TRUE(Taken().empty());
  // Leaving the caves ends both the automatic use and the pill.
  StepOwnTimedPills(100);
  EXPECT_EQ(Taken(), (std::vector<std::string>{"停止,自动使用「练功丹」", "离开练功山洞，「练功丹」药效结束"}));
  EXPECT_EQ(qe_ShortcutEffects.autoPracticePill, 0);
  StepOwnTimedPills(13001);  // back in the caves: no pill until one is used by hand
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(hooks_.sent.size(), 1u);
}

TEST_F(TimedPillsTest, NoPillOnTheBarStopsTheAutomaticUseAndTheSpiritPillEnds) {
  qe_ShortcutEffects.autoInnerPill = 1;
  StepOwnTimedPills(13100);
  EXPECT_EQ(Taken(), std::vector<std::string>{"停止,自动使用「内力练功丹」"});
  EXPECT_TRUE(hooks_.sent.empty());
  Start(0, 1199, 1200);
  StepOwnTimedPills(5);
  EXPECT_TRUE(Taken().empty());
  Start(0, 1201, 1200);
  StepOwnTimedPills(5);
  EXPECT_EQ(Taken(), std::vector<std::string>{"「杀气不减丹」药效已过"});
  EXPECT_FALSE(role_.stopwatches[0].running);
}

// The own man's drawing reaches the pills through the men's hooks, which the role answers once installed.
TEST_F(TimedPillsTest, TheRolesManHooksStepThePills) {
  Start(0, 1201, 1200);
  ManHooks().StepOwnTimedPills(5);  // no hooks installed: nothing happens
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(role_.stopwatches[0].running);
  Tqe_RoleManHooks roleHooks;
  SetManHooks(&roleHooks);
  ManHooks().StepOwnTimedPills(5);
  SetManHooks(nullptr);
  EXPECT_EQ(Taken(), std::vector<std::string>{"「杀气不减丹」药效已过"});
  EXPECT_FALSE(role_.stopwatches[0].running);
}

}  // namespace
