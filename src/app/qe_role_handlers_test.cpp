// The role's message handlers as the stage controller's dispatcher calls them: the player and sect lists and
// the lifetime NPC sect sub-codes of kind 190.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/qe_dispatch.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "role/qe_role_handlers.h"
#include "testsupport/short_body.h"
#include "testsupport/notice_capture.h"
#include "testsupport/test_stage.h"
#include "world/qe_factions.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

std::string HandlerI32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// The own character bound to its player record.
class RoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qe_PlayerManager = &players;
    role = std::make_unique<Tqe_Role>(1001, "Hero");
    qe_Role = role.get();
  }
  void TearDown() override {
    role.reset();
    qe_Role = nullptr;
    qe_PlayerManager = nullptr;
  }

  Tqe_PlayerManager players;
  std::unique_ptr<Tqe_Role> role;
};

TEST_F(RoleTest, LifetimeSectMembershipFollowsItsSubcodes) {
  const auto keptTable = DispatchTable();
  auto stage = std::make_unique<testkit::TTestStage>();
  DispatchTable()[190].Handler = nullptr;
  RegisterRoleHandlers();
  RegisterRoleHandlers();  // registered once
  const auto handler = DispatchTable()[190].Handler;
  ASSERT_TRUE(handler);
  testkit::NoticeCapture note;
  struct Case {
    std::string body;
    uint8_t member;
    size_t notices;
  } cases[] = {{"\x15", 1, 0},
               {"\x34", 0, 0},
               {std::string("\x14\x01", 2), 1, 1},  // "设定终身NPC门派成功"
               {std::string("\x14\x02", 2), 1, 2},  // "设定终身NPC门派失败"
               {"\x14", 1, 2},                       // no result byte: dropped
               {std::string("\x16\x01", 2), 1, 2}}; // another sub-code: not the role's
  for (const Case& c : cases) {
    EXPECT_EQ(testkit::ShortBody([&] { handler(**stage, 190, c.body); }), c.body == "\x14") << static_cast<int>(c.body[0]);
    EXPECT_EQ(role->LifetimeSectMember, c.member) << static_cast<int>(c.body[0]);
    EXPECT_EQ(note.Notices.size(), c.notices) << static_cast<int>(c.body[0]);
  }
  DispatchTable() = keptTable;
  stage.reset();
}

TEST(RoleHandlersTest, PlayerAndSectListMessagesFillTheLists) {
  RegisterRoleHandlers();
  Tqe_PlayerManager players;
  Tqe_FactionManager sects;
  qe_PlayerManager = &players;
  qe_FactionManager = &sects;
  testkit::TTestStage stage;
  std::string rec = HandlerI32(42) + std::string("\x02" "AB" "\x00" "\x01\x01\x0C\x00\x00\x00\x00\x00", 12);
  DispatchMessage(*stage, 64, rec + rec.substr(0, 7));
  ASSERT_EQ(players.IndexOfId(42), 0);
  EXPECT_EQ(players.GetPlayer(0)->sectName, "峨嵋派");
  std::string sect = HandlerI32(1) + std::string("\x0C\x00\x02" "XY", 5) + std::string(6, '\0') + std::string(32, '\0');
  DispatchMessage(*stage, 67, std::string("\x01\x00", 2) + sect);
  EXPECT_EQ(players.GetPlayer(0)->sectName, "XY");
  qe_PlayerManager = nullptr;
  qe_FactionManager = nullptr;
  ClearDispatchHandlers();
}

// The organisation list renames the players and men of its organisations from the list itself (no look-up
// installed), an organisation not on it leaving the name empty.
TEST(RoleHandlersTest, OrganisationListMessageRenamesItsPlayers) {
  RegisterRoleHandlers();
  Tqe_PlayerManager players;
  Tqe_OrgManager orgs;
  Tqe_ManManager men;
  qe_PlayerManager = &players;
  qe_OrgManager = &orgs;
  qe_Mans = &men;
  PlayerListHooks() = {};
  testkit::TTestStage stage;
  for (const auto& [id, org] : {std::pair{42, 7}, std::pair{43, 9}, std::pair{44, 7}}) {
    Tqe_Player* p = players.Ensure(id);
    p->orgId = static_cast<uint16_t>(org);
    p->SetOrgName("old");
  }
  const auto record = [](uint16_t id, const std::string& name) {
    return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)} + std::string(60, '\0') +
           static_cast<char>(name.size()) + name;
  };
  DispatchMessage(*stage, 68, record(7, "Gate") + record(8, "Hall"));
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(42))->orgName, "Gate");
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(43))->orgName, "");
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(44))->orgName, "Gate");
  qe_Mans = nullptr;
  qe_OrgManager = nullptr;
  qe_PlayerManager = nullptr;
  ClearDispatchHandlers();
}

}  // namespace
