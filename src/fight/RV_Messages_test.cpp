#include <string>

#include "fight/RV_Messages.h"
#include "fight/RV_Step.h"
#include "fight/RV_testfixture.h"
#include "foundation/qe_npcdb.h"
#include "net/qe_msgsend.h"

namespace {

std::string U16(uint16_t v) { return WordToText(v); }
std::string U32(int32_t v) { return LongToText(v); }
std::string MsgByte(int v) { return std::string(1, static_cast<char>(v)); }

// A narrow (20-byte) combatant record.
std::string Narrow(int32_t id, int side, int y, int x, int facing, int32_t life, int mask = 0, int hidden = 0,
                   int32_t owner = 0) {
  return U32(id) + MsgByte(side) + MsgByte(y) + MsgByte(x) + MsgByte(facing) + U32(life) + U16(0) + MsgByte(mask) + MsgByte(hidden) + U32(owner);
}
// A wide (26-byte) record with the life-limit fields.
std::string Wide(int32_t id, int side, int y, int x, int32_t life, int mask, int limitFlag, int32_t maxLife) {
  return U32(id) + MsgByte(side) + MsgByte(y) + MsgByte(x) + MsgByte(0) + U32(life) + U16(0) + U16(static_cast<uint16_t>(mask)) + MsgByte(0) +
         U32(0) + MsgByte(limitFlag) + U32(maxLife);
}
std::string List(std::initializer_list<std::string> records) {
  std::string body = U16(static_cast<uint16_t>(records.size()));
  for (const auto& r : records) body += r;
  return body;
}

class FightMessageTest : public FightTest {
 protected:
  FightMessageTest() {
    Tqe_Man* other = men->GetMan(men->AddMan(20002));
    other->SetName("Other");
    other->SetBodyKind(3);
    other->SetHeadKind(4);
  }
};

TEST(FightFieldsTest, EncodingsAndStatusBits) {
  EXPECT_EQ(LongToText(-1), std::string(4, '\xFF'));
  EXPECT_EQ(ReadLongFromText(std::string(4, '\xFF')), -1);
  EXPECT_EQ(ReadLongFromText("abc"), 0);
  EXPECT_EQ(ReadWordFromText("a"), 0);
  EXPECT_EQ(ReadWordFromText(WordToText(0xBEEF)), 0xBEEF);
  EXPECT_EQ(EncodeLong(0x01020304), LongToText(0x01020304));
  EXPECT_TRUE(TextIsTrue(BoolToText(true)));
  EXPECT_FALSE(TextIsTrue(std::string(1, '\x02')));
  EXPECT_TRUE(HasStatusBit(21, 1));
  EXPECT_TRUE(HasStatusBit(5, 1));
  EXPECT_FALSE(HasStatusBit(15, 0xFFFF));
  EXPECT_TRUE(HasStatusBit(14, 0x8000));
  EXPECT_FALSE(HasStatusBit(28, 0xFFFFFFFF));
  EXPECT_EQ(FightDeriveCheckByte(0), 0);
  EXPECT_EQ(FightDeriveCheckByte(13), 0);
}

TEST_F(FightMessageTest, NothingChangesBeforeTheFightExists) {
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 5, 5, 0, 100)}));
  EXPECT_EQ(ActiveFight, nullptr);
  TRV_Fight& f = Enter();
  EXPECT_EQ(f.Players[0].InUse, 0);
  EXPECT_EQ(f.MessageArrived, 0);
}

TEST_F(FightMessageTest, MessagesRaiseTheStepFlagsAndNeverClearThem) {
  TRV_Fight& f = Enter();
  f.GridDirty = f.OutcomeDirty = 1;
  f.PlayersChanged = 1;
  for (uint8_t kind : {253, 209, 218, 252, 100}) HandleFightMessage(kind, "");
  EXPECT_EQ(f.MessageArrived, 1);
  EXPECT_EQ(f.GridDirty, 1);
  EXPECT_EQ(f.OutcomeDirty, 1);
  EXPECT_EQ(f.PlayersChanged, 1);
  f.OutcomeDirty = 0;
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 5, 5, 0, 100)}));
  EXPECT_EQ(f.OutcomeDirty, 1);
  EXPECT_EQ(RV->FightDataArrived, 1);
}

