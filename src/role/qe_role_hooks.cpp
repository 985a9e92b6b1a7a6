// What the role and the player list lend to the windows and lists below and beside them.
#include "role/qe_role_hooks.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "world/qe_factions.h"
#include "map/Dorn_EventPack.h"
#include "world/qe_players.h"
#include "role/qe_groundrole.h"
#include "role/qe_man_draw_pills.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "role/Mef_HighLevelSkill.h"
#include "core/qe_gameset.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_man.h"

int32_t Tqe_RoleGroundHooks::OwnCharacterId() { return ::OwnCharacterId(); }
void Tqe_RoleGroundHooks::AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) {
  if (qe_Role) qe_Role->AddPickedItem(code, static_cast<int16_t>(amount), variant);
}
void Tqe_RoleGroundHooks::RemoveItemInState3(uint16_t code, uint16_t amount, bool fromPending, uint8_t variant) {
  if (qe_Role) qe_Role->RemoveItemInState3(code, static_cast<int16_t>(amount), fromPending ? 1 : 0, variant);
}
int32_t Tqe_RoleGroundHooks::GetCurrentLoad() { return qe_Role ? qe_Role->GetCurrentLoad() : 0; }
int32_t Tqe_RoleGroundHooks::GetMaxLoad() { return qe_Role ? qe_Role->GetMaxLoad() : TGroundHooks::GetMaxLoad(); }
void Tqe_RoleGroundHooks::ClearBag() {
  if (qe_Role) qe_Role->ClearBag();
}
void Tqe_RoleGroundHooks::ReadItemList(const std::string& body) {
  if (qe_Role) qe_Role->ReadItemList(body);
}
int Tqe_RoleGroundHooks::MountKind() { return qe_Role ? qe_Role->MountKind() : 0; }
int Tqe_RoleGroundHooks::MountAttack() { return qe_Role ? qe_Role->MountAttack() : 0; }
int32_t Tqe_RoleGroundHooks::MountProgress() { return qe_Role ? qe_Role->MountProgress() : 0; }
void Tqe_RoleGroundHooks::SetStallViewed(int32_t ownerId, uint8_t slot) {
  if (!qe_Role) return;
  qe_Role->stallViewedOwner = ownerId;
  qe_Role->stallViewedSlot = slot;
}
int Tqe_RoleGroundHooks::SelectedMercenary() { return qe_Role ? qe_Role->selectedMercenary : 0; }
TGroundHooks::TMercenary Tqe_RoleGroundHooks::Mercenary() {
  TMercenary m;
  const Tqe_MercenarySlot* slot = qe_Role ? qe_Role->SelectedMercenary() : nullptr;
  if (!slot) return m;
  m.Code = slot->code;
  m.Name = slot->name;
  m.Level = static_cast<int16_t>(slot->level);
  m.Experience = slot->experience;
  m.Qi = slot->qi;
  m.QiMax = slot->qiMax;
  m.Mode = slot->mode;
  return m;
}
void Tqe_RoleGroundHooks::FinishDrop(uint16_t code, uint16_t amount, bool confirmed, uint8_t variant) {
  if (qe_Role) qe_Role->RemoveDroppedItem(code, static_cast<int16_t>(amount), confirmed ? 1 : 0, variant);
}
void Tqe_RoleGroundHooks::ReleaseWornItem(int slot) {
  if (qe_Role && slot >= 1 && slot <= Tqe_Role::kEquipSlots) qe_Role->ClearReturnedEquipState(slot);
}
void Tqe_RoleGroundHooks::ClearEquipment(int code) {
  if (qe_Role) qe_Role->ApplyEquipmentCommand(code);
}
int Tqe_RoleGroundHooks::GetItemWearGrade(int32_t code) {
  return qe_Role && code > 0 && code <= 0xFFFF ? qe_Role->GetWearLevel(static_cast<uint16_t>(code)) : -1;
}
void Tqe_RoleGroundHooks::AdjustElementDefence(uint16_t code, int delta) {
  const int i = Tmef_HighLevelSkill::ElementDefenceOfItem(code);
  if (qe_HighLevelSkill && i >= 0) qe_HighLevelSkill->ElementDefence[static_cast<size_t>(i)] += delta;
}

