#include "fight/RV_RoleAccess.h"

#include "fight/RV_Fight.h"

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

int32_t FightRoleAccess::OwnManId() {
  if (OwnManIdHook) return OwnManIdHook();
  return ActiveFight ? ActiveFight->Players[0].Code : 0;
}
