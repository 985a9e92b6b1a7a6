#include "fight/RV_Actions.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Time.h"
#include "fight/RV_testfixture.h"
#include "net/qe_protocol.h"
#include "map/Dorn_EventPack.h"

namespace {

class FightActionTest : public FightTest {
 protected:
  void SetUp() override {
    qe_FightActionState = {};
    comm->CheckDerivationCount = 9;
  }
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    f.RandomCursor = 77;
    Human& own = f.Players[0];
    own.InUse = 1;
    own.Id = kOwnId;
    own.Side = 1;
    own.CellY = 20;
    own.CellX = 21;
    comm->NormalList.clear();
    return f;
  }
  // The body of the last queued message of a kind (the kind byte checked and taken off).
  std::string Last(uint8_t kind) {
    EXPECT_FALSE(comm->NormalList.empty());
    if (comm->NormalList.empty()) return {};
    const std::string m = comm->NormalList.back();
    EXPECT_EQ(static_cast<uint8_t>(m[0]), kind);
    return m.substr(1);
  }
  static uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                 static_cast<uint8_t>(b[at + 2]) << 16) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
  }
  static uint8_t B(const std::string& b, size_t at) { return static_cast<uint8_t>(b[at]); }
  static uint8_t Check(uint8_t kind, uint32_t sum) {
    return FightDeriveCheckByte(FightCheckSelector(sum + FightCheckAddend(kind)));
  }
};

