#include "foundation/qe_itemdb.h"
#include "martial/qe_kf_fightattr.h"
#include "fight/RV_Commands.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "testsupport/notice_capture.h"
#include "fight/RV_teststage.h"

namespace {

class FightCommandTest : public FightTest {
 protected:
  void TearDown() override {
    ClearArtFightAttributes();
  }
  std::string LastNotice() const { return note.Notices.empty() ? std::string() : note.Notices.back().Text; }
  bool Check(TRV_Fight& f, int command) {
    note.Notices.clear();
    f.PendingCommand = static_cast<uint8_t>(command);
    return CheckFightCommand(f);
  }
  testkit::NoticeCapture note;
};

TEST_F(FightCommandTest, ChecksInOrder) {
  TRV_Fight& f = Ready();
  f.ParticipantMode = 6;
  f.Players[0].StatusValues[Paralysis] = 1;
  EXPECT_FALSE(Check(f, 7));
  EXPECT_EQ(LastNotice(), std::string("观战中无法使用"));
  f.ParticipantMode = 1;
  EXPECT_FALSE(Check(f, 10));
  EXPECT_EQ(LastNotice(), std::string("麻痹状态下无法使用"));
  role->SectAutoCharge = 1;
  EXPECT_FALSE(Check(f, 9));
  EXPECT_TRUE(note.Notices.empty());
  f.Players[0].StatusValues[Paralysis] = 0;
  struct Case {
    int fracture;
    bool passes;
  } cases[] = {{150, true}, {151, false}};
  for (const Case& c : cases) {
    f.Players[0].StatusValues[Fracture] = static_cast<int16_t>(c.fracture);
    EXPECT_EQ(Check(f, 2), c.passes) << c.fracture;
  }
  EXPECT_EQ(LastNotice(), std::string("骨折状态无法使用"));
  f.Players[0].StatusValues[Fracture] = 0;
  // Poison: jing 19 is too little even with a small maximum; in a sect fight the unticked text grows.
  role->energy = 19;
  role->energyMax = 20;
  role->spirit = role->spiritMax = 100;
  f.CommandButtons[5].SkillCount = 1;
  EXPECT_FALSE(Check(f, 5));
  EXPECT_EQ(LastNotice(), std::string("精或神不足,无法使用"));
  role->energy = 100;
  role->energyMax = 100;
  f.CommandButtons[5].SkillCount = 0;
  f.FightKind = 10;
  EXPECT_FALSE(Check(f, 5));
  EXPECT_EQ(LastNotice(), std::string("尚未学会或未勾选毒术,门派比武须用限用武功"));
  f.CommandButtons[16].SkillCount = 0;
  EXPECT_FALSE(Check(f, 16));
  EXPECT_EQ(LastNotice(), std::string("尚未学会或未勾选阵法"));
  // Kind 19 lets everything through once the spectator test is passed; a firearm waives the unticked text.
  f.FightKind = 19;
  EXPECT_TRUE(Check(f, 26));
  f.FightKind = 1;
  role->innerPower = 50;
  f.Players[0].WeaponCode = 14903;
  f.CommandButtons[3].SkillCount = 0;
  EXPECT_TRUE(Check(f, 3));
}

TEST_F(FightCommandTest, RestNeedsAFifthOfJingAndShen) {
  TRV_Fight& f = Ready();
  role->energyMax = role->spiritMax = 100;
  role->energy = 19;
  role->spirit = 20;
  f.PressedCommand = 9;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(LastNotice(), std::string("精或神不足无法休息"));
  EXPECT_TRUE(comm->NormalList.empty());
  role->energy = 20;
  f.PressedCommand = 9;
  ExecuteFightCommand(f, 1);
  ASSERT_FALSE(comm->NormalList.empty());
  EXPECT_EQ(static_cast<uint8_t>(comm->NormalList.back()[0]), 222);
  EXPECT_EQ(static_cast<uint8_t>(comm->NormalList.back()[5]), 9);
  EXPECT_EQ(f.Players[0].Gauge, 0);
}

TEST_F(FightCommandTest, LightnessRange) {
  EXPECT_EQ(LightnessRangeFor(5, 100), 8);
  EXPECT_EQ(LightnessRangeFor(0, 20), 1);
  EXPECT_EQ(LightnessRangeFor(3, 81), 5);
  EXPECT_EQ(LightnessRangeFor(6, 50), 0);
  EXPECT_EQ(LightnessRangeFor(2, 0), 0);
  EXPECT_EQ(LightnessRangeFor(2, 601), 0);
  TRV_Fight& f = Ready();
  role->status[31 + 7] = 2201;  // the art equipped in slot 7
  role->skills[0].skillId = 2201;
  role->skills[0].level = 100;
  role->skillCount = 1;
  SetArtFightAttributes(2201, 0, 4.5f);  // rounds half to even: 4
  ComputeLightnessRange(f);
  EXPECT_EQ(f.Players[0].LightnessRange, 5);
  SetArtFightAttributes(2201, 0, 5.0f);
  ComputeLightnessRange(f);
  EXPECT_EQ(f.Players[0].LightnessRange, 8);
  TFightTestStage stage;
    stage->SlowStateOn = 1;  // item 27173's timed state runs
  ComputeLightnessRange(f);
  EXPECT_EQ(f.Players[0].LightnessRange, 4);
}

TEST_F(FightCommandTest, MoveAndAttackMarkReach) {
  TRV_Fight& f = Ready();
  f.PressedCommand = 1;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(f.PendingCommand, 1);
  EXPECT_EQ(f.Cell(20, 22).MoveMark, 1);
  EXPECT_EQ(f.Cell(20, 24).MoveMark, 1);
  EXPECT_EQ(f.Cell(20, 25).MoveMark, 0);
  EXPECT_EQ(f.Cell(20, 20).MoveMark, 0);  // the own cell costs 99
  f.PressedCommand = 2;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(f.PendingCommand, 2);
  EXPECT_EQ(f.Cell(21, 21).AttackMark, 1);
  EXPECT_EQ(f.Cell(22, 20).AttackMark, 0);
  EXPECT_EQ(f.Players[0].Reach, 2);
  // The cursor on a reachable cell marks the area there.
  f.CursorCellY = 21;
  f.CursorCellX = 20;
  MarkReachForMode(f, 5);
  EXPECT_EQ(f.Cell(21, 20).AreaMark, 1);
  EXPECT_EQ(f.Cell(21, 21).AreaMark, 0);
  // Mode 1 in fight kind 6 leaves the marks in place.
  f.FightKind = 6;
  f.Cell(20, 22).MoveMark = 1;
  f.PendingCommand = 0;
  MarkReachForMode(f, 1);
  EXPECT_EQ(f.Cell(20, 22).MoveMark, 1);
}

TEST_F(FightCommandTest, EscapeAndReturnedItems) {
  TRV_Fight& f = Ready();
  f.StartZones[20][20].EscapePoint = 1;
  f.PressedCommand = 10;
  ExecuteFightCommand(f, 1);
  ASSERT_FALSE(comm->NormalList.empty());
  EXPECT_EQ(comm->NormalList.back(), std::string(1, static_cast<char>(249)));
  comm->NormalList.clear();
  f.StartZones[20][20].EscapePoint = 0;
  f.PressedCommand = 10;
  ExecuteFightCommand(f, 1);
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_EQ(LastNotice(), std::string("此处非逃离点"));
  // Returned ammunition stops at the first refused add, with a warning.
  Human& own = f.Players[0];
  own.Gauge = 60;
  own.PendingItemCode = 16001;
  own.PendingItemKind = 18;
  own.PendingItemAmount = 1;
  own.PendingItemCount = 3;
  // Bag list 1 with room for two entries; the ammunition is an item of that list.
  const uint16_t savedIndex = ItemCodeIndex[16001];
  const ItemRecord savedRecord = ItemTable[7];
  ItemCodeIndex[16001] = 7;
  ItemTable[7] = ItemRecord{};
  ItemTable[7].Code = 16001;
  for (int i = 0; i < Tqe_Role::kListSize - 2; ++i) role->bag[0][static_cast<size_t>(i)] = Tqe_BagEntry{1, 1, 0, 1, 0, 0};
  role->listLength[0] = role->listCount[0] = Tqe_Role::kListSize - 2;
  ReturnPendingItem(f);
  EXPECT_EQ(role->listLength[0], Tqe_Role::kListSize);
  EXPECT_EQ(own.PendingItemCode, 0);
  ItemCodeIndex[16001] = savedIndex;
  ItemTable[7] = savedRecord;
}

TEST_F(FightCommandTest, ChoiceListsOpenAndTheirLastEntryCancels) {
  TRV_Fight& f = Ready();
  role->innerPower = 50;
  f.Players[0].Reach = 3;
  TableStructure& special = f.CommandButtons[3];
  special.SkillCount = 3;
  for (int k = 1; k <= 3; ++k) {
    special.Skills[k].SkillId = 1200 + k;
    special.Skills[k].Level = 5;  // grade 3: reach 3
  }
  f.PanelStage = 1;
  f.PressedCommand = 3;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(f.PanelStage, 2);  // the list opens
  EXPECT_EQ(f.Cell(21, 21).AttackMark, 0);
  special.SkillCount = 1;
  f.PressedCommand = 3;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(f.PendingCommand, 3);
  EXPECT_EQ(f.Players[0].ActionId / 100, 1201);
  EXPECT_EQ(f.Cell(21, 21).AttackMark, 1);  // marked at once
  // Inner power: the last entry cancels.
  f.CommandButtons[17].SkillCount = 7;
  f.CommandButtons[17].Skills[1].SkillId = 1501;
  f.PendingCommand = 17;
  f.ListChoice = 7;
  ChooseFightCommandEntry(f);
  EXPECT_EQ(f.PendingCommand, 0);
  // A choice the art's option byte does not allow does nothing; an allowed one prepares the art.
  SetArtFightAttributes(1501, 0x01, 0);
  f.PendingCommand = 17;
  f.ListChoice = 2;
  f.Players[0].ActionId = 0;
  ChooseFightCommandEntry(f);
  EXPECT_EQ(f.Players[0].ActionId, 0);
  f.ListChoice = 1;
  ChooseFightCommandEntry(f);
  EXPECT_EQ(f.Players[0].ActionId / 100, 1501);
}

}  // namespace
