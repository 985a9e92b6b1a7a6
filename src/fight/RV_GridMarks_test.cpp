// Tests of the battle-grid cell marks (flags, exits and teleports, the move area and path, the supply points,
// the coordinate overlay, the war-mode standards) and of the steps of entering and leaving a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "fight/RV_EntrySteps.h"
#include "fight/RV_Figures.h"
#include "fight/RV_ScreenTrace_test.h"

namespace {

class GridMarksTest : public FightScreenTest {
 protected:
  GridMarksTest() {
    qe_ScreenPic.SetSize(800, 600);
    qe_FightFigureHooks = TFightFigureHooks{};
  }
  ~GridMarksTest() override { qe_FightFigureHooks = TFightFigureHooks{}; }
  TRV_Fight& Grid(uint8_t kind, int32_t scene = 0) {
    TRV_Fight& f = Battle(kind);
    testkit::LayOutOpenGrid(f, 6400, 3200);  // a grid reaching the cells of the large maps
    f.SceneId = scene;
    testkit::AddChip2(*RV);
    for (const char* name : {"nBArt1", "nBArt2", "nBArt3", "nBArt4", "nBArt5", "nBArt6", "Chip2g"})
      testkit::AddElement(*RV, name, testkit::CellPicture(6, 1, 96, 33));
    return f;
  }
  // Scrolls the view so that cell (x, y) lies at screen point (300, 300).
  void Centre(TRV_Fight& f, int x, int y) {
    ASSERT_LE(std::max(x, y), static_cast<int>(f.GridExtent));
    const BattleCell& c = f.Cell(y, x);
    f.MapOriginX = 300 - c.PixelX;
    f.MapOriginY = 300 - c.PixelY;
  }
  // The element cells drawn at (300, 300) and (299, 300), in order, as "name:column".
  std::vector<std::string> CellsAtCentre() {
    std::vector<std::string> out;
    for (const TDrawn& d : Marks('c'))
      if ((d.X == 300 || d.X == 299) && (d.Y == 300 || d.Y == 301)) out.push_back(d.Text + ":" + std::to_string(d.Colour));
    return out;
  }
  void Draw() {
    DrawnMarks().clear();
    RV->DrawGridMarkers();
  }
};

// A frame visits only the columns that can be on screen: still every cell in play ends with the on-screen flag
// its screen point gives (flags of cells that left the screen cleared, cells out of play left alone), and the
// marks go to exactly the cells on screen, row by row. The views scroll over the grid, past its corners and
// off it; the last view also has the grid grown past the laid-out square.
TEST_F(GridMarksTest, AFrameSetsEveryFlagAndMarksEveryCellOnScreenAsAWalkOverAllCellsWould) {
  TRV_Fight& f = Grid(1);
  f.StartZones[40][41].InField = 0;
  f.Cell(40, 41).OnScreen = 1;  // out of play: kept whatever the view
  RV->CtrlHeld = 1;            // every cell on screen gets the chip's column 4
  const struct {
    int x, y;  // the cell at (300, 300); the grid's far side
  } views[] = {{40, 40}, {0, 0}, {150, 10}, {10, 150}, {40, 41}, {199, 199}, {100, 40}, {60, 60}};
  for (size_t v = 0; v <= std::size(views); ++v) {
    if (v < std::size(views)) {
      Centre(f, views[v].x, views[v].y);
    } else {
      f.MapOriginX -= 4000;  // off the grid
    }
    if (v + 1 == std::size(views)) f.GridExtent = static_cast<uint8_t>(f.GridExtent + 20);
    Draw();
    const int size = std::min<int>(f.GridExtent, kGridMax);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int y = 0; y <= size; ++y)
      for (int x = 0; x <= size; ++x) {
        const BattleCell& c = f.Cell(y, x);
        const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
        const bool on = sx >= -96 && sx <= 899 && sy >= -32 && sy <= 699;
        if (!f.StartZones[y][x].InField) continue;
        ASSERT_EQ(c.OnScreen, on ? 1 : 0) << "view " << v << " cell " << y << "," << x;
        if (on) expected.emplace_back(sx, sy);
      }
    EXPECT_EQ(f.Cell(40, 41).OnScreen, 1) << v;
    std::vector<std::pair<int32_t, int32_t>> drawn;
    for (const TDrawn& d : Marks('c', "Chip2"))
      if (d.Colour == 4) drawn.emplace_back(d.X, d.Y);
    EXPECT_EQ(drawn, expected) << "view " << v;
    if (v == 0) {
      EXPECT_GT(expected.size(), 200u);
    }
  }
  RV->CtrlHeld = 0;
}

