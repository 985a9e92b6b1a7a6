// The test server's reader of the client's fight messages against what the client builds: every fight kind
// the client sends is read back valid, with its masked fields undone; an edited byte is refused; the start
// burst of a client that runs the fight's AI (a flag no message of this protocol grants) is read back in order.
#include <set>
#include <vector>

#include "fight/RV_Actions.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "fight2_decode.h"
#include "net/qe_protocol.h"

namespace {

class FightDecodeTest : public FightTest {
 protected:
  testserver::TFightCheckInputs Inputs(const TRV_Fight& f) const {
    testserver::TFightCheckInputs in;
    in.checkValue = comm->Keys.checkValue;
    in.selector1 = comm->Selector1;
    in.selector2 = comm->Selector2;
    in.derivationCount = comm->CheckDerivationCount;
    in.ownId = kOwnId;
    in.randomCursor = f.RandomCursor;
    return in;
  }
};

TEST_F(FightDecodeTest, EveryClientFightKindIsReadBack) {
  qe_FightActionState = {};
  comm->Reseed("QE1234");
  ASSERT_GT(comm->CheckDerivationCount, 0);
  TRV_Fight& f = Enter();
  f.RandomCursor = 91;
  RV->FightNumber = 77;
  Human& own = f.Players[0];
  own.InUse = 1;
  own.Id = kOwnId;
  own.Side = 1;
  own.CellY = 10;
  own.CellX = 11;
  own.Facing = 3;
  own.ActionId = 120101;
  own.ActionState = 3;
  own.TargetCellY = 12;
  own.TargetCellX = 13;
  own.MaskedTargetY = static_cast<uint8_t>(12 ^ FightTargetMaskY(kOwnId, 91));
  own.MaskedTargetX = static_cast<uint8_t>(13 ^ FightTargetMaskX(kOwnId, 91));
  own.StanceCommand = 7;
  own.FormationHold = 330101;
  Human& npc = f.Npcs[2];
  npc.InUse = 1;
  npc.Code = 600;
  npc.Id = 100000000 + 2 * 100000 + 600;
  npc.Side = 2;
  npc.CellY = 12;
  npc.CellX = 13;
  npc.MaskedCellY = static_cast<uint8_t>(12 ^ FightNpcCellMask(kOwnId, 91, 2, false));
  npc.MaskedCellX = static_cast<uint8_t>(13 ^ FightNpcCellMask(kOwnId, 91, 2, true));
  npc.ActionState = 3;
  npc.ActionId = 110101;
  npc.TargetCellY = 10;
  npc.TargetCellX = 11;
  npc.SpreadCellY = 10;
  npc.SpreadCellX = 11;
  npc.Reach = 2;
  npc.Spread = 1;
  f.NpcCount = 3;
  f.PlayerCount = 1;
  f.ScanCount = 4;
  f.MergedCombatants[0] = own;
  f.MergedCombatants[3] = npc;
  f.ResultCode = 12;
  comm->NormalList.clear();
  const struct {
    uint8_t kind;
    int variant, value;
  } calls[] = {{210, 0, 0}, {211, 5, 6},  {212, 1, 2},  {214, 0, 0},  {214, 1, 2},  {215, 0, 0},
               {215, 1, 2}, {216, 0, 0},  {216, 1, 2},  {217, 0, 0},  {218, 0, 0},  {219, 0, 0},
               {222, 0, 0}, {222, 1, 2},  {223, 0, 0},  {226, 0, 0},  {227, 0, 0},  {227, 1, 2},
               {228, 0, 0}, {229, 0, 0},  {230, 0, 0},  {231, 0, 0},  {232, 0, 0},  {232, 1, 0},
               {236, 0, 0}, {237, 0, 0},  {238, 0, 0},  {245, 1, 0},  {249, 0, 0}};
  std::set<int> wanted;
  for (const auto& c : calls) {
    wanted.insert(c.kind);
    SendFightAction(f, c.kind, c.variant, c.value);
  }
  std::set<int> read;
  for (const std::string& m : comm->NormalList) {
    const testserver::TFightAction a = testserver::DecodeFightAction(m, Inputs(f));
    EXPECT_TRUE(a.valid) << int{a.kind} << ": " << a.reason;
    read.insert(a.kind);
    if (a.kind == 215 && a.actor == kOwnId) {
      EXPECT_EQ(a.cellY, 12);
      EXPECT_EQ(a.cellX, 13);
    }
    if (a.kind == 227 && a.actor == npc.Id) {
      EXPECT_EQ(a.cellY, 12);
      EXPECT_EQ(a.cellX, 13);
    }
    if (a.kind == 216 && a.actor == npc.Id) {
      EXPECT_EQ(a.count, 1);
    }
    if (a.kind == 229) {
      EXPECT_EQ(a.result, 1);
    }
  }
  EXPECT_EQ(read, wanted);
  // An edited check byte or a cut message is refused.
  const std::string edited = std::string(1, static_cast<char>(214)) + comm->NormalList[3].substr(1, 5) +
                             static_cast<char>(comm->NormalList[3][6] ^ 1);
  EXPECT_FALSE(testserver::DecodeFightAction(edited, Inputs(f)).valid);
  EXPECT_FALSE(testserver::DecodeFightAction(std::string(1, static_cast<char>(215)) + "short", Inputs(f)).valid);
}

TEST_F(FightDecodeTest, TheThinkersStartBurstIsReadBackInOrder) {
  qe_FightActionState = {};
  comm->Reseed("QE1234");
  for (const uint8_t thinker : {0, 1}) {
    TRV_Fight& f = Enter();
    Human& own = f.Players[0];
    own.InUse = 1;
    own.Id = kOwnId;
    own.Side = 1;
    f.SetUpDone = 0;
    RV->ThinkerFlag = thinker;
    RV->FightEntered = RV->FightDataArrived = 1;
    comm->NormalList.clear();
    RV->StartFightWhenReady();
    EXPECT_EQ(f.SetUpDone, 1);
    std::vector<int> burst;
    for (const std::string& m : comm->NormalList) {
      const testserver::TFightAction a = testserver::DecodeFightAction(m, Inputs(f));
      if (a.kind != 217 && a.kind != 210 && a.kind != 218 && a.kind != 219) continue;
      EXPECT_TRUE(a.valid) << int{a.kind} << ": " << a.reason;
      burst.push_back(a.kind);
    }
    EXPECT_EQ(burst, thinker ? (std::vector<int>{217, 210, 218, 219}) : std::vector<int>{}) << int{thinker};
    RV->LeaveFight();
  }
}

}  // namespace
