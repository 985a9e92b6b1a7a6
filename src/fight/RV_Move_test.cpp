#include <string>

#include "fight/RV_Click.h"
#include "fight/RV_Move.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Use.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_testfixture.h"
#include "shell/qe_noteform.h"
#include "testsupport/fight_state_builder.h"

namespace {

class FightMoveTest : public FightTest {
 protected:
  void SetUp() override {
    qe_NoteForm = &note;
    qe_FightRoleExtras = {};
  }
  void TearDown() override {
    qe_NoteForm = nullptr;
    qe_FightRoleExtras = {};
  }
  // The own player standing on cell (10, 10) with a full gauge and an NPC enemy on (20, 20).
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    Human& own = testkit::AddCombatant(f, true, kOwnId, 10, 10, 1, 1);
    own.AtRest = 1;
    own.Gauge = 43;
    own.MoveRange = 4;
    LayCombatantFootprint(f, own, 1, 10, 10, 1, 0);
    testkit::AddCombatant(f, false, 501, 20, 20, 1, 2);
    testkit::FinishFightState(f);
    CountCombatantsBySide(f);
    f.OpeningSteps = 2;
    comm->NormalList.clear();
    return f;
  }
  int Sent(uint8_t kind) const {
    int n = 0;
    for (const std::string& m : comm->NormalList) n += !m.empty() && static_cast<uint8_t>(m[0]) == kind;
    return n;
  }
  void ClickCell(TRV_Fight& f, int y, int x) {
    f.CursorCellY = static_cast<uint8_t>(y);
    f.CursorCellX = static_cast<uint8_t>(x);
    f.MouseHeld = 1;
    f.ClickButton = 0;
    ActOnCursorCell(f);
  }
  std::string LastNotice() const { return note.Notices.empty() ? std::string() : note.Notices.back().Text; }
  Tqe_NoteForm note;
};

TEST_F(FightMoveTest, ClicksMoveOnlyOntoMarkedCellsOtherThanTheOwn) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  ClickCell(f, 10, 12);
  EXPECT_EQ(Sent(211), 0) << "unmarked cell";
  f.Cell(10, 10).MoveMark = 1;
  ClickCell(f, 10, 10);
  EXPECT_EQ(Sent(211), 0) << "own cell";
  f.Cell(10, 12).MoveMark = 1;
  ClickCell(f, 10, 12);
  ASSERT_EQ(Sent(211), 1);
  EXPECT_EQ(own.CellX, 12);
  EXPECT_EQ(own.AtRest, 0);
  EXPECT_EQ(f.MoveRequested, 1);
  EXPECT_EQ(f.Cell(10, 10).SideOccupancy[1], 0);
  EXPECT_NE(f.Cell(10, 12).SideOccupancy[1], 0);
  for (int step = 0; step < 400 && !own.AtRest; ++step) StepOwnCombatant(f);
  EXPECT_EQ(own.AtRest, 1) << "the figure arrives";
  EXPECT_EQ(own.PixelOffsetX, f.Cell(10, 12).PixelX - 81 - f.MapOriginX);
  EXPECT_EQ(own.ActionState, 0);
}

TEST_F(FightMoveTest, ArrivalToleranceAndLeapHeight) {
  for (int off : {9, 11}) {
    TRV_Fight& f = Ready();
    Human& own = f.Players[0];
    own.AtRest = 0;
    own.TargetPixelX = own.PixelOffsetX + off;
    own.TargetPixelY = own.PixelOffsetY - 9;
    StepOwnCombatant(f);
    EXPECT_EQ(own.AtRest, off == 9 ? 1 : 0) << off;
    RV->LeaveFight();
  }
  struct Case {
    int kind, remaining, height;
  } cases[] = {{1, 100, 130}, {1, 0, 130}, {2, 100, 150}, {2, 0, 150}, {1, 50, 66}};
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  for (const Case& c : cases) {
    own.MoveKind = static_cast<uint8_t>(c.kind);
    own.MoveDistance = 100;
    own.TargetPixelX = own.PixelOffsetX + c.remaining;
    own.TargetPixelY = own.PixelOffsetY;
    UpdateLeapHeight(f, 1, 0);
    EXPECT_EQ(own.LeapHeight, c.height) << c.kind << " " << c.remaining;
  }
}

TEST_F(FightMoveTest, GradeOfLevel) {
  struct Case {
    int level, npc, grade;
  } cases[] = {{0, 0, 1}, {2, 0, 1}, {3, 0, 2}, {128, 0, 7}, {129, 0, 8}, {0, 1, 1}, {1, 1, 2},
               {179, 1, 7}, {180, 1, 8}, {600, 1, 8}};
  for (const Case& c : cases) EXPECT_EQ(GradeOfLevel(c.level, c.npc), c.grade) << c.level << " " << c.npc;
}

