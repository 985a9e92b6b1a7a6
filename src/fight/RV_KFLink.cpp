#include "fight/RV_KFLink.h"

#include <memory>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Use.h"

TRV_KFLink::TRV_KFLink(TRV_Fight& fight) : fight_(fight) {
  for (Human& h : fight.Players) players_.emplace_back(h);
  for (Human& h : fight.Npcs) npcs_.emplace_back(h);
}

uint8_t TRV_KFLink::FightKind() const { return fight_.FightKind; }
int32_t TRV_KFLink::BattleId() const { return RV ? RV->BattleId : 0; }
uint8_t TRV_KFLink::PlayerCount() const { return fight_.PlayerCount; }

TKFCombatant* TRV_KFLink::Player(int index) {
  return index >= 0 && index < kPlayerRecords ? &players_[static_cast<size_t>(index)] : nullptr;
}

TKFCombatant* TRV_KFLink::Npc(int index) {
  return index >= 0 && index < kNpcRecords ? &npcs_[static_cast<size_t>(index)] : nullptr;
}

int32_t TRV_KFLink::ClayFigurineSlot() const { return fight_.ActiveFigureCode; }
void TRV_KFLink::SetClayFigurineSlot(int32_t code) { fight_.ActiveFigureCode = code; }
uint8_t TRV_KFLink::PendingAction() const { return fight_.PendingCommand; }

bool TRV_KFLink::ScrollFitsWeapon(uint16_t scrollCode) const {
  const uint16_t weapon = fight_.Players[0].WeaponCode ? fight_.Players[0].WeaponCode : OwnFightWeaponWord();
  return SectSkillFitsWeapon(scrollCode, weapon);
}

void TRV_KFLink::BeginFightItemUse(uint16_t itemCode, uint16_t value, uint8_t slot) {
  ::BeginFightItemUse(fight_, itemCode, value, slot);
}

namespace {
std::unique_ptr<TRV_KFLink> g_link;
}

void AttachKFFightLink(TRV_Fight& fight) {
  if (g_link && qe_KFFight == g_link.get()) qe_KFFight = nullptr;
  g_link = std::make_unique<TRV_KFLink>(fight);
  qe_KFFight = g_link.get();
}

void DetachKFFightLink(const TRV_Fight* fight) {
  if (!g_link || &g_link->Fight() != fight) return;
  if (qe_KFFight == g_link.get()) qe_KFFight = nullptr;
  g_link.reset();
}
