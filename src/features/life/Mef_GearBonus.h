// The advanced gear's bonus totals: sun, moon, star and ice attack and defence summed from the nine worn
// items (their attribute pairs and, for advanced gear, the bonus bits of the variant word), the full suits,
// a few carried items, the blessings and the altars; and their lines in the equipment window.
#pragma once

#include <cstdint>

class Tmef_HighLevelSkill;
class Tqe_Role;

// The item record's byte that marks advanced gear (11).
constexpr uint8_t kAdvancedGearClass = 11;

// variantMode 0 adds the variant bonuses of advanced gear, 1 subtracts them.
void SumGearSkillBonuses(Tmef_HighLevelSkill& skill, const Tqe_Role& role, uint8_t variantMode);
void SumGearIceBonuses(Tmef_HighLevelSkill& skill, const Tqe_Role& role);
void AddVariantBonuses(Tmef_HighLevelSkill& skill, uint16_t itemCode, uint16_t variantWord, bool subtract);
// The designated internal art's defences, the blessings and the altars.
void AddStateBonuses(Tmef_HighLevelSkill& skill, const Tqe_Role& role);
// The totals' lines at the equipment window's place (mode 1: the first page layout).
void DrawBonusTotals(int x, int y, int mode, bool buttonShown);

// The role's gear-sum request, the equipment window's lines and the zone compound's attribute upgrade window
// (off with false).
void InstallAdvancedGearHooks(bool on);
