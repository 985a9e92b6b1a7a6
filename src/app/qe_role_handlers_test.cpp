// The role's list messages through the dispatcher: the player and sect lists are filled.
#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "role/qe_role_handlers.h"
#include "testsupport/test_stage.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

namespace {

std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(RoleHandlersTest, PlayerAndSectListMessagesFillTheLists) {
  RegisterRoleHandlers();
  Tqe_PlayerManager players;
  Tqe_FactionManager sects;
  qe_PlayerManager = &players;
  qe_FactionManager = &sects;
  testkit::TTestStage stage;
  std::string rec = I32(42) + std::string("\x02" "AB" "\x00" "\x01\x01\x0C\x00\x00\x00\x00\x00", 12);
  DispatchMessage(*stage, 64, rec + rec.substr(0, 7));
  ASSERT_EQ(players.IndexOfId(42), 0);
  EXPECT_EQ(players.GetPlayer(0)->sectName, "峨嵋派");
  std::string sect = I32(1) + std::string("\x0C\x00\x02" "XY", 5) + std::string(6, '\0') + std::string(32, '\0');
  DispatchMessage(*stage, 67, std::string("\x01\x00", 2) + sect);
  EXPECT_EQ(players.GetPlayer(0)->sectName, "XY");
  qe_PlayerManager = nullptr;
  qe_FactionManager = nullptr;
  ClearDispatchHandlers();
}

}  // namespace
