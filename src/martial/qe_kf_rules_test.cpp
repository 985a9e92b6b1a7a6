#include "martial/qe_kf_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "role/qe_petbank.h"
#include "testsupport/kf_martial_floor_fixture.h"
#include "net/qe_comm.h"
#include "core/qe_gameglobals.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/short_body.h"

namespace {

using MartialTest = kftest::MartialFloorTest;
using testkit::FakeKFFight;
using Strings = std::vector<std::string>;

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// ---- item and skill use

class UseRulesTest : public MartialTest {};

TEST_F(UseRulesTest, FightStateKinds) {
  EXPECT_TRUE(RefuseItemUseByFightState(0));
  EXPECT_FALSE(RefuseItemUseByFightState(1));
  EXPECT_FALSE(RefuseItemUseByFightState(2));  // outside a fight kind 2 refuses nothing and says nothing
  EXPECT_EQ(Notices(), Strings{"非战斗中,无法使用"});
  ClearNotices();
  FakeKFFight fight;
  const struct {
    uint8_t fightKind, kind;
    bool refused;
    const char* notice;
  } cases[] = {{6, 1, true, "武林大会,无法使用"}, {10, 1, true, "门派比武,无法使用"}, {32, 1, true, "模拟比武,无法使用"},
               {18, 1, false, nullptr}, {5, 2, false, nullptr}, {1, 2, true, "非总坛战,无法使用"},
               {1, 0, false, nullptr}};
  for (const auto& c : cases) {
    fight.Kind = c.fightKind;
    EXPECT_EQ(RefuseItemUseByFightState(c.kind), c.refused) << int(c.fightKind) << "/" << int(c.kind);
    EXPECT_EQ(Notices(), c.notice ? Strings{c.notice} : Strings{});
    ClearNotices();
  }
}

TEST_F(UseRulesTest, ItemOrdersOfTheItemWindowAndShortcutBar) {
  // Outside a fight.
  EXPECT_TRUE(RefuseItemByFightRules(28171, true));
  EXPECT_EQ(Notices(), Strings{"非战斗中,无法使用"});  // kind 1 is not asked
  ClearNotices();
  EXPECT_FALSE(RefuseItemByFightRules(48020, true));
  EXPECT_TRUE(RefuseItemByFightRules(48017, false));
  EXPECT_FALSE(RefuseItemByFightRules(28011, true));
  men_->OwnMan().MapId = 1755;
  EXPECT_TRUE(RefuseItemByFightRules(48016, true));
  men_->OwnMan().MapId = 1;
  EXPECT_EQ(Notices(), (Strings{"非战斗中,无法使用", "特殊场景,不能使用此物品"}));
  ClearNotices();
  FakeKFFight fight;
  fight.Kind = 18;
  EXPECT_FALSE(RefuseItemByFightRules(28011, false));  // kind 1 refuses only 6, 10 and 32
  EXPECT_TRUE(RefuseItemByFightRules(48017, true));     // only in the headquarters war
  fight.Kind = 5;
  EXPECT_FALSE(RefuseItemByFightRules(48017, true));
  fight.Kind = 32;
  EXPECT_TRUE(RefuseItemByFightRules(28202, true));
  EXPECT_FALSE(RefuseItemByFightRules(28202, false));
  EXPECT_TRUE(RefuseItemByFightRules(28268, true));
  EXPECT_FALSE(RefuseItemByFightRules(28267, true));
  fight.Kind = 10;
  EXPECT_TRUE(RefuseItemByFightRules(28331, true));
  EXPECT_FALSE(RefuseItemByFightRules(28168, true));
  fight.Kind = 14;
  fight.Battle = 645600;
  EXPECT_TRUE(RefuseItemByFightRules(28168, true));
  EXPECT_EQ(Notices(), (Strings{"非总坛战,无法使用", "模拟比武,无法使用", "模拟比武,无法使用", "门派竞技中无法使用此道具",
                                "特殊战役不能使用此物品"}));
}

TEST_F(UseRulesTest, BattleBansSafeZonesAndTalisman) {
  FakeKFFight fight;
  fight.Kind = 14;
  men_->OwnMan().MapId = 4302;
  EXPECT_TRUE(IsBattleBannedForItems());
  men_->OwnMan().MapId = 1;
  fight.Battle = 380900;
  EXPECT_TRUE(IsBattleBannedForItems());
  fight.Battle = 127511;
  EXPECT_FALSE(IsBattleBannedForItems());
  fight.Kind = 10;
  role_->SetSectId(101);
  EXPECT_TRUE(IsBattleBannedForItems());

  fight.Kind = 5;
  men_->OwnMan().MapId = 9606;
  fight.PlayerRecords[0].CellY = 148;
  EXPECT_FALSE(IsInWarSafeZone());
  fight.PlayerRecords[0].CellY = 149;
  EXPECT_TRUE(IsInWarSafeZone());
  men_->OwnMan().MapId = 9614;
  EXPECT_FALSE(IsInWarSafeZone());

  // The talisman: sect 36 without the arts is refused even inside the safe zone.
  men_->OwnMan().MapId = 9606;
  role_->SetSectId(36);
  fight.PlayerRecords[0].ActionGauge = 43;
  EXPECT_FALSE(UseAttackItemInFight(58179, 1, 2));
  EXPECT_EQ(Notices(), Strings{"资格不符,无法使用"});
  ClearNotices();
  role_->skills[0] = {0, 50, 0, 3616};
  EXPECT_FALSE(UseAttackItemInFight(58179, 1, 2));
  EXPECT_EQ(Notices(), Strings{"安全区内无法使用寒冰生死符"});
  ClearNotices();
  fight.PlayerRecords[0].CellY = 10;
  EXPECT_TRUE(UseAttackItemInFight(58027, 1, 2));
  ASSERT_EQ(fight.ItemUses.size(), 1u);
  EXPECT_EQ(fight.ItemUses[0].code, 58027);
  fight.Pending = 1;  // an action pending: nothing happens
  EXPECT_FALSE(UseAttackItemInFight(58027, 1, 2));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(UseRulesTest, RecycleDrillMapAndPetBank) {
  EXPECT_TRUE(IsExcludedFromRecycle(11180));
  EXPECT_TRUE(IsExcludedFromRecycle(11179));
  EXPECT_TRUE(IsExcludedFromRecycle(63601));
  EXPECT_FALSE(IsExcludedFromRecycle(11185));
  qe_Commute->EventSwitch195 = 1;
  EXPECT_FALSE(IsExcludedFromRecycle(11180));
  EXPECT_TRUE(IsExcludedFromRecycle(11179));
  EXPECT_TRUE(IsMartialDrillMap(10718));
  EXPECT_FALSE(IsMartialDrillMap(10719));

  EXPECT_FALSE(PetBankHasBackpack());
  TPetBankGrid bank;
  qe_PetBankGrid = &bank;
  bank.Slots[99][0] = 58205 & 0xFF;
  bank.Slots[99][1] = 58205 >> 8;
  EXPECT_TRUE(PetBankHasBackpack());
  qe_PetBankGrid = nullptr;
}

TEST_F(UseRulesTest, CombatScrolls) {
  EXPECT_FALSE(UseCombatScroll(58605));
  EXPECT_EQ(Notices(), Strings{"非战斗中,无法使用"});
  ClearNotices();
  FakeKFFight fight;
  fight.ClaySlot = 58603;
  EXPECT_FALSE(UseCombatScroll(58605));
  EXPECT_EQ(Notices(), Strings{"绝学泥偶效用仍在"});
  ClearNotices();
  fight.ClaySlot = 0;
  fight.PlayerRecords[0].InternalForce = 35;
  role_->killingAura = 20000;
  records_->ReducedCostSwitch[1] = 1;
  EXPECT_TRUE(UseCombatScroll(58605));  // with a switch on: 35 force, still 20000 aura
  EXPECT_EQ(fight.ClaySlot, 58605);
  fight.ClaySlot = 0;
  role_->killingAura = 19999;
  std::string text;
  SkillUseRefusal(58605, text);
  EXPECT_EQ(text, "杀气不足");
  records_->ReducedCostSwitch[1] = 0;
  role_->killingAura = 20000;
  SkillUseRefusal(58605, text);
  EXPECT_EQ(text, "内力不足");
  fight.PlayerRecords[0].InternalForce = 350;
  fight.WeaponKind = 12;
  SkillUseRefusal(58605, text);
  EXPECT_EQ(text, "手上武器不符");
  SkillUseRefusal(58612, text);
  EXPECT_EQ(text, "");
  fight.Kind = 10;
  SkillUseRefusal(58612, text);
  EXPECT_EQ(text, "门派比武,无法使用");
}

TEST(ScrollWeaponTest, KindsOfTheScrollGroups) {
  EXPECT_TRUE(ScrollFitsWeaponKind(0, 58603));
  EXPECT_TRUE(ScrollFitsWeaponKind(16, 58632));
  EXPECT_FALSE(ScrollFitsWeaponKind(11, 58611));
  EXPECT_TRUE(ScrollFitsWeaponKind(12, 58620));
  EXPECT_TRUE(ScrollFitsWeaponKind(11, 58623));
  EXPECT_TRUE(ScrollFitsWeaponKind(13, 58629));
  EXPECT_TRUE(ScrollFitsWeaponKind(15, 58635));
  EXPECT_FALSE(ScrollFitsWeaponKind(15, 58636));
  EXPECT_EQ(FixedWeaponKind(15902), 11);
  EXPECT_EQ(FixedWeaponKind(15907), -1);
}

// ---- costs and durations

class CostTest : public MartialTest {
 protected:
  std::string Refusal(int32_t art, int32_t level) {
    std::string text;
    SpecialArtCostRefusal(art, level, text);
    return text;
  }
};

TEST_F(CostTest, SpecialArtCosts) {
  EXPECT_EQ(Refusal(5500, 0), "");  // no fight: nothing to refuse
  FakeKFFight fight;
  fight.PlayerRecords[0].InternalForce = 200;
  role_->killingAura = 2000;
  EXPECT_EQ(Refusal(5500, 1), "");  // counts as 150
  EXPECT_EQ(Refusal(5500, 0), "等级不符");
  EXPECT_EQ(Refusal(1050, 599), "等级不符");
  EXPECT_EQ(Refusal(5512, 300), "等级不符");
  role_->MeridianFreed = 1;
  EXPECT_EQ(Refusal(5512, 300), "");
  role_->MeridianFreed = 0;
  fight.PlayerRecords[0].InternalForce = 250;
  role_->killingAura = 6000;
  EXPECT_EQ(Refusal(5500, 200), "");  // cost 250, need 6000
  role_->status[23] = 1;        // severe injury: 250 becomes 262
  EXPECT_EQ(Refusal(5500, 200), "内力不足");
  fight.PlayerRecords[0].InternalForce = 262;
  EXPECT_EQ(Refusal(5500, 200), "");
  fight.PlayerRecords[0].InternalForce = 0;
  role_->killingAura = 0;
  EXPECT_EQ(Refusal(5500, 200), "杀气不足");  // both short: the aura text
  records_->ReducedCostSwitch[0] = 1;
  fight.PlayerRecords[0].InternalForce = 26;
  role_->killingAura = 600;
  EXPECT_EQ(Refusal(5500, 200), "");
  // The high-level path with a switch: stored values (75 gives 8).
  role_->MeridianFreed = 1;
  fight.PlayerRecords[0].InternalForce = 8;
  role_->status[23] = 0;
  role_->killingAura = 1100;
  EXPECT_EQ(Refusal(5508, 251), "");
  role_->killingAura = 1099;
  EXPECT_EQ(Refusal(5508, 251), "杀气不足");
  const SpecialArtCost p = SpecialArtCostParams(5508);
  EXPECT_EQ(p.ForceBase, 175);
  EXPECT_EQ(SpecialArtCostParams(5506).MinLevel, 600);
}

TEST_F(CostTest, ActionDurations) {
  const int32_t savedRate = DXTimer1FrameRate.Rate;
  DXTimer1FrameRate.Rate = 50;  // c = 19
  EXPECT_EQ(ActionDuration(100601, 10), 681);
  EXPECT_EQ(ActionDuration(100601, 0), 361);
  EXPECT_EQ(ActionDuration(110807, 10), 0);
  EXPECT_EQ(ActionDuration(250901, 10), 300);
  EXPECT_EQ(ActionDuration(10001, 10), 300);
  EXPECT_EQ(ActionDuration(123456, 10), 300);
  kf_.AppendOwnSelfArt(SelfArtRecord::Make(10001, 0, "x", {10, 90, 120, 80}));
  records_->SelfArtCount = 1;
  EXPECT_EQ(SelfArtLightFrames(10001), 36);
  EXPECT_EQ(ActionDuration(1000105, 10), 684);
  EXPECT_EQ(ActionDuration(1000205, 10), 0);  // not in the own list
  kf_.AppendOwnSelfArt(SelfArtRecord::Make(10002, 0, "y", {1, 1, 1, 1}));
  records_->SelfArtCount = 2;
  EXPECT_EQ(ActionDuration(1000201, 10), (19 + 30) * 24);
  DXTimer1FrameRate.Rate = 0;  // c = 1000 before the first measurement
  const auto large = [](const ActionFrameRow& r) { return r.Frames >= 70 && r.SkillId / 100 != 2509; };
  const ActionFrameRow* big = std::find_if(ActionFrameTable(), ActionFrameTable() + ActionFrameTableSize(), large);
  ASSERT_NE(big, ActionFrameTable() + ActionFrameTableSize());
  EXPECT_EQ(ActionDuration(big->SkillId, 10), 65500);
  DXTimer1FrameRate.Rate = savedRate;

  EXPECT_EQ(ActionFrameTableSize(), 1870u);
  int32_t f, p, s;
  LookupActionFrames(900001, f, p, s);
  EXPECT_EQ(f * 10000 + p * 10 + s, 14 * 10000 + 142 * 10 + 0);
  LookupActionFrames(510091, f, p, s);
  EXPECT_GT(f + p, 0);
  for (size_t i = 0; i < ActionFrameTableSize(); ++i) {
    const ActionFrameRow& r = ActionFrameTable()[i];
    ASSERT_TRUE(i == 0 || ActionFrameTable()[i - 1].SkillId < r.SkillId);
    ASSERT_LE(r.Frames, 79);
    ASSERT_LE(r.Steady, r.Frames);
    ASSERT_LE(r.Steady, 66);
    ASSERT_GE(r.Pace, 1);
    ASSERT_LE(r.Pace, 200);
  }
  EXPECT_EQ(SpeedFactorOfLevel(600), 0);
  EXPECT_EQ(SpeedFactorOfLevel(601), 10);
  EXPECT_EQ(SpeedFactorOfLevel(19), 10);
  EXPECT_EQ(SpeedFactorOfLevel(59), 8);
  EXPECT_TRUE(IsSpecialSkillId(552901));
  EXPECT_TRUE(IsSpecialSkillId(133501));
  EXPECT_FALSE(IsSpecialSkillId(133601));
  EXPECT_FALSE(HasSpeedArt());
  role_->skills[3] = {0, 1, 0, 3004};
  EXPECT_TRUE(HasSpeedArt());
}

// The practice and the logout-study windows ask the same two rules.
TEST(PracticeRulesTest, CastrationBarredArtsAndLevelCaps) {
  EXPECT_EQ(PracticeLevelCap(1050), 200);
  EXPECT_EQ(PracticeLevelCap(1051), 100);
  EXPECT_EQ(PracticeLevelCap(1052), 0);
  EXPECT_TRUE(IsCastrationBarredArt(2305));
  EXPECT_TRUE(IsCastrationBarredArt(1001));
  EXPECT_TRUE(IsCastrationBarredArt(4031));
  EXPECT_FALSE(IsCastrationBarredArt(2309));
  EXPECT_FALSE(IsCastrationBarredArt(1003));
}

TEST(FrameRateTest, MeasuredOverEachSecondAndRounded) {
  TFrameRateMeter m;
  m.Count(0);
  for (uint32_t t = 20; t <= 980; t += 20) m.Count(t);
  EXPECT_EQ(m.Rate, 0);
  m.Count(1000);
  EXPECT_EQ(m.Rate, 50);
  m.Count(2500);  // one event in 1500 ms
  EXPECT_EQ(m.Rate, 1);
}

// ---- secret books and manuals

class BookTest : public MartialTest {
 protected:
  void Qualify58668() {
    Tqe_Role& r = *role_;
    r.strength = 40;
    r.attribute31 = 33;
    r.attribute33 = 60;
    r.attribute35 = 45;
    r.constitution = 33;
    r.combatExperience = 80000000;
    r.attribute68 = 100000;
    r.arts[11].level = 130;
  }
};

TEST_F(BookTest, SecretBookLevels) {
  Qualify58668();
  EXPECT_EQ(BookLearnLevel(58668), 180);  // all 200-row values but no prerequisite art
  role_->skills[0] = {0, 200, 0, 1054};
  EXPECT_EQ(BookLearnLevel(58668), 200);
  role_->skills[0] = {};
  role_->attribute31 = 32;
  EXPECT_EQ(BookLearnLevel(58668), 0);  // the 150 row needs the tier-3 prerequisite
  role_->skills[0] = {0, 170, 0, 1050};
  EXPECT_EQ(BookLearnLevel(58668), 200);  // courage 32 still meets the 200 row
  role_->attribute33 = 55;
  EXPECT_EQ(BookLearnLevel(58668), 150);

  records_->OnlineTimeUnits = 216000;
  EXPECT_EQ(BookLearnLevel(57973), 200);
  EXPECT_EQ(BookLearnLevel(57974), 0);  // not castrated
  role_->Castrated = 1;
  EXPECT_EQ(BookLearnLevel(57974), 200);
  records_->OnlineTimeUnits = 215999;
  EXPECT_EQ(BookLearnLevel(57973), 0);
  EXPECT_EQ(BookLearnLevel(12345), 0);

  // 58675: basic skill 125 is enough for the 200 row only.
  Tqe_Role& r = *role_;
  ResetRole(r);
  r.strength = 60;
  r.attribute33 = 40;
  r.constitution = 50;
  r.attribute68 = 48000;
  r.arts[11].level = 125;
  r.SetSectId(25);
  r.skills[0] = {0, 180, 0, 3898};
  EXPECT_EQ(BookLearnLevel(58675), 200);
  r.strength = 55;
  EXPECT_EQ(BookLearnLevel(58675), 0);
  r.arts[11].level = 130;
  EXPECT_EQ(BookLearnLevel(58675), 150);

  // 58669: comprehension at most 25 for the 200 row, at most 28 for the 150 row.
  ResetRole(r);
  r.strength = 60;
  r.attribute33 = 50;
  r.constitution = 55;
  r.combatExperience = 50000000;
  r.attribute68 = 50000;
  r.arts[11].level = 130;
  r.SetSectId(26);
  r.sectSkill = 100;
  r.skills[0] = {0, 200, 0, 2626};
  r.attribute32 = 25;
  EXPECT_EQ(BookLearnLevel(58669), 200);
  r.attribute32 = 26;
  EXPECT_EQ(BookLearnLevel(58669), 150);
  r.attribute32 = 29;
  EXPECT_EQ(BookLearnLevel(58669), 0);
  EXPECT_EQ(SecretBookNameIndex(58669), 1);
  EXPECT_EQ(SecretBookArtNames[static_cast<size_t>(SecretBookNameIndex(33707))], std::string("太极拳奥义"));
  EXPECT_EQ(SecretBookNameIndex(33704), -1);
  EXPECT_EQ(SecretBookQuestion(58669, 150), "「使用秘笈,将可获得降龙十八掌武功150级，确定要使用吗？」");
  EXPECT_EQ(SecretBookQuestion(33704, 200), "「使用秘笈,将可获得武功200级，确定要使用吗？」");
}

TEST_F(BookTest, Prerequisites) {
  Tqe_Role& r = *role_;
  r.skills[0] = {0, 200, 0, 3305};
  r.SetSectId(33);
  r.sectSkill = 99;
  EXPECT_FALSE(SpecialArtPrerequisitesMet(5521, 1));
  r.SetSectId(5);
  EXPECT_TRUE(SpecialArtPrerequisitesMet(5521, 1));
  r.skills[0] = {0, 200, 0, 3883};
  r.skills[1] = {0, 200, 0, 3887};
  EXPECT_TRUE(SpecialArtPrerequisitesMet(5507, 1));
  EXPECT_FALSE(SpecialArtPrerequisitesMet(5507, 3));
  r.skills[2] = {0, 170, 0, 3207};
  EXPECT_TRUE(SpecialArtPrerequisitesMet(5507, 3));
  r.SetSectId(36);
  r.sectSkill = 100;
  r.skills[3] = {0, 180, 0, 2125};
  EXPECT_TRUE(SpecialArtPrerequisitesMet(5510, 1));
  r.SetSectId(26);
  EXPECT_FALSE(SpecialArtPrerequisitesMet(5510, 1));
  EXPECT_FALSE(SpecialArtPrerequisitesMet(5506, 1));
}

TEST_F(BookTest, Manuals) {
  std::string text;
  Tqe_Role& r = *role_;
  r.combatExperience = 100000000;
  SpecialManualRefusal(58998, text);
  EXPECT_EQ(text, "");  // even with basic skill 6 at 0
  r.skills[7] = {0, 1, 0, 3801};
  SpecialManualRefusal(58998, text);
  EXPECT_EQ(text, "『条件不合，无法使用』！");
  {
    FakeKFFight fight;
    SpecialManualRefusal(58998, text);
    EXPECT_EQ(text, "战斗中不能使用此物品");
  }
  // 58652: the first condition holds, the attributes fail, the substitute item passes.
  ResetRole(r);
  r.combatExperience = 50000000;
  r.attribute68 = 48000;
  r.skills[0] = {0, 100, 0, 3805};
  r.skills[1] = {0, 60, 0, 3931};
  r.skills[2] = {0, 60, 0, 3504};
  r.arts[5].level = 130;
  SpecialManualRefusal(58652, text);
  EXPECT_EQ(text, "『条件不合，无法使用』！");
  r.bag[2][0] = {28206, 1, 0, 1, 0};
  r.listLength[2] = r.listCount[2] = 1;
  SpecialManualRefusal(58652, text);
  EXPECT_EQ(text, "");
  r.arts[5].level = 129;
  SpecialManualRefusal(58652, text);
  EXPECT_EQ(text, "『条件不合，无法使用』！");

  // Art manual 3879.
  ResetRole(r);
  r.combatExperience = 40000000;
  r.attribute33 = 30;
  r.arts[2].level = 100;
  records_->OnlineTimeUnits = 192000;
  r.skills[0] = {0, 99, 0, 3809};
  text = "3879";
  ArtManualRefusal(text);
  EXPECT_EQ(text, "条件不足");
  r.skills[0].level = 100;
  text = "3879";
  ArtManualRefusal(text);
  EXPECT_EQ(text, "");
  r.Castrated = 1;
  text = "3879";
  ArtManualRefusal(text);
  EXPECT_EQ(text, "条件不足");
  text = "3809";
  ArtManualRefusal(text);
  EXPECT_EQ(text, "身上已有此套武学");
  for (int i = 0; i < 16; ++i) r.skills[static_cast<size_t>(i)] = {0, 1, 0, static_cast<uint16_t>(1000 + i)};
  text = "1000";
  ArtManualRefusal(text);
  EXPECT_EQ(text, "身上武功已满,不能习得");
  ArtSlotsFullRefusal(text);
  EXPECT_EQ(text, "");
  for (auto& e : r.skills) e.skillId = 1;
  ArtSlotsFullRefusal(text);
  EXPECT_EQ(text, "身上武功已满,不能习得");
  EXPECT_EQ(ArtOfArtManual(58452), 3879);
}

// ---- server-driven combatant and gear updates

class CombatantTest : public MartialTest {};

TEST_F(CombatantTest, StatesAndStatuses) {
  ApplyState3ToCombatant(5, 1);  // no fight: nothing
  FakeKFFight fight;
  fight.PlayerRecords[3].InUse = 1;
  fight.PlayerRecords[3].Id = 5;
  fight.Kind = 32;
  ApplyState3ToCombatant(5, 5);
  ApplyState3ToCombatant(5, 5);
  EXPECT_EQ(fight.PlayerRecords[3].State3, 0);
  EXPECT_EQ(Notices(), (Strings{"模拟比武,无法使用", "模拟比武,无法使用"}));
  ApplyStatusToCombatant(5, 1, 23);
  EXPECT_EQ(fight.PlayerRecords[3].Status[23], 1);
  ApplyStatusToCombatant(5, 1, 200);  // outside the status words: nothing
  fight.Kind = 1;
  ApplyState3ToCombatant(5, 2);
  EXPECT_EQ(fight.PlayerRecords[3].State3, 0);
  ApplyState3ToCombatant(5, 1);
  AdvanceState3Flags();
  EXPECT_EQ(fight.PlayerRecords[3].State3, 2);
  ApplyState3ToCombatant(5, 5);
  EXPECT_EQ(fight.PlayerRecords[3].State3, 5);
}

TEST_F(CombatantTest, EffectEntries) {
  FakeKFFight fight;
  fight.PlayerRecords[2].InUse = 1;
  fight.PlayerRecords[2].Id = 9;
  fight.NpcRecords[1].InUse = 1;
  fight.NpcRecords[1].Id = 100100000;
  fight.NpcRecords[1].EffectValue2[0] = 77;
  fight.NpcRecords[0].InUse = 1;
  fight.NpcRecords[0].Id = 200000123;
  std::string body = Bytes({24}) + U32(9) + U32(500) + Bytes({5}) + U32(9) + U32(1) + Bytes({5}) +
                     U32(100100000) + U32(8) + Bytes({2}) + U32(200000123) + U32(4) + Bytes({1}) + U32(9) +
                     U32(0x80000000u) + Bytes({1}) + U32(199900000) + U32(3) + Bytes({1, 2, 3});
  ApplyCombatantEffects(body);
  const TKFCombatant& p = fight.PlayerRecords[2];
  EXPECT_EQ(p.EffectMarker[3], 59);
  EXPECT_EQ(p.EffectKind[3], 24);
  EXPECT_EQ(p.EffectActive[3], 1);
  EXPECT_EQ(p.EffectValue[3], 500);
  EXPECT_EQ(p.EffectValue2[3], 500);
  EXPECT_EQ(p.EffectMarker[0], 0);  // kind 5 for a player and a value above 2^31-1 change nothing
  const TKFCombatant& n = fight.NpcRecords[1];
  EXPECT_EQ(n.EffectMarker[0], 33);
  EXPECT_EQ(n.EffectKind[0], 5);
  EXPECT_EQ(n.EffectActive[0], 0);
  EXPECT_EQ(n.EffectValue[0], 8);
  EXPECT_EQ(n.EffectValue2[0], 77);
  EXPECT_EQ(fight.NpcRecords[0].EffectKind[0], 2);
  fight.Players = 0;
  fight.PlayerRecords[2].EffectMarker[0] = 0;
  ApplyCombatantEffects(Bytes({1}) + U32(9) + U32(1));
  EXPECT_EQ(fight.PlayerRecords[2].EffectMarker[0], 0);
}

TEST_F(CombatantTest, FirearmAndKiteReplacement) {
  role_->EquipSlot(6) = {static_cast<int16_t>(45000), 3, 1, 0};
  const std::string firearm = Bytes({0xC8, 0xAF, 3, 0, 1, 0xC9, 0xAF, 9, 0, 2});  // 45000 -> 45001
  ReplaceFirearm(firearm);  // outside a fight: nothing
  EXPECT_EQ(role_->EquipSlot(6).Code(), 45000);
  {
    FakeKFFight fight;
    EXPECT_TRUE(testkit::ShortBody([&] { ReplaceFirearm(firearm.substr(0, 9)); }));
    EXPECT_EQ(role_->EquipSlot(6).Code(), 45000);
    ReplaceFirearm(firearm);
    EXPECT_EQ(role_->EquipSlot(6).Code(), 45001);
    EXPECT_EQ(role_->EquipSlot(6).amount, 9);
    EXPECT_EQ(men_->OwnMan().Firearm.Code, 45001);
    for (const auto& list : role_->bag)
      for (const auto& e : list) EXPECT_EQ(e.Code(), 0);
  }
  role_->KiteSlot = {static_cast<int16_t>(45307), 2, 0, 0};
  men_->OwnMan().Kite = {45307, 2, 0};
  EXPECT_EQ(KiteViewRadius(), 6);
  ReplaceKite(Bytes({1}));  // one non-zero byte: nothing
  ReplaceKite(Bytes({0, 0}));
  EXPECT_EQ(role_->KiteSlot.Code(), 45307);
  ReplaceKite(Bytes({0}));
  EXPECT_EQ(role_->KiteSlot.Code(), 0);
  EXPECT_EQ(men_->OwnMan().Kite.Code, 0);
  EXPECT_EQ(KiteViewRadius(), 0);
  EXPECT_EQ(Notices(), Strings{"风筝已损坏"});
  ReplaceKite(Bytes({0x0B, 0xB1, 1, 0, 4}));
  EXPECT_EQ(role_->KiteSlot.Code(), 45323);
  EXPECT_EQ(role_->KiteSlot.durability, 4);
  EXPECT_EQ(FightWeatherAmount(3, 5625), 3);
  EXPECT_EQ(FightWeatherAmount(3, 5641), 0);
  EXPECT_EQ(FightWeatherAmount(4, 5630), 0);
}

// ---- weapon attribute text and the special-art slot

TEST_F(MartialTest, WeaponAttributeTexts) {
  kf_.SetSkillNames({SkillNameRecord{1022, "独孤剑"}});
  WeaponAttributeRecord& w = records_->WeaponAttributes[3];
  w.Kind1 = 2;
  w.Value1 = 5;
  w.Kind2 = 11;
  w.Value2 = 3;
  w.ArtId = 1022;
  std::string text;
  WeaponAttributeText(3, 1, text);
  EXPECT_EQ(text, "属性:隐 +5");
  WeaponAttributeText(3, 2, text);
  EXPECT_EQ(text, "属性:爆 (独孤剑) +3");
  w.ArtId = 4444;
  WeaponAttributeText(3, 2, text);
  EXPECT_EQ(text, "属性:爆 () +3");
  for (uint8_t kind : {0, 5, 10, 18, 255}) {
    w.Kind1 = kind;
    WeaponAttributeText(3, 1, text);
    EXPECT_EQ(text, "尚未设定武器属性") << int(kind);
  }
  WeaponAttributeText(41, 1, text);
  EXPECT_EQ(text, "尚未设定武器属性");
  uint8_t slot = 9;
  SpecialArtEquipSlot(slot, 5521);
  EXPECT_EQ(slot, 4);
  slot = 9;
  SpecialArtEquipSlot(slot, 5506);
  EXPECT_EQ(slot, 9);
  SpecialArtEquipSlot(slot, 1050);
  EXPECT_EQ(slot, 9);
  EXPECT_EQ(MartialSlotOfSkill(7, 5501), 2);
}

}  // namespace
