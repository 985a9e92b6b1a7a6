#include <fstream>

#include "fight/RV_Actions.h"
#include "fight/RV_Path.h"
#include "fight/RV_Reach.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "testsupport/working_folder.h"

namespace {

class FightReachTest : public FightTest {
 protected:
  TRV_Fight& Field() {
    TRV_Fight& f = Enter();
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    Human& own = f.Players[0];
    own.InUse = 1;
    own.AtRest = 1;
    own.Side = 1;
    return f;
  }
  // The own fighter at a cell, with reach 3 and an area of shape 8, spread 1.
  Human& AimerAt(TRV_Fight& f, int y, int x) {
    Human& own = f.Players[0];
    own.CellY = static_cast<uint8_t>(y);
    own.CellX = static_cast<uint8_t>(x);
    own.Reach = 3;
    own.Spread = 1;
    own.AreaShape = 8;
    return own;
  }
  // The attack command's reach marks around the cell.
  static void MarkAttackReach(TRV_Fight& f, int y, int x) {
    f.PendingCommand = 3;
    MarkRangeField(f, y, x, 1, 3, 0);
    MarkReachForMode(f, 2);
  }
  // The area aimed at the cursor's cell.
  static void AimAt(TRV_Fight& f, int y, int x) {
    f.CursorCellY = static_cast<uint8_t>(y);
    f.CursorCellX = static_cast<uint8_t>(x);
    MarkReachForMode(f, 5);
  }
  static Human& PlaceNpc(TRV_Fight& f, int record, uint8_t side, int y, int x) {
    Human& npc = f.Npcs[record];
    npc.InUse = 1;
    npc.Side = side;
    npc.CellY = static_cast<uint8_t>(y);
    npc.CellX = static_cast<uint8_t>(x);
    return npc;
  }
};

TEST_F(FightReachTest, TheSquareIsClippedToTheGridAndRefreshesCellPixels) {
  TRV_Fight& f = Field();
  Human& own = f.Players[0];
  own.CellY = 20;
  own.CellX = 20;
  own.Reach = 2;
  own.MoveRange = 5;
  f.MapOriginX = 7;
  MarkReachForMode(f, 3);
  EXPECT_EQ(f.Cell(15, 15).PixelX, f.Cell(15, 15).BaseX + 7);
  EXPECT_EQ(f.Cell(25, 25).PixelX, f.Cell(25, 25).BaseX + 7);
  EXPECT_EQ(f.Cell(14, 20).PixelX, f.Cell(14, 20).BaseX);  // outside the 11 x 11 square
  own.CellY = 1;
  own.CellX = 1;
  own.MoveRange = 4;
  f.MapOriginX = 9;
  MarkReachForMode(f, 1);
  EXPECT_EQ(f.Cell(0, 0).PixelX, f.Cell(0, 0).BaseX + 9);
  EXPECT_EQ(f.Cell(5, 5).PixelX, f.Cell(5, 5).BaseX + 9);
  EXPECT_EQ(f.Cell(6, 5).PixelX, f.Cell(6, 5).BaseX);
  own.CellY = 59;
  own.CellX = 30;
  own.Reach = 3;
  f.MapOriginX = 11;
  MarkReachForMode(f, 2);  // rows 56..60 on a grid of extent 60
  EXPECT_EQ(f.Cell(60, 30).PixelX, f.Cell(60, 30).BaseX + 11);
  EXPECT_EQ(f.Cell(55, 30).PixelX, f.Cell(55, 30).BaseX);
}

TEST_F(FightReachTest, AreaAndTargetHighlights) {
  TRV_Fight& f = Field();
  Human& own = AimerAt(f, 20, 20);
  MarkAttackReach(f, 20, 20);
  AimAt(f, 22, 20);
  // Shape 8, spread 1: the aimed cell and its neighbours that carry the attack mark.
  EXPECT_EQ(f.Cell(22, 20).AreaMark, 1);
  EXPECT_EQ(f.Cell(21, 21).AreaMark, 1);
  EXPECT_EQ(f.Cell(23, 21).AreaMark, 0);  // a neighbour out of reach
  EXPECT_EQ(f.Cell(24, 20).AreaMark, 0);
  Human& foe = PlaceNpc(f, 0, 2, 22, 21);
  Human& friendNpc = PlaceNpc(f, 1, 1, 22, 19);
  f.NpcCount = 2;
  f.PlayerCount = 1;
  UpdateTargetHighlights(f);
  EXPECT_EQ(foe.InAttackArea, 1);
  EXPECT_EQ(friendNpc.InAttackArea, 0);
  EXPECT_EQ(foe.OnCursorCell, 0);
  f.CursorCellX = 21;
  UpdateTargetHighlights(f);
  EXPECT_EQ(foe.OnCursorCell, 1);
  // While an action plays the attack marks stay but the area is cleared.
  own.ActionState = 3;
  MarkReachForMode(f, 3);
  EXPECT_EQ(f.Cell(22, 20).AttackMark, 1);
  EXPECT_EQ(f.Cell(22, 20).AreaMark, 0);
}

TEST_F(FightReachTest, PickUpAndTraceFile) {
  TRV_Fight& f = Field();
  f.FightKind = 14;
  f.SceneId = 1739700;
  EXPECT_TRUE(PickUpAllowed());
  role->bag[0][0] = Tqe_BagEntry{static_cast<int16_t>(58994), 1, 0, 1, 0, 0};
  role->listLength[0] = role->listCount[0] = 1;
  EXPECT_FALSE(PickUpAllowed());
  f.SceneId = 1739701;
  EXPECT_TRUE(PickUpAllowed());
  // The trace goes to the log folder only while the switch and the game-master flag are set.
  testkit::WorkingFolder cwd(dataDir);
  FightTraceOn = 1;
  AppendFightDebugLine("first");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "log" / "ab198.txt"));
  role->GameMasterFlag = 1;
  AppendFightDebugLine("first");
  AppendFightDebugLine("second");
  FightTraceOn = 0;
  AppendFightDebugLine("third");
  std::ifstream in(dataDir / "log" / "ab198.txt");
  std::string a, b, c;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_FALSE(static_cast<bool>(std::getline(in, c)));
  EXPECT_EQ(a.rfind("first ", 0), 0u);
  EXPECT_EQ(b.rfind("second ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "ab198.txt"));
}

TEST_F(FightReachTest, SafeZoneCellsAreNeitherMoveNorAttackTargetsFromOutside) {
  TRV_Fight& f = Field();
  f.GridExtent = 120;
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
  f.FightKind = 5;  // rows above 89 are the safe zone, above 87 the buffer zone
  Human& own = f.Players[0];
  own.Side = 2;
  own.CellY = 86;
  own.CellX = 20;
  own.MoveRange = 5;
  f.PendingCommand = 1;
  MarkReachForMode(f, 1);
  EXPECT_EQ(f.Cell(89, 20).MoveMark, 1);
  EXPECT_EQ(f.Cell(90, 20).MoveMark, 0);
  EXPECT_EQ(f.ZoneNoticeArmed, 1);
  own.CellY = 87;
  own.Reach = 3;
  own.AreaShape = 8;
  MarkAttackReach(f, 87, 20);
  EXPECT_EQ(f.Cell(89, 20).AttackMark, 1);
  EXPECT_EQ(f.Cell(90, 20).AttackMark, 0);
  EXPECT_EQ(f.SafeZoneCellDropped, 1);
}

TEST_F(FightReachTest, SiegeSceneObjectsAreFlaggedByTheMarks) {
  TRV_Fight& f = Field();
  f.FightKind = 8;
  Human& own = AimerAt(f, 20, 20);
  SceneObject& gate = f.SceneObjects[0];
  gate.InUse = 1;
  gate.Row = 22;
  gate.Col = 21;
  gate.Rows = gate.Cols = 2;
  gate.Extra = 2;
  f.SceneObjectCount = 1;
  EXPECT_EQ(FindSceneObjectAt(f, 21, 20), 0);
  EXPECT_EQ(FindSceneObjectAt(f, 23, 21), -1);
  MarkAttackReach(f, 20, 20);
  EXPECT_EQ(gate.InReach, 1);
  AimAt(f, 22, 20);
  EXPECT_EQ(gate.InArea, 1);
  f.CursorCellY = 30;
  MarkSceneObjectUnderCursor(f);
  EXPECT_EQ(gate.UnderCursor, 0);
  f.CursorCellY = 21;
  MarkSceneObjectUnderCursor(f);
  EXPECT_EQ(gate.UnderCursor, 1);
  // An own-side object is never a target; any other command clears the reach flags.
  gate.Extra = own.Side;
  gate.InReach = gate.InArea = 0;
  MarkReachForMode(f, 3);
  EXPECT_EQ(gate.InReach, 0);
  EXPECT_EQ(gate.InArea, 0);
  gate.Extra = 2;
  gate.InReach = 1;
  f.PendingCommand = 4;
  MarkReachForMode(f, 2);
  EXPECT_EQ(gate.InReach, 0);
}

}  // namespace
