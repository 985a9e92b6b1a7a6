// The map events' role hooks: a condition reads the role's attribute, and an unconscious character starts
// no map event. The ground hooks give the role's id as the own character's.
#include <gtest/gtest.h>

#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "role/qe_role_hooks.h"
#include "testsupport/role_hooks_reset.h"
#include "world/qe_manmanager.h"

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

TEST(RoleGroundHooksTest, TheOwnCharacterIsTheRolesElseTheOwnMans) {
  Tqe_Role* savedRole = qe_Role;
  Tqe_ManManager* savedMen = qe_Mans;
  Tqe_ManManager men;
  qe_Mans = &men;
  men.MyRole = men.GetMan(men.AddMan(5));
  Tqe_RoleGroundHooks roleHooks;
  TGroundHooks noRole;
  qe_Role = nullptr;
  EXPECT_EQ(roleHooks.OwnCharacterId(), 5);
  EXPECT_EQ(noRole.OwnCharacterId(), 5);
  Tqe_Role role(1000, "Hero");
  qe_Role = &role;
  EXPECT_EQ(roleHooks.OwnCharacterId(), 1000);
  EXPECT_EQ(noRole.OwnCharacterId(), 5);
  men.ClearMen();
  qe_Role = nullptr;
  EXPECT_EQ(roleHooks.OwnCharacterId(), 0);
  qe_Mans = savedMen;
  qe_Role = savedRole;
}

}  // namespace
