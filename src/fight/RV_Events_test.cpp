#include <string>

#include "fight/RV_Messages.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "testsupport/notice_capture.h"
#include "fight/RV_teststage.h"
#include "testsupport/fight_state_builder.h"

namespace {

std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string L(int32_t v) { return LongToText(v); }
std::string W(int v) { return WordToText(static_cast<uint16_t>(v)); }

constexpr int32_t kNpcId = 100000000 + 501;  // slot 0, code 501
constexpr int32_t kOtherId = 20001;

class FightEventTest : public FightTest {
 protected:
  // The own player (side 1) on cell (10, 10), another player (side 1) on (10, 12), an NPC (side 2) on (20, 20).
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    for (Human* h : {&testkit::AddCombatant(f, true, kOwnId, 10, 10, 1, 1),
                     &testkit::AddCombatant(f, true, kOtherId, 12, 10, 1, 1),
                     &testkit::AddCombatant(f, false, 501, 20, 20, 1, 2)}) {
      h->AtRest = 1;
      LayCombatantFootprint(f, *h, 1, h->CellY, h->CellX, h->Side, 0);
    }
    testkit::FinishFightState(f);
    comm->NormalList.clear();
    return f;
  }
  std::string LastNotice() const { return note.Notices.empty() ? std::string() : note.Notices.back().Text; }
  static bool Occupied(TRV_Fight& f, int y, int x, int side) { return f.Cell(y, x).SideOccupancy[side] != 0; }
  int Sent(const std::string& prefix) const {
    int n = 0;
    for (const std::string& m : comm->NormalList) n += m.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  testkit::NoticeCapture note;
};

TEST_F(FightEventTest, CellMarkLists) {
  TRV_Fight& f = Ready();
  HandleFightMessage(210, B(1) + B(32) + B(35));
  HandleFightMessage(210, B(1) + B(32) + B(35));
  ASSERT_EQ(f.CellMarkCount1, 2) << "the same cell is listed twice";
  EXPECT_EQ(f.CellMarks1[0].Value, 41131);
  EXPECT_EQ(f.CellMarks1[0].CellY, 32);
  HandleFightMessage(210, B(3) + B(5) + B(6) + B(2));
  EXPECT_EQ(f.CellMarkCount1, 2) << "removing an unmarked cell changes nothing";
  HandleFightMessage(210, B(2) + B(10) + B(20) + B(30) + B(40) + B(50));
  ASSERT_EQ(f.CellMarkCount2, 32);
  EXPECT_EQ(f.CellMarks2[31].CellY, 33);
  EXPECT_EQ(f.CellMarks2[31].CellX, 43);
  f.CellMarks3[1].Value = 9;
  HandleFightMessage(210, B(4) + L(77) + W(5));
  EXPECT_EQ(f.CellMarks3[0].Value, 77);
  EXPECT_EQ(f.CellMarks3[1].Value, 0);
  HandleFightMessage(210, B(5) + L(kOtherId) + L(900));
  EXPECT_EQ(f.Players[1].MaxLife, 900);
  HandleFightMessage(210, std::string());  // dropped with a warning
}

TEST_F(FightEventTest, MovesCheckTheirLengthBeforeTheFootprintComesOff) {
  TRV_Fight& f = Ready();
  Human& other = f.Players[1];
  for (const std::string& body : {L(kOtherId) + B(14), L(kOtherId) + B(14) + B(251)}) {
    HandleFightMessage(211, body);
    EXPECT_EQ(Occupied(f, 10, 12, 1), true) << body.size();
    EXPECT_EQ(other.CellX, 12);
  }
  other.Gauge = 50;
  HandleFightMessage(211, L(kOtherId) + B(14) + B(11) + B(1));
  EXPECT_EQ(other.CellY, 14);
  EXPECT_EQ(other.CellX, 11);
  EXPECT_EQ(other.MoveKind, 1);
  EXPECT_EQ(other.Gauge, 0);
  EXPECT_EQ(other.AtRest, 0);
  EXPECT_EQ(other.ActionState, 1);
  EXPECT_EQ(Occupied(f, 10, 12, 1), false);
  EXPECT_EQ(Occupied(f, 14, 11, 1), true);
  Human& npc = f.Npcs[0];
  HandleFightMessage(212, L(kNpcId) + B(22));
  EXPECT_EQ(Occupied(f, 20, 20, 2), true);
  HandleFightMessage(212, L(kNpcId) + B(22) + B(21));
  EXPECT_EQ(npc.CellY, 22);
  EXPECT_EQ(f.NpcsChanged, 1);
}

TEST_F(FightEventTest, GoalRequestsOfPlayerMovesLeaveAtMostEveryThreeSeconds) {
  TRV_Fight& f = Ready(13);
  f.SceneId = 9601;
  Human& own = f.Players[0];
  own.CellY = 85;
  own.CellX = 61;
  own.Name.Set("Hero");
  const std::string move = L(kOtherId) + B(13) + B(10);
  const std::string request("\x9B\x1B", 2);
  HandleFightMessage(211, move);
  HandleFightMessage(211, move);
  EXPECT_EQ(Sent(request), 1);
  clock.Advance(3000);
  HandleFightMessage(211, move);
  EXPECT_EQ(Sent(request), 2);
  own.Code = 5;  // someone else's record: a notice instead of the request
  HandleFightMessage(211, move);
  EXPECT_EQ(Sent(request), 2);
  EXPECT_EQ(LastNotice(), "Hero逃离战场");
}

TEST_F(FightEventTest, SpeedsSidesAndActions) {
  TRV_Fight& f = Ready(11);
  qe_FightServices.HeroPair = [](int32_t id, int32_t& hero) {
    hero = 30;
    return id == kOwnId;
  };
  const std::string speeds = W(1) + L(kOwnId) + B(7) + B(3);
  HandleFightMessage(213, speeds);
  HandleFightMessage(213, speeds);  // the timers are replaced (the old ones freed)
  EXPECT_EQ(f.Players[0].GaugeSpeed, 20);
  EXPECT_EQ(f.Players[0].MoveRange, 8);
  ASSERT_NE(f.Players[0].FirearmTimer, nullptr);
  EXPECT_EQ(f.Players[0].FirearmTimer->Seconds, 5);
  HandleFightMessage(214, L(kNpcId) + B(3) + L(kOtherId) + B(2) + W(0));
  EXPECT_EQ(f.Npcs[0].Side, 3);
  EXPECT_EQ(f.Players[1].Side, 2);
  EXPECT_EQ(f.OutcomeDirty, 1);
  f.Npcs[0].Gauge = 60;
  const std::string action = B(16) + B(1) + L(123401) + B(5) + B(7) + B(8) + B(9) + B(10) + B(4);
  HandleFightMessage(215, L(kNpcId) + action);
  HandleFightMessage(215, L(kOtherId) + action);
  EXPECT_EQ(f.Npcs[0].ActionState, 16);
  EXPECT_EQ(f.Npcs[0].Gauge, 0);
  EXPECT_EQ(f.Players[1].ActionState, 3);
  EXPECT_EQ(f.Players[1].ActionId, 123401);
  EXPECT_EQ(f.Players[1].AimCellX, 10);
  EXPECT_EQ(f.Players[1].Facing, 4);
}

TEST_F(FightEventTest, LifeUpdatesWoundHealKnockOutAndShowMoneyOnce) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  own.Life = own.MaxLife = 500;
  own.TickEffects[1] = 1;
  own.TickEffectLosses[1] = 30;
  role->money = 1250;
  own.MoneySeen = 1000;
  HandleFightMessage(216, B(0) + L(kOwnId) + L(420));
  EXPECT_EQ(own.LifeLoss, 50);
  EXPECT_EQ(own.WasHit, 1);
  EXPECT_EQ(own.WasHealed, 0);
  EXPECT_EQ(own.TickEffectLosses[1], 0);
  EXPECT_EQ(role->qi, 420);
  EXPECT_EQ(men->OwnMan().Life, 420) << "the own man shows the new life";
  EXPECT_EQ(LastNotice(), "得到金钱250两");
  HandleFightMessage(216, B(0));
  EXPECT_EQ(note.Notices.size(), 1u) << "the gain is shown once";
  HandleFightMessage(216, B(0) + L(kOwnId) + L(700));
  EXPECT_EQ(own.MaxLife, 700);
  Human& npc = f.Npcs[0];
  HandleFightMessage(216, B(0) + L(kNpcId) + L(0));
  EXPECT_EQ(npc.Down, 1);
  EXPECT_EQ(Occupied(f, 20, 20, 2), false);
  EXPECT_EQ(f.DecideRequested, 1);
}