TEST_F(FightMessageTest, CombatantListFillsOwnPlayersAndNpcs) {
  TRV_Fight& f = Enter();
  NpcTable[3].Name = "Wolf";
  NpcTable[3].Long37 = 500;
  NpcTable[3].Bytes47[7] = 31;  // shape 3, one unit
  NpcIdIndex[517] = 3;
  f.Players[0].StatusValues[2] = 9;
  HandleFightMessage(220, List({Wide(kOwnId, 1, 5, 6, 800, 0xFFFF, 1, 9999),
                                Wide(20002, 1, 7, 7, 300, 0x10, 0, 0),
                                Wide(100300517, 2, 20, 20, 450, 0, 0, 0)}));
  const Human& own = f.Players[0];
  EXPECT_EQ(own.InUse, 1);
  EXPECT_EQ(own.Life, 800);
  EXPECT_EQ(own.MaxLife, 0) << "the own record gets no maximum life";
  EXPECT_EQ(own.StatusValues[2], 9) << "nor status values";
  EXPECT_LT(own.ArrivalOrder, 250);
  EXPECT_EQ(own.Name.Str(), "Hero");
  EXPECT_EQ(f.Cell(5, 6).SideOccupancy[1], 0) << "nor a footprint";
  const Human& other = f.Players[1];
  EXPECT_EQ(other.Id, 20002);
  EXPECT_EQ(other.Name.Str(), "Other");
  EXPECT_EQ(other.BodyLook, 3);
  EXPECT_EQ(other.MaxLife, 300);
  EXPECT_EQ(other.StatusValues[1], 1);
  EXPECT_EQ(f.Cell(7, 7).SideOccupancy[1], 99);
  const Human& npc = f.Npcs[3];
  EXPECT_EQ(npc.Code, 517);
  EXPECT_EQ(npc.Name.Str(), "Wolf");
  EXPECT_EQ(npc.MaxLife, 500);
  EXPECT_EQ(npc.FootprintShape, 3);
  EXPECT_EQ(npc.BossBodyRows, 2);
  EXPECT_EQ(f.Cell(18, 19).SideOccupancy[2], 99);
  EXPECT_EQ(f.PlayerCount, 2);
  EXPECT_EQ(f.NpcCount, 4);
  EXPECT_EQ(f.ScanCount, 6);
  EXPECT_EQ(f.PlayersOnSide1, 2);
  NpcIdIndex[517] = 0;
  NpcTable[3] = NpcRecord{};
}

TEST_F(FightMessageTest, NarrowNpcStatusByteAndOtherPlayersStatuses) {
  TRV_Fight& f = Enter();
  qe_FightServices.ManStatusBytes = [](int32_t, uint8_t (&s)[7]) {
    for (auto& v : s) v = 0;
    s[0] = 1;  // status 21
    s[1] = 7;  // status 22: kept as it was
    return true;
  };
  HandleFightMessage(220, List({Narrow(100000517, 2, 9, 9, 0, 10, 0xFF), Narrow(20002, 2, 3, 3, 0, 10, 0xFF)}));
  const Human& npc = f.Npcs[0];
  for (int k = 1; k <= 27; ++k) {
    const bool on = k == 1 || k == 2 || k == 4 || k == 5 || k == 7 || k == 8 || k == 9 || k >= 21;
    EXPECT_EQ(npc.StatusValues[k], on ? 1 : 0) << k;
  }
  const Human& p = f.Players[1];
  EXPECT_EQ(p.StatusValues[21], 1);
  EXPECT_EQ(p.StatusValues[22], 1) << "a byte other than 0 and 1 leaves the mask's value";
  EXPECT_EQ(p.StatusValues[23], 0);
}