TEST_F(FightMoveTest, PickUpRulesByFightKind) {
  struct Case {
    uint8_t kind;
    uint16_t code;
    int entries;
    int sent;
    const char* notice;
  } cases[] = {
      {5, 40421, 300, 0, "空间不足"}, {5, 40421, 10, 1, ""},  {23, 5000, 0, 1, ""},
      {1, 58027, 0, 0, ""},           {11, 5000, 0, 0, ""},   {11, 33731, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.code));
    TRV_Fight& f = Ready(c.kind);
    note.Notices.clear();
    role->listLength[0] = c.entries;
    for (int i = 0; i < c.entries; ++i) role->bag[0][i].itemCode = 1;
    f.Cell(10, 10).GroundItemCode = c.code;
    PickUpOnOwnCell(f);
    EXPECT_EQ(Sent(228), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    for (int i = 0; i < c.entries; ++i) role->bag[0][i].itemCode = 0;
    RV->LeaveFight();
  }
}

TEST_F(FightMoveTest, ItemThatActsAtOnceRunsTheSpecialCommand) {
  TRV_Fight& f = Ready();
  role->innerPower = 50;
  BeginFightItemUse(f, 30004, 1, 0);
  Human& own = f.Players[0];
  EXPECT_EQ(f.PendingCommand, 3);
  EXPECT_EQ(own.AreaShape, 5);
  EXPECT_EQ(own.Reach, 8);
  EXPECT_EQ(own.Spread, 4);
  f.Players[0].Gauge = 10;
  f.PendingCommand = 0;
  BeginFightItemUse(f, 30004, 1, 0);
  EXPECT_EQ(f.PendingCommand, 0) << "nothing while the gauge is not full";
}

TEST_F(FightMoveTest, PlacedItemIsAimedThenLaidOnTheClickedCell) {
  TRV_Fight& f = Ready();
  BeginFightItemUse(f, 58027, 3, 1);
  EXPECT_EQ(f.PendingCommand, 5);
  EXPECT_EQ(f.PlacedItemCode, 58027);
  EXPECT_GE(f.Players[0].Reach, 2);
  f.Cell(12, 10).AttackMark = 1;
  ClickCell(f, 12, 10);
  EXPECT_EQ(f.ItemPlaced, 1);
  EXPECT_EQ(f.PlacedItemCode, 0);
  EXPECT_EQ(f.Players[0].PendingItemCode, 0);
  EXPECT_EQ(Sent(215), 0) << "a placed item is not an attack";
}

TEST_F(FightMoveTest, AttackOnAMarkedCellStartsTheAction) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  f.PendingCommand = 2;
  f.Cell(11, 11).AttackMark = 1;
  ClickCell(f, 11, 11);
  EXPECT_EQ(own.ActionState, 2);
  EXPECT_EQ(own.TargetCellY, 11);
  EXPECT_EQ(own.TargetCellX, 11);
  own.ActionState = 0;
  own.StatusValues[Confusion] = 1;
  f.Cell(10, 12).MoveMark = 1;
  ClickCell(f, 10, 12);
  EXPECT_EQ(Sent(211), 0) << "a confused figure does not act";
}

TEST_F(FightMoveTest, ResultBannerAndEscapeSmokeEndTheFight) {
  TRV_Fight& f = Ready();
  f.EndCode = 22;
  f.ResultCode = 22;
  clock.Advance(6000);
  HandleFightCellClick(f, 400, 30, 0);
  EXPECT_EQ(f.LeaveRequested, 0) << "below the banner";
  HandleFightCellClick(f, 400, 10, 0);
  EXPECT_EQ(f.EndCode, 1222) << "a leave request reports after 1 s";
  EXPECT_EQ(Sent(229), 1);
  RV->LeaveFight();
  TRV_Fight& g = Ready();
  CheckBodyguardSummon(g, 48007);
  EXPECT_EQ(g.EscapeFrame, 1);
  g.EscapeFrame = 7;
  CheckEscapeSmoke(g);
  EXPECT_EQ(g.EndCode, 0) << "the eighth step is not drawn yet";
  g.EscapeFrame = 8;
  CheckEscapeSmoke(g);
  EXPECT_EQ(g.EndCode, 1006);
  EXPECT_EQ(g.EscapeFrame, 0);
  CheckBodyguardSummon(g, 48005);
  CheckBodyguardSummon(g, 48005);
  EXPECT_EQ(LastNotice(), "贴身护卫己经被召唤");
}

}  // namespace
