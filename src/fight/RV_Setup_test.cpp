#include "fight/RV_Messages.h"
#include "fight/RV_Step.h"
#include "fight/RV_testfixture.h"

namespace {

class FightSetupTest : public FightTest {
 protected:
  // Start cells of side 1 at rows 10..11, columns 10..11, and of side 2 at rows 20..21, columns 20..21.
  void Zones(TRV_Fight& f) {
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x].InField = 1;
    for (int d = 0; d < 4; ++d) {
      f.StartZones[10 + d / 2][10 + d % 2].StartSide = 1;
      f.StartZones[20 + d / 2][20 + d % 2].StartSide = 2;
    }
  }
};

TEST_F(FightSetupTest, EmptyFightsCountFiftyOrTwoHundredFifty) {
  struct Case {
    int kind;
    int scene;
    int count;
  } cases[] = {{1, 0, 50}, {5, 0, 250}, {28, 0, 250}, {12, 9602, 250}, {12, 100, 50}};
  for (const Case& c : cases) {
    TRV_Fight& f = Enter(static_cast<uint8_t>(c.kind));
    f.SceneId = c.scene;
    CountCombatants(f);
    EXPECT_EQ(f.ScanCount, c.count) << c.kind;
    EXPECT_EQ(f.PlayerCount, c.count);
    RV->LeaveFight();
  }
}

TEST_F(FightSetupTest, GridExtentFollowsTheMapHeightUpTo250) {
  EXPECT_EQ(FightGridSize(4032), 250);
  EXPECT_EQ(FightGridSize(15), 0);
  EXPECT_EQ(FightGridSize(960), 60);
  EXPECT_EQ(FightGridSize(-15), 0);
  TRV_Fight& f = Enter(1, 1600, 960);
  EXPECT_EQ(f.GridExtent, 60);
  EXPECT_EQ(f.Cell(0, 0).PixelX, 800 - 96);
  EXPECT_EQ(f.Cell(1, 0).PixelX, 800 - 96 - 48);
  EXPECT_EQ(f.Cell(0, 1).PixelY, -480 + 16);
}

TEST_F(FightSetupTest, OwnAndNpcGoToTheirStartCellsFacingEachOther) {
  TRV_Fight& f = Enter(1);
  Zones(f);
  role->qi = 700;
  role->qiMax = 900;
  f.Players[0].Side = 1;
  const std::string ownRecord = LongToText(kOwnId) + std::string("\x01\x00\x00\x00", 4) + LongToText(700);
  const std::string npcRecord = LongToText(100000517) + std::string("\x02\x1E\x1E\x00", 4) + LongToText(50);
  HandleFightMessage(220, WordToText(2) + ownRecord + std::string(8, '\0') + npcRecord + std::string(8, '\0'));
  EXPECT_EQ(f.Cell(30, 30).SideOccupancy[2], 99);
  SetUpFightFromData(f);
  const Human& own = f.Players[0];
  EXPECT_EQ(f.SetUpDone, 1);
  EXPECT_EQ(own.Life, 700);
  EXPECT_EQ(own.MaxLife, 900);
  EXPECT_EQ(f.StartZones[own.CellY][own.CellX].StartSide, 1);
  EXPECT_EQ(own.Gauge, 0);
  const Human& npc = f.Npcs[0];
  EXPECT_EQ(npc.InUse, 1);
  // In kind 1 an NPC also takes a field cell touching its side's start cells (the first in row order).
  EXPECT_EQ(npc.CellY, 19);
  EXPECT_EQ(npc.CellX, 19);
  EXPECT_EQ(f.Cell(30, 30).SideOccupancy[2], 0) << "the list's footprint came off";
  const int p1x = f.Cell(11, 11).PixelX, p1y = f.Cell(11, 11).PixelY;
  const int p2x = f.Cell(21, 21).PixelX, p2y = f.Cell(21, 21).PixelY;
  EXPECT_EQ(own.Facing, DirectionBetweenPoints(f, p2x, p2y, p1x, p1y, 0));
  EXPECT_EQ(npc.Facing, DirectionBetweenPoints(f, p1x, p1y, p2x, p2y, 0));
  EXPECT_EQ(own.PixelOffsetX, f.Cell(own.CellY, own.CellX).PixelX - 81);
  EXPECT_EQ(f.MergedCombatants[1].Id, 100000517);
}

