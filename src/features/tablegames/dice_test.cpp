// The dice tables: opening by kind 154 and effect 25, the house table's bets, result and leave, and the
// team table's stake, confirmation, automatic throw and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/tablegames/chess_dice.h"
#include "features/tablegames/dice_house.h"
#include "role/qe_role.h"
#include "stage/qe_scene_effects.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_group.h"

namespace {

class DiceTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    qe_Role = &role;
    role.money = 20000;
    RegisterChessAndDice();
    scene.SceneKind = 1;
  }
  void TearDown() override {
    DropDiceTables();
    qe_GroupManager = nullptr;
    qe_Role = nullptr;
    ClearDispatchHandlers();
    ClearRegisteredWindows();
    NpcWorldTest::TearDown();
  }
  bool Dispatch(uint8_t kind, const std::string& body) { return DispatchMessage(session, kind, body); }
  // The own man (1000) in a team: led by himself, or a member of 2000's team.
  void MakeTeam(bool leader) {
    groups = std::make_unique<Tqe_GroupManager>();
    qe_GroupManager = groups.get();
    team = std::make_unique<Tqe_Group>(leader ? 1000 : 2000, "t");
    Tqe_Man* other = men.GetMan(men.AddMan(leader ? 2000 : 3000));
    team->Members[0] = leader ? other : own;
    team->Members[1] = leader ? nullptr : other;
    team->MemberCount = leader ? 1 : 2;
    groups->OwnGroup = team.get();
  }
  Tqe_Role role;
  testkit::TTestSession session;
  std::unique_ptr<Tqe_GroupManager> groups;
  std::unique_ptr<Tqe_Group> team;
};

