#include <string>

#include "fight/sov_Warkind19Form.h"
#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_Click.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Move.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Step.h"
#include "fight/RV_Use.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Time.h"
#include "fight/RV_testfixture.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "testsupport/notice_capture.h"
#include "testsupport/fight_state_builder.h"

namespace {

class FightMoveTest : public FightTest {
 protected:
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
  testkit::NoticeCapture note;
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

// The move button pressed while the view is scrolled centres the view on the own figure (as far as the map's
// top edge allows) and leaves the figure on its cell; the walk to a marked cell ends on the cell's map point.
TEST_F(FightMoveTest, MoveMarksKeepTheScrolledViewAndTheFigures) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  f.MapOriginX = -208;
  f.MapOriginY = -100;
  f.MouseX = 400;
  f.MouseY = 300;
  const int32_t standX = own.PixelOffsetX, standY = own.PixelOffsetY;
  f.PressedCommand = 1;
  ExecuteFightCommand(f, 1);
  ASSERT_NE(f.Cell(10, 12).MoveMark, 0);
  for (int frame = 0; frame < 5; ++frame) {
    StepOwnCombatant(f);
    ScrollFightView(f);
  }
  EXPECT_EQ(own.PixelOffsetX + 81 + f.MapOriginX, 400);
  EXPECT_EQ(f.MapOriginY, 0);
  EXPECT_EQ(own.PixelOffsetX, standX);
  EXPECT_EQ(own.PixelOffsetY, standY);
  const BattleCell& target = f.Cell(10, 12);
  ClickCell(f, 10, 12);
  ASSERT_EQ(Sent(211), 1);
  for (int step = 0; step < 400 && !own.AtRest; ++step) StepOwnCombatant(f);
  EXPECT_EQ(own.PixelOffsetX, target.BaseX - 81);
  EXPECT_EQ(own.PixelOffsetY, target.BaseY - 91);
}

// The opening step brings the own figure's cell point to the middle of the screen, once: also when the
// server's placement came before the grid was laid out and the figure first jumps onto its cell from the
// grid's corner (the field battles place the own man so), in the large battles as in the others.
TEST_F(FightMoveTest, OpeningCentresTheViewOnTheOwnFigure) {
  struct OpeningCase {
    uint8_t kind;
    int y, x;
    bool placedBeforeGrid;
  };
  static constexpr OpeningCase kOpeningCases[] = {
      {15, 90, 90, true}, {15, 40, 70, true}, {11, 90, 90, true}, {13, 60, 50, true},
      {5, 93, 70, false}, {5, 90, 90, true},  {1, 90, 90, false}, {1, 40, 70, true},
  };
  for (const OpeningCase& c : kOpeningCases) {
    TRV_Fight& f = Enter(c.kind);
    testkit::LayOutOpenGrid(f, 4000, 2400);
    Human& own = testkit::AddCombatant(f, true, kOwnId, c.x, c.y, 1, 1);
    testkit::FinishFightState(f);
    own.AtRest = 0;
    if (c.placedBeforeGrid) {
      own.PixelOffsetX = own.TargetPixelX = own.StepOriginX = -81;
      own.PixelOffsetY = own.TargetPixelY = own.StepOriginY = -91;
    }
    f.OpeningSteps = 0;
    for (int frame = 0; frame < 3; ++frame) {
      StepOwnCombatant(f);
      ScrollFightView(f);
    }
    const BattleCell& cell = f.Cell(c.y, c.x);
    const std::string where = "kind " + std::to_string(c.kind) + " cell " + std::to_string(c.y) + "," + std::to_string(c.x);
    ASSERT_EQ(own.PixelOffsetX, cell.BaseX - 81) << where;
    ASSERT_EQ(own.PixelOffsetY, cell.BaseY - 91) << where;
    EXPECT_EQ(cell.BaseX + f.MapOriginX, 400) << where;
    EXPECT_EQ(cell.BaseY + f.MapOriginY, 300) << where;
    RV->LeaveFight();
  }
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

// With the attack armed, a press on the field aims at the figure drawn under the pointer (its body stands over
// the cells behind it); a press on a cell out of reach sends nothing, keeps the attack armed and says why,
// once in two seconds; the field battle's wall ram says what it strikes.
TEST_F(FightMoveTest, PressesAimAtTheFigureUnderThePointerAndAMissSaysWhy) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  Human& enemy = f.MergedCombatants[1];
  ASSERT_EQ(enemy.CellY, 20) << "the enemy of the set-up";
  f.PendingCommand = 2;
  f.Cell(11, 11).AttackMark = 1;
  // The pointer rests on cell (11, 11), where the enemy's body was drawn: the enemy stands on (20, 20).
  const BattleCell& near = f.Cell(11, 11);
  f.MouseX = f.FigureProbeX = near.BaseX + f.MapOriginX + 48;
  f.MouseY = f.FigureProbeY = near.BaseY + f.MapOriginY + 16;
  f.FigureUnderPointer = 2;
  CurrentTimeMs = 50000;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(f.CursorCellY, 20);
  EXPECT_EQ(f.CursorCellX, 20);
  EXPECT_EQ(Sent(215), 0) << "out of reach";
  EXPECT_EQ(own.ActionState, 0);
  EXPECT_EQ(f.PendingCommand, 2) << "the attack stays armed";
  ASSERT_EQ(note.Notices.size(), 1u);
  EXPECT_EQ(LastNotice(), "目标不在攻击范围内");
  CurrentTimeMs += 1500;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(note.Notices.size(), 1u) << "said once in two seconds";
  CurrentTimeMs += 600;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(note.Notices.size(), 2u);
  // The enemy within reach: the press on its figure strikes its cell, without a word.
  enemy.CellY = enemy.CellX = 11;
  CurrentTimeMs += 5000;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(own.ActionState, 2);
  EXPECT_EQ(own.TargetCellY, 11);
  EXPECT_EQ(own.TargetCellX, 11);
  EXPECT_EQ(note.Notices.size(), 2u);
  // No command armed: the pointer's own cell counts, and a press on an unmarked cell says nothing.
  own.ActionState = 0;
  f.PendingCommand = 0;
  f.FigureUnderPointer = 2;
  enemy.CellY = enemy.CellX = 20;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(f.CursorCellY, 11);
  EXPECT_EQ(f.CursorCellX, 11);
  EXPECT_EQ(note.Notices.size(), 2u);
  // The wall ram strikes walls only: a press on the enemy's body beside the own man, on a cell within the ram's
  // reach, rams nothing and says so; the ram stays armed with its marks. A press on a wall beside him rams it.
  f.FightKind = 15;
  f.PendingCommand = 2;
  enemy.CellY = enemy.CellX = 11;
  f.Cell(11, 11).AttackMark = 1;
  f.FigureUnderPointer = 2;
  CurrentTimeMs += 5000;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(own.ActionState, 0);
  EXPECT_EQ(LastNotice(), "只能撞击城墙");
  EXPECT_EQ(f.PendingCommand, 2) << "the ram stays armed";
  EXPECT_EQ(f.Cell(11, 11).AttackMark, 1) << "its marks stay";
  GroundItem& wall = f.GroundItems[0];
  wall.ObjectCode = 45006;
  wall.Row = wall.Col = 9;
  wall.Rows = wall.Cols = 1;
  f.GroundItemCount = 1;
  f.FigureUnderPointer = 0;
  const BattleCell& wallCell = f.Cell(9, 9);
  f.MouseX = wallCell.BaseX + f.MapOriginX + 48;
  f.MouseY = wallCell.BaseY + f.MapOriginY + 16;
  CurrentTimeMs += 5000;
  HandleFightCellClick(f, f.MouseX, f.MouseY, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(own.ActionState, 2) << "the wall rammed";
  EXPECT_EQ(own.TargetCellY, 9);
  EXPECT_EQ(own.TargetCellX, 9);
  EXPECT_EQ(LastNotice(), "只能撞击城墙") << "nothing more said";
  // The server's next grant of the turn ends the ram: no mark of it stays under the command bar that comes back.
  HandleFightMessage(198, "");
  EXPECT_EQ(own.ActionState, 0);
  EXPECT_EQ(f.Cell(11, 11).AttackMark, 0);
  EXPECT_EQ(f.Cell(9, 9).AttackMark, 0);
}

// A pointer that rests gets no more events, yet what lies under it changes: the scene drawn after the move
// shows the enemy's body there (it stands over the cells behind it), and the view scrolls under it. The cursor
// cell follows at the next frame: the armed attack aims at the enemy under the resting pointer (its marker
// shows), and once the view has moved on the cell under the pointer's new place is the pointed one.
TEST_F(FightMoveTest, TheCursorCellFollowsWhatLiesUnderTheRestingPointer) {
  TRV_Fight& f = Ready();
  Human& enemy = f.Npcs[0];
  ASSERT_EQ(enemy.CellY, 20) << "the enemy of the set-up";
  f.PendingCommand = 2;
  const BattleCell& near = f.Cell(11, 11);
  OnFightMouseMove(f, near.BaseX + f.MapOriginX + 48, near.BaseY + f.MapOriginY + 16);
  EXPECT_EQ(f.CursorCellY, 11) << "the scene was not drawn at this point yet";
  EXPECT_EQ(enemy.OnCursorCell, 0);
  FollowRestingPointer(f);
  EXPECT_EQ(f.CursorCellY, 11) << "nothing new under the pointer";
  // The frame drawn with the pointer at rest there finds the enemy's body under it.
  f.FigureProbeX = f.MouseX;
  f.FigureProbeY = f.MouseY;
  f.FigureUnderPointer = 2;
  FollowRestingPointer(f);
  EXPECT_EQ(f.CursorCellY, 20);
  EXPECT_EQ(f.CursorCellX, 20);
  EXPECT_EQ(enemy.OnCursorCell, 1) << "the marker over the enemy";
  // The enemy walks off: the next frame shows bare ground there.
  f.FigureUnderPointer = 0;
  FollowRestingPointer(f);
  EXPECT_EQ(f.CursorCellY, 11);
  EXPECT_EQ(enemy.OnCursorCell, 0);
  // The view moves a cell's height under the resting pointer (as it follows the own man's walk): the cell one
  // row up the screen now lies under it.
  f.FigureProbeX = f.FigureProbeY = -1;  // the scene not drawn since
  const int y0 = f.CursorCellY, x0 = f.CursorCellX;
  f.MapOriginY += 32;
  FollowRestingPointer(f);
  EXPECT_TRUE(f.CursorCellY != y0 || f.CursorCellX != x0) << "the cell under the pointer's new place";
  int32_t cy = 0, cx = 0;
  ScreenToFightCell(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX, f.MouseY, f.MouseX, cy, cx);
  EXPECT_EQ(f.CursorCellY, cy);
  EXPECT_EQ(f.CursorCellX, cx);
  // The attack put away while the pointer rests on the enemy's body, then armed again by a key: no event of the
  // pointer, and the armed attack aims at the enemy under it.
  f.PendingCommand = 0;
  f.FigureProbeX = f.MouseX;
  f.FigureProbeY = f.MouseY;
  f.FigureUnderPointer = 2;
  FollowRestingPointer(f);
  EXPECT_EQ(f.CursorCellY, cy) << "nothing to aim";
  f.PendingCommand = 2;
  FollowRestingPointer(f);
  EXPECT_EQ(f.CursorCellY, 20);
  EXPECT_EQ(f.CursorCellX, 20);
  EXPECT_EQ(enemy.OnCursorCell, 1);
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

TEST_F(FightMoveTest, SiegeMapCellsAreNoMoveTargetsAndTheSlowStateEndsAfter90Seconds) {
  TRV_Fight& f = Ready(15);
  Human& own = f.Players[0];
  qe_FightServices.SiegeMapMarked = [](int y, int x) { return y == 10 && x == 12; };
  f.Cell(10, 12).MoveMark = 1;
  ClickCell(f, 10, 12);
  EXPECT_EQ(Sent(211), 0) << "a cell of the siege map";
  f.Cell(10, 13).MoveMark = 1;
  ClickCell(f, 10, 13);
  EXPECT_EQ(Sent(211), 1);
  const uint32_t saved = CurrentTimeMs;
  role->SiegeTimedState = 8;
  role->SiegeTimedStateStart = CurrentTimeMs = 5000;
  own.MoveRange = 2;
  CurrentTimeMs = 5000 + 89000;
  StepOwnCombatant(f);
  EXPECT_EQ(own.MoveRange, 2) << "89 s have not passed yet";
  CurrentTimeMs += 1;
  StepOwnCombatant(f);
  EXPECT_EQ(own.MoveRange, 4);
  EXPECT_EQ(role->SiegeTimedState, 0);
  EXPECT_EQ(role->SiegeTimedStateStart, 0u);
  CurrentTimeMs = saved;
}

TEST_F(FightMoveTest, EndOfTheShoesPillGivesTheKind13HeroItsMoveRangeBack) {
  TRV_Fight& f = Ready(13);
  Human& own = f.Players[0];
  own.MoveRange = 1;
  qe_FightServices.LargeBattleEntry = [](int32_t id, int32_t& hero, uint8_t& mark) {
    hero = id == kOwnId ? 8 : 0;
    mark = 0;
    return id == kOwnId;
  };
  f.EventTimer3 = new TGTime();
  f.EventTimer3->Caption = "张三";
  clock.Advance(119000);
  StepOwnCombatant(f);
  EXPECT_EQ(own.MoveRange, 1) << "before 120 s";
  clock.Advance(1000);
  StepOwnCombatant(f);
  EXPECT_EQ(f.EventTimer3, nullptr);
  EXPECT_EQ(own.MoveRange, 5) << "hero 8's move byte";
  EXPECT_EQ(LastNotice(), "张三使用不平衡慢跑鞋结束");
}

TEST_F(FightMoveTest, CharacterStatusesReachTheOwnRecordAndConfusionTurnsToAutomaticPlay) {
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  role->qi = 100;
  role->status[3] = 5;
  f.CharacterChanged = 1;
  StepOwnCombatant(f);
  EXPECT_EQ(own.StatusValues[3], 5);
  EXPECT_EQ(f.CharacterChanged, 0);
  role->status[Confusion] = 1;
  own.Gauge = 10;
  f.CharacterChanged = 1;
  StepOwnCombatant(f);
  EXPECT_EQ(f.AutoMode, 0) << "waits for a full gauge";
  EXPECT_EQ(f.CharacterChanged, 1) << "the next step retries";
  EXPECT_EQ(Sent(214), 0);
  own.Gauge = 43;
  f.PendingCommand = 2;
  StepOwnCombatant(f);
  EXPECT_EQ(f.AutoMode, 1);
  EXPECT_EQ(own.Side, 3);
  EXPECT_EQ(own.SavedSide, 1);
  EXPECT_EQ(own.StanceCommand, 11);
  EXPECT_EQ(f.PendingCommand, 0) << "the pending command is cancelled";
  EXPECT_EQ(Sent(214), 1);
  EXPECT_EQ(Sent(222), 1);
  f.CharacterChanged = 1;
  StepOwnCombatant(f);
  EXPECT_EQ(Sent(214), 1) << "once in automatic play";
}

TEST_F(FightMoveTest, AttackResetsTheEffectCountersAndCancelClearsThePracticePill) {
  ZQW_KFManager manager;
  manager.RunningEffectCount = 5;
  manager.EffectKeyFill = 9;
  KFManager = &manager;
  TRV_Fight& f = Ready();
  f.PendingCommand = 2;
  f.Cell(11, 11).AttackMark = 1;
  ClickCell(f, 11, 11);
  KFManager = nullptr;
  EXPECT_EQ(f.Players[0].ActionState, 2);
  EXPECT_EQ(manager.RunningEffectCount, 0);
  EXPECT_EQ(manager.EffectKeyFill, 0);
  role->FightPracticePill = 1;
  CancelFightAction(f);
  EXPECT_EQ(role->FightPracticePill, 0);
}

TEST_F(FightMoveTest, FreeStateOrActivityFlagWidensArts1322To1906ByLevel) {
  struct Case {
    int32_t actionId;
    uint16_t level;
    uint16_t state;
    uint8_t activity;
    int reach, spread;  // reach -1: the grade
  } cases[] = {
      {132201, 50, 0, 0, 0, 0},   {190601, 70, 0, 0, -1, 1}, {190501, 70, 0, 0, 0, 0},
      {132201, 50, 19, 0, -1, 2}, {190501, 9, 19, 0, -1, 0}, {190601, 130, 0, 1, -1, 4},
      {132201, 100, 0, 1, -1, 3}, {132201, 10, 0, 1, -1, 1},
      {132201, 50, 19 | 64, 0, -1, 2},  // an icon bit beside status kind 19
  };
  TRV_Fight& f = Ready();
  Human& own = f.Players[0];
  f.PendingCommand = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.actionId) + " " + std::to_string(c.level));
    own.ActionId = c.actionId;
    own.ActionLevel = c.level;
    men->OwnMan().StatusByte1 = static_cast<uint8_t>(c.state);  // status kind in the low 6 bits
    role->SpecialArtsUnlocked = c.activity;
    SetUpOwnAction(f);
    EXPECT_EQ(own.Reach, c.reach < 0 ? GradeOfLevel(c.level, 0) : c.reach);
    EXPECT_EQ(own.Spread, c.spread);
  }
}