TEST_F(FightSetupTest, OnlyASpectatorsOwnCombatantIsHidden) {
  for (const uint8_t mode : {0, 6}) {
    TRV_Fight& f = Enter(1);
    Zones(f);
    f.ParticipantMode = mode;
    const std::string ownRecord = LongToText(kOwnId) + std::string("\x01\x00\x00\x00", 4) + LongToText(700);
    HandleFightMessage(220, WordToText(1) + ownRecord + std::string(8, '\0'));
    SetUpFightFromData(f);
    EXPECT_EQ(f.SetUpDone, 1) << int{mode};
    EXPECT_EQ(f.Players[0].Hidden, mode == 6 ? 1 : 0) << int{mode};
    EXPECT_EQ(f.IsSpectatorMode(), mode == 6);
    RV->LeaveFight();
  }
}

TEST_F(FightSetupTest, UnplacedNpcsAreDroppedAndShiftsOffTheGridKeepTheCell) {
  TRV_Fight& f = Enter(1);
  Zones(f);
  f.Players[0].Side = 1;
  f.Npcs[0].InUse = 1;
  f.Npcs[0].Side = 5;  // no start cell of its own
  f.Npcs[0].Life = 10;
  f.Npcs[0].Id = 100000100;
  SetUpFightFromData(f);
  EXPECT_EQ(f.Npcs[0].InUse, 0);
  RV->LeaveFight();

  TRV_Fight& g = Enter(10, 1600, 400);  // grid 0..25 (kind 10: every start cell takes a joiner)
  g.StartOrientation = 0;
  Zones(g);
  g.Players[0].Side = 1;
  Human& n = g.Npcs[0];
  n.InUse = 1;
  n.Side = 2;
  n.Life = 10;
  n.Code = 100;
  RV->RandomTable[140 * 256 + 140] = 3;  // draw 3 at (20, 20): x 20 + 3 + 3 passes the grid's 25
  SetUpFightFromData(g);
  EXPECT_EQ(n.Placed, 1);
  EXPECT_EQ(n.CellX, 20) << "a shift off the grid keeps the cell";
  EXPECT_EQ(n.CellY, 20);
  RV->LeaveFight();
  TRV_Fight& h = Enter(10, 1600, 960);
  h.StartOrientation = 0;
  Zones(h);
  h.Players[0].Side = 1;
  h.Npcs[0].InUse = 1;
  h.Npcs[0].Side = 2;
  h.Npcs[0].Life = 10;
  h.Npcs[0].Code = 100;
  SetUpFightFromData(h);
  EXPECT_EQ(h.Npcs[0].CellY, 23);
  EXPECT_EQ(h.Npcs[0].CellX, 26);
}

TEST_F(FightSetupTest, HeroRolesAndLargeFights) {
  int32_t life = 0;
  EXPECT_TRUE(HeroRoleLife(27, life));
  EXPECT_EQ(life, 20000);
  EXPECT_TRUE(HeroRoleLife(36, life));
  EXPECT_EQ(life, 50000);
  EXPECT_FALSE(HeroRoleLife(37, life));
  EXPECT_FALSE(HeroRoleLife(0, life));
  role->qi = 321;
  TRV_Fight& f = Enter(11);
  f.Players[0].HeroRole = 37;
  SetUpOwnCombatant(f);
  EXPECT_EQ(f.Players[0].Life, 321);
  EXPECT_EQ(f.Players[0].InnerForce, 1000);
  f.Players[0].HeroRole = 28;
  SetUpOwnCombatant(f);
  EXPECT_EQ(f.Players[0].Life, 12000);
  f.FightKind = 5;
  f.Players[0].Side = 1;
  SetUpFightFromData(f);
  EXPECT_EQ(f.Players[0].CellX, 60);
  EXPECT_EQ(f.Players[0].CellY, 20);
}