TEST_F(DiceTest, Kind154OpensEachTableOnceAndEffect25AsksForOne) {
  ASSERT_TRUE(Dispatch(154, std::string("\x01", 1)));
  ASSERT_NE(qe_DiceHandle, nullptr);
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(qe_SceneHosting.DiceSelector, 0);
  ZQW_DiceHandle* first = qe_DiceHandle;
  scene.SceneKind = 4;
  Dispatch(154, std::string("\x01", 1));
  EXPECT_EQ(qe_DiceHandle, first);
  EXPECT_EQ(qe_SceneHosting.DiceSavedKind, 1) << "the return kind stays";
  // The leave button in the shaking state: 7D 00 and the scene kind back.
  qe_DiceHandle->MouseDown(0, 0, 520, 410);
  EXPECT_EQ(qe_DiceHandle, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_EQ(Sent(0x7D), std::vector<std::string>{std::string("\x7D\x00", 2)});
  // The team table's existence answers the command bar.
  bool up = true;
  ASSERT_TRUE(RegisteredWindow(TCommandWindow::MultiDice, &up));
  EXPECT_FALSE(up);
  Dispatch(154, std::string("\x03", 1));
  RegisteredWindow(TCommandWindow::MultiDice, &up);
  EXPECT_TRUE(up);
  EXPECT_EQ(qe_SceneHosting.DiceSelector, 1);
  // Effect 25 asks for a house table and waits; the reserved ids only end it.
  scene.QueueEffect(TDorn_Effect{.Id = 5, .Kind = 25}, 1, 0, nullptr, 0);
  scene.StepEventsAndFigures();
  EXPECT_EQ(Sent(0x7D).back(), std::string("\x7D\x01", 2));
  EXPECT_EQ(scene.Effects.size(), 1u);
}

TEST_F(DiceTest, Effect25ForAReservedIdOnlyEnds) {
  men.MyRole = men.GetMan(men.AddMan(100));
  scene.QueueEffect(TDorn_Effect{.Id = 5, .Kind = 25}, 1, 0, nullptr, 0);
  scene.StepEventsAndFigures();
  EXPECT_TRUE(Sent(0x7D).empty());
  EXPECT_TRUE(scene.Effects.empty());
}

TEST_F(DiceTest, BetsAreCheckedTakenFromTheMoneyAndSent) {
  ZQW_DiceHandle t(false);
  t.State = 1;
  struct {
    int area, amount;
    uint32_t money;
    const char* notice;
  } cases[] = {
      {2, 10001, 20000, "每次下注不可超过一万元"},
      {2, -1, 20000, nullptr},    // not a number
      {2, 0, 20000, nullptr},
      {2, 300, 19700, nullptr},
      {2, 500, 19500, nullptr},   // replaces 300
      {2, 300, 19700, nullptr},
      {25, 30000, 19700, nullptr},  // more than in hand
      {25, 10000, 9700, nullptr},
  };
  for (const auto& c : cases) {
    hooks.notices.clear();
    t.SelectedArea = c.area;
    t.BetEntered(true, c.amount);
    EXPECT_EQ(role.money, c.money) << c.amount;
    EXPECT_EQ(hooks.notices.empty() ? std::string() : hooks.notices.back(), std::string(c.notice ? c.notice : ""))
        << c.amount;
  }
  EXPECT_EQ(t.TotalBet, 10300);
  t.MouseDown(0, 0, 130, 410);  // the bet button
  EXPECT_EQ(Sent(0x7E), std::vector<std::string>{std::string("\x7E\x02\x2C\x01\x19\x10\x27", 7)});
  // A right click on area 2 gives its bet back.
  t.MouseDown(1, 0, 400, 170);
  EXPECT_EQ(t.Areas[2].Bet, 0);
  EXPECT_EQ(role.money, 10000u);
  // The repeat button once per round puts the last bets back where the money allows.
  t.RepeatLocked = 0;
  role.money = 0;
  t.MouseDown(0, 0, 320, 410);
  EXPECT_EQ(t.Areas[2].Bet, 300);
  EXPECT_EQ(t.Areas[25].Bet, 0) << "10,000 more than the money left";
  EXPECT_EQ(role.money, 9700u);
}

TEST_F(DiceTest, TheResultSetsTheMoneyAndTheOutcome) {
  Dispatch(154, std::string("\x01", 1));
  ZQW_DiceHandle& t = *qe_DiceHandle;
  t.State = 1;
  role.money = 1000;
  t.SelectedArea = 3;
  t.BetEntered(true, 300);
  ASSERT_EQ(role.money, 700u);
  // Short bodies and faces outside 1..6 change nothing.
  Dispatch(155, std::string("\x03\x04\x05\x40\x06\x00", 6));
  Dispatch(155, std::string("\x03\x07\x05\x40\x06\x00\x00", 7));
  EXPECT_EQ(t.State, 1);
  EXPECT_EQ(role.money, 700u);
  Dispatch(155, std::string("\x03\x04\x05\x40\x06\x00\x00", 7));
  EXPECT_EQ(t.State, 2);
  EXPECT_EQ(t.Outcome, 600);
  EXPECT_EQ(role.money, 1600u);
  // Leaving during the result does not give the bets back.
  t.MouseDown(0, 0, 520, 410);
  EXPECT_EQ(role.money, 1600u);
  EXPECT_EQ(qe_DiceHandle, nullptr);
}

TEST_F(DiceTest, TheLeaderSetsTheStakeAndAMemberWithoutMoneyCannotConfirm) {
  MakeTeam(true);
  Dispatch(154, std::string("\x03", 1));
  ZQW_MultiDiceHandle& t = *qe_MultiDiceHandle;
  EXPECT_EQ(t.State, 0);
  t.StakeEntered(true, 1000);
  EXPECT_EQ(Sent(0x87), std::vector<std::string>{std::string("\x87\x01\xE8\x03\x00\x00", 6)});
  t.StakeEntered(true, 30000);
  EXPECT_EQ(hooks.notices.back(), "设定赌注失败");
  Dispatch(171, std::string("\x04\xE8\x03\x00\x00", 5));
  EXPECT_EQ(t.State, 3);
  EXPECT_EQ(t.Pot, 1000);
  // The throw before a member confirmed, then the confirmation of member 2000.
  t.MouseDown(0, 0, 350, 410);
  EXPECT_EQ(hooks.notices.back(), "需有队员确认赌注");
  Dispatch(171, std::string("\x01\xD0\x07\x00\x00", 5));
  EXPECT_EQ(t.Pot, 2000);
  t.MouseDown(0, 0, 150, 410);
  EXPECT_EQ(hooks.notices.back(), "队员已确认赌注,不可变更赌注");
  t.MouseDown(0, 0, 350, 410);
  EXPECT_EQ(t.State, 7);
  EXPECT_EQ(Sent(0x87).back(), std::string("\x87\x03", 2));
  // The leader may not leave once the game runs; the member leaving closes up the points row.
  t.MouseDown(0, 0, 550, 410);
  EXPECT_EQ(hooks.notices.back(), "队长于赌局开始后不得离开赌局");
  Dispatch(171, std::string("\x02\xD0\x07\x00\x00", 5));
  EXPECT_EQ(t.PlayerIds[1], 0);
  // The leader leaving ends the game for everyone.
  Dispatch(171, std::string("\x02\xE8\x03\x00\x00", 5));
  EXPECT_EQ(qe_MultiDiceHandle, nullptr);
  EXPECT_EQ(hooks.notices.back(), "队长结束赌局");
  EXPECT_EQ(scene.SceneKind, 1);
}

// Team messages cut inside a field change nothing (a changed stake cut after its answer byte included).
TEST_F(DiceTest, ShortTeamMessagesChangeNothing) {
  MakeTeam(true);
  Dispatch(154, std::string("\x03", 1));
  ZQW_MultiDiceHandle& t = *qe_MultiDiceHandle;
  t.Stake = t.Pot = 500;
  const std::string teamDiceShorts[] = {
      std::string("\x01\xD0\x07", 3), std::string("\x02\xD0\x07\x00", 4),
      std::string("\x03\xD0\x07\x00\x00\x03", 6), std::string("\x04\xE8\x03", 3),
      std::string("\x05\xE8", 2), std::string("\x0A\x01\xE8\x03\x00", 5),
  };
  for (const std::string& body : teamDiceShorts) {
    Dispatch(171, body);
    ASSERT_EQ(qe_MultiDiceHandle, &t) << int(body[0]);
    EXPECT_EQ(t.State, 0) << int(body[0]);
    EXPECT_EQ(t.Stake, 500) << int(body[0]);
    EXPECT_EQ(t.Pot, 500) << int(body[0]);
    EXPECT_EQ(t.NewMoney, 0) << int(body[0]);
    EXPECT_EQ(t.Points, (decltype(t.Points){})) << int(body[0]);
    EXPECT_EQ(t.Confirmed, (decltype(t.Confirmed){})) << int(body[0]);
  }
}

TEST_F(DiceTest, AMemberConfirmsThrowsByItselfAndLeavesTheTeamWithTheTable) {
  MakeTeam(false);
  role.money = 100;
  Dispatch(154, std::string("\x03", 1));
  ZQW_MultiDiceHandle& t = *qe_MultiDiceHandle;
  EXPECT_EQ(t.State, 1);
  Dispatch(171, std::string("\x04\x88\x13\x00", 4));  // short: ignored
  EXPECT_EQ(t.State, 1);
  Dispatch(171, std::string("\x04\x88\x13\x00\x00", 5));
  EXPECT_EQ(t.State, 2);
  t.MouseDown(0, 0, 150, 410);
  EXPECT_EQ(hooks.notices.back(), "钱不够");
  EXPECT_TRUE(Sent(0x87).empty());
  role.money = 6000;
  t.MouseDown(0, 0, 150, 410);
  EXPECT_EQ(Sent(0x87).back(), std::string("\x87\x02", 2));
  Dispatch(171, std::string("\x01\xE8\x03\x00\x00", 5));
  EXPECT_EQ(t.State, 3);
  // The turn: without a throw for 15 s the throw is made for the player.
  Dispatch(171, std::string("\x06", 1));
  EXPECT_EQ(t.State, 5);
  CurrentTimeMs += 14000;
  t.Frame();
  EXPECT_EQ(t.State, 5);
  CurrentTimeMs += 1000;
  t.Frame();
  EXPECT_EQ(t.State, 7);
  EXPECT_EQ(Sent(0x87).back(), std::string("\x87\x03", 2));
  // A throw with a face outside 1..6 is ignored; the own throw's roll ends with 87 04 once.
  Dispatch(171, std::string("\x03\xE8\x03\x00\x00\x07\x02", 7));
  EXPECT_EQ(t.Points[1], 0);
  Dispatch(171, std::string("\x03\xE8\x03\x00\x00\x03\x04", 7));
  EXPECT_EQ(t.Points[1], 7);
  for (int i = 0; i < 30; ++i) {
    CurrentTimeMs += 60;
    t.Frame();
  }
  EXPECT_EQ(t.State, 4);
  EXPECT_EQ(Sent(0x87).back(), std::string("\x87\x04", 2));
  // Leaving the table: 7D 00 and the team's leave request.
  const size_t before = sendHooks.sent.size();
  t.MouseDown(0, 0, 550, 410);
  EXPECT_EQ(qe_MultiDiceHandle, nullptr);
  ASSERT_EQ(sendHooks.sent.size(), before + 2);
  EXPECT_EQ(sendHooks.sent[before], std::string("\x7D\x00", 2));
  EXPECT_EQ(sendHooks.sent[before + 1], std::string("\x29", 1));
}

}  // namespace
