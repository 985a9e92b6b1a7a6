// The item-use, choice and character-sheet hooks whose targets exist: the martial-art rules, the connection,
// the stage controller's weapon attribute records and jade flag, the control panel's event value, the
// organisation list, the role's third-level skills, the own team, the men of the map, the role's coma and owl, the
// advanced-skill logic's owl destination and the command window's master. The other
// hooks stay empty until their subsystems exist (the rules then do nothing beyond their own checks).
#include <string>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "role/Mef_HighLevelSkill.h"
#include "martial/qe_kf_rules.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "role/qe_org.h"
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

void InstallSheetSources() {
  Tqe_InfoForm::TSheetSources& s = Tqe_InfoForm::Sources();
  // The own organisation from the organisation list: its name and the own member rank; titles are not kept.
  s.organisation = [](int orgId, std::string& name, int& rank, std::string& title) {
    const Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(orgId)) : nullptr;
    if (!org) return false;
    name = org->name;
    rank = qe_Role ? org->GetMemberRank(qe_Role->ownId) : -1;
    title = org->GetMemberTitle(qe_Role ? qe_Role->ownId : 0);
    return true;
  };
  // The third-level table: the role's second life-skill table (level, experience).
  s.thirdLevelSkill = [](int entry, int& level, int32_t& proficiency) {
    if (!qe_Role || entry < 0 || entry >= Tqe_Role::kLifeSkills) return false;
    const Tqe_Role::TSkillEntry& e = qe_Role->SecondLifeSkills[static_cast<size_t>(entry)];
    level = e.Level;
    proficiency = static_cast<int32_t>(e.Experience);
    return true;
  };
}

void InstallItemUseHooks() {
  InstallSheetSources();
  TItemUseHooks& h = ItemUseHooks();
  h.artRefusal = [](const std::string& check, int value) {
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
  };
  h.manualGrantLevel = [](uint16_t code) { return static_cast<int>(BookLearnLevel(code)); };
  h.weaponAttributeText = [](int entry, int line) {
    std::string text;
    WeaponAttributeText(entry, line, text);
    return text;
  };
  h.usesAlternateSocket = [] { return qe_Commute && qe_Commute->UsingAlternateSocket(); };
  h.ancientWeapon = [](int entry, uint16_t& code, uint16_t& amount) {
    const WeaponAttributeRecord* r = AttributeRecord(entry);
    if (!r || r->Amount == 0) return false;
    code = r->ItemCode;
    amount = r->Amount;
    return true;
  };
  h.attributeWeapon = [](int entry, uint16_t& amount) {
    const WeaponAttributeRecord* r = AttributeRecord(entry);
    if (!r || r->Amount == 0) return false;
    amount = r->Amount;
    return true;
  };

  h.eventValueB = [] { return qe_ControlForm ? qe_ControlForm->EventValueB : 0; };
  h.jadeActive = [] { return qe_RoleRecords && qe_RoleRecords->JadeActive != 0; };

  TChoiceHooks& c = ChoiceHooks();
  c.teamSize = [] { return qe_GroupManager && qe_GroupManager->OwnGroup ? qe_GroupManager->OwnGroup->MemberCount : 0; };
  c.inComa = [] { return qe_Role && qe_Role->status[9] > 30; };
  c.manInfo = [](uint32_t manId, int& sect, bool& trainee) {
    if (!qe_Mans) return false;
    const int32_t i = qe_Mans->IndexOfId(static_cast<int32_t>(manId));
    const Tqe_Man* m = i >= 0 ? qe_Mans->GetMan(i) : nullptr;
    if (!m) return false;
    const Tqe_Player* p = m->GetPlayer();
    sect = p ? p->sectId : 0;
    trainee = false;  // the sect list's trainee flag is not kept yet
    return true;
  };
  c.masterId = [] { return Tqe_CommandForm::MasterIdHook ? static_cast<uint32_t>(Tqe_CommandForm::MasterIdHook()) : 0u; };
  c.owlHome = [] { return !qe_Role || qe_Role->OwlOut == 0; };
  c.setOwlDestination = [](int destination) {
    if (qe_HighLevelSkill) qe_HighLevelSkill->OwlDestination = static_cast<uint8_t>(destination);
  };
  // The pet state the pet-service answers test: the slots, the following (selected) pet and its money; the
  // role keeps no outing or boarding mark of a pet yet, so those read as not out and not boarded.
  c.petState = [] {
    TPetState s;
    if (!qe_Role) return s;
    s.slotsFull = true;
    for (const Tqe_PetSlot& p : qe_Role->pets) s.slotsFull = s.slotsFull && p.inUse != 0;
    s.follows = qe_Role->SelectedPet() != nullptr;
    s.carries = qe_Role->GetPetMoney() != 0;
    return s;
  };
  c.weaponAttributeRecord = [](int record, TWeaponAttributeRecord& out) {
    const WeaponAttributeRecord* r = AttributeRecord(record);
    if (!r) return false;
    out = {r->Amount, r->Kind1, r->Value1, r->Kind2, r->Value2};
    return true;
  };
}