// ---- the war mode of fight kind 19

class FightWarModeTest : public FightMoveTest {
 protected:
  void SetUp() override {
    FightMoveTest::SetUp();
    ClearWarSeats();
    sov_Warkind19Form = &form;
    savedTime = CurrentTimeMs;
  }
  void TearDown() override {
    sov_Warkind19Form = nullptr;
    ClearWarSeats();
    CurrentTimeMs = savedTime;
    FightMoveTest::TearDown();
  }
  // The own hero of a class on seat 3, shown by the HUD.
  void OwnHero(int heroClass) {
    WarSeats[3].PlayerId = kOwnId;
    WarSeats[3].HeroNumber = static_cast<uint8_t>(heroClass);
    form.OwnSeat = 3;
    form.SelectedSeat = 3;
  }
  // The queued war-mode requests of a sub-code.
  std::vector<std::string> WarRequests(uint8_t sub) const {
    std::vector<std::string> out;
    for (const std::string& m : comm->NormalList)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0xD1 && static_cast<uint8_t>(m[1]) == sub) out.push_back(m);
    return out;
  }
  static std::string Head(uint8_t sub) { return std::string("\xD1", 1) + std::string(1, static_cast<char>(sub)); }
  Tsov_Warkind_19_Form form;
  uint32_t savedTime = 0;
};

