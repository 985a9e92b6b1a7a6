// The events message's contest replies, hero picks and battle events, handed over as the dispatcher does,
// with a running fight where they need one.
#include "features/events/qe_event_battle.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/events/qe_events.h"
#include "features/events/qe_events_fight_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_Screen.h"
#include "map/Dorn_KBuilding.h"
#include "platform/bytes.h"
#include "stage/qe_scene.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_man.h"

namespace {

using events_test::Bytes;
using events_test::Long;
using events_test::Word;

class EventBattleTest : public events_test::EventsFightTest {
 protected:
  void SetUp() override {
    EventsFightTest::SetUp();
    LoadNpcRaceRoles("role\t5\t乔峰\t降龙掌\nrole\t28\t丁春秋\t化功大法\n");
    scene_ = new Tqe_SceneCtrl();
    qe_SceneCtrl = scene_;
  }
  void TearDown() override {
    EndFight();
    qe_SceneCtrl = nullptr;
    delete scene_;
    LoadNpcRaceRoles("");
    EventsFightTest::TearDown();
    qe_HqLayout.Clear();
  }
  // A fight of a kind with the own man (id 1001) and players 77, 78 in records 0..2.
  TRV_Fight& StartFight(uint8_t kind) {
    TRV_Fight& f = NewFight(kind);
    for (int i = 0; i < 3; ++i) {
      Human& h = f.Players[i];
      h.Code = h.Id;
      h.Life = h.MaxLife = 500;
      h.Name.Set(i == 1 ? "阿飞" : "小李");
      f.MergedCombatants[i] = h;
    }
    return f;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }

  Tqe_SceneCtrl* scene_ = nullptr;
};

TEST_F(EventBattleTest, RegistrationResultsReadTheirResultByteAndShowTheirNotice) {
  struct Case {
    uint8_t sub;
    std::string data;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {3, Bytes({0x00, 0x02}), {"报名成功"}},
      {3, Bytes({0x07, 0x00}), {"您的实战不满足要求, 报名失败"}},
      {3, Bytes({0x02, 0x09}), {}},
      {4, Bytes({0x00, 0x03}), {"你未参加比赛"}},
      {12, Bytes({0x06}), {"小队名字已有人使用"}},
      {13, Bytes({0x02}), {"删除成功"}},
      {13, Bytes({0x00}), {}},
      {23, Bytes({5}), {"选择 乔峰失败,已有人使用"}},
      {23, Bytes({37}), {}},
      {3, Bytes({0x02}), {}},
  };
  for (const Case& c : cases) {
    notices.clear();
    Events(c.sub, c.data);
    EXPECT_EQ(Texts(), c.shown) << int(c.sub) << " " << c.data.size();
  }
}

TEST_F(EventBattleTest, TheTeamPicksAreRefreshedAndTheBaseWarPicksFilledAndReadByTheFight) {
  scene_->TeamRoster[9] = {999, 4};
  std::string picks = Bytes({0});
  for (int i = 0; i < 11; ++i) picks += Long(5000 + i) + Bytes({static_cast<uint8_t>(i + 1)});
  Events(24, picks);  // an eleventh entry ends the message; ten stay
  EXPECT_EQ(scene_->TeamRoster[0].ManId, 5000);
  EXPECT_EQ(scene_->TeamRoster[9].ManId, 5009);
  int32_t hero = 0;
  ASSERT_TRUE(qe_FightServices.HeroPair(5003, hero));
  EXPECT_EQ(hero, 4);

  std::string war;
  for (int i = 0; i < 7; ++i) war += Long(300 + i) + Bytes({3, 0, 2});
  war += Long(306) + Bytes({41, 1, 9}) + Long(400) + Bytes({42, 0, 1});
  Events(37, war);
  const auto& slots = EventBattleState().picks;
  EXPECT_EQ(slots[6].playerId, 306);  // slot 7 taken again, no free slot used
  EXPECT_EQ(slots[6].hero, 22);
  EXPECT_EQ(slots[7].playerId, 400);
  EXPECT_EQ(slots[7].hero, 23);
  EXPECT_EQ(slots[8].playerId, 0);
  uint8_t kills = 0;
  ASSERT_TRUE(qe_FightServices.LargeBattleEntry(306, hero, kills));
  EXPECT_EQ(hero, 22);
  EXPECT_EQ(kills, 9);

  Events(38, Word(12));  // the own id is in no slot
  EXPECT_EQ(EventBattleState().baseWarKills, 0);
  Events(37, Long(men.MyRole->Id) + Bytes({2, 0, 0}));
  Events(38, Word(12));
  EXPECT_EQ(qe_FightScreenHooks.KillTally(1), 12);
  TRV_Fight& f = StartFight(13);
  Events(37, Long(77) + Bytes({5, 0, 0}));
  EXPECT_EQ(f.MergedCombatants[1].KillsLeft, 12);
}

TEST_F(EventBattleTest, PowerLivesAndPoisonChangeTheCombatantsOfTheFight) {
  Events(29, Word(700));  // no fight: nothing
  TRV_Fight& f = StartFight(11);
  Events(29, Word(1500));
  EXPECT_EQ(f.Players[0].InnerForce, 1000);
  Events(41, Word(1500));
  EXPECT_EQ(f.Players[0].InnerForce, 1500);

  f.Players[1].Life = 0;
  Events(30, Long(77) + Word(300) + Long(78) + Word(200));
  EXPECT_EQ(f.Players[1].Life, 300);
  EXPECT_EQ(f.Players[1].WasHealed, 0);  // a fallen record changes no flags
  EXPECT_EQ(f.StatusChanged, 1);
  EXPECT_EQ(f.Players[2].Life, 200);
  EXPECT_EQ(f.Players[2].WasHit, 1);
  EXPECT_EQ(f.Players[2].LifeLoss, 300);
  EXPECT_EQ(f.MergedCombatants[2].Life, 200);

  Human& boss = f.Npcs[3];
  boss.InUse = 1;
  boss.Code = 58128;
  boss.Life = boss.MaxLife = 1000;
  Events(42, Long(78) + Long(150) + Long(100358128) + Long(800) + Bytes({9}));
  EXPECT_EQ(f.Players[2].Life, 150);
  EXPECT_EQ(boss.MaxLife, 90000);
  EXPECT_EQ(boss.Life, 800);

  notices.clear();
  Events(31, Long(77) + Bytes({30}) + Long(78) + Bytes({28}));
  EXPECT_EQ(f.Players[1].StatusValues[14], 0);
  EXPECT_EQ(f.Players[2].StatusValues[14], 200);
  ASSERT_NE(f.EventTimer4, nullptr);
  EXPECT_EQ(f.EventTimer4->Caption, "4");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"小李中了化功大法"}));
  Events(31, Long(78) + Bytes({0}));
  EXPECT_EQ(f.Players[2].StatusValues[14], 0);
  EXPECT_EQ(f.EventTimer4, nullptr);
  EXPECT_EQ(Texts().back(), "小李中毒状态已解除");
}

