#include <cstring>
#include <string>
#include <vector>

#include "fight/RV_Grid.h"
#include "fight/RV_testfixture.h"
#include "foundation/qe_sound.h"
#include "map/qe_scenestate.h"
#include "testsupport/temp_dir.h"

namespace {

using FightObjectTest = FightTest;

TEST_F(FightObjectTest, CreateClearsTheKeptBlockAndMakesTheTimers) {
  TRV_Fight& f = Enter();
  f.Players[7].Life = 5;
  f.Cell(3, 4).SideOccupancy[1] = 99;
  f.Cell(250, 2).PathCost = 7;
  f.CellMarkCount2 = 9;
  RV->LeaveFight();
  EXPECT_EQ(ActiveFight, nullptr);
  TRV_Fight& g = Enter();
  EXPECT_EQ(&g, &f) << "the block is kept";
  EXPECT_EQ(g.CellRowsUsed, 62);
  EXPECT_EQ(g.Players[7].Life, 0);
  EXPECT_EQ(g.Cell(3, 4).SideOccupancy[1], 0);
  EXPECT_EQ(g.Cell(250, 2).PathCost, 0);
  RV->LeaveFight();
  TRV_Fight& h = Enter(1, 800, 320);
  EXPECT_EQ(h.CellRowsUsed, 22) << "the next fight clears only a grid of 0..20";
  EXPECT_EQ(g.CellMarkCount2, 0);
  ASSERT_NE(g.FightClock, nullptr);
  ASSERT_NE(g.CountdownText, nullptr);
  EXPECT_NE(g.Players[0].GaugeTimer, nullptr);
  EXPECT_EQ(g.Players[1].GaugeTimer, nullptr);
  EXPECT_NE(g.Npcs[249].GaugeTimer, nullptr);
  EXPECT_NE(g.CommandButtons[34].Timer, nullptr);
  EXPECT_EQ(g.EventTimer1, nullptr);
  EXPECT_EQ(g.LastActionTime, -1000);
  EXPECT_EQ(g.MouseX, 400);
  EXPECT_EQ(g.Players[3].LinkedNpcIndex, -1);
  EXPECT_EQ(g.ScanCount, 50);
}

TEST_F(FightObjectTest, FreeingQueuesTheLeaveRequestOnlyWithBothConditions) {
  struct Case {
    uint16_t value;
    bool holdsItem;
    bool queued;
  } cases[] = {{10000, true, true}, {9999, true, false}, {10000, false, false}, {65535, true, true}};
  for (const Case& c : cases) {
    comm->NormalList.clear();
    role->LeaveCheckValue = c.value;
    qe_FightServices.RoleItemCheck = [&](int32_t code, int op, int32_t n) {
      return c.holdsItem && code == 58494 && op == 0 && n == 1;
    };
    Enter();
    RV->LeaveFight();
    const bool found = !comm->NormalList.empty() && comm->NormalList.back() == std::string("1\x0F", 2);
    EXPECT_EQ(found, c.queued) << c.value << " " << c.holdsItem;
  }
}

TEST_F(FightObjectTest, CellMarkListsRemoveByMovingTheLastEntry) {
  TRV_Fight& f = Enter();
  UpdateFightCellMarkList(f, 1, 1, 1, 5, false);
  UpdateFightCellMarkList(f, 2, 2, 1, 6, false);
  UpdateFightCellMarkList(f, 3, 3, 1, 7, false);
  UpdateFightCellMarkList(f, 1, 1, 1, 0, true);
  EXPECT_EQ(f.CellMarkCount1, 2);
  EXPECT_EQ(f.CellMarks1[0].CellX, 3);
  EXPECT_EQ(f.CellMarks1[1].CellX, 2);
  EXPECT_EQ(f.CellMarks1[2].InUse, 0);
  // Entries beyond the count are never found nor removed (an empty entry is not the cell (0, 0)).
  UpdateFightCellMarkList(f, 0, 0, 1, 0, true);
  EXPECT_EQ(f.CellMarkCount1, 2);
  EXPECT_EQ(FindFightCellMark(f, 1, 0, 0), -1);
  EXPECT_EQ(FindFightCellMark(f, 1, 2, 2), 1);
  EXPECT_EQ(FindFightCellMark(f, 4, 0, 0), -1);
  // A full list drops further adds.
  for (int i = 0; i < 120; ++i) UpdateFightCellMarkList(f, i, 200, 3, 1, false);
  EXPECT_EQ(f.CellMarkCount3, 100);
  EXPECT_EQ(f.CellMarks3[99].CellX, 99);
  UpdateFightCellMarkList(f, 1, 1, 7, 1, false);  // list out of range: nothing
}

TEST_F(FightObjectTest, RandomDrawReadsTheTableDiagonal) {
  TRV_Fight& f = Enter();
  for (int s = 0; s < 256; ++s) RV->RandomTable[static_cast<size_t>(s * 256 + s)] = static_cast<uint8_t>(s * 7 + 3);
  f.RandomCursor = 1;
  const uint8_t a = FightRandomDraw(f, 255, 4);
  f.RandomCursor = 0;
  EXPECT_EQ(a, FightRandomDraw(f, 0, 4));
  EXPECT_EQ(FightRandomDraw(f, 0, 4), 3);
  EXPECT_EQ(FightRandomDraw(f, 9, 0), 0);
  f.RandomCursor = -1;
  EXPECT_EQ(FightRandomDraw(f, 1, 255), 3);
  EXPECT_EQ(RandInt(0), 0);
  for (int i = 0; i < 50; ++i) EXPECT_LT(RandInt(3), 3);
}

std::vector<std::string> g_music;

TEST_F(FightObjectTest, MusicSwitchesForTheFightAndBackOrToTheSea) {
  auto* previous = qe_FightMusicPlayer;
  qe_FightMusicPlayer = [](std::string_view name) {
    g_music.emplace_back(name);
    PlayingMusicName = std::string(name);
  };
  PlayingMusicName = "Town";
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  scene.MapId = 9801;
  Enter(5);
  EXPECT_EQ(PlayingMusicName, "Fight3");
  RV->LeaveFight();
  EXPECT_EQ(PlayingMusicName, "sea");
  scene.MapId = 12;
  PlayingMusicName = "Town";
  Enter(1);
  EXPECT_EQ(PlayingMusicName, "Fight");
  RV->LeaveFight();
  EXPECT_EQ(PlayingMusicName, "Town");
  RV->KeepMusic = 1;
  Enter(5);
  EXPECT_EQ(PlayingMusicName, "Town");
  EXPECT_EQ(g_music.size(), 4u);
  RV->LeaveFight();
  qe_SceneState = nullptr;
  qe_FightMusicPlayer = previous;
  ResetSoundState();
}

TEST_F(FightObjectTest, PredicatesAndTestMenAreSettings) {
  TRV_Fight& f = Enter(5);
  role->RealTimeBattle = 1;
  EXPECT_TRUE(IsRealTimeBattle());
  f.FightKind = 11;
  EXPECT_FALSE(IsRealTimeBattle());
  EXPECT_TRUE(IsLargeBattle(f));
  f.FightKind = 1;
  f.SceneId = 9602;
  EXPECT_TRUE(IsLargeBattle(f));
  EXPECT_FALSE(IsSpecialTestMan(0)) << "off by default";
  qe_FightTestSettings.TestManIds = {kOwnId};
  EXPECT_FALSE(IsSpecialTestMan(0));
  qe_FightTestSettings.TestSwitch = true;
  EXPECT_TRUE(IsSpecialTestMan(0));
  RV->LeaveFight();
  TRV_Fight& g = Enter();
  EXPECT_EQ(g.TestManFlag, 1);
  qe_FightTestSettings = TFightTestSettings{};
}

TEST_F(FightObjectTest, TestMenComeFromTheSettingsFile) {
  testkit::TempDir dir;
  LoadFightTestSettings(dir.Path().string());
  EXPECT_FALSE(qe_FightTestSettings.TestSwitch);
  dir.Write("setting/Setting.ini", "[FightTest]\r\nSwitch=1\r\nManIds=10001, 77,x\r\n");
  LoadFightTestSettings(dir.Path().string());
  EXPECT_TRUE(qe_FightTestSettings.TestSwitch);
  EXPECT_EQ(qe_FightTestSettings.TestManIds, (std::vector<int32_t>{10001, 77}));
  EXPECT_TRUE(IsSpecialTestMan(77));
  qe_FightTestSettings = TFightTestSettings{};
}

// ---- grid occupancy

TEST_F(FightObjectTest, OneCellFootprintAndItsInverse) {
  TRV_Fight& f = Enter();
  MarkFootprintOnGrid(f, 1, 10, 10, 1, 0);
  EXPECT_EQ(f.Cell(10, 10).SideOccupancy[1], 99);
  for (auto [y, x] : {std::pair{9, 10}, {10, 9}, {11, 10}, {10, 11}}) EXPECT_EQ(f.Cell(y, x).SideOccupancy[1], 1);
  MarkFootprintOnGrid(f, 1, 12, 10, 2, 0);
  MarkFootprintOnGrid(f, 1, 11, 11, 2, 0);
  EXPECT_EQ(f.Cell(11, 10).SideOccupancy[2], 2);
  UnmarkFootprintOnGrid(f, 1, 10, 10, 1, 0);
  for (auto [y, x] : {std::pair{10, 10}, {9, 10}, {10, 9}, {11, 10}, {10, 11}})
    EXPECT_EQ(f.Cell(y, x).SideOccupancy[1], 0);
  // Edges: nothing below 0 and nothing past the grid.
  MarkFootprintOnGrid(f, 1, 0, 250, 3, 0);
  EXPECT_EQ(f.Cell(0, 250).SideOccupancy[3], 99);
  EXPECT_EQ(f.Cell(-1, 250).SideOccupancy[3], 0);
}

TEST_F(FightObjectTest, LargeShapesAndModes) {
  TRV_Fight& f = Enter(1);
  MarkFootprintOnGrid(f, 1, 2, 5, 1, 3);
  for (int x : {3, 4, 5}) EXPECT_EQ(f.Cell(0, x).SideOccupancy[1], x == 3 ? 0 : 99) << x;
  EXPECT_EQ(f.Cell(1, 3).SideOccupancy[1], 99);
  EXPECT_EQ(f.Cell(2, 3).SideOccupancy[1], 99);
  // Shape 5 outside the large battles is one cell.
  MarkFootprintOnGrid(f, 1, 20, 20, 4, 5);
  EXPECT_EQ(f.Cell(19, 19).SideOccupancy[4], 0);
  EXPECT_EQ(f.Cell(19, 20).SideOccupancy[4], 1);
  f.FightKind = 5;
  MarkFootprintOnGrid(f, 1, 30, 30, 4, 5);
  EXPECT_EQ(f.Cell(28, 29).SideOccupancy[4], 99);
  // Mode 0 leaves start cells alone; mode 2 changes nothing.
  f.StartZones[40][40].StartSide = 1;
  MarkFootprintOnGrid(f, 0, 40, 40, 1, 0);
  EXPECT_EQ(f.Cell(40, 40).SideOccupancy[1], 0);
  EXPECT_EQ(f.Cell(40, 41).SideOccupancy[1], 1);
  MarkFootprintOnGrid(f, 2, 50, 50, 1, 0);
  EXPECT_EQ(f.Cell(50, 50).SideOccupancy[1], 0);
}

TEST_F(FightObjectTest, CountersSaturateAndTotalsStopAtTheHighestSide) {
  TRV_Fight& f = Enter();
  for (int i = 0; i < 661; ++i) AddOccupancy(f, 1, 1, 5, 5, 99);
  EXPECT_EQ(f.Cell(5, 5).SideOccupancy[1], 65439);
  AddOccupancy(f, 1, 1, 5, 5, 99);
  EXPECT_EQ(f.Cell(5, 5).SideOccupancy[1], 65535);
  AddOccupancy(f, 1, 1, 5, 5, 99);
  EXPECT_EQ(f.Cell(5, 5).SideOccupancy[1], 65535);
  SubtractOccupancy(f, 1, 1, 5, 5, 99);
  EXPECT_EQ(f.Cell(5, 5).SideOccupancy[1], 65436);
  f.Cell(6, 6).SideOccupancy[2] = 5;
  f.Cell(6, 6).SideOccupancy[3] = 99;
  NoteHighestSide(f, 2);
  AddOccupancyToPathCost(f, 6, 6, 1);
  EXPECT_EQ(f.Cell(6, 6).TotalOccupancy, 5);
  EXPECT_EQ(f.Cell(6, 6).PathCost, 5);
}

TEST_F(FightObjectTest, ACombatantsEarlierFootprintComesOffBeforeItIsPlacedAgain) {
  TRV_Fight& f = Enter();
  Human& h = f.Npcs[0];
  LayCombatantFootprint(f, h, 1, 10, 10, 2, 0);
  LayCombatantFootprint(f, h, 1, 10, 10, 2, 0);  // the same place: kept once
  EXPECT_EQ(f.Cell(10, 10).SideOccupancy[2], 99);
  LayCombatantFootprint(f, h, 1, 20, 20, 2, 0);
  EXPECT_EQ(f.Cell(10, 10).SideOccupancy[2], 0);
  EXPECT_EQ(f.Cell(10, 11).SideOccupancy[2], 0);
  EXPECT_EQ(f.Cell(20, 20).SideOccupancy[2], 99);
  LiftCombatantFootprint(f, h);
  EXPECT_EQ(f.Cell(20, 20).SideOccupancy[2], 0);
}

}  // namespace

