// The advanced gear's bonus totals: the variant word's bits, the attribute pairs, the ice stop and the
// altar bonuses.
#include "features/life/Mef_GearBonus.h"

#include <gtest/gtest.h>

#include "foundation/qe_itemdb.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/role_fixture.h"

namespace {

class GearBonusTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    Add(30001, 1, kAdvancedGearClass, 0, 0);  // an advanced weapon
    Add(30002, 11, 0, 2601, 7);               // armour with all attacks and ice attack
    Add(11179, 1, 0, 0, 0);                   // stops the ice sums
    BuildItemCodeIndex();
  }
  void Add(uint16_t code, uint8_t kind, uint8_t gearClass, int32_t attribute, int32_t value) {
    ItemRecord& r = ItemTable[static_cast<size_t>(++ItemCount)];
    r.Code = code;
    r.Kind = kind;
    r.SubKind = gearClass;
    r.Attr1 = attribute;
    r.Value1 = value;
  }
  void Wear(int slot, uint16_t code, uint16_t word) {
    role->EquipSlot(slot).itemCode = static_cast<int16_t>(code);
    role->EquipSlot(slot).amount = static_cast<int16_t>(word);
  }
  Tmef_HighLevelSkill skill;
};

TEST_F(GearBonusTest, VariantBitsOfAdvancedGear) {
  struct Case {
    uint16_t word;
    int32_t sunAttack, moonAttack, sunDefence;
  } cases[] = {{0x100C, 5, 0, 0}, {0x006C, 20, 0, 100}, {0x2008, 0, 5, 0}, {0x0200, 0, 0, 0}, {0x4228, 15, 5, 0}};
  for (const Case& c : cases) {
    Wear(6, 30001, c.word);
    SumGearSkillBonuses(skill, *role, 0);
    EXPECT_EQ(skill.SunAttack, c.sunAttack) << std::hex << c.word;
    EXPECT_EQ(skill.MoonAttack, c.moonAttack) << std::hex << c.word;
    EXPECT_EQ(skill.SunDefence, c.sunDefence) << std::hex << c.word;
  }
  // Subtracting never leaves a total below 0.
  Wear(6, 30001, 0x100C);
  SumGearSkillBonuses(skill, *role, 1);
  EXPECT_EQ(skill.SunAttack, 0);
}

TEST_F(GearBonusTest, AttributePairsIceSumsAndTheirStop) {
  Wear(3, 30002, 0);
  skill.AltarBonuses[3] = 2;
  SumGearSkillBonuses(skill, *role, 0);
  SumGearIceBonuses(skill, *role);
  EXPECT_EQ(skill.SunAttack, 7);
  EXPECT_EQ(skill.MoonAttack, 7);
  EXPECT_EQ(skill.StarAttack, 7);
  EXPECT_EQ(skill.IceAttack, 7);
  EXPECT_EQ(skill.IceDefence, 100);  // the altar's 2 x 50
  Wear(1, 11179, 0);
  SumGearIceBonuses(skill, *role);
  EXPECT_EQ(skill.IceDefence, 0);
}

TEST_F(GearBonusTest, TheDesignatedGuardingInternalArtAddsItsLevelToEachDefence) {
  const auto learn = [&](int i, uint16_t level, uint16_t art) {
    role->skills[static_cast<size_t>(i)].level = level;
    role->skills[static_cast<size_t>(i)].skillId = art;
  };
  learn(0, 40, 4030);
  learn(1, 80, 2202);
  learn(2, 90, 4033);
  learn(3, 70, 4030);  // a later entry of the same art does not count
  role->skillCount = 4;
  struct Case {
    int16_t art;
    int32_t defence;
  } cases[] = {{2202, 80}, {4030, 40}, {4033, 0}, {3843, 0}, {0, 0}};
  for (const Case& c : cases) {
    role->status[36] = c.art;
    SumGearSkillBonuses(skill, *role, 0);
    EXPECT_EQ(skill.SunDefence, c.defence) << c.art;
    EXPECT_EQ(skill.MoonDefence, c.defence) << c.art;
    EXPECT_EQ(skill.StarDefence, c.defence) << c.art;
    EXPECT_EQ(skill.SunAttack, 0) << c.art;
  }
}

}  // namespace
