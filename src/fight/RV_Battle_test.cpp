#include <fstream>
#include <map>
#include <vector>

#include "map/Dorn_KBuilding.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Messages.h"
#include "fight/RV_NpcEvents.h"
#include "fight/RV_Path.h"
#include "fight/RV_Rules.h"
#include "fight/RV_SceneObjects.h"
#include "fight/RV_testfixture.h"
#include "fight/RV_teststage.h"
#include "foundation/qe_npcdb.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"

namespace {

class FightBattleTest : public FightTest {
 protected:
  void TearDown() override {
    qe_FightSceneElements = nullptr;
    qe_HqLayout.Clear();
    ResetFightNpcIndexTable();
    qe_SceneState = nullptr;
  }
  TRV_Fight& Ready(uint8_t kind, int32_t scene, int32_t width = 3200, int32_t height = 1920) {
    TRV_Fight& f = Enter(kind, width, height);
    f.SceneId = scene;
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    Human& own = f.Players[0];
    own.InUse = 1;
    own.Id = kOwnId;
    own.Side = 1;
    f.PlayerCount = 1;
    comm->NormalList.clear();
    return f;
  }
  int Sent(uint8_t kind) const {
    int n = 0;
    for (const std::string& m : comm->NormalList) n += !m.empty() && static_cast<uint8_t>(m[0]) == kind;
    return n;
  }
  static std::string L(int32_t v) { return LongToText(v); }
  static std::string B(int v) { return std::string(1, static_cast<char>(v)); }
};

TEST_F(FightBattleTest, SceneElementsBecomeObjectsOnTheirCells) {
  TRV_Fight& f = Ready(8, 990000);
  // Elements whose anchor points fall on given cells (picture 40 x 60).
  const auto at = [&](const char* name, int cy, int cx, int dx, int dy) {
    const TFightPoint p = FightCellToScreen(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX, cx, cy);
    return TFightSceneElement{name, p.X - f.MapOriginX - dx, p.Y - f.MapOriginY - dy, 40, 60};
  };
  const std::vector<TFightSceneElement> elements = {at("1107", 30, 5, 10, 17), at("150", 10, 10, 14, 45),
                                                    at("220", 12, 12, 14, 45), at("99", 14, 14, 14, 45)};
  qe_FightSceneElements = [&] { return elements; };
  PlaceSceneObjects(f);
  EXPECT_EQ(f.SceneObjectCount, 4);
  const SceneObject& gate = f.SceneObjects[0];
  EXPECT_EQ(gate.Kind, 107);
  EXPECT_EQ(gate.Code, 50021);
  EXPECT_EQ(gate.Id, 200000000 + 50021);
  EXPECT_EQ(gate.Row, 40);
  EXPECT_EQ(gate.Col, 32);
  for (int y = 36; y <= 42; ++y)
    for (int x = 29; x <= 34; ++x)
      EXPECT_EQ(f.StartZones[y][x].Terrain == 99, y >= 38 && y <= 40 && x >= 31 && x <= 32) << y << "," << x;
  EXPECT_EQ(f.SceneObjects[1].InUse, 1);
  EXPECT_EQ(f.StartZones[10][10].Terrain, 1) << "kind 150 blocks nothing";
  EXPECT_EQ(f.StartZones[12][12].Terrain, 99) << "kind 220 blocks its cell";
  EXPECT_EQ(f.SceneObjects[3].InUse, 0) << "kinds below 100 are skipped";
}

TEST_F(FightBattleTest, SceneElementsComeFromTheScenesMapWhileItIsTheBattles) {
  TRV_Fight& f = Ready(8, 990000);
  const TFightPoint p = FightCellToScreen(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX, 5, 30);
  ZQW_SceneHandle* const kept = qe_SceneHandle;
  ZQW_SceneHandle scene;
  qe_SceneHandle = &scene;
  ZQW_SceneHandle::TElement gate;
  gate.Name = "1107";
  gate.X = p.X - f.MapOriginX - 10 - RV->SceneOffsetX;
  gate.Y = p.Y - f.MapOriginY - 17 - RV->SceneOffsetY;
  gate.Width = 40;
  gate.Height = 60;
  scene.Elements = {gate};
  for (const int32_t map : {1001, 9900}) {
    scene.MapId = map;
    PlaceSceneObjects(f);
    EXPECT_EQ(f.SceneObjectCount, map == 9900 ? 1 : 0) << map;
  }
  EXPECT_EQ(f.SceneObjects[0].Kind, 107);
  EXPECT_EQ(f.SceneObjects[0].Row, 40);
  EXPECT_EQ(f.SceneObjects[0].Col, 32);
  qe_SceneHandle = kept;
}

TEST_F(FightBattleTest, FixedObjectsAreTheSameForEveryClient) {
  for (size_t s = 0; s < 256; ++s) RV->RandomTable[s * 256 + s] = static_cast<uint8_t>(s * 37 + 11);
  std::vector<std::map<std::pair<int, int>, int>> runs;
  for (int run = 0; run < 2; ++run) {
    TRV_Fight& f = Ready(1, 100, 8000, 4016);  // grid 0..250: the first keys wrap
    f.RandomCursor = 9;
    f.StartZones[20][25].StartSide = 1;
    PlaceFixedObjects(f);
    std::map<std::pair<int, int>, int> placed;
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x)
        if (f.Cell(y, x).ObjectKind) placed[{y, x}] = f.Cell(y, x).ObjectKind * 16 + f.Cell(y, x).ObjectValue;
    runs.push_back(placed);
    EXPECT_FALSE(placed.empty());
    for (const auto& [cell, v] : placed) {
      EXPECT_TRUE(cell.second >= 19 && cell.second <= 29) << "orientation 0: the band's columns";
      EXPECT_TRUE(cell.first == 19 || cell.first == 20 || cell.first == 21 || cell.first == 28);
    }
    EXPECT_EQ(f.Cell(20, 25).ObjectKind, 0) << "start cells stay free";
    RV->LeaveFight();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(FightBattleTest, LargeNpcsStandOnTheirFixedCells) {
  TRV_Fight& f = Ready(8, 990300);
  const struct {
    int npc;
    int32_t code;
    int y, x;
  } cases[] = {{4, 50002, 53, 50}, {2, 50002, 53, 48}, {1, 50002, 53, 48}, {0, 50002, 27, 34}, {3, 50001, 53, 53},
               {9, 50002, 7, 7}};
  for (const auto& c : cases) {
    Human& h = f.Npcs[c.npc];
    h.Code = c.code;
    h.CellY = h.CellX = 7;
    PlaceBossNpc(f, c.npc);
    EXPECT_EQ(h.CellY, c.y) << c.npc;
    EXPECT_EQ(h.CellX, c.x) << c.npc;
  }
  Human& b = f.Npcs[0];
  b.CellY = 37;
  b.TargetIndex = 0;
  b.AiIntent = 1;
  f.ScanCount = 1;
  int y = -1, x = -1;
  ChooseBossMove(f, 0, y, x);
  EXPECT_EQ(y, 37);
  EXPECT_EQ(x, -1) << "row 37 moves no column";
}

TEST_F(FightBattleTest, StartCellsByKind) {
  TRV_Fight& f = Ready(5, 100);
  EXPECT_TRUE(IsStartCellAllowed(f, 93, 4));
  EXPECT_FALSE(IsStartCellAllowed(f, 21, 4));
  f.FightKind = 2;
  EXPECT_FALSE(IsStartCellAllowed(f, 20, 20));
  f.FightKind = 9;
  f.StartOrientation = 1;
  EXPECT_TRUE(IsStartCellAllowed(f, 31, 3));
  EXPECT_FALSE(IsStartCellAllowed(f, 30, 17));
  f.FightKind = 22;
  EXPECT_TRUE(IsStartCellAllowed(f, 1, 1));
}

TEST_F(FightBattleTest, GuardLifeKeepsItsBuildingInStep) {
  TRV_Fight& f = Ready(5, 9605);
  GroundItem& g = f.GroundItems[0];
  g.InUse = 1;
  g.ObjectCode = 44005;
  g.Row = g.Col = 30;
  g.Rows = g.Cols = 2;
  f.GroundItemCount = 1;
  for (int y = 29; y <= 30; ++y)
    for (int x = 29; x <= 30; ++x) f.StartZones[y][x].Terrain = 30;
  Human& guard = f.Npcs[0];
  guard.Code = 44005;
  guard.MaxLife = 70;
  guard.OwnerIndex = 0;
  const struct {
    int32_t life;
    int32_t building;
  } cases[] = {{1, 1}, {70, 35}, {36, 18}};
  for (const auto& c : cases) {
    SyncStructureLife(f, 0, c.life);
    EXPECT_EQ(g.Life, c.building) << c.life;
  }
  EXPECT_EQ(f.HqBattleOver, 0);
  SyncStructureLife(f, 0, 0);
  EXPECT_EQ(g.State, 2);
  EXPECT_EQ(f.HqBattleOver, 1);
  EXPECT_EQ(f.StartZones[29][29].Terrain, 1);
  guard.OwnerIndex = 7;  // beyond the objects: untouched
  SyncStructureLife(f, 0, 5);
  EXPECT_EQ(f.GroundItems[7].Life, 0);
}

TEST_F(FightBattleTest, SafeAndBufferZones) {
  const struct {
    uint8_t kind;
    int32_t scene;
    int y;
    bool safe, buffer;
  } cases[] = {{5, 9606, 149, true, true},   {5, 9606, 148, false, true}, {5, 9606, 147, false, true},
               {5, 9606, 146, false, false}, {11, 9606, 149, false, false}, {11, 100, 90, true, true},
               {11, 100, 88, false, true},   {1, 100, 200, false, false}};
  for (const auto& c : cases) {
    TRV_Fight& f = Ready(c.kind, c.scene);
    EXPECT_EQ(IsInSafeZone(f, c.y), c.safe) << int(c.kind) << " " << c.scene << " " << c.y;
    EXPECT_EQ(IsInBufferZone(f, c.y), c.buffer) << int(c.kind) << " " << c.scene << " " << c.y;
    RV->LeaveFight();
  }
}

TEST_F(FightBattleTest, FixedCellsOfScenesAndWarMaps) {
  TRV_Fight& f = Ready(5, 9608);
  EXPECT_TRUE(IsHqBarredCell(f, 88, 93));
  EXPECT_FALSE(IsHqBarredCell(f, 87, 105));
  EXPECT_TRUE(IsHqBarredCell(f, 86, 104));
  f.FightKind = 23;
  EXPECT_FALSE(IsSceneEscapeCell(f, 15, 16, 23, 2));
  f.SceneId = 1739000;
  EXPECT_TRUE(IsSceneEscapeCell(f, 15, 16, 28, 2));
  EXPECT_FALSE(IsSceneEscapeCell(f, 15, 16, 28, 3));
  f.SceneId = 1733400;
  EXPECT_TRUE(IsInPeaceZone(f, 81, 86));
  EXPECT_FALSE(IsInPeaceZone(f, 81, 87));

  Tqe_SceneState scene;
  qe_SceneState = &scene;
  scene.MapId = 17002;
  f.FightKind = 19;
  Human& gate = f.Npcs[3];
  gate.Code = 60330;
  gate.Life = 10;
  FightNpcIndexTable[86] = 3;
  const struct {
    int ownRow;
    bool far, near;
  } cases[] = {{75, true, false}, {71, false, false}};
  for (const auto& c : cases) {
    f.Players[0].CellY = static_cast<uint8_t>(c.ownRow);
    EXPECT_EQ(IsClosedWarCell(f, 65, 60), c.far) << c.ownRow;
    EXPECT_EQ(IsClosedWarCell(f, 76, 60), c.near) << c.ownRow;
  }
  EXPECT_TRUE(IsWarBarredCell(f, 59, 81));
  gate.Life = 0;
  EXPECT_FALSE(IsWarBarredCell(f, 59, 81)) << "a fallen gate opens its cells";
  EXPECT_TRUE(IsWarBarredCell(f, 96, 75));

  f.FightKind = 13;
  f.SceneId = 9601;
  PlaceFixedObstacles(f);
  EXPECT_EQ(f.StartZones[75][57].Terrain, 99);
}

TEST_F(FightBattleTest, ObstaclesBeyondTheGridAreSkipped) {
  TRV_Fight& f = Ready(13, 9601, 1600, 976);  // grid 0..61
  PlaceFixedObstacles(f);
  EXPECT_EQ(f.StartZones[20][51].Terrain, 99);
  EXPECT_NE(f.StartZones[75][57].Terrain, 99);
}

TEST_F(FightBattleTest, JoiningNpcTakesTheFirstStartCellOfItsSide) {
  TRV_Fight& f = Ready(1, 100);
  const NpcRecord saved = NpcTable[0];  // the record of codes without their own
  NpcTable[0].Long29 = NpcTable[0].Long37 = 50;
  f.StartZones[12][30].StartSide = 2;
  f.StartZones[12][31].StartSide = 2;
  const int32_t id = 100000000 + 3 * 100000 + 517;
  const std::string body = L(id) + B(2) + B(0) + B(0) + B(4) + B(1) + B(5) + L(0);
  HandleFightMessage(233, body);
  const Human& n = f.Npcs[3];
  EXPECT_EQ(n.InUse, 1);
  EXPECT_EQ(n.Code, 517);
  EXPECT_EQ(n.CellY, 12);
  EXPECT_EQ(n.CellX, 30);
  EXPECT_EQ(n.OwnerIndex, -1);
  EXPECT_GE(f.Cell(12, 30).SideOccupancy[2], 99) << "a living NPC with a cell stands on the grid";
  EXPECT_EQ(Sent(227), 1);
  comm->NormalList.clear();
  HandleFightMessage(233, L(id) + B(2) + B(5) + B(0) + B(4) + B(1) + B(5) + L(0));
  EXPECT_EQ(n.CellY, 5);
  EXPECT_EQ(n.CellX, 0);
  EXPECT_EQ(Sent(227), 0);
  EXPECT_EQ(f.Cell(12, 30).SideOccupancy[2], 0) << "the old footprint came off";
  HandleFightMessage(233, L(100000000 + 251 * 100000 + 517) + B(2));  // slot 251: dropped
  HandleFightMessage(234, L(100000000 + 4 * 100000 + 38179) + B(1) + B(4) + L(kOwnId) +
                              std::string("\x0A\x00", 2) + L(900) + B(0));
  EXPECT_EQ(f.Npcs[4].MaxLife, 600);
  EXPECT_EQ(f.Npcs[4].Side, 1);
  NpcTable[0] = saved;
}

TEST_F(FightBattleTest, BuildingMessagesLayOutDamageAndFell) {
  qe_HqLayout.StoreLayoutSlot(10, {TDornPlacedObject{45025, 3, 40, 40, 0, 0, 2, 2},
                                   TDornPlacedObject{45006, 4, 44, 44, 0, 0, 1, 1},
                                   TDornPlacedObject{46001, 5, 48, 48, 0, 0, 1, 1}});
  TRV_Fight& f = Ready(5, 9605);
  HandleFightMessage(240, B(1) + L(200000000 + 3) + B(20));
  EXPECT_EQ(qe_HqLayout.CurrentSlot, 10);
  EXPECT_EQ(f.GroundItemCount, 3);
  EXPECT_EQ(f.GroundItems[1].Life, 35);
  EXPECT_EQ(f.GroundItems[0].Life, 20);
  EXPECT_EQ(qe_HqLayout.Objects[0].State, 3);
  EXPECT_EQ(f.GridDirty, 1);
  f.GridDirty = 0;
  HandleFightMessage(240, B(1) + L(200000000 + 3) + B(20) + L(200000000 + 100000 + 4));  // a trailing part group
  EXPECT_EQ(f.GroundItems[1].Life, 35);
  EXPECT_EQ(f.GridDirty, 1) << "whole groups only: the message ends normally";
  f.GroundItems[0].Row = 40;  // laid out at set-up
  f.GroundItems[0].Col = 40;
  f.GroundItems[0].Rows = f.GroundItems[0].Cols = 2;
  f.StructuresLeft = 3;
  HandleFightMessage(242, L(200000000 + 3) + B(0) + L(200000000 + 100000 + 4) + B(0) + L(200000000 + 200000 + 5) + B(0));
  EXPECT_EQ(f.GroundItems[0].State, 2);
  EXPECT_EQ(f.StartZones[39][39].Terrain, 1);
  EXPECT_EQ(f.StructuresLeft, 1);
  EXPECT_EQ(f.GroundItems[2].Mark1, 2) << "a trap springs";
  EXPECT_NE(f.GroundItems[2].State, 2);
  HandleFightMessage(243, L(200000000 + 200000 + 5) + B(3) + B(4) + B(5));
  EXPECT_EQ(f.GroundItems[2].Mark3, 5);
  HandleFightMessage(241, std::string("\x01\x00", 2));
  EXPECT_EQ(f.BuildingOwnerNumber, 1);
  HandleFightMessage(241, "");
  EXPECT_EQ(f.BuildingOwnerNumber, 0);
  HandleFightMessage(242, L(200000000 + 1600 * 100000) + B(0));  // index beyond 1500: dropped

  RV->LeaveFight();
  TRV_Fight& g = Ready(5, 9620);
  HandleFightMessage(240, B(1));
  EXPECT_EQ(g.GroundItemCount, 0) << "other scenes lay nothing out";
}

TEST_F(FightBattleTest, StageBuildingFlagsGrowTheirBuildingsInWarsAndFieldBattles) {
  qe_HqLayout.StoreLayoutSlot(0, {TDornPlacedObject{44005, 1, 30, 30, 0, 0, 2, 2},
                                  TDornPlacedObject{44007, 2, 40, 40, 0, 0, 2, 2}});
  TFightTestStage stage;
  stage->BuildingFlag1 = 1;  // the first building only
  const struct {
    uint8_t kind;
    int rows0, row0, rows1;
  } cases[] = {{5, 3, 31, 2}, {15, 3, 31, 2}, {13, 2, 30, 2}};
  for (const auto& c : cases) {
    qe_HqLayout.LoadLayoutSlot(0);
    TRV_Fight& f = Ready(c.kind, 100);
    LayOutGroundItems(f);
    EXPECT_EQ(f.GroundItems[0].Rows, c.rows0) << int(c.kind);
    EXPECT_EQ(f.GroundItems[0].Cols, c.rows0) << int(c.kind);
    EXPECT_EQ(f.GroundItems[0].Row, c.row0) << int(c.kind);
    EXPECT_EQ(f.GroundItems[1].Rows, c.rows1) << int(c.kind);
    RV->LeaveFight();
  }
}

TEST_F(FightBattleTest, SceneObjectMessagesSetLifeLookAndFall) {
  TRV_Fight& f = Ready(8, 990000);
  NpcRecord saved = NpcTable[5];
  NpcTable[5].Long37 = 100;
  SceneObject& o = f.SceneObjects[1];
  o.Id = 200000000 + 100000 + 50024;
  o.NpcRecordIndex = 5;
  o.Kind = 150;
  o.Row = o.Col = 10;
  o.Rows = o.Cols = 1;
  f.StartZones[10][10].Terrain = 99;
  HandleFightMessage(250, L(o.Id) + B(2) + B(0));
  EXPECT_EQ(o.Look, 2) << "life 0 marks it fallen";
  EXPECT_EQ(f.StartZones[10][10].Terrain, 99);
  HandleFightMessage(250, L(o.Id) + B(2) + B(80));
  EXPECT_EQ(o.Look, 0);
  EXPECT_EQ(o.InUse, 1);
  EXPECT_EQ(o.Extra, 2);
  HandleFightMessage(251, L(o.Id) + B(51));
  EXPECT_EQ(o.Look, 0);
  HandleFightMessage(251, L(o.Id) + B(50));
  EXPECT_EQ(o.Look, 1);
  HandleFightMessage(251, L(o.Id) + B(0));
  EXPECT_EQ(o.Look, 2);
  EXPECT_EQ(f.StartZones[10][10].Terrain, 99) << "kinds 100..199 keep their cells closed";
  o.Kind = 107;
  HandleFightMessage(251, L(o.Id) + B(0));
  EXPECT_EQ(f.KeyObjectDestroyed, 1);
  NpcTable[5] = saved;
}

TEST_F(FightBattleTest, TraceGmIdsComeFromTheSettings) {
  std::filesystem::create_directories(dataDir / "setting");
  std::ofstream(dataDir / "setting" / "Setting.ini") << "[FightTest]\nTraceGmIds=10001, x,7\n";
  LoadNpcTraceSettings(dataDir.string());
  EXPECT_EQ(qe_NpcTraceGmIds, (std::vector<int32_t>{10001, 7}));
  LoadNpcTraceSettings((dataDir / "none").string());
  EXPECT_TRUE(qe_NpcTraceGmIds.empty()) << "none by default";
}

TEST_F(FightBattleTest, OwnStandingBuildingsCostAHundredNextToTheRangeCentre) {
  qe_HqLayout.StoreLayoutSlot(0, {TDornPlacedObject{45001, 1, 20, 21, 0, 0, 1, 1}});
  qe_HqLayout.LoadLayoutSlot(0);
  for (uint8_t kind : {5, 1}) {
    TRV_Fight& f = Ready(kind, 100);
    f.GroundItemCount = 1;
    f.GroundItems[0].SetByte = 1;
    MarkRangeField(f, 20, 20, 1, 3, 1);
    EXPECT_EQ(f.Cell(20, 21).RangeCost, kind == 5 ? 100 : 1) << int(kind);
    EXPECT_EQ(f.Cell(21, 20).RangeCost, 1);
    RV->LeaveFight();
  }
}

}  // namespace
