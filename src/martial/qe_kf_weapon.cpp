// Weapon attribute text and the special arts' equip slot.
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_specialartslot.h"
#include "martial/qe_martialrecords.h"

const std::array<const char*, 18> WeaponAttributeNames = {
    nullptr, "视", "隐", "召", "唤", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "爆", "回", "吸", "补", "攻", "防", "反"};

void WeaponAttributeText(int record, int which, std::string& text) {
  text = "尚未设定武器属性";
  if (!qe_MartialRecords || record < 1 || record > 40 || (which != 1 && which != 2)) return;
  const WeaponAttributeRecord& r = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(record)];
  const uint8_t kind = which == 1 ? r.Kind1 : r.Kind2;
  const uint8_t value = which == 1 ? r.Value1 : r.Value2;
  if ((kind >= 1 && kind <= 4) || (kind >= 12 && kind <= 17)) {
    text = std::string("属性:") + WeaponAttributeNames[kind] + " +" + std::to_string(value);
  } else if (kind == 11) {
    const std::string art = KFManager ? KFManager->GetSkillName(r.ArtId, 0) : std::string();
    text = "属性:爆 (" + art + ") +" + std::to_string(value);
  }
}

void SpecialArtEquipSlot(uint8_t& slot, int32_t artId) {
  slot = static_cast<uint8_t>(SpecialArtSlotOf(slot, artId));
}

int MartialSlotOfSkill(int slot, int32_t artId) { return SpecialArtSlotOf(slot, artId); }
