// The map events' role hooks: a condition reads the role's attribute, and an unconscious character starts
// no map event.
#include <gtest/gtest.h>

#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "testsupport/role_hooks_reset.h"

namespace {

TEST(RoleEventHooksTest, AnUnconsciousCharacterStartsNoMapEvent) {
  Tqe_Role* savedRole = qe_Role;
  Tqe_Role role(1000, "Hero");
  qe_Role = &role;
  InstallRoleHooks();
  TDorn_EventPack pack;
  TDorn_Event e;
  e.Object = 5;
  pack.Events.push_back(e);
  EXPECT_TRUE(pack.CanTrigger(5, 0));
  role.status[9] = 31;
  EXPECT_FALSE(pack.CanTrigger(5, 0));
  role.status[9] = 30;  // stunned for a while, still awake
  EXPECT_TRUE(pack.CanTrigger(5, 0));

  testkit::ResetRoleHooks();
  qe_Role = savedRole;
}

}  // namespace