TEST_F(FightEventTest, LifeZeroInKind26KeepsThePlayerAndSecondHitClearsTheToggledState) {
  TRV_Fight& f = Ready(26);
  Human& other = f.Players[1];
  other.StateCodes[3] = 20;
  HandleFightMessage(216, B(0) + L(kOtherId) + L(0));
  EXPECT_EQ(other.Life, 100);
  EXPECT_EQ(other.Down, 0);
  EXPECT_EQ(other.StateCodes[3], 20) << "first hit: toggled on";
  HandleFightMessage(216, B(0) + L(kOtherId) + L(90));
  EXPECT_EQ(other.StateCodes[3], 0) << "second hit clears the slot";
  EXPECT_EQ(other.LifeLoss, 10);
}

TEST_F(FightEventTest, HeavyLoadHalvesTheOwnRangeAndKeepsTheFullOne) {
  struct Case {
    uint8_t range, halved;
  } cases[] = {{5, 2}, {1, 1}};
  for (const Case& c : cases) {
    TRV_Fight& f = Ready();
    TFightTestStage stage;
        stage->SlowStateOn = 1;
    men->OwnMan().SetStateSlot(1, 27173, 0, 0);  // the first timed state
    HandleFightMessage(213, W(1) + L(kOwnId) + B(9) + B(c.range));
    EXPECT_EQ(f.Players[0].MoveRange, c.halved);
    EXPECT_EQ(stage->FullMoveRange, c.range);
    EXPECT_EQ(f.Players[0].GaugeSpeed, 9);
    men->OwnMan().ClearStateSlot(1);
    RV->LeaveFight();
  }
}

