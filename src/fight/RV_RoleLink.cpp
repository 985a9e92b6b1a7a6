#include "fight/RV_RoleLink.h"

#include "foundation/qe_bytes.h"
#include "role/qe_role.h"
#include "scene/qe_scene.h"
#include "shell/qe_noteform.h"
#include "world/qe_world.h"

TFightRoleExtras qe_FightRoleExtras;

// Jing and shen are the role's energy and spirit with their maxima.
int32_t OwnJing() { return qe_Role ? qe_Role->energy : 0; }
int32_t OwnMaxJing() { return qe_Role ? qe_Role->energyMax : 0; }
int32_t OwnShen() { return qe_Role ? qe_Role->spirit : 0; }
int32_t OwnMaxShen() { return qe_Role ? qe_Role->spiritMax : 0; }
int32_t OwnInnerForce() { return qe_Role ? qe_Role->innerPower : 0; }
int32_t OwnMaxInnerForce() { return qe_Role ? qe_Role->innerPowerMax : 0; }
namespace {
// Basic skill kind 1..15 (the role keeps kind k at index k - 1).
uint16_t BasicSkillLevel(int kind) { return qe_Role ? qe_Role->arts[static_cast<size_t>(kind - 1)].level : 0; }
}  // namespace

uint16_t OwnHiddenWeaponMastery() { return BasicSkillLevel(15); }
uint16_t OwnPoisonMastery() { return BasicSkillLevel(9); }
uint16_t OwnMedicineMastery() { return BasicSkillLevel(10); }

int OwnMercenaryCount() {
  if (!qe_Role) return 0;
  int n = 0;
  for (const Tqe_MercenarySlot& m : qe_Role->mercenaries)
    if (m.inUse) ++n;
  return n;
}

bool OwnSectAutoCharge() { return qe_FightRoleExtras.SectAutoCharge != 0; }

int32_t OwnFightArtSlot(int slot) {
  if (!qe_Role || slot < 0 || slot >= 15) return 0;
  return static_cast<uint16_t>(qe_Role->status[static_cast<size_t>(31 + slot)]);
}

uint16_t OwnFightWeaponWord() {
  if (qe_FightRoleExtras.FightWeaponWord) return qe_FightRoleExtras.FightWeaponWord;
  return OwnEquipCode(6);  // the weapon slot
}

uint16_t OwnAmmoWord() { return qe_FightRoleExtras.AmmoWord; }
uint16_t OwnSkillLevel(int32_t artId) { return qe_Role ? qe_Role->GetSkillLevel(artId) : 0; }
bool OwnHasLearnedArt(int32_t artId) { return qe_Role && qe_Role->HasArt(artId); }

bool OwnHasUltimateArt() {
  if (!qe_Role) return false;
  for (const Tqe_SkillEntry& e : qe_Role->skills)
    if (e.skillId >= 5500 && e.skillId <= 5529) return true;
  return false;
}

uint16_t OwnEquipCode(int slot) {
  if (!qe_Role || slot < 1 || slot > Tqe_Role::kEquipSlots) return 0;
  return qe_Role->EquipSlot(slot).Code();
}

int32_t OwnRoleId() { return qe_Role ? qe_Role->CharacterId : 0; }
uint16_t OwnSectId() { return qe_Role ? qe_Role->GetSectId() : 0; }
int32_t OwnManIdForFight() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }
uint16_t OwnMapNumber() { return qe_SceneCtrl ? static_cast<uint16_t>(qe_SceneCtrl->MapId) : 0; }
bool OwnLockFlag() { return qe_FightRoleExtras.LockFlag != 0; }
uint8_t OwnPeaceState() { return qe_FightRoleExtras.PeaceState; }
bool OwnHeavyLoad() { return qe_FightRoleExtras.HeavyLoad != 0; }
bool OwnGmFlag() { return qe_Role && qe_Role->GameMasterFlag != 0; }

// The fight's items are those of bag list 1.
int OwnCountBagEntries(uint16_t code) {
  if (!qe_Role || code == 0) return 0;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[0]; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[0][static_cast<size_t>(i)];
    if (e.Code() == code && e.present) ++n;
  }
  return n;
}

int OwnBagEntryCount() { return qe_Role ? qe_Role->listLength[0] : 0; }

TFightBagEntry OwnBagEntry(int index) {
  if (index < 0 || index >= OwnBagEntryCount()) return {};
  const Tqe_BagEntry& e = qe_Role->bag[0][static_cast<size_t>(index)];
  if (!e.present) return {};
  return {e.Code(), static_cast<uint16_t>(e.amount), e.durability};
}

bool OwnAddBagItem(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant) {
  if (!qe_Role || code == 0) return false;
  try {
    return qe_Role->AddBagItem(code, static_cast<int16_t>(amount), state, variant) != 0;
  } catch (const ERangeError&) {
    return false;  // the list is full
  }
}

void OwnCompactBag() {
  if (qe_Role) qe_Role->CompactBag();
}

void FightNotice(const std::string& text, int colour) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
}