// The items lying on cells are drawn on exactly the cells in play whose on-screen flag the frame set, row by
// row and left to right, as a walk over every cell testing each would draw them; an item on a cell out of play
// or off screen is not drawn.
TEST_F(GridMarksTest, GroundItemsAreDrawnOnTheCellsInPlayOnScreenInWalkOrder) {
  TRV_Fight& f = Grid(1);
  f.StartZones[33][36].InField = 0;
  for (int y = 0; y <= f.GridExtent; y += 3)
    for (int x = y % 2; x <= f.GridExtent; x += 2) f.Cell(y, x).GroundItemCode = static_cast<uint16_t>(100 + x + y);
  f.Cell(33, 36).GroundItemCode = 7;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{40, 40}, {0, 0}, {199, 199}, {63, 64}}) {
    Centre(f, x, y);
    RV->DrawGridMarkers();
    DrawnMarks().clear();
    RV->DrawGroundItems();
    std::vector<std::pair<int32_t, int32_t>> expected, drawn;
    const int size = std::min<int>(f.GridExtent, kGridMax);
    for (int r = 0; r <= size; ++r)
      for (int c = 0; c <= size; ++c) {
        const BattleCell& cell = f.Cell(r, c);
        if (f.StartZones[r][c].InField && cell.OnScreen && cell.GroundItemCode)
          expected.emplace_back(cell.BaseX + f.MapOriginX + 29, cell.BaseY + f.MapOriginY - 6);
      }
    for (const TDrawn& d : Marks('p', "item")) drawn.emplace_back(d.X, d.Y);
    EXPECT_EQ(drawn, expected) << "view at " << x << "," << y;
    EXPECT_GT(expected.size(), 0u);
  }
}

TEST_F(GridMarksTest, FlagsOfTheTeamsOnACell) {
  struct Case {
    int32_t counts[4];
    std::vector<std::string> cells;
  };
  const Case cases[] = {{{0, 0, 2, 0}, {"nBArt5:0"}},
                        {{0, 1, 0, 1}, {"nBArt4:0", "nBArt2:0"}},
                        {{1, 0, 0, 3}, {"nBArt5:0"}},
                        {{1, 0, 0, 0}, {"nBArt1:0"}}};
  for (const Case& c : cases) {
    TRV_Fight& f = Grid(1);
    Centre(f, 30, 30);
    for (int k = 0; k < 4; ++k) f.Cell(30, 30).FormationMarkCount[k] = c.counts[k];
    Draw();
    EXPECT_EQ(CellsAtCentre(), c.cells);
    RV->LeaveFight();
  }
}

TEST_F(GridMarksTest, FixedCellsOfKindsAndMaps) {
  struct Case {
    uint8_t kind;
    int32_t scene, sceneMap;
    int x, y;
    const char* label;  // at (X + 30, Y + 10), or "补给点" at (X + 20, Y + 10)
    std::string cell;
  };
  const Case cases[] = {{28, 1739000, 0, 17, 15, "逃跑", "Chip2:7"},
                        {28, 1739000, 0, 34, 45, "传送", "Chip2:4"},
                        {29, 1739000, 0, 34, 45, "传送", "Chip2:4"},
                        {3, 1739000, 0, 34, 45, nullptr, ""},
                        {1, 0, 1750, 67, 38, "补给点", "Chip2:7"},
                        {1, 0, 1752, 67, 38, nullptr, ""}};
  for (const Case& c : cases) {
    static int32_t sceneMap = 0;
    sceneMap = c.sceneMap;
    qe_FightFigureHooks.SceneMapNumber = [] { return sceneMap; };
    TRV_Fight& f = Grid(c.kind, c.scene);
    Centre(f, c.x, c.y);
    Draw();
    const std::vector<std::string> cells = CellsAtCentre();
    if (!c.label) {
      EXPECT_TRUE(cells.empty()) << int(c.kind) << " " << c.x;
    } else {
      ASSERT_FALSE(cells.empty()) << int(c.kind) << " " << c.x;
      EXPECT_EQ(cells[0], c.cell);
      const bool supply = std::string(c.label) == "补给点";
      EXPECT_TRUE(Has('t', c.label, supply ? 320 : 330, 310)) << c.label;
    }
    RV->LeaveFight();
  }
}

