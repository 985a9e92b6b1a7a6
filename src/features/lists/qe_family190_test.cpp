// Kind 190's small messages and kind 158's item effects, through the dispatcher.
#include <gtest/gtest.h>

#include "core/qe_dispatch.h"
#include "features/lists/qe_lists.h"
#include "role/qe_hudstate.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

class Family190Test : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ClearDispatchHandlers();
    RegisterListsFeature();
    players_ = std::make_unique<Tqe_PlayerManager>();
    keptPlayers_ = qe_PlayerManager;
    qe_PlayerManager = players_.get();
    qe_VorOKCancelForm = &timed_;
  }
  void TearDown() override {
    qe_VorOKCancelForm = nullptr;
    qe_PlayerManager = keptPlayers_;
    players_.reset();
    ClearDispatchHandlers();
    FamilyTest::TearDown();
  }
  void Send190(uint8_t sub, const std::string& rest) {
    DispatchMessage(session_, 190, std::string(1, static_cast<char>(sub)) + rest);
  }
  std::unique_ptr<Tqe_PlayerManager> players_;
  Tqe_PlayerManager* keptPlayers_ = nullptr;
  TVor_OKCancelForm timed_;
  testkit::TTestSession session_;
};

TEST_F(Family190Test, GunAmountWordGivesTheShotsInTheGunAndLoaded) {
  Send190(9, Le16(58210) + Le16(0x1C3C) + "\x01");
  EXPECT_EQ(Last(), "装弹成功 目前剩余弹发15 已装过弹发7");
  Send190(10, Le16(58210) + Le16(0x0004) + "\x01");
  EXPECT_EQ(Last(), "取弹成功 目前剩余弹发1 已装过弹发0");
}

TEST_F(Family190Test, TheChosenGunRowFollowsTheGunsNewWord) {
  Tqe_CommandBarState bar;
  bar.GunList.resize(2);
  bar.GunList[1].ItemCode = 14901;
  bar.GunList[1].Amount = 0x1C38;
  bar.GunList[1].Capacity = 63;
  bar.CurrentGun = 2;
  Send190(9, Le16(14901) + Le16(0x1C3C) + "\x05");
  const Rmef_GunInfo& gun = bar.GunList[1];
  EXPECT_EQ(gun.Amount, 0x1C3C);
  EXPECT_EQ(gun.Variant, 5);
  EXPECT_EQ(gun.Loaded, 15);
  EXPECT_EQ(gun.FreeSpace, 63 - 7);
  EXPECT_EQ(bar.GunList[0].Amount, 0) << "the other rows stay";
}

TEST_F(Family190Test, LoveRequestAsksAboutTheListedInviterAndTheAnswerGoesOut) {
  players_->GetPlayer(players_->AddPlayer(4321))->SetName("阿郎");
  Send190(11, Le32(4321));
  EXPECT_EQ(timed_.IntValue, 4321);
  timed_.Confirm();
  EXPECT_EQ(Sent().substr(0, 8), "A3 0A 01") << Sent();
  Clear();
  Send190(11, Le32(999));  // not listed: nothing is asked
  EXPECT_EQ(Sent(), "");
  // The inviter ending the request while it is asked cancels the question.
  Send190(11, Le32(4321));
  Send190(15, Le32(4321) + Le32(77) + "\x03");
  EXPECT_EQ(Last(), "对方结束爱的请求");
  EXPECT_EQ(Sent().substr(0, 8), "A3 0A 02") << Sent();
}

TEST_F(Family190Test, StatusEndsAndInlaysPostTheirNotices) {
  const std::pair<int, const char*> cases[] = {{26, "你的熟练度加倍加成状态 已经结束了"},
                                               {27, "法国面包饱食度时效已过"},
                                               {28, "矿泉水饮水度时效已过"}};
  for (const auto& [sub, text] : cases) {
    Send190(static_cast<uint8_t>(sub), "");
    EXPECT_EQ(Last(), text) << sub;
  }
  Send190(17, Le32(0));
  EXPECT_EQ(Last(), "搜寻不到此人的下落");
}

TEST_F(Family190Test, SectItemsLeaveAndSkillsShrinkToFourFifths) {
  Item(4, 58184, "门派令");
  role_->AddBagItem(58184, 0, 0, 1);
  role_->AddBagItem(58184, 0, 0, 1);
  ASSERT_EQ(role_->CountBagEntries(58184), 2);
  Send190(2, "");
  EXPECT_EQ(role_->CountBagEntries(58184), 0);
  role_->skills[0].skillId = 3001;
  role_->skills[0].level = 10;
  Send190(3, "");
  EXPECT_EQ(role_->skills[0].level, 8);
}

TEST_F(Family190Test, ItemEffectShowsOverAManOnTheMap) {
  Tqe_Man* man = men_->GetMan(men_->AddMan(4500));
  ASSERT_NE(man, nullptr);
  DispatchMessage(session_, 158, Le16(40304) + std::string(3, '\0') + Le32(4500));
  EXPECT_EQ(man->SkillEffectId, 900001);
  EXPECT_EQ(man->SkillEffectDuration, 45000u);
  DispatchMessage(session_, 158, Le16(40305) + std::string(3, '\0') + Le32(4501));  // not on the map
  EXPECT_EQ(man->SkillEffectId, 900001);
}

}  // namespace