TEST_F(FightWarModeTest, HeroSkillTargetChecks) {
  struct Case {
    int heroClass, slot, useKind;
    uint32_t sinceUse;
    int32_t actionId;
    bool self, passes;
    const char* notice;
  } cases[] = {
      {1, 2, 0, 0, 0, true, false, "不能对自己施展"},
      {1, 2, 0, 0, 0, false, true, ""},
      {1, 1, 0, 0, 0, true, true, ""},
      {3, 1, 0, 0, 408901, true, false, "请点选「小地图」"},
      {4, 1, 0, 0, 409101, true, false, "请点选「小地图」"},
      {4, 1, 0, 0, 408901, true, true, ""},
      {13, 1, 0, 0, 413301, true, false, ""},
      {15, 1, 0, 0, 413901, false, true, ""},
      {5, 1, 2, 9999, 0, false, false, ""},   // cool-down of 10 s not over
      {5, 1, 2, 10000, 0, false, true, ""},
      {5, 1, 1, 0, 0, false, true, ""},       // only slot type 2 cools down
  };
  TRV_Fight& f = Ready(19);
  Human& own = f.Players[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroClass) + " " + std::to_string(c.actionId) + " " + std::to_string(c.sinceUse));
    note.Notices.clear();
    OwnHero(c.heroClass);
    form.SelectedSkill = static_cast<uint8_t>(c.slot);
    form.Skills[c.slot] = TWarSkillSlot{};
    form.Skills[c.slot].UseKind = static_cast<uint8_t>(c.useKind);
    form.Skills[c.slot].CooldownSeconds = 10;
    form.Skills[c.slot].LastUseMs = 1000;
    CurrentTimeMs = 1000 + c.sinceUse;
    own.ActionId = c.actionId;
    EXPECT_EQ(CheckWarModeTarget(f, c.self ? 10 : 12, 10), c.passes);
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

