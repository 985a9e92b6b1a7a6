// What the role hands to its neighbours on its own: the advanced skills' gear sums, the mount shown on the
// own man, the check of an equipped weapon against the weapon records, the enter state's companions and the
// equipment rules of a newly entered map.
#include <string>

#include "role/qe_role.h"
#include "scene/qe_scene.h"
#include "shell/qe_stage.h"
#include "world/qe_manmanager.h"
#include "world/qe_mount.h"

void Tqe_Role::SumGearBonuses(int skillFlag) const {
  if (Links().sumGearBonuses) Links().sumGearBonuses(skillFlag);
}

void Tqe_Role::RefreshMountDisplay() {
  if (!qe_Mans || !qe_Mans->MyRole) return;
  Tqe_Man& man = *qe_Mans->MyRole;
  if (mountShown == 0) return man.RemoveMount();
  man.SetMount(mountShown - 1);
  if (!man.Horse) return;  // no mount subsystem to make the figure
  man.Horse->SetName(mountName);
  // The two mount words have no field on the figure yet; they stay in the role.
  man.Horse->Stamina = static_cast<int32_t>(mountStamina > 0x7FFFFFFFu ? 0x7FFFFFFFu : mountStamina);
}

void Tqe_Role::OnMapEntered() {
  const auto map = static_cast<uint16_t>(qe_SceneCtrl ? qe_SceneCtrl->MapId : MapId);
  ApplyMapEquipmentRules(map);
}

bool Tqe_Role::IsRecordWeapon(uint16_t c) {
  return (c >= 11180 && c <= 11184) || (c >= 12181 && c <= 12185) || (c >= 13105 && c <= 13109) ||
         (c >= 14095 && c <= 14099) || (c >= 15119 && c <= 15123) || (c >= 18120 && c <= 18124);
}

void Tqe_Role::CheckEquippedWeaponRecord() {
  if (!qe_StageCtrl) return;
  const Tqe_EquipSlot& weapon = EquipSlot(6);
  if (weapon.itemCode == 0) return;
  for (int i = 1; i <= 40; ++i) {
    const auto& r = qe_StageCtrl->WeaponRecords[static_cast<size_t>(i)];
    if (r.ItemCode != weapon.Code() || r.RecordId != static_cast<uint16_t>(weapon.amount)) continue;
    if ((r.Type1 == 11 || r.Type2 == 11) && r.State == 0 && Links().fillChoiceForm)
      Links().fillChoiceForm(23, std::to_string(r.RecordId));
    return;
  }
}

uint8_t Tqe_StageCtrl::CountWeaponRecords() const {
  uint8_t n = 0;
  for (int i = 1; i <= 20; ++i)
    if (WeaponRecords[static_cast<size_t>(i)].ItemCode != 0) ++n;
  return n;
}

void Tqe_Role::ShowEnterCompanions() {
  TWorkLinks& l = Links();
  if (const uint16_t cargo = FindEscortCargo(); cargo != 0 && l.showEscortCargo) l.showEscortCargo(cargo);
  if (FindMercenaryToken() != 0 && l.showMercenary)
    if (const Tqe_MercenarySlot* m = SelectedMercenary()) l.showMercenary(m->code, m->name);
  const uint16_t petToken = FindPetToken();
  if (petToken != 0 && petToken == GetPetKind() && l.attachPet) l.attachPet(GetPetKind(), GetPetName());
}