// While the speed boost runs the own gauge speed stays 1 and the sent one is kept on the role; another timed
// state than item 27173's leaves the range whole.
TEST_F(FightEventTest, SpeedBoostKeepsTheSentSpeedOnTheRole) {
  TRV_Fight& f = Ready();
  TFightTestStage stage;
    stage->SlowStateOn = 1;
  men->OwnMan().SetStateSlot(1, 14901, 0, 0);
  role->SpeedBoost = 1;
  HandleFightMessage(213, W(1) + L(kOwnId) + B(9) + B(5));
  EXPECT_EQ(f.Players[0].GaugeSpeed, 1);
  EXPECT_EQ(role->SpeedBoostSavedSpeed, 9);
  EXPECT_EQ(f.Players[0].MoveRange, 5);
  EXPECT_EQ(stage->FullMoveRange, 0);
}

TEST_F(FightEventTest, JoinersTakeRecordsByTheSentRecordLength) {
  TRV_Fight& f = Ready();
  const int32_t joiner = 30003;
  men->AddMan(joiner);
  men->GetMan(men->IndexOfId(joiner))->SetName("Guest");
  // N = 2 with 27 bytes: 13-byte records with a 16-bit status mask (bit 4: status 1).
  const std::string wide = L(joiner) + B(2) + L(80) + W(0) + W(0x0010);
  HandleFightMessage(219, B(2) + wide + L(40404) + B(2) + L(60) + W(0) + W(0));
  const int k = FindPlayerById(f, joiner);
  ASSERT_GT(k, 1);
  EXPECT_EQ(f.Players[k].Name.Str(), "Guest");
  EXPECT_EQ(f.Players[k].StatusValues[1], 1);
  EXPECT_EQ(f.Players[k].Hidden, 2);
  const int missing = FindPlayerById(f, 40404);
  ASSERT_GE(missing, 0);
  EXPECT_TRUE(f.Players[missing].Name.Empty());
  EXPECT_EQ(f.Players[missing].Life, 0);
  EXPECT_EQ(f.Players[missing].Down, 1);
  const int count = f.PlayerCount;
  HandleFightMessage(219, B(1) + L(joiner) + B(2) + L(90) + W(0) + B(0));
  EXPECT_EQ(f.PlayerCount, count) << "a listed player keeps its record";
  EXPECT_EQ(f.Players[k].Life, 90);
  for (const std::string& bad : {B(0) + wide, B(2) + L(joiner) + B(2) + L(80) + W(0) + W(0) + B(0)}) {
    HandleFightMessage(219, bad);  // no records, or records under 12 bytes: dropped
    EXPECT_EQ(f.PlayerCount, count);
  }
}