TEST_F(FightWarModeTest, MinimapTargetSendsSkillActionAndZone) {
  TRV_Fight& f = Ready(19);
  Human& own = f.Players[0];
  OwnHero(3);
  WarSeats[3].SkillCodes[2] = 4089;
  own.ActionId = 408901;
  form.PendingMinimapSkill = 2;
  SendMinimapTarget(f, 40, 5);
  ASSERT_EQ(WarRequests(6).size(), 1u);
  EXPECT_EQ(WarRequests(6)[0], Head(6) + std::string(1, 2) + WordToLEString2(4089) + IntToLEString4(kOwnId));
  EXPECT_EQ(form.PendingMinimapSkill, 0);
  ASSERT_EQ(WarRequests(7).size(), 1u);
  EXPECT_EQ(WarRequests(7)[0], Head(7) + IntToLEString4(kOwnId) + WordToLEString2(4089) + WordToLEString2(10) +
                                   WordToLEString2(10) + WordToLEString2(10) + WordToLEString2(10));
  // Zone bands: rows 1..13 are zone 23, the right half adds one; outside every band the zone is 0.
  struct Case {
    int x, y, zone;
  } cases[] = {{40, 5, 24}, {10, 5, 23}, {0, 0, 0}, {31, 200, 1}, {30, 138, 1}, {0, 100, 9}, {31, 101, 8}};
  for (const Case& c : cases) {
    for (int n = 0; n < 8; ++n) {
      comm->NormalList.clear();
      SendMinimapTarget(f, c.x, c.y);
      ASSERT_EQ(WarRequests(14).size(), 1u);
      const std::string m = WarRequests(14)[0];
      ASSERT_EQ(m.size(), 3u);
      const int r = static_cast<uint8_t>(c.zone * 4 - static_cast<uint8_t>(m[2])) & 0xFF;
      EXPECT_LE(r, 3) << c.x << "," << c.y;
    }
    EXPECT_TRUE(WarRequests(6).empty()) << "the skill went out once";
  }
  f.FightKind = 1;
  comm->NormalList.clear();
  SendMinimapTarget(f, 40, 5);
  EXPECT_TRUE(comm->NormalList.empty()) << "fight kind 19 only";
}