TEST_F(FightActionTest, OwnMoveCarriesTheClickedCellOrTheOwnCellWhenConfused) {
  TRV_Fight& f = Ready();
  SendFightAction(f, 211, 25, 26);
  std::string b = Last(211);
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(B(b, 0), 25);
  EXPECT_EQ(B(b, 1), 26);
  EXPECT_EQ(B(b, 2), Check(211, 51));
  f.OwnMoveKind = 2;
  f.Players[0].StatusValues[Confusion] = 3;
  SendFightAction(f, 211, 25, 26);
  b = Last(211);
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(B(b, 0), 20);
  EXPECT_EQ(B(b, 1), 21);
  EXPECT_EQ(B(b, 7), 2);
  // Fight kinds 6 and 10 send nothing.
  comm->NormalList.clear();
  f.FightKind = 6;
  SendFightAction(f, 211, 1, 1);
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(FightActionTest, OwnAttackAndTheIntervalThatMutesTheHitList) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  own.ActionId = 120101;
  own.ActionState = 3;
  own.ActionStep = 1;
  own.AreaShape = 0x105;
  own.TargetCellY = 22;
  own.TargetCellX = 23;
  own.MaskedTargetY = static_cast<uint8_t>(22 ^ FightTargetMaskY(kOwnId, 77));
  own.MaskedTargetX = static_cast<uint8_t>(23 ^ FightTargetMaskX(kOwnId, 77));
  own.ActionLevel = 321;
  f.LandedActionId = own.ActionId;
  SendFightAction(f, 215, 0, 0);
  std::string b = Last(215);
  ASSERT_EQ(b.size(), 28u);
  EXPECT_EQ(U32(b, 0), static_cast<uint32_t>(kOwnId));
  EXPECT_EQ(B(b, 4), 3);
  EXPECT_EQ(U32(b, 6), 120101u);
  EXPECT_EQ(B(b, 10), 5);
  EXPECT_EQ(B(b, 13) ^ FightTargetMaskY(kOwnId, 77), 22);
  EXPECT_EQ(B(b, 14) ^ FightTargetMaskX(kOwnId, 77), 23);
  EXPECT_EQ(b[25] | b[26] << 8, 321);
  EXPECT_EQ(B(b, 27), Check(215, 3 + 1 + 120101 + B(b, 13) + B(b, 14)));
  // A second attack inside the interval sends nothing, and the next own hit list stays home.
  comm->NormalList.clear();
  clock.Advance(100);
  SendFightAction(f, 215, 0, 0);
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_EQ(own.ActionState, 3);  // restored
  SendFightAction(f, 216, 0, 0);
  EXPECT_TRUE(comm->NormalList.empty());
  // Later it passes and the flag clears.
  clock.Advance(2000);
  SendFightAction(f, 215, 0, 0);
  EXPECT_EQ(qe_FightActionState.AttackTooFast, 0);
  // After the clock was set back a day the next attack goes out; the pace counts from then.
  comm->NormalList.clear();
  own.ActionState = 3;
  qe_FightActionState.LastAttackTime = FightNowDays() + 1.0;
  SendFightAction(f, 215, 0, 0);
  EXPECT_EQ(Last(215).size(), 28u);
  EXPECT_EQ(qe_FightActionState.AttackTooFast, 0);
  // An action id of 1 becomes 390201 and sends nothing.
  comm->NormalList.clear();
  own.ActionId = 1;
  SendFightAction(f, 215, 0, 0);
  EXPECT_EQ(own.ActionId, 390201);
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(FightActionTest, HitListsCountAndMask) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  own.ActionState = 3;
  f.ScanCount = 0;
  SendFightAction(f, 223, 0, 0);
  std::string b = Last(223);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(U32(b, 0) ^ FightIdMask(kOwnId, 77), static_cast<uint32_t>(kOwnId));
  EXPECT_EQ(B(b, 4) ^ FightCountMask(kOwnId, 77), 0);
  EXPECT_EQ(B(b, 9), Check(223, static_cast<uint32_t>(kOwnId) + 0 + U32(b, 5)));
  // One hostile NPC in the area is listed.
  Human& npc = f.Npcs[0];
  npc.InUse = 1;
  npc.Id = 100000000 + 1234;
  npc.Code = 1234;
  npc.Side = 2;
  npc.CellY = 22;
  npc.CellX = 23;
  npc.ActionState = 3;
  f.NpcCount = 1;
  f.PlayerCount = 1;
  own.Reach = 3;
  own.Spread = 1;
  own.AreaShape = 0;
  own.TargetCellY = 22;
  own.TargetCellX = 23;
  own.SpreadCellY = 22;
  own.SpreadCellX = 23;
  f.Cell(22, 23).AttackMark = 1;
  BuildMergedCombatantList(f);
  f.ScanCount = 2;
  SendFightAction(f, 223, 0, 0);
  b = Last(223);
  ASSERT_EQ(b.size(), 14u);
  EXPECT_EQ(B(b, 4) ^ FightCountMask(kOwnId, 77), 1);
  EXPECT_EQ(U32(b, 5) ^ FightIdMask(kOwnId, 77), static_cast<uint32_t>(npc.Id));
  // An NPC's list without hits is not sent.
  comm->NormalList.clear();
  npc.TargetCellY = npc.TargetCellX = 0;
  npc.SpreadCellY = npc.SpreadCellX = 0;
  SendFightAction(f, 223, 1, 0);
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(FightActionTest, SetUpReports) {
  TRV_Fight& f = Ready();
  RV->FightNumber = 0x1234;
  SendFightAction(f, 210, 0, 0);
  std::string b = Last(210);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(U32(b, 0), 0x1234u);
  EXPECT_EQ(B(b, 4), f.GridExtent + 1);
  SendFightAction(f, 217, 0, 0);
  b = Last(217);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(B(b, 2), Check(217, 2 * 0x1234));
  f.StartZones[3][4] = StartZoneCell{1, 0, 1, 1};
  SendFightAction(f, 217, 0, 0);
  b = Last(217);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(B(b, 3), 3);
  EXPECT_EQ(B(b, 4), 4);
  for (int i = 0; i < 3; ++i) {
    f.Npcs[i].InUse = 1;
    f.Npcs[i].Id = 100000000 + i * 100000 + 500 + i;
    f.Npcs[i].Side = 2;
  }
  f.NpcCount = 3;
  SendFightAction(f, 218, 0, 0);
  b = Last(218);
  ASSERT_EQ(b.size(), 36u);
  uint32_t sum = 0;
  for (size_t k = 4; k < b.size(); ++k) sum += B(b, k);
  EXPECT_EQ(U32(b, 0), sum);
  EXPECT_EQ(B(b, 4), 3);
  f.EventFightCode = 9;
  SendFightAction(f, 219, 0, 0);
  EXPECT_EQ(Last(219), std::string(1, '\x09'));
  SendFightAction(f, 227, 0, 0);
  b = Last(227);
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(B(b, 4), 20);
  EXPECT_EQ(B(b, 5), 21);
  f.ParticipantMode = 6;
  comm->NormalList.clear();
  SendFightAction(f, 227, 0, 0);
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(FightActionTest, ResultsMapTheCode) {
  TRV_Fight& f = Ready();
  int waits = 0;
  qe_FightServices.ClearEventWait = [&] { ++waits; };
  struct Case {
    uint8_t kind;
    uint16_t code;
    uint8_t startMode;
    int lo, hi;
    int waits;
  } cases[] = {{229, 11, 0, 0, 0, 1}, {229, 12, 0, 1, 1, 0}, {229, 14, 0, 4, 7, 0},
               {230, 11, 1, 0, 0, 0}, {230, 16, 0, 1, 1, 1}, {230, 14, 0, 3, 6, 0}};
  for (const Case& c : cases) {
    waits = 0;
    f.ResultCode = c.code;
    f.StartMode = c.startMode;
    SendFightAction(f, c.kind, 0, 0);
    const std::string b = Last(c.kind);
    ASSERT_EQ(b.size(), 6u);
    const int r = B(b, 0) ^ FightResultMask(kOwnId, 77);
    EXPECT_GE(r, c.lo) << c.code;
    EXPECT_LE(r, c.hi) << c.code;
    EXPECT_EQ(waits, c.waits) << c.code;
    EXPECT_EQ(B(b, 5), Check(c.kind, U32(b, 1)));
  }
}

TEST_F(FightActionTest, AWonFightEndsTheEventPacksWait) {
  TRV_Fight& f = Ready();
  TDorn_EventPack* const kept = qe_EventPack;
  TDorn_EventPack pack;
  qe_EventPack = &pack;
  for (const uint16_t code : {12, 11}) {  // 229 with last digit 2 reports 1 (no), with 1 reports 0 (yes)
    pack.Waiting = pack.Waiting2 = 1;
    f.ResultCode = code;
    SendFightAction(f, 229, 0, 0);
    EXPECT_EQ(pack.Waiting, code == 11 ? 0 : 1) << code;
  }
  qe_EventPack = kept;
}

TEST_F(FightActionTest, StanceAndEscape) {
  TRV_Fight& f = Ready();
  f.Players[0].StanceCommand = 7;
  SendFightAction(f, 222, 0, 0);
  std::string b = Last(222);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(B(b, 4), 7);
  EXPECT_EQ(B(b, 9), Check(222, U32(b, 5) - 7));
  f.FightKind = 15;
  f.Players[0].CellY = 92;
  comm->NormalList.clear();
  SendFightAction(f, 249, 0, 0);
  EXPECT_TRUE(comm->NormalList.empty());
  f.Players[0].CellY = 93;
  SendFightAction(f, 249, 0, 0);
  EXPECT_EQ(Last(249), std::string());
}

}  // namespace
