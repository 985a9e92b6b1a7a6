// What the item use and the choices read of the lower floors and the control panel: the martial-art rules,
// the connection, the weapon attribute records, the jade flag and the guardian slots, the control panel's
// event value, the own team, the men of the map, the role's master, coma, owl and pet and the advanced-skill
// logic's owl destination.
#include <string>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "role/Mef_HighLevelSkill.h"
#include "martial/qe_kf_rules.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

// A weapon attribute record of the stage controller (1..40), nullptr outside.
const WeaponAttributeRecord* AttributeRecord(int i) {
  if (!qe_MartialRecords || i < 1 || i > 40) return nullptr;
  return &qe_MartialRecords->WeaponAttributes[static_cast<size_t>(i)];
}

}  // namespace

namespace itemuse {

std::string ArtRefusal(const std::string& check, int value) {
  std::string text;
  if (check == "ArtSlotsFull") {
    ArtSlotsFullRefusal(text);
  } else if (check == "ArtSet") {
    text = std::to_string(value);
    ArtManualRefusal(text);
  } else if (check == "SpecialArtManual") {
    SpecialManualRefusal(static_cast<uint16_t>(value), text);
  } else if (check == "SkillUse") {
    SkillUseRefusal(static_cast<uint16_t>(value), text);
  }
  return text;
}

int ManualGrantLevel(uint16_t code) { return static_cast<int>(BookLearnLevel(code)); }

std::string WeaponAttributeLine(int entry, int line) {
  std::string text;
  WeaponAttributeText(entry, line, text);
  return text;
}

bool UsesAlternateSocket() { return qe_Commute && qe_Commute->UsingAlternateSocket(); }

bool AncientWeapon(int entry, uint16_t& code, uint16_t& amount) {
  const WeaponAttributeRecord* r = AttributeRecord(entry);
  if (!r || r->Amount == 0) return false;
  code = r->ItemCode;
  amount = r->Amount;
  return true;
}

bool AttributeWeapon(int entry, uint16_t& amount) {
  const WeaponAttributeRecord* r = AttributeRecord(entry);
  if (!r || r->Amount == 0) return false;
  amount = r->Amount;
  return true;
}

int EventValueB() { return qe_ControlForm ? qe_ControlForm->EventValueB : 0; }

bool JadeActive() { return qe_RoleRecords && qe_RoleRecords->JadeActive != 0; }

TGuardianSlot GuardianSlot(int slot) {
  TGuardianSlot s;
  if (!qe_RoleRecords || slot < 1 || slot > 2) return s;
  const Tqe_RoleRecords::GuardianGodEntry& e = qe_RoleRecords->GuardianGods[static_cast<size_t>(slot)];
  s.Number = e.Kind >= 249 && e.Kind <= 254 ? 0 : e.Kind;
  s.OfferingDate = e.LodgingDate;
  return s;
}

}  // namespace itemuse

namespace choices {

int TeamSize() { return qe_GroupManager && qe_GroupManager->OwnGroup ? qe_GroupManager->OwnGroup->MemberCount : 0; }

bool InComa() { return qe_Role && qe_Role->status[9] > 30; }

bool ManInfo(uint32_t manId, int& sect, bool& trainee) {
  if (!qe_Mans) return false;
  const int32_t i = qe_Mans->IndexOfId(static_cast<int32_t>(manId));
  const Tqe_Man* m = i >= 0 ? qe_Mans->GetMan(i) : nullptr;
  if (!m) return false;
  const Tqe_Player* p = m->GetPlayer();
  sect = p ? p->sectId : 0;
  trainee = false;  // the sect list's trainee flag is not kept yet
  return true;
}

// The own player-master (a master NPC is never a player of the list).
uint32_t MasterId() { return qe_Role ? static_cast<uint32_t>(qe_Role->playerMasterId) : 0u; }

bool OwlHome() { return !qe_Role || qe_Role->OwlOut == 0; }

void SetOwlDestination(int destination) {
  if (qe_HighLevelSkill) qe_HighLevelSkill->OwlDestination = static_cast<uint8_t>(destination);
}

// The pet state the pet-service answers test: the slots, the following (selected) pet and its money; the
// role keeps no outing or boarding mark of a pet yet, so those read as not out and not boarded.
TPetState PetState() {
  TPetState s;
  if (!qe_Role) return s;
  s.slotsFull = true;
  for (const Tqe_PetSlot& p : qe_Role->pets) s.slotsFull = s.slotsFull && p.inUse != 0;
  s.follows = qe_Role->SelectedPet() != nullptr;
  s.carries = qe_Role->GetPetMoney() != 0;
  return s;
}

bool WeaponAttributeRecordOf(int record, TWeaponAttributeRecord& out) {
  const WeaponAttributeRecord* r = AttributeRecord(record);
  if (!r) return false;
  out = {r->Amount, r->Kind1, r->Value1, r->Kind2, r->Value2};
  return true;
}

}  // namespace choices
