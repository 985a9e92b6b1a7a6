#include "fight/RV_RoleAccess.h"

#include "fight/RV_Fight.h"
#include "world/qe_players.h"
#include "world/qe_manmanager.h"
#include "world/qe_man.h"

int32_t (*FightRoleAccess::OwnManIdHook)() = nullptr;
int32_t (*FightRoleAccess::OwnMapNumberHook)() = nullptr;
int32_t (*FightRoleAccess::TitleHolderIdHook)() = nullptr;
int32_t (*FightRoleAccess::TransformedIdHook)() = nullptr;
int32_t (*FightRoleAccess::WarFigureStateHook)(const Human&) = nullptr;
void (*FightRoleAccess::OwnTimedEffectsHook)(int32_t) = nullptr;
bool (*FightRoleAccess::RoleTimerHook)(int, TRoleTimer&) = nullptr;
void (*FightRoleAccess::StopRoleTimerHook)(int) = nullptr;
bool (*FightRoleAccess::AutoPillHook)(int) = nullptr;
void (*FightRoleAccess::ClearAutoPillHook)(int) = nullptr;
void (*FightRoleAccess::UseAutoPillHook)(int) = nullptr;
void (*FightRoleAccess::NoticeHook)(const std::string&) = nullptr;
bool (*FightRoleAccess::StructureHook)(int, TStructure&) = nullptr;

namespace {
// A player's look kind: the body kind of the man with that id on the map.
int32_t ManLookKind(int32_t id) {
  if (!qe_ManManager) return 0;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  const Tqe_Man* man = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
  return man ? man->GetBodyKind() : 0;
}
}  // namespace

int32_t (*FightRoleAccess::PlayerLookKindHook)(int32_t) = ManLookKind;
int32_t (*FightRoleAccess::NpcLookKindHook)(int32_t) = nullptr;

int32_t FightRoleAccess::OwnManId() {
  if (OwnManIdHook) return OwnManIdHook();
  return ActiveFight ? ActiveFight->Players[0].Code : 0;
}

int32_t FightRoleAccess::OwnManMap() {
  return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0;
}

int32_t FightRoleAccess::ListedTitleHolder() { return qe_PlayerManager ? qe_PlayerManager->TitleHolderIds[0] : 0; }