TEST_F(EventBattleTest, LivesGoToTheFirstRecordOfAnIdAndOnlyARecordInUseForTheJointList) {
  TRV_Fight& f = StartFight(11);
  // Record 1 left the fight, record 2 took its id; merged records 1 and 2 share a code.
  f.Players[1].InUse = 0;
  f.Players[2].Id = 77;
  f.MergedCombatants[2].Code = 77;
  Events(30, Long(77) + Word(300));  // the players' list: records whether in use or not
  EXPECT_EQ(f.Players[1].Life, 300);
  EXPECT_EQ(f.Players[2].Life, 500);
  EXPECT_EQ(f.MergedCombatants[1].Life, 300);
  EXPECT_EQ(f.MergedCombatants[2].Life, 500);
  Events(42, Long(77) + Long(250) + Long(12345) + Long(9));  // the joint list: in use only
  EXPECT_EQ(f.Players[1].Life, 300);
  EXPECT_EQ(f.Players[2].Life, 250);
  EXPECT_EQ(f.MergedCombatants[1].Life, 250);
  for (int i = 0; i < 3; ++i) EXPECT_NE(f.Players[i].Life, 9) << i;  // an id no record holds changes none
}

TEST_F(EventBattleTest, ANamedTimerSpeedsTheOwnRecordUpOnlyInABaseWar) {
  const int32_t man = men.MyRole->Id;
  for (uint8_t kind : {11, 13}) {
    TRV_Fight& f = StartFight(kind);
    f.Players[0].GaugeSpeed = 20;
    Events(40, Long(man) + Bytes({3}));
    ASSERT_NE(f.EventTimer3, nullptr);
    EXPECT_EQ(f.EventTimer3->Caption, men.MyRole->GetName());
    EXPECT_EQ(f.Players[0].GaugeSpeed, kind == 13 ? 24 : 20);
    EndFight();
  }
}

TEST_F(EventBattleTest, ObstaclesAndGridMarksFollowTheirCoordinates) {
  TRV_Fight& f = StartFight(13);
  f.Cell(5, 5).GroundItemCode = 40941;
  Events(25, Word(10) + Word(20));
  EXPECT_EQ(f.Cell(5, 5).GroundItemCode, 0);
  EXPECT_EQ(f.Cell(20, 10).GroundItemCode, 40941);
  EXPECT_EQ(f.GridDirty, 0);
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += Word(static_cast<uint16_t>(i)) + Word(1);
  Events(25, thirteen);
  EXPECT_EQ(f.Cell(20, 10).GroundItemCode, 40941);  // the message ended before the grid

  Events(26, Bytes({1}) + Word(250) + Word(250));
  EXPECT_EQ(f.Cell(250, 250).GroundItemCode, 40941);
  EXPECT_EQ(f.GridDirty, 1);
  Events(26, Bytes({1}) + Word(251) + Word(3));
  EXPECT_EQ(f.Cell(3, 250).GroundItemCode, 0);

  for (int k = 1; k <= 10; ++k) Events(48, Bytes({static_cast<uint8_t>(k), 1}) + Word(28055));
  Events(48, Bytes({50, 50}) + Word(1));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(f.Kind13Spots[k].Row, k);
  Events(49, Bytes({4, 1}));
  EXPECT_EQ(f.Kind13Spots[4].ItemCode, 0);
}

