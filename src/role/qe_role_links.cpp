// What the role hands to its neighbours on its own: the advanced skills' gear sums, the mount shown on the
// own man, the check of an equipped weapon against the weapon records, the enter state's companions and the
// equipment rules of a newly entered map.
#include <string>

#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "map/qe_scenestate.h"
#include "role/qe_rolerecords.h"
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
  // The figure's stamina bar shows the two words, stamina out of maximum; the attack value and the life stay
  // in the role, where the mount's label reads them.
  man.Horse->Stamina = mountWord1;
  man.Horse->StaminaMax = mountWord2;
}

void Tqe_Role::OnMapEntered() {
  const auto map = static_cast<uint16_t>(qe_SceneState ? qe_SceneState->MapId : MapId);
  ApplyMapEquipmentRules(map);
  if (map == 6457) LoadRacePictures();
}

bool Tqe_Role::IsRecordWeapon(uint16_t c) {
  return (c >= 11180 && c <= 11184) || (c >= 12181 && c <= 12185) || (c >= 13105 && c <= 13109) ||
         (c >= 14095 && c <= 14099) || (c >= 15119 && c <= 15123) || (c >= 18120 && c <= 18124);
}

void Tqe_Role::CheckEquippedWeaponRecord() {
  if (!qe_RoleRecords) return;
  const Tqe_EquipSlot& weapon = EquipSlot(6);
  if (weapon.itemCode == 0) return;
  for (int i = 1; i <= 40; ++i) {
    const auto& r = qe_RoleRecords->WeaponRecords[static_cast<size_t>(i)];
    if (r.ItemCode != weapon.Code() || r.RecordId != static_cast<uint16_t>(weapon.amount)) continue;
    if ((r.Type1 == 11 || r.Type2 == 11) && r.State == 0 && ItemUseHooks().fillChoiceForm)
      ItemUseHooks().fillChoiceForm(0, 23, std::to_string(r.RecordId));
    return;
  }
}

void Tqe_Role::ShowEnterCompanions() {
  Tqe_Man* man = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!man) return;
  // The escort cargo walks behind the own man as his first cart, the mercenary as his second (with its
  // name), the pet through the companions' pet figure.
  if (const uint16_t cargo = FindEscortCargo(); cargo != 0) man->AttachCart(cargo);
  if (FindMercenaryToken() != 0)
    if (const Tqe_MercenarySlot* m = SelectedMercenary()) man->AttachCart2(m->code, m->name);
  const uint16_t petToken = FindPetToken();
  if (petToken != 0 && petToken == GetPetKind()) ManHooks().AttachPet(*man, GetPetKind(), GetPetName());
}