TEST_F(GridMarksTest, MoveAreaPathAndCoordinatesWhileCtrlIsHeld) {
  struct Case {
    uint8_t kind;
    bool ctrl;
    uint16_t pathCost;
    uint8_t path;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {1, true, 2, 0, {"Chip2:4", "Chip2:9"}},        // outline and move area
      {11, true, 2, 0, {"Chip2:4"}},                  // kind 11: outline only
      {1, false, 2, 0, {}},                           // no Ctrl: nothing
      {1, false, 9, 1, {"Chip2:9", "Chip2g:0"}},      // a path cell and its footprint
      {23, false, 9, 1, {"Chip2g:0"}},                // kind 23 shows only the footprint
  };
  for (const Case& c : cases) {
    TRV_Fight& f = Grid(c.kind);
    Centre(f, 30, 30);
    f.Players[0].MoveRange = 5;
    RV->CtrlHeld = c.ctrl;
    BattleCell& cell = f.Cell(30, 30);
    cell.PathCost = c.pathCost;
    cell.PathMark = c.path;
    Draw();
    EXPECT_EQ(CellsAtCentre(), c.cells) << int(c.kind) << " " << c.ctrl;
    RV->CtrlHeld = 0;
    RV->LeaveFight();
  }
  // The coordinate test account sees "y,x" on every visible cell.
  TRV_Fight& f = Grid(1);
  Centre(f, 31, 30);
  RV->GmAccounts.CoordinateTestId = kOwnId;
  Draw();
  EXPECT_TRUE(Has('t', "30,31", 320, 310));
}

TEST_F(GridMarksTest, WarModeStandardLightsItsRadiusAndStandsOnItsCell) {
  static std::vector<std::pair<int32_t, int32_t>> figures;  // figure, x
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = [](int, int32_t x, int32_t, int32_t figure, int32_t, int32_t, int32_t, int32_t,
                         const Human&) { figures.push_back({figure, x}); };
  TRV_Fight& f = Grid(19);
  Centre(f, 30, 30);
  auto set = [](FightMarker& m, std::array<int32_t, 6> v) { std::copy(v.begin(), v.end(), m.Values); };
  set(RV->Markers[0], {60267, 0, 0, 30, 30, 2});
  set(RV->Markers[3], {60271, 0, 0, 31, 30, 0});
  figures.clear();
  Draw();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0], std::make_pair(int32_t{41132}, int32_t{346}));
  EXPECT_EQ(figures[1].first, 44070);
  TRV::FigureDrawer = saved;
}

}  // namespace

namespace {

class FightEntryStepsTest : public FightScreenTest {
 protected:
  ~FightEntryStepsTest() override { qe_FightEntryHooks = TFightEntryHooks{}; }
};

TEST_F(FightEntryStepsTest, EnteringAndLeavingReachTheHorseShipAndHudWindows) {
  static std::vector<std::string> calls;
  calls.clear();
  qe_FightEntryHooks.SwapShipControl = [](bool entering) { calls.push_back(entering ? "ship off" : "ship on"); };
  qe_FightEntryHooks.ShowHudWindows = [] { calls.push_back("hud"); };
  qe_FightEntryHooks.ClearSceneFightState = [] { calls.push_back("scene"); };
  men->OwnMan().SetMount(1);
  ASSERT_NE(men->OwnMan().Horse, nullptr);
  TRV_Fight& f = Enter(1);
  EXPECT_EQ(Sent(0x9F), std::string("\x02\x02", 2));  // the own horse stays behind
  for (const Human& h : f.Npcs) {
    EXPECT_EQ(h.LinkedNpcIndex, -1);
    EXPECT_EQ(h.VehicleNpcIndex, -1);
  }
  RV->LeaveFight();
  EXPECT_EQ(calls, (std::vector<std::string>{"ship off", "hud", "ship on", "scene"}));
  men->OwnMan().RemoveMount();
}

}  // namespace