TEST_F(FightEventTest, PlacementsLeaversAndGroundItems) {
  TRV_Fight& f = Ready(20);
  HandleFightMessage(227, L(kOwnId) + B(15));
  EXPECT_EQ(Occupied(f, 10, 10, 1), true) << "short: the footprint stays";
  HandleFightMessage(227, L(kOwnId) + B(15) + B(16) + B(3));
  EXPECT_EQ(f.Players[0].CellY, 15);
  EXPECT_EQ(Occupied(f, 15, 16, 1), true);
  EXPECT_EQ(f.ViewShiftX, 3508);
  EXPECT_EQ(f.ViewShiftY, 92);
  EXPECT_EQ(f.MapOriginX, -1400);
  HandleFightMessage(228, B(30) + B(31) + W(40421) + B(32) + B(33) + W(40422) + W(0));
  EXPECT_EQ(f.Cell(30, 31).GroundItemCode, 40421);
  EXPECT_EQ(f.Cell(32, 33).GroundItemCode, 40422);
  EXPECT_EQ(f.GroundItemsChanged, 1);
  HandleFightMessage(232, L(kOtherId) + B(30) + B(31));
  EXPECT_EQ(f.Cell(30, 31).GroundItemCode, 0);
  EXPECT_EQ(f.Cell(32, 33).GroundItemCode, 40422) << "only the picked-up item goes";
  EXPECT_TRUE(note.Notices.empty()) << "another player's pick-up shows nothing here";
  HandleFightMessage(230, L(kOwnId) + B(1));
  EXPECT_EQ(f.Players[0].InUse, 1);
  EXPECT_EQ(f.Players[0].Side, 0);
  EXPECT_EQ(f.ParticipantMode, 6);
  EXPECT_EQ(f.Halted, 0);
  EXPECT_EQ(Occupied(f, 15, 16, 1), false);
  HandleFightMessage(230, L(kOwnId));
  EXPECT_EQ(f.Players[0].InUse, 0);
  EXPECT_EQ(f.Halted, 1);
}

TEST_F(FightEventTest, StatusMarksAndNotices) {
  TRV_Fight& f = Ready();
  HandleFightMessage(239, L(kOwnId) + B(19) + L(kNpcId) + B(19) + L(kOwnId) + B(0) + B(1));
  EXPECT_EQ(f.Players[0].MissLabel.Text.Str(), "Miss");
  EXPECT_EQ(f.Players[0].MissLabelShown, 1);
  EXPECT_EQ(f.Players[0].StateCodes[0], 19);
  EXPECT_EQ(f.Npcs[0].StateCodes[2], 19);
  HandleFightMessage(239, L(kOwnId) + B(45) + L(kNpcId) + B(45));
  EXPECT_EQ(LastNotice(), "先天功.强化防御效果");
  EXPECT_EQ(note.Notices.size(), 1u);
  EXPECT_EQ(f.Players[0].StateCodes[10], 45);
  HandleFightMessage(246, B(4));
  EXPECT_EQ(LastNotice(), "内力不足,无法使用");
  EXPECT_EQ(f.EndAnnounced, 0);
  HandleFightMessage(244, B(7));
  EXPECT_EQ(f.EndAnnounced, 1);
  HandleFightMessage(244, B(8));
  EXPECT_EQ(f.EndAnnouncement, 8);
  EXPECT_EQ(f.EndAnnounced, 1);
  struct Case {
    bool escapePoint;
    int16_t lightness;
    const char* notice;
  } cases[] = {{true, 0, "逃离失败"}, {false, 25, "使用轻功逃离失败"}, {false, 10, "此处非逃离点"}};
  for (const Case& c : cases) {
    f.StartZones[10][10].EscapePoint = c.escapePoint ? 1 : 0;
    role->status[38] = c.lightness;
    HandleFightMessage(249, B(0));
    EXPECT_EQ(LastNotice(), c.notice);
  }
  HandleFightMessage(249, B(1));
  EXPECT_EQ(f.EscapeSucceeded, 1);
  EXPECT_EQ(f.EndCode, 1006) << "an escape is reported at once";
}

}  // namespace
