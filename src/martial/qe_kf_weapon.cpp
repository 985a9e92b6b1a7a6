// Weapon attribute text and the special arts' equip slot.
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_specialartslot.h"
#include "martial/qe_martialrecords.h"
#include "martial/qe_attrweapons.h"
#include "role/qe_rolerecords.h"

const std::array<const char*, 18> WeaponAttributeNames = {
    nullptr, "视", "隐", "召", "唤", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "爆", "回", "吸", "补", "攻", "防", "反"};

namespace {
// The text of one attribute (kind, value) whose art-bound kind names the art.
void AttributeText(uint8_t kind, uint8_t value, uint16_t artId, std::string& text) {
  text = "尚未设定武器属性";
  if ((kind >= 1 && kind <= 4) || (kind >= 12 && kind <= 17)) {
    text = std::string("属性:") + WeaponAttributeNames[kind] + " +" + std::to_string(value);
  } else if (kind == 11) {
    const std::string art = KFManager ? KFManager->GetSkillName(artId, 0) : std::string();
    text = "属性:爆 (" + art + ") +" + std::to_string(value);
  }
}
}  // namespace

void WeaponAttributeText(int record, int which, std::string& text) {
  text = "尚未设定武器属性";
  if (!qe_MartialRecords || record < 1 || record > 40 || (which != 1 && which != 2)) return;
  const WeaponAttributeRecord& r = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(record)];
  AttributeText(which == 1 ? r.Kind1 : r.Kind2, which == 1 ? r.Value1 : r.Value2, r.ArtId, text);
}

void CustomWeaponAttributeText(int slot, int which, std::string& text) {
  text = "尚未设定武器属性";
  if (!qe_RoleRecords || slot < 1 || slot > 4 || (which != 1 && which != 2)) return;
  const Tqe_RoleRecords::CustomWeaponRecord& r = qe_RoleRecords->CustomWeaponRecords[static_cast<size_t>(slot)];
  AttributeText(which == 1 ? r.Kind1 : r.Kind2, which == 1 ? r.Level1 : r.Level2, 0, text);
}

void SpecialArtEquipSlot(uint8_t& slot, int32_t artId) {
  slot = static_cast<uint8_t>(SpecialArtSlotOf(slot, artId));
}

int MartialSlotOfSkill(int slot, int32_t artId) { return SpecialArtSlotOf(slot, artId); }

// ---- the four-slot attribute weapon table

void AttributeWeaponRecord::SetState(uint16_t valueA, uint16_t valueB, uint8_t state) {
  Bytes[13] = state;
  Bytes[14] = static_cast<uint8_t>(valueB);
  Bytes[15] = static_cast<uint8_t>(valueB >> 8);
  Bytes[18] = static_cast<uint8_t>(valueA);
  Bytes[19] = static_cast<uint8_t>(valueA >> 8);
}

std::array<AttributeWeaponRecord, 5>& AttributeWeapons() {
  static std::array<AttributeWeaponRecord, 5> slots{};
  return slots;
}

void ResetAttributeWeapons() { AttributeWeapons() = {}; }

void AttributeWeaponText(uint8_t slot, uint8_t which, std::string& text) {
  text = "尚未设定武器属性";
  if (slot < 1 || slot > 4) return;
  const AttributeWeaponRecord& r = AttributeWeapons()[slot];
  const int w = which == 1 ? 1 : 2;
  AttributeText(r.Kind(w), r.Value(w), static_cast<uint16_t>(r.ArtId()), text);
}