TEST_F(FightSetupTest, EventFightNpcsStartOnTheirListedCells) {
  TRV_Fight& f = Enter(3);
  Zones(f);
  f.Players[0].Side = 1;
  f.StartNpcPlacements[0] = StartNpcPlacement{30, 31, 517, 2, {}};
  f.StartNpcPlacements[1] = StartNpcPlacement{160, 5, 518, 2, {}};  // past row 150: not copied
  f.StartNpcPlacements[2] = StartNpcPlacement{32, 33, 519, 2, {}};
  CopyStartNpcPlacements(f);
  SetUpFightFromData(f);
  EXPECT_EQ(f.PresetNpcSlots, 2);
  EXPECT_EQ(f.Npcs[0].Code, 517);
  EXPECT_EQ(f.Npcs[0].CellY, 30);
  EXPECT_EQ(f.Npcs[0].CellX, 31);
  EXPECT_EQ(f.Npcs[0].Id, 100000517);
  EXPECT_EQ(f.Npcs[1].Code, 519);
  EXPECT_EQ(f.Npcs[1].Id, 100100519);
  EXPECT_EQ(f.Cell(30, 31).SideOccupancy[2], 99);
  EXPECT_EQ(f.StartZones[f.Players[0].CellY][f.Players[0].CellX].StartSide, 1) << "the first cell of its side";
  EXPECT_EQ(f.Players[0].CellY, 10);
  EXPECT_EQ(f.Players[0].CellX, 10);
}

TEST_F(FightSetupTest, PresetNpcsAreBoundedByTheStartCells) {
  TRV_Fight& f = Enter(1);
  Zones(f);
  f.PresetNpcEntries = 1;
  f.PresetNpcs[0].NpcCode = 517;
  f.PresetNpcs[0].Count = 250;
  f.PresetNpcSlots = 250;
  SetUpPresetNpcs(f);
  EXPECT_EQ(f.PresetNpcSlots, 9) << "1 + the in-field neighbours of the first side-2 cell";
  EXPECT_EQ(f.Npcs[249].Code, 517);
  EXPECT_EQ(f.Npcs[8].InUse, 1);
  EXPECT_EQ(f.Npcs[9].InUse, 0);
}

}  // namespace

#include "testsupport/battle_scene_builder.h"
#include "testsupport/temp_dir.h"

namespace {

TEST_F(FightSetupTest, BattleGridComesFromTheSceneFile) {
  testkit::TempDir dir;
  dir.Write(testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes());
  RV->BasePath = dir.Path().string() + "/";
  TRV_Fight& f = Enter(1, 0, 0);
  RV->LoadBattleGrid(testkit::kSampleBattleSceneId);
  EXPECT_EQ(f.MapPixelWidth, 1600);
  EXPECT_EQ(f.GridExtent, 60);
  EXPECT_EQ(f.StartZones[10][12].StartSide, 1);
  EXPECT_EQ(f.StartZones[22][20].StartSide, 2);
  EXPECT_EQ(f.StartZones[15][15].StartSide, 0);
  EXPECT_EQ(f.StartZones[60][60].InField, 1);
  EXPECT_EQ(f.Cell(0, 0).PixelX, 800 - 96);
  // A damaged file changes nothing.
  dir.Write("FightDat/Scene43.bgd", std::string("\x01\x00\x00", 3));
  f.MapPixelWidth = 5;
  RV->LoadBattleGrid(4300);
  EXPECT_EQ(f.MapPixelWidth, 5);
}

}  // namespace