TEST_F(FightMessageTest, MalformedListsAreDroppedAndAppliedRecordsStay) {
  TRV_Fight& f = Enter();
  struct Case {
    const char* what;
    std::string body;
    int ownInUse;
  } cases[] = {
      {"count 0", U16(0) + Narrow(kOwnId, 1, 1, 1, 0, 5), 0},
      {"empty", "", 0},
      {"record of 21 bytes", List({Narrow(kOwnId, 1, 1, 1, 0, 5) + "x"}), 0},
      {"record of 25 bytes", List({Narrow(kOwnId, 1, 1, 1, 0, 5) + "xxxxx"}), 0},
      {"record of 30 bytes", List({Wide(kOwnId, 1, 1, 1, 5, 0, 0, 0) + "abcd"}), 1},
  };
  for (const Case& c : cases) {
    f.Players[0].InUse = 0;
    HandleFightMessage(220, c.body);
    EXPECT_EQ(f.Players[0].InUse, c.ownInUse) << c.what;
  }
  // A bad record ends the message; the records before it stay.
  f.Players[1] = Human{};
  HandleFightMessage(220, List({Narrow(20002, 1, 3, 3, 0, 5), Narrow(125000000, 2, 1, 1, 0, 5),
                                Narrow(kOwnId, 1, 1, 1, 0, 5)}));
  EXPECT_EQ(f.Players[1].Id, 20002);
  f.Players[0].Life = 0;
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 251, 1, 0, 5)}));
  EXPECT_EQ(f.Players[0].Life, 0) << "a cell past the grid";
}

TEST_F(FightMessageTest, APlayerListedAgainKeepsItsSlotAndNpcsStay) {
  TRV_Fight& f = Enter();
  const std::string list = List({Narrow(20002, 2, 3, 3, 0, 50), Narrow(100100517, 2, 9, 9, 0, 70)});
  HandleFightMessage(220, list);
  f.Npcs[1].Life = 12;
  HandleFightMessage(220, list);
  EXPECT_EQ(f.Players[1].Id, 20002);
  EXPECT_EQ(f.Players[2].InUse, 0);
  EXPECT_EQ(f.Npcs[1].Life, 12);
  EXPECT_EQ(f.Cell(3, 3).SideOccupancy[2], 99) << "one footprint, not two";
}

TEST_F(FightMessageTest, APlayerWithoutAManIsEmptyAndDown) {
  TRV_Fight& f = Enter();
  HandleFightMessage(220, List({Narrow(30003, 2, 3, 3, 0, 50)}));
  const Human& p = f.Players[1];
  EXPECT_TRUE(p.Name.Empty());
  EXPECT_EQ(p.BodyLook, 0);
  EXPECT_EQ(p.Life, 0);
  EXPECT_EQ(p.Down, 1);
  EXPECT_EQ(f.Cell(3, 3).SideOccupancy[2], 0);
}

TEST_F(FightMessageTest, JoinersAndUpdates) {
  TRV_Fight& f = Enter();
  f.Players[5].InUse = 1;
  f.Players[5].Id = 20002;
  HandleFightMessage(221, MsgByte(2) + MsgByte(2) + U32(20002) + U32(70) + U16(0) + MsgByte(0x10) + U32(kOwnId) + U32(90) + U16(0) +
                              MsgByte(0));
  EXPECT_EQ(f.Players[1].Id, 20002) << "the first free slot comes first";
  EXPECT_EQ(f.Players[1].Side, 2);
  EXPECT_EQ(f.Players[1].StatusValues[1], 1);
  EXPECT_EQ(f.Players[0].Life, 90);
  EXPECT_EQ(f.Players[0].Side, 2);
  EXPECT_EQ(RV->FightDataArrived, 1);
  HandleFightMessage(221, MsgByte(0) + MsgByte(1));
  HandleFightMessage(221, MsgByte(1) + MsgByte(1) + "short");
  EXPECT_EQ(f.Players[2].InUse, 0);

  HandleFightMessage(222, U32(20002) + MsgByte(9));
  EXPECT_EQ(f.Players[1].StanceCommand, 9);
  HandleFightMessage(223, "");
  EXPECT_EQ(f.Players[0].Gauge, 43);
  HandleFightMessage(224, U32(20002) + U32(77) + "abcd");
  EXPECT_EQ(f.Players[1].ContestScore, 77);
  HandleFightMessage(225, U32(kOwnId) + MsgByte(3) + U16(29990) + U32(20002) + MsgByte(28) + U16(30000) + U32(kOwnId) + MsgByte(4) +
                              U16(30001));
  EXPECT_EQ(f.Players[0].StatusValues[3], -10);
  EXPECT_EQ(role->status[3], -10);
  EXPECT_EQ(f.Players[0].StatusValues[4], 0) << "the group after a bad status number is not handled";
  HandleFightMessage(231, U32(20002) + MsgByte(6) + U32(999) + MsgByte(1));
  EXPECT_EQ(f.Players[1].Facing, 6);
}

