#include <cstring>
#include <string>

#include "martial/SOV_PureShow.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "fight/RV_KFLink.h"
#include "fight/RV_Mercenary.h"
#include "fight/RV_Messages.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "fight/RV_teststage.h"
#include "testsupport/fight_state_builder.h"

namespace {

std::string LinkByte(int v) { return std::string(1, static_cast<char>(v)); }
std::string LinkLong(int32_t v) { return LongToText(v); }

constexpr int32_t kLinkOtherId = 20001;
constexpr int32_t kLinkNpcId = 100000000 + 501;  // NPC record 0

class FightLinkTest : public FightTest {
 protected:
  // The own player and another player (side 1), an NPC (side 2).
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, kOwnId, 10, 10, 1, 1);
    testkit::AddCombatant(f, true, kLinkOtherId, 12, 10, 1, 1);
    testkit::AddCombatant(f, false, 501, 20, 20, 1, 2);
    testkit::FinishFightState(f);
    return f;
  }
};

TEST_F(FightLinkTest, MartialRulesReadAndWriteTheRunningFightsRecords) {
  EXPECT_EQ(qe_KFFight, nullptr);
  TRV_Fight& f = Ready(3);
  ASSERT_NE(qe_KFFight, nullptr);
  RV->BattleId = 21208;
  EXPECT_EQ(qe_KFFight->FightKind(), 3);
  EXPECT_EQ(qe_KFFight->BattleId(), 21208);
  EXPECT_EQ(qe_KFFight->PlayerCount(), 2);
  EXPECT_EQ(qe_KFFight->Player(250), nullptr);
  EXPECT_EQ(qe_KFFight->Npc(-1), nullptr);
  f.Players[0].InnerForce = 350;
  f.Players[0].Gauge = 43;
  TKFCombatant& own = *qe_KFFight->Own();
  EXPECT_EQ(own.Id, kOwnId);
  EXPECT_EQ(own.InternalForce, 350);
  EXPECT_EQ(own.ActionGauge, 43);
  EXPECT_EQ(own.CellY, 10);
  // The server's combatant updates land in the records the fight engine uses.
  ApplyStatusToCombatant(kLinkOtherId, 1, 23);
  EXPECT_EQ(f.Players[1].StatusValues[23], 1);
  ApplyState3ToCombatant(kLinkOtherId, 1);
  AdvanceState3Flags();
  EXPECT_EQ(f.Players[1].State3, 2);
  ApplyCombatantEffects(LinkByte(2) + LinkLong(kLinkOtherId) + LinkLong(30) + LinkByte(5) + LinkLong(kLinkNpcId) + LinkLong(8));
  EXPECT_EQ(f.Players[1].EffectSlotMarker[1], 34);
  EXPECT_EQ(f.Players[1].EffectSlotKind[1], 2);
  EXPECT_EQ(f.Players[1].EffectSlotActive[1], 1);
  EXPECT_EQ(f.Players[1].TickEffects[1], 30);
  EXPECT_EQ(f.Players[1].TickEffectLosses[1], 30);
  EXPECT_EQ(f.Npcs[0].EffectSlotMarker[0], 33);
  EXPECT_EQ(f.Npcs[0].EffectSlotKind[0], 5);
  EXPECT_EQ(f.Npcs[0].TickEffects[0], 8);
  // The clay figure, the pending command and the weapon rule of the combat scrolls.
  qe_KFFight->SetClayFigurineSlot(58603);
  EXPECT_EQ(f.ActiveFigureCode, 58603);
  f.PendingCommand = 4;
  EXPECT_EQ(qe_KFFight->PendingAction(), 4);
  EXPECT_TRUE(qe_KFFight->ScrollFitsWeapon(58603));   // bare hands
  EXPECT_FALSE(qe_KFFight->ScrollFitsWeapon(58612));  // needs a weapon of class 12
  RV->LeaveFight();
  EXPECT_EQ(qe_KFFight, nullptr);
}

TEST_F(FightLinkTest, AbilityCodesAreTheStateSlotsKind239Writes) {
  TRV_Fight& f = Ready();
  HandleFightMessage(239, LinkLong(kOwnId) + LinkByte(31) + LinkLong(kOwnId) + LinkByte(18) + LinkLong(kOwnId) + LinkByte(73));
  EXPECT_EQ(AbilityCodeA(f.Players[0]), 31);
  EXPECT_EQ(AbilityCodeB(f.Players[0]), 18);
  EXPECT_EQ(InnerArtCodeC(f.Players[0]), 73);
  const TKFCombatant& own = *qe_KFFight->Own();
  EXPECT_EQ(own.AbilityA, 31);
  EXPECT_EQ(own.AbilityB, 18);
  EXPECT_EQ(own.InnerArtC, 73);
  // The show reaches player record k through the link, and clears the codes there.
  TPureShowCodes codes;
  ASSERT_TRUE(FightPureShowCombatant(0, codes));
  EXPECT_EQ(*codes.Id, kOwnId);
  *codes.A = 0;
  EXPECT_EQ(AbilityCodeA(f.Players[0]), 0);
  EXPECT_FALSE(FightPureShowCombatant(250, codes));
  RV->LeaveFight();
  EXPECT_FALSE(FightPureShowCombatant(0, codes));
}

