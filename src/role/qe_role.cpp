#include "role/qe_role.h"

#include <random>

#include "foundation/qe_bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "core/qe_notice.h"
#include "world/qe_world.h"

Tqe_Role* qe_Role = nullptr;
uint8_t qe_ToolUseLocked = 0;

Tqe_RoleHooks& RoleHooks() {
  static Tqe_RoleHooks hooks;
  return hooks;
}

Tqe_Role::Tqe_Role(int32_t characterId, std::string name) : Name(std::move(name)) {
  // Every attribute, count and list starts at 0 (the member initialisers); the constructor's one set flag
  // is constructorFlag. The stopwatches and the synchronisation flags start cleared.
  SetOwnId(characterId);
}

Tqe_Role::~Tqe_Role() {
  if (qe_Role == this) qe_Role = nullptr;
}

void Tqe_Role::SetOwnId(int32_t id) {
  ownId = id;
  if (qe_PlayerManager && id != 0 && qe_PlayerManager->IndexOfId(id) < 0) {
    const int32_t slot = qe_PlayerManager->AddPlayer(id);
    if (Tqe_Player* p = qe_PlayerManager->GetPlayer(slot)) p->SetName(Name);
  }
}

Tqe_Player* Tqe_Role::OwnPlayer() const {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(ownId));
}

std::string Tqe_Role::GetName() const {
  if (qe_ManManager && qe_ManManager->MyRole && !qe_ManManager->OwnMan().GetName().empty())
    return qe_ManManager->OwnMan().GetName();
  return Name;
}

uint16_t Tqe_Role::GetSectId() const {
  const Tqe_Player* p = OwnPlayer();
  return p ? p->sectId : sectIdCopy_;
}
void Tqe_Role::SetSectId(uint16_t id) {
  sectIdCopy_ = id;
  if (Tqe_Player* p = OwnPlayer()) p->sectId = id;
}
uint16_t Tqe_Role::GetOrganizationId() const {
  const Tqe_Player* p = OwnPlayer();
  return p ? p->orgId : orgIdCopy_;
}
void Tqe_Role::SetOrganizationId(uint16_t id) {
  orgIdCopy_ = id;
  if (Tqe_Player* p = OwnPlayer()) p->orgId = id;
}
uint16_t Tqe_Role::GetPartyId() const {
  const Tqe_Player* p = OwnPlayer();
  return p ? p->partyId : partyIdCopy_;
}
void Tqe_Role::SetPartyId(uint16_t id) {
  partyIdCopy_ = id;
  if (Tqe_Player* p = OwnPlayer()) p->partyId = id;
}

void Tqe_Role::RestoreFull() {
  energy = energyMax;
  qi = qiMax;
  spirit = spiritMax;
  innerPower = innerPowerMax;
  for (int w = 0; w <= 27; ++w)
    if (w != 17) status[w] = 0;
}

void Tqe_Role::RandomSpotNearOwnMan(int16_t& x, int16_t& y) const {
  static std::minstd_rand random{std::random_device{}()};
  int32_t mx = 0, my = 0;
  if (qe_ManManager) {
    mx = qe_ManManager->OwnMan().GetX();
    my = qe_ManManager->OwnMan().GetY();
  }
  x = static_cast<int16_t>(mx + static_cast<int32_t>(random() % 20) - 10);
  y = static_cast<int16_t>(my + static_cast<int32_t>(random() % 20) - 10);
}

void Tqe_Role::Notice(const std::string& text, int colour) const { GameNotice(text, colour); }

bool Tqe_Role::InFight() const { return RoleHooks().fightExists && RoleHooks().fightExists(); }

int Tqe_Role::FightKind() const { return InFight() && RoleHooks().fightKind ? RoleHooks().fightKind() : -1; }

bool Tqe_Role::MoveThrottled() {
  // Unsigned difference: a clock that wrapped still measures the gap.
  if (lastMoveTime != 0 && static_cast<uint32_t>(CurrentTimeMs - lastMoveTime) < 500) return true;
  lastMoveTime = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  return false;
}

void Tqe_Role::ClearOwnLook(int slot) {
  if (qe_ManManager) qe_ManManager->OwnMan().ClearStateSlot(slot);
}

void Tqe_Role::SetOwnLook(int slot, uint16_t code, uint8_t durability, int16_t amount) {
  if (qe_ManManager) qe_ManManager->OwnMan().SetStateSlot(slot, static_cast<int16_t>(code), durability, amount);
}

int64_t GetCombatExperience64() { return qe_Role ? qe_Role->GetCombatExperience64() : 0; }