TEST_F(FightMessageTest, AnNpcJoinerTakesTheNextNpcSlotAndTheOwnStatusChanges) {
  TRV_Fight& f = Enter();
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 1, 1, 0, 5), Narrow(100000517, 2, 9, 9, 0, 70)}));
  HandleFightMessage(221, MsgByte(1) + MsgByte(2) + U32(100100600) + U32(300) + U16(0) + MsgByte(0));
  const Human& joiner = f.Npcs[1];
  EXPECT_EQ(joiner.InUse, 1);
  EXPECT_EQ(joiner.Code, 600);
  EXPECT_EQ(joiner.Side, 2);
  EXPECT_EQ(joiner.Life, 300);
  EXPECT_EQ(f.Npcs[0].Code, 517) << "the listed NPC keeps its slot";
  HandleFightMessage(225, U32(kOwnId) + MsgByte(6) + U16(30001));
  EXPECT_EQ(f.Players[0].StatusValues[6], 1);
}

TEST_F(FightMessageTest, NpcStatusRulesAndOwnPermit) {
  TRV_Fight& f = Enter();
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 1, 1, 0, 5), Narrow(100057010, 2, 9, 9, 0, 70),
                                Narrow(100100517, 2, 8, 8, 0, 70)}));
  HandleFightMessage(225, U32(100057010) + MsgByte(3) + U16(30005) + U32(100100517) + MsgByte(3) + U16(30005));
  EXPECT_EQ(f.Npcs[0].StatusValues[3], 0);
  EXPECT_EQ(f.Npcs[1].StatusValues[3], 5);
  role->RealTimeBattle = 0;
  HandleFightMessage(198, "");
  EXPECT_EQ(f.Players[0].ActionPermit, 0);
  EXPECT_EQ(f.Players[0].GaugeSpeed, 1);
  role->RealTimeBattle = 1;
  HandleFightMessage(198, "");
  EXPECT_EQ(f.Players[0].ActionPermit, 1);
  f.Players[0].Id = 5;
  f.Players[0].GaugeSpeed = 50;
  HandleFightMessage(198, "");
  EXPECT_EQ(f.Players[0].GaugeSpeed, 50);
}

TEST_F(FightMessageTest, SharedOperationsOfTheEvents) {
  TRV_Fight& f = Enter();
  HandleFightMessage(220, List({Narrow(kOwnId, 1, 5, 5, 0, 100), Narrow(20002, 2, 9, 5, 0, 100),
                                Narrow(100040118, 2, 20, 20, 0, 100)}));
  Human& own = f.Players[0];
  own.Facing = 0;
  FaceEntryTarget(f, 0, 10, 0, std::string(5, '\0') + U32(20002));
  EXPECT_EQ(own.Facing, 0) << "only status 11";
  FaceEntryTarget(f, 0, 11, 0, std::string(5, '\0') + U32(20002));
  EXPECT_EQ(own.Facing, DirectionBetweenPoints(f, own.PixelOffsetX, own.PixelOffsetY, f.Players[1].PixelOffsetX,
                                               f.Players[1].PixelOffsetY, 0));
  FaceEntryTarget(f, 0, 11, 0, "short");  // no id: nothing matches
  Human& horse = f.Npcs[0];
  horse.ExitCellY = 7;
  ApplyCaptureStatus(f, 13, 0);
  EXPECT_EQ(horse.Captured, 1);
  EXPECT_EQ(horse.ExitCellY, 7) << "no escape point within reach";
  ApplyCaptureStatus(f, 13, 250);
  // The place caption of the special scenes.
  std::string caption = "Town";
  qe_FightServices.GetPlaceCaption = [&] { return caption; };
  qe_FightServices.SetPlaceCaption = [&](const std::string& c) { caption = c; };
  qe_FightServices.SceneName = [](int32_t scene) { return "Scene" + std::to_string(scene); };
  SaveControlCaption(f);
  EXPECT_EQ(caption, "Town");
  f.FightKind = 14;
  f.SceneId = 645600;
  SaveControlCaption(f);
  EXPECT_EQ(caption, "Scene3337");
  EXPECT_EQ(f.SavedControlCaption, "Town");
  RV->LeaveFight();
  EXPECT_EQ(caption, "Town") << "put back when the fight object is freed";
}

}  // namespace