TEST_F(FightLinkTest, CurrentFightSkillIsTheOwnAction) {
  ResetSkillEffectServices();
  EXPECT_EQ(OwnFightActionSkill(), 0);
  TRV_Fight& f = Ready();
  f.Players[0].ActionId = 552701;
  f.Players[0].ActionLevel = 185;
  f.SavedActionId = 550001;  // a clay figure's saved action is not the current one
  EXPECT_EQ(OwnFightActionSkill(), 552701);
  EXPECT_EQ(OwnFightActionLevel(), 185);
}

TEST_F(FightLinkTest, CharacterValuesComeFromTheRole) {
  role->arts[14].level = 120;  // 基本暗器
  role->arts[8].level = 60;    // 基本毒术
  role->arts[9].level = 80;    // 基本医术
  role->status[31 + 7] = 2201;
  role->status[31 + 14] = static_cast<int16_t>(55001 - 65536);  // stored as a word
  EXPECT_EQ(OwnHiddenWeaponMastery(), 120);
  EXPECT_EQ(OwnPoisonMastery(), 60);
  EXPECT_EQ(OwnMedicineMastery(), 80);
  EXPECT_EQ(OwnFightArtSlot(7), 2201);
  EXPECT_EQ(OwnFightArtSlot(14), 55001);
  EXPECT_EQ(OwnFightArtSlot(15), 0);
  EXPECT_EQ(OwnFightArtSlot(-1), 0);
  EXPECT_EQ(OwnMercenaryCount(), 0);
  role->mercenaries[1].inUse = 1;
  EXPECT_EQ(OwnMercenaryCount(), 1);
  qe_Role = nullptr;
  EXPECT_EQ(OwnHiddenWeaponMastery(), 0);
  EXPECT_EQ(OwnFightArtSlot(7), 0);
  EXPECT_EQ(OwnMercenaryCount(), 0);
  qe_Role = role.get();
}

TEST_F(FightLinkTest, WeaponAndLoadComeFromTheWeaponSlotUnlessSet) {
  role->EquipSlot(6) = {14903, static_cast<int16_t>(3 * 4 + (5 << 10)), 50, 0};  // 3 in the gun, 5 loaded so far
  EXPECT_EQ(OwnFightWeaponWord(), 14903);
  EXPECT_EQ(OwnAmmoWord() & 0xFF, 12);
  EXPECT_EQ((OwnAmmoWord() & 0xFF) / 4, 3) << "the loaded count";
  EXPECT_EQ(OwnAmmoByte(), 50) << "the firearm's variant byte";
  role->FightWeaponWord = 15901;
  role->AmmoWord = 58214;
  EXPECT_EQ(OwnFightWeaponWord(), 15901);
  EXPECT_EQ(OwnAmmoWord(), 58214);
  qe_Role = nullptr;
  EXPECT_EQ(OwnAmmoWord(), 0);
  qe_Role = role.get();
}

TEST_F(FightLinkTest, EscortRobberCarriesTheEscortItem) {
  TRV_Fight& f = Enter(1);
  f.EscortFight = 1;
  EXPECT_FALSE(IsEscortRobber(f));
  role->EquipSlot(1) = {static_cast<int16_t>(51323 - 65536), 1, 0, 0};  // held (an equipment slot counts)
  EXPECT_TRUE(IsEscortRobber(f));
  f.EscortFight = 0;
  EXPECT_FALSE(IsEscortRobber(f));
}

TEST_F(FightLinkTest, StageFlagsAreReadFromTheStageController) {
  EXPECT_FALSE(StageBuildingFlag(1));
  EXPECT_FALSE(StageTradeResultFlag());
  TFightTestStage stage;
  stage->BuildingFlag2 = 1;
  stage->TradeResultFlag = 1;
  EXPECT_FALSE(StageBuildingFlag(1));
  EXPECT_TRUE(StageBuildingFlag(2));
  EXPECT_FALSE(StageBuildingFlag(3));
  EXPECT_TRUE(StageTradeResultFlag());
}

TEST_F(FightLinkTest, MercenaryOrdersSetTheTacticOrFullAutomatic) {
  TRV_Fight& f = Ready();
  Human& merc = f.Npcs[0];
  merc.OwnerId = kOwnId;
  CarryOutMercenaryOrder(f, 3);  // no mercenary carried: nothing
  EXPECT_EQ(merc.StanceCommand, 0);
  role->mercenaries[0].inUse = 1;
  role->mercenaries[0].code = 43002;
  role->selectedMercenary = 1;
  CarryOutMercenaryOrder(f, 3);
  EXPECT_EQ(role->mercenaries[0].mode, 2);
  EXPECT_EQ(merc.StanceCommand, 2);
  EXPECT_EQ(std::memcmp(&merc.AiBlockCopy, &f.AiBlocks[0], sizeof merc.AiBlockCopy), 0);
  EXPECT_EQ(merc.BehaviourOff, 0);
  CarryOutMercenaryOrder(f, 10);  // not an order
  EXPECT_EQ(merc.BehaviourOff, 0);
  CarryOutMercenaryOrder(f, 9);
  EXPECT_EQ(merc.BehaviourOff, 1);
  EXPECT_EQ(role->mercenaries[0].mode, 2);
}

}  // namespace