int32_t Tqe_RoleManHooks::WorkToolCode() { return qe_HighLevelSkill ? qe_HighLevelSkill->ToolCode : 0; }
int32_t Tqe_RoleManHooks::SecondToolCode() { return qe_Role ? qe_Role->actionCode : 0; }

bool Tqe_RoleGroundHooks::PartyOf(uint16_t partyId, int32_t& slot, int32_t& leaderId, std::string& name) {
  if (!qe_PartyManager) return false;
  slot = qe_PartyManager->IndexOfId(static_cast<int16_t>(partyId));
  const Tqe_Party* p = qe_PartyManager->Get(slot);
  if (!p) return false;
  leaderId = p->leader ? p->leader->id : 0;
  name = p->name;
  return true;
}

void Tqe_RoleManHooks::AddWalkedDistance(double pixels) {
  if (qe_Role) qe_Role->walkedDistance += static_cast<float>(pixels);
}
bool Tqe_RoleManHooks::CarriesAuraCharm() { return qe_Role && qe_Role->CarriesAuraCharm(); }
void Tqe_RoleManHooks::StepOwnTimedPills(int32_t map) { ::StepOwnTimedPills(map); }
std::array<int32_t, 9> Tqe_RoleManHooks::OrganisationBadges(int32_t orgId) {
  std::array<int32_t, 9> badges = TManHooks::OrganisationBadges(orgId);
  if (!qe_OrgManager || orgId == 0) return badges;
  for (size_t k = 0; k < badges.size(); ++k)
    if (static_cast<uint16_t>(qe_OrgManager->baseTable[k + 1]) == static_cast<uint16_t>(orgId))
      badges[k] = qe_OrgManager->pictures[k];
  return badges;
}

bool Tqe_RoleManHooks::RaceFlag() { return qe_Role && qe_Role->raceFlag != 0; }
void Tqe_RoleManHooks::DrawOwnRaceSteps(int32_t vx, int32_t vy) {
  if (qe_Role) qe_Role->DrawOwnRaceSteps(vx, vy);
}
bool Tqe_RoleManHooks::RacerHorseKind(int32_t manId, int& horseKind) {
  return qe_Role && qe_Role->RacerHorseKind(manId, horseKind);
}

namespace {

// The role conditions of the map events: a condition's kind is a role attribute code.
class RoleEventHooks : public TEventPackHooks {
 public:
  std::optional<int32_t> RoleValue(uint8_t kind) override {
    int64_t v = 0;
    if (!qe_Role || !qe_Role->AttributeValue(kind, v)) return std::nullopt;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  // No map event starts while the own character lies unconscious (status word 9 at 31 or more).
  bool RoleBlocksEvents() override { return qe_Role && qe_Role->status[9] >= 31; }
};
RoleEventHooks g_roleEventHooks;

Tqe_RoleManHooks g_roleManHooks;

Tqe_RoleGroundHooks g_roleGroundHooks;

}  // namespace

void InstallRoleHooks() {
  SetGroundHooks(&g_roleGroundHooks);
  SetEventPackHooks(&g_roleEventHooks);
  SetManHooks(&g_roleManHooks);
  WidgetHooks().roleBagList = [](int list) {
    std::vector<TBagSlot> out;
    if (!qe_Role || list < 1 || list > 4) return out;
    const int length = qe_Role->listLength[static_cast<size_t>(list - 1)];
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      out.push_back({e.itemCode, e.amount, e.durability, e.state});
    }
    return out;
  };
  if (qe_GameSet) qe_GameSet->WaistPackHoldsItems = [] { return qe_Role && qe_Role->IsPocketBeltUsed(); };
}