TEST_F(FightWarModeTest, ClicksWatchAnotherSeatAimTheMinimapAndRightClickReturns) {
  TRV_Fight& f = Ready(19);
  Human& other = testkit::AddCombatant(f, true, 20001, 14, 12, 1, 2);
  other.Name.Set("李四");
  testkit::FinishFightState(f);
  OwnHero(1);
  WarSeats[5].PlayerId = 20001;
  WarSeats[3].SkillLevels = {0, 0, 3, 0, 7, 0};
  form.WarHudMode = 2;
  f.CursorCellY = 12;
  f.CursorCellX = 14;
  WarModeLeftClick(f, 300, 300);
  EXPECT_EQ(form.SelectedSeat, 5);
  EXPECT_EQ(LastNotice(), "锁定观看李四");
  note.Notices.clear();
  f.CursorCellY = f.CursorCellX = 10;
  WarModeLeftClick(f, 300, 300);
  EXPECT_EQ(form.SelectedSeat, 3) << "the own seat is watched again";
  EXPECT_TRUE(note.Notices.empty()) << "without a notice for the own figure";
  // Right click while watching another seat: the own seat comes back with its skill icons.
  form.SelectedSeat = 5;
  form.PendingMinimapSkill = 4;
  HandleFightCellClick(f, 300, 300, 1);
  OnFightMouseUp(f);
  EXPECT_EQ(form.PendingMinimapSkill, 0);
  EXPECT_EQ(form.SelectedSeat, 3);
  EXPECT_EQ(form.ShownSkillIcons, (std::array<uint8_t, 4>{1, 3, 1, 7}));
  // In any other mode the right click clears the marks and starts watching.
  form.WarHudMode = 1;
  f.Cell(11, 11).MoveMark = f.Cell(11, 11).AttackMark = f.Cell(11, 11).AreaMark = 1;
  HandleFightCellClick(f, 300, 300, 1);
  OnFightMouseUp(f);
  EXPECT_EQ(form.WarHudMode, 2);
  EXPECT_EQ(f.Cell(11, 11).MoveMark + f.Cell(11, 11).AttackMark + f.Cell(11, 11).AreaMark, 0);
  // Hero mode: a class-3 hero with its mini-map art aims inside the mini-map only.
  OwnHero(3);
  form.WarHudMode = 3;
  f.Players[0].ActionId = 408901;
  comm->NormalList.clear();
  HandleFightCellClick(f, 700, 100, 0);
  OnFightMouseUp(f);
  EXPECT_TRUE(WarRequests(7).empty()) << "left of the mini-map";
  HandleFightCellClick(f, 750, 100, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(WarRequests(7).size(), 1u);
  EXPECT_EQ(WarRequests(14).size(), 1u);
  // A pending mini-map skill takes the next press whatever the hero.
  OwnHero(1);
  form.WarHudMode = 0;
  form.PendingMinimapSkill = 1;
  comm->NormalList.clear();
  HandleFightCellClick(f, 760, 40, 0);
  OnFightMouseUp(f);
  EXPECT_EQ(WarRequests(6).size(), 1u);
  EXPECT_EQ(WarRequests(7).size(), 1u);
  EXPECT_EQ(form.PendingMinimapSkill, 0);
}

TEST_F(FightWarModeTest, CellClicksMoveOnlyInThePlainModeAndHeroSkillsCheckTheirTarget) {
  TRV_Fight& f = Ready(19);
  Human& own = f.Players[0];
  OwnHero(1);
  f.Cell(10, 12).MoveMark = 1;
  form.WarHudMode = 2;
  ClickCell(f, 10, 12);
  EXPECT_EQ(own.CellX, 10) << "watching";
  form.WarHudMode = 0;
  ClickCell(f, 10, 12);
  EXPECT_EQ(own.CellX, 12);
  EXPECT_EQ(f.MoveRequested, 1);
  for (int step = 0; step < 400 && !own.AtRest; ++step) StepOwnCombatant(f);
  ASSERT_EQ(own.AtRest, 1);
  ASSERT_EQ(WarRequests(12).size(), 1u) << "the arrival is reported";
  EXPECT_EQ(WarRequests(12)[0], Head(12) + WordToLEString2(10) + WordToLEString2(12));
  // A hero skill aimed at the own cell is refused before the action starts.
  form.WarHudMode = 3;
  form.SelectedSkill = 2;
  f.PendingCommand = 2;
  f.Cell(10, 12).AttackMark = 1;
  ClickCell(f, 10, 12);
  EXPECT_EQ(own.ActionState, 0);
  EXPECT_EQ(LastNotice(), "不能对自己施展");
}

TEST_F(FightWarModeTest, PickUpGoesToAFreeItemSlotOfTheOwnSeat) {
  TRV_Fight& f = Ready(19);
  f.Cell(10, 10).GroundItemCode = 3001;
  f.Cell(10, 10).GroundItemTag = 7;
  PickUpOnOwnCell(f);
  EXPECT_TRUE(WarRequests(4).empty()) << "no own seat";
  OwnHero(2);
  WarSeats[3].ItemCodes = {1, 2, 3, 4, 5, 6};
  PickUpOnOwnCell(f);
  EXPECT_TRUE(WarRequests(4).empty()) << "all six slots hold items";
  WarSeats[3].ItemCodes[4] = 0;
  PickUpOnOwnCell(f);
  ASSERT_EQ(WarRequests(4).size(), 1u);
  EXPECT_EQ(WarRequests(4)[0], Head(4) + WordToLEString2(3001) + WordToLEString2(10) + WordToLEString2(10) +
                                   std::string(1, 7));
  EXPECT_EQ(Sent(228), 0);
}

TEST_F(FightWarModeTest, OwnHeroActionFromTheHud) {
  TRV_Fight& f = Ready(19);
  Human& own = f.Players[0];
  OwnHero(6);
  form.BaseReach[6] = 5;
  form.WarHudMode = 1;
  SetUpOwnAction(f);
  EXPECT_EQ(own.AreaShape, 8);
  EXPECT_EQ(own.Reach, 5);
  EXPECT_EQ(own.Spread, 1);
  form.WarHudMode = 3;
  form.SelectedSkill = 2;
  form.Skills[2] = TWarSkillSlot{4105, 6, 2, 3, 0, 0};
  form.SpreadTable[6][2][3] = 2;
  SetUpOwnAction(f);
  EXPECT_EQ(own.ActionId, 410501);
  EXPECT_EQ(own.AreaShape, 1);
  EXPECT_EQ(own.Reach, 6);
  EXPECT_EQ(own.Spread, 2);
  form.Skills[2].SkillId = 4110;
  form.Skills[2].UseKind = 7;
  SetUpOwnAction(f);
  EXPECT_EQ(own.ActionId, 411001);
  EXPECT_EQ(own.AreaShape, 8) << "other slot types keep the shape";
  EXPECT_EQ(own.Spread, 0);
  form.SelectedSeat = 5;
  form.BaseReach[6] = 9;
  form.WarHudMode = 1;
  SetUpOwnAction(f);
  EXPECT_NE(own.Reach, 9) << "only while the own seat is shown";
}

}  // namespace