TEST_F(EventBattleTest, TheWarStateSetsTheOwnSpeedAndThePhaseShow) {
  TRV_Fight& f = StartFight(15);
  struct Case {
    uint8_t value;
    int32_t speed;
    uint8_t show;
  };
  for (const Case& c : {Case{8, 7, 0}, Case{9, 4, 0}, Case{10, 4, 1}, Case{12, 4, 3}}) {
    f.Kind15Show = f.Kind15ShowOn = 0;
    Events(70, Bytes({c.value}));
    EXPECT_EQ(f.Players[0].GaugeSpeed, c.speed) << int(c.value);
    EXPECT_EQ(f.Kind15Show, c.show) << int(c.value);
    EXPECT_EQ(qe_Role->SiegeTimedState, c.value);
  }
  Events(58, Bytes({3, 4, 9}));
  EXPECT_EQ(qe_Role->SiegeTimedState, 0);
}

TEST_F(EventBattleTest, FieldMarksAreDrawnAsBombCellsAndATakenMarkStartsItsCellEffect) {
  TRV_Fight& f = StartFight(15);
  f.Players[1].CellY = 7;
  f.Players[1].CellX = 8;
  Events(58, Bytes({3, 4, 9, 150, 150, 2}));
  Events(55, Long(77) + Bytes({3, 4, 6}));
  uint8_t bomb = 0, item = 0;
  ASSERT_TRUE(qe_FightGroundHooks.BombCell(3, 4, bomb, item));
  EXPECT_EQ(bomb, 6);
  EXPECT_EQ(item, 9);
  EXPECT_EQ(f.Players[1].ActionId, 112901);
  EXPECT_EQ(f.Players[1].TargetCellY, 7);
  EXPECT_EQ(f.Players[1].AimCellY, 3);
  EXPECT_EQ(f.Players[1].AimCellX, 4);
  Events(57, Bytes({3, 4}));
  EXPECT_EQ(qe_FightScreen.CellEffects[3][4].Running, 1);
  EXPECT_EQ(qe_FightScreen.CellEffects[3][4].Kind, 6);
  EXPECT_FALSE(qe_FightGroundHooks.BombCell(3, 4, bomb, item));
  Events(60, Bytes({150, 150}));
  EXPECT_FALSE(qe_FightGroundHooks.BombCell(150, 150, bomb, item));
  Events(59, Word(33));
  EXPECT_EQ(qe_FightScreenHooks.KillTally(3), 33);

  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  Events(55, Long(77) + Bytes({151, 0, 6}));
  EXPECT_NE(log.Text().find("kind 169 sub-code 55"), std::string::npos);
}

TEST_F(EventBattleTest, BaseWarBuildingsAreSetUpAndFallWhenTheirStrengthIsGone) {
  qe_HqLayout.StoreLayoutSlot(2, {TDornPlacedObject{45001, 1, 10, 10, 0, 0, 2, 2},
                                  TDornPlacedObject{45006, 2, 30, 30, 0, 0, 1, 1},
                                  TDornPlacedObject{46001, 3, 40, 40, 0, 0, 1, 1}});
  TRV_Fight& f = StartFight(13);
  f.SceneId = 9601;
  f.StructuresLeft = 1;
  const int32_t wall = 200000000 + 1, tower = 200100000 + 2, trap = 200200000 + 3;
  Events(72, Bytes({2}) + Long(wall) + Long(0) + Long(tower) + Long(20));
  ASSERT_EQ(f.GroundItemCount, 3);
  EXPECT_EQ(f.GroundItems[0].State, 2);
  EXPECT_EQ(f.StartZones[9][9].Terrain, 1);
  EXPECT_EQ(f.GroundItems[1].Life, 20);
  EXPECT_EQ(f.GroundItems[1].SetByte, 2);
  Events(73, Long(trap) + Long(0) + Long(tower) + Long(0) + Long(200100000 + 9) + Long(0));
  EXPECT_EQ(f.GroundItems[2].State, 0);  // a trap only shows its spring
  EXPECT_EQ(f.GroundItems[2].Mark1, 2);
  EXPECT_EQ(f.GroundItems[1].State, 2);
  EXPECT_EQ(f.StructuresLeft, 0);
  for (int32_t bad : {200000000 + 1501 * 100000, -1}) {  // no such building index, a negative id: ended
    Events(73, Long(bad) + Long(5) + Long(wall) + Long(9));
    EXPECT_EQ(f.GroundItems[0].Life, 0) << bad;
  }
}

}  // namespace
