#include "windows/charwin/qe_effectmanager.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "testsupport/kf_martial_fixture.h"

namespace {

class EffectManagerTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    plat::SetClockForTests(&clock_);
    clock_.monotonic = 100000;
  }
  void TearDown() override {
    plat::SetClockForTests(nullptr);
    MartialTest::TearDown();
  }
  plat::FakeClock clock_;
};

TEST_F(EffectManagerTest, SlotsAreReusedRenewedAndLimitedToFifty) {
  TEffectManager m;
  EXPECT_EQ(m.Add(0, nullptr, 5000), 0);
  EXPECT_EQ(m.Add(5, nullptr, 5000), 1);
  EXPECT_EQ(m.Add(7, nullptr, 5000), 2);
  EXPECT_EQ(m.Add(9, nullptr, 5000), 3);
  EXPECT_EQ(m.Add(7, nullptr, 8000), 2);  // a renewed effect keeps its slot
  EXPECT_EQ(m.GetSlot(2)->GetRemainingMs(), 8000);
  EXPECT_EQ(m.GetCount(), 3);
  EXPECT_TRUE(m.Remove(7));
  EXPECT_FALSE(m.Remove(7));
  EXPECT_FALSE(m.Remove(0));
  EXPECT_EQ(m.GetCount(), 3);
  EXPECT_EQ(m.Add(11, nullptr, 5000), 2);  // the emptied slot is taken first
  for (int id = 100; m.GetCount() < 50; ++id) m.Add(id, nullptr, 1000);
  EXPECT_EQ(m.Add(999, nullptr, 1000), 0);
  EXPECT_EQ(m.GetSlot(0), nullptr);
  EXPECT_EQ(m.GetSlot(51), nullptr);
  EXPECT_EQ(m.GetSlot(50)->GetSlotNumber(), 50);
}

TEST_F(EffectManagerTest, CountDownStepsOnceASecondOnTheMonotonicClock) {
  TEffectManager m;
  m.Tick();  // nothing runs: no step taken
  m.Add(5, nullptr, 1500);
  m.Add(6, nullptr, 10000);
  m.Tick();  // first step: LastTick was 0
  EXPECT_EQ(m.GetSlot(1)->GetRemainingMs(), 500);
  clock_.monotonic += 999;
  m.Tick();
  EXPECT_EQ(m.GetSlot(1)->GetRemainingMs(), 500);
  clock_.monotonic += 1;
  m.Tick();
  EXPECT_EQ(m.FindById(5), nullptr);  // ran out on the second step
  EXPECT_EQ(m.FindById(6)->GetRemainingMs(), 8000);
  clock_.monotonic -= 5000;  // a clock going back takes no step
  m.Tick();
  EXPECT_EQ(m.FindById(6)->GetRemainingMs(), 8000);
}

TEST_F(EffectManagerTest, KindsConditionsAndStateFlags) {
  EffectRecord r;
  r.Type = 14;
  r.Counts[0] = 1;
  r.Lists[0][0] = {27, 10};
  TEffectManager m;
  m.Add(3, nullptr, 1000);  // no record: passed over by kind
  m.Add(4, &r, 1000);
  EXPECT_EQ(m.FindByKind(14)->GetEffectId(), 4);
  EXPECT_EQ(m.FindByKind(0), nullptr);
  EXPECT_EQ(m.FindByKind(15), nullptr);
  stage_->OnlineTimeUnits = 479;
  EXPECT_FALSE(m.CheckConditions(&r));
  EXPECT_EQ(Notices(), std::vector<std::string>{"上线时间不足，需要10小时"});
  stage_->OnlineTimeUnits = 480;
  EXPECT_TRUE(m.CheckConditions(&r));
  r.Lists[0][0] = {0x1C, 2};  // at most 2 hours
  EXPECT_FALSE(m.CheckConditions(&r));
  EXPECT_EQ(Notices().back(), "上线时间高于2小时,不可使用");
  r.Lists[0][0] = {0x100, 2};  // kind byte 0: fails quietly
  ClearNotices();
  EXPECT_FALSE(m.CheckConditions(&r));
  EXPECT_TRUE(Notices().empty());
  r.Counts[0] = 99;  // a count past the pairs reads the eight pairs only
  for (auto& pair : r.Lists[0]) pair = {5, 1};
  EXPECT_TRUE(m.CheckConditions(&r));
  EXPECT_TRUE(m.CheckConditions(nullptr));
  TEffectManager::SetStateFlags(0, 0x80);
  EXPECT_EQ(role_->EffectStateFlags, 0);
  TEffectManager::SetStateFlags(1, 0x80);
  EXPECT_TRUE(TEffectManager::HasStateFlag(1, 7));
  EXPECT_FALSE(TEffectManager::HasStateFlag(0, 7));
  EXPECT_FALSE(TEffectManager::HasStateFlag(1, 32));
}

}  // namespace
