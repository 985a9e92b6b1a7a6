// The practice pill taken in a fight: the character's in-fight practice-pill mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "windows/charwin/qe_itemuse.h"
#include "net/qe_msgsend.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/sender_fakes.h"

namespace {

class PracticePillTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    qe_MsgSender = &sender_;
    saved_ = ItemTable[4];
    ItemTable[4] = {};
    ItemTable[4].Code = 28203;
    ItemTable[4].Kind = 18;
    ItemCount = 4;
    BuildItemCodeIndex();
    RoleHooks().fightExists = [] { return qe_KFFight != nullptr; };
    RoleHooks().fightKind = [] { return qe_KFFight ? qe_KFFight->FightKind() : 0; };
    role_->MapId = 13001;
  }
  void TearDown() override {
    RoleHooks().fightExists = nullptr;
    RoleHooks().fightKind = nullptr;
    ItemTable[4] = saved_;
    qe_MsgSender = nullptr;
    MartialTest::TearDown();
  }
  std::vector<std::string> UsePill() {
    Tqe_BagEntry& e = role_->Entry(3, 0);
    e = {28203, 1, 0, 1, 0, 0};
    role_->listLength[2] = std::max(role_->listLength[2], 1);
    ClearNotices();
    DispatchItemUse(3, 0);
    return Notices();
  }

  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  ItemRecord saved_;
};

using V = std::vector<std::string>;

TEST_F(PracticePillTest, TakenInAFightMarksTheCharacterOnlyWhenTheUseGoesThrough) {
  testkit::FakeKFFight fight;
  fight.Kind = 1;
  role_->stopwatches[1].running = true;
  EXPECT_EQ(UsePill(), V{"「练功丹」药效时间未过，不能使用此物品"});
  EXPECT_EQ(role_->FightPracticePill, 0) << "refused while its timer runs";
  role_->stopwatches[1].running = false;
  role_->MapId = 100;
  EXPECT_EQ(UsePill(), V{"此场景不能使用「练功丹」"});
  EXPECT_EQ(role_->FightPracticePill, 0) << "refused outside the practice caves";
  role_->MapId = 13185;
  EXPECT_TRUE(UsePill().empty());
  EXPECT_EQ(role_->FightPracticePill, 1);
  ASSERT_EQ(fight.ItemUses.size(), 1u);
  EXPECT_EQ(fight.ItemUses[0].code, 28203);
}

TEST_F(PracticePillTest, TakenOutsideAFightStartsItsTimerWithoutTheFightMark) {
  EXPECT_EQ(UsePill(), V{"「练功丹」药效开始"});
  EXPECT_TRUE(role_->stopwatches[1].running);
  EXPECT_EQ(role_->FightPracticePill, 0);
}

}  // namespace
