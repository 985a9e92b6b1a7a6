// Undoes the game's role hooks (InstallRoleHooks) for the tests that install them: every hook they fill goes
// back to its empty default, so that no later test meets them. Header-only (it uses the game layer).
#pragma once

#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"

namespace testkit {

inline void ResetRoleHooks() {
  RoleHooks() = Tqe_RoleHooks{};
  SetGroundHooks(nullptr);
  SetEventPackHooks(nullptr);
  SetManHooks(nullptr);
  ResetWidgetHooks();
}

}  // namespace testkit
