#include "fight/RV_RoleLink.h"

#include "role/qe_role.h"
#include "scene/qe_scene.h"
#include "shell/qe_noteform.h"
#include "world/qe_world.h"

TFightRoleExtras qe_FightRoleExtras;

int32_t OwnJing() { return qe_FightRoleExtras.Jing; }
int32_t OwnMaxJing() { return qe_FightRoleExtras.MaxJing; }
int32_t OwnShen() { return qe_FightRoleExtras.Shen; }
int32_t OwnMaxShen() { return qe_FightRoleExtras.MaxShen; }
int32_t OwnInnerForce() { return qe_Role ? qe_Role->InnerForce : 0; }
int32_t OwnMaxInnerForce() { return qe_FightRoleExtras.MaxInnerForce; }
uint16_t OwnHiddenWeaponMastery() { return qe_FightRoleExtras.HiddenWeaponMastery; }
int OwnMercenaryCount() { return qe_FightRoleExtras.MercenaryCount; }
bool OwnSectAutoCharge() { return qe_FightRoleExtras.SectAutoCharge != 0; }

int32_t OwnFightArtSlot(int slot) {
  if (slot < 0 || slot >= 15) return 0;
  return qe_FightRoleExtras.FightArtSlots[static_cast<size_t>(slot)];
}

uint16_t OwnFightWeaponWord() {
  if (qe_FightRoleExtras.FightWeaponWord) return qe_FightRoleExtras.FightWeaponWord;
  return OwnEquipCode(Tqe_Role::kWeaponSlot);
}

uint16_t OwnAmmoWord() { return qe_FightRoleExtras.AmmoWord; }
uint16_t OwnSkillLevel(int32_t artId) { return qe_Role ? qe_Role->GetSkillLevel(artId) : 0; }
bool OwnHasLearnedArt(int32_t artId) { return qe_Role && qe_Role->HasArt(artId); }

bool OwnHasUltimateArt() {
  if (!qe_Role) return false;
  for (const Tqe_SkillEntry& e : qe_Role->Skills)
    if (e.ArtId >= 5500 && e.ArtId <= 5529) return true;
  return false;
}

uint16_t OwnEquipCode(int slot) {
  if (!qe_Role || slot < 0 || slot >= static_cast<int>(qe_Role->EquipSlots.size())) return 0;
  return qe_Role->EquipSlots[static_cast<size_t>(slot)].Code;
}

int32_t OwnRoleId() { return qe_Role ? qe_Role->CharacterId : 0; }
uint16_t OwnSectId() { return qe_Role ? qe_Role->SectId : 0; }
int32_t OwnManIdForFight() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }
uint16_t OwnMapNumber() { return qe_SceneCtrl ? static_cast<uint16_t>(qe_SceneCtrl->MapId) : 0; }
bool OwnLockFlag() { return qe_FightRoleExtras.LockFlag != 0; }
uint8_t OwnPeaceState() { return qe_FightRoleExtras.PeaceState; }
bool OwnHeavyLoad() { return qe_FightRoleExtras.HeavyLoad != 0; }
bool OwnGmFlag() { return qe_Role && qe_Role->GameMasterFlag != 0; }

int OwnCountBagEntries(uint16_t code) {
  if (!qe_Role || code == 0) return 0;
  int n = 0;
  for (const Tqe_BagEntry& e : qe_Role->Bags[0])
    if (e.Code == code && e.Present) ++n;
  return n;
}

int OwnBagEntryCount() { return qe_Role ? static_cast<int>(qe_Role->Bags[0].size()) : 0; }

TFightBagEntry OwnBagEntry(int index) {
  if (index < 0 || index >= OwnBagEntryCount()) return {};
  const Tqe_BagEntry& e = qe_Role->Bags[0][static_cast<size_t>(index)];
  if (!e.Present) return {};
  return {e.Code, e.Amount, e.Variant};
}

bool OwnAddBagItem(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant) {
  if (!qe_Role || code == 0) return false;
  auto& bag = qe_Role->Bags[0];
  for (Tqe_BagEntry& e : bag)
    if (!e.Present) {
      e = Tqe_BagEntry{code, amount, variant, 1, state};
      return true;
    }
  if (bag.size() >= Tqe_Role::kBagListCapacity) return false;
  bag.push_back(Tqe_BagEntry{code, amount, variant, 1, state});
  return true;
}

void OwnCompactBag() {
  if (!qe_Role) return;
  auto& bag = qe_Role->Bags[0];
  std::erase_if(bag, [](const Tqe_BagEntry& e) { return !e.Present || e.Code == 0; });
}

void FightNotice(const std::string& text, int colour) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
}
