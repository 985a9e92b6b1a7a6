// The speed item's slow state: the own combatant's move range halves while the item runs in a fight and
// comes back when it ends; another man's item changes nothing.
#include <gtest/gtest.h>

#include "features/lists/qe_stateitem.h"
#include "fight/RV_Fight.h"
#include "fight/qe_fightrecords.h"
#include "testsupport/active_fight_block.h"
#include "world/qe_man.h"

namespace {

class StateItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptRecords_ = qe_FightRecords;
    qe_FightRecords = &records_;
  }
  void TearDown() override { qe_FightRecords = keptRecords_; }
  testkit::ActiveFightBlock fightBlock_;
  TRV_Fight* const fight_ = fightBlock_.Get();
  Tqe_FightRecords* keptRecords_ = nullptr;
  Tqe_FightRecords records_;
};

TEST_F(StateItemTest, SpeedItemHalvesTheOwnMoveRangeInAFightAndGivesItBack) {
  Tqe_Man own;  // without a man list the own id is 0
  fight_->Players[0].Id = 0;
  fight_->Players[0].MoveRange = 7;
  OnStateItemChanged(own, 27173, true);
  EXPECT_EQ(fight_->Players[0].MoveRange, 3);
  EXPECT_EQ(records_.SlowStateOn, 1);
  OnStateItemChanged(own, 27173, false);
  EXPECT_EQ(fight_->Players[0].MoveRange, 7);
  EXPECT_EQ(records_.SlowStateOn, 0);

  Tqe_Man other;
  other.Id = 5;
  OnStateItemChanged(other, 27173, true);
  EXPECT_EQ(fight_->Players[0].MoveRange, 7) << "another man's item leaves the own combatant alone";
  EXPECT_EQ(records_.SlowStateOn, 0);
}

TEST_F(StateItemTest, SpeedOneStaysOneAndNoFightOnlyMarksTheState) {
  Tqe_Man own;
  fight_->Players[0].MoveRange = 1;
  OnStateItemChanged(own, 27173, true);
  EXPECT_EQ(fight_->Players[0].MoveRange, 1);
  OnStateItemChanged(own, 27173, false);
  ActiveFight = nullptr;
  OnStateItemChanged(own, 27173, true);
  EXPECT_EQ(records_.SlowStateOn, 1);
}

}  // namespace