namespace {

using CombatantTableTest = FightTest;

TEST_F(CombatantTableTest, MergedListAndLookUps) {
  TRV_Fight& f = Enter();
  for (int i : {0, 2}) {
    f.Players[i].InUse = 1;
    f.Players[i].Id = f.Players[i].Code = 500 + i;
  }
  for (int j : {0, 1}) {
    f.Npcs[j].InUse = 1;
    f.Npcs[j].Code = 517;
    f.Npcs[j].Id = 100000517 + j * 100000;
  }
  f.Npcs[0].Down = 1;
  CountCombatants(f);
  ASSERT_EQ(f.ScanCount, 5);
  f.MergedCombatants[7].Id = 99;  // beyond the counts: kept
  BuildMergedCombatantList(f);
  EXPECT_EQ(f.MergedCombatants[1].InUse, 0);
  EXPECT_EQ(f.MergedCombatants[3].MergedSourceTable, 2);
  EXPECT_EQ(f.MergedCombatants[4].MergedSourceIndex, 1);
  EXPECT_EQ(f.MergedCombatants[7].Id, 99);
  EXPECT_EQ(FindCombatantByCode(f, 517), 4) << "passes over the down one";
  EXPECT_EQ(FindMergedCombatant(f, 0), -1);
  EXPECT_EQ(FindMergedCombatant(f, 100100517), 4);
  EXPECT_EQ(FindPlayerById(f, 502), 2);
  EXPECT_EQ(FindPlayerById(f, 501), -1);
  // Revealed: never when down; always the own man; otherwise unless the effect mark conceals it.
  EXPECT_FALSE(IsEntryRevealed(f, 3));
  f.MergedCombatants[2].EffectMark = 1;
  EXPECT_FALSE(IsEntryRevealed(f, 2));
  f.MergedCombatants[2].Code = kOwnId;
  EXPECT_TRUE(IsEntryRevealed(f, 2));
  EXPECT_TRUE(IsEntryRevealed(f, 0));
  f.Players[0].Gauge = 43;
  EXPECT_TRUE(IsOwnGaugeFull(f));
}

}  // namespace
