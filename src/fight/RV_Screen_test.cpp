// Tests of the fight screen: grid geometry, picture elements, colours and bars, battle scene names, the
// draw list and its depth order, and whole frames drawn headless with a fixed clock.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fight/RV_Draw.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_Image.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Time.h"
#include "fight/RV_testfixture.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/fight_state_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/temp_dir.h"
#include "foundation/qe_file.h"
#include "platform/files.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

namespace {

// ---------------------------------------------------------------- geometry

TEST(FightGeometryTest, CellsAndPointsOfTheTables) {
  struct Case {
    int x, y, sx, sy;
  };
  for (const Case& c : std::vector<Case>{{0, 0, -48, 16}, {1, 0, 0, 32}, {0, 1, -96, 32}, {5, 3, 48, 144}}) {
    const TFightPoint p = FightCellToScreen(0, 0, 0, 0, c.x, c.y);
    EXPECT_EQ(p.X, c.sx);
    EXPECT_EQ(p.Y, c.sy);
    int32_t cy = -1, cx = -1;
    ScreenToFightCell(0, 0, 0, 0, c.sy, c.sx, cy, cx);
    EXPECT_EQ(cx, c.x);
    EXPECT_EQ(cy, c.y);
  }
  int32_t cy = -1, cx = -1;
  ScreenToFightCell(0, 0, 0, 0, 16, 1, cy, cx);
  EXPECT_EQ(cx, 1);
  EXPECT_EQ(cy, 0);
  ScreenToFightCell(0, 0, 0, 0, 0, 0, cy, cx);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
  EXPECT_FALSE(IsInFightCellDiamond(0, 0, 0, 0, 0, 0, 0, -48));
  EXPECT_TRUE(IsInFightCellDiamond(0, 0, 0, 0, 0, 0, 16, -48));
  // Cells and points at the ends of the 32-bit range: no wrap brings a far cell onto the point.
  EXPECT_FALSE(IsInFightCellDiamond(INT32_MAX, INT32_MIN, 0, 0, 0, 0, 16, -48));
  EXPECT_FALSE(IsInFightCellDiamond(0, 0, 0, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  ScreenToFightCell(0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, cy, cx);
  EXPECT_GE(cx, 0);
  EXPECT_GE(cy, 0);
  const TFightPoint big = FightCellToScreen(4032, 2000, 0, 0, 0, 0);
  EXPECT_EQ(big.X, 952);
  EXPECT_EQ(big.Y, -2000);
  EXPECT_EQ(FightGridSize(4032), 250);  // the grid keeps at most 250 rows
  EXPECT_EQ(FightGridSize(15), 0);
}

TEST(FightGeometryTest, EveryCellRoundTripsInSeveralFrames) {
  struct Frame {
    int32_t h, w, oy, ox;
  };
  for (const Frame& fr : std::vector<Frame>{{0, 0, 0, 0}, {960, 1600, 0, 0}, {4000, 4000, -700, 333}, {3, 7, 11, -5}})
    for (int y = 0; y <= 250; ++y)
      for (int x = 0; x <= 250; ++x) {
        const TFightPoint p = FightCellToScreen(fr.h, fr.w, fr.oy, fr.ox, x, y);
        int32_t cy = -1, cx = -1;
        ScreenToFightCell(fr.h, fr.w, fr.oy, fr.ox, p.Y, p.X, cy, cx);
        ASSERT_EQ(cx, x) << y;
        ASSERT_EQ(cy, y) << x;
      }
}

TEST(FightGeometryTest, OnScreenBandEdges) {
  // Cell (x, 0) of an empty frame has its diamond's left edge at 48 x - 96.
  EXPECT_FALSE(IsFightCellOnScreen(0, 0, 1, 0, 0, 2192, 0, 0));   // left 1000
  EXPECT_TRUE(IsFightCellOnScreen(0, 0, 1, 0, 0, 2190, 0, 0));    // left 999
  EXPECT_TRUE(IsFightCellOnScreen(0, 0, 1, 0, 0, -400, 0, 0));    // left -296
  EXPECT_FALSE(IsFightCellOnScreen(0, 0, 1, 0, 0, -402, 0, 0));   // left -297
  EXPECT_FALSE(IsFightCellOnScreen(0, 0, 1, 0, -1200, 0, 0, 0));  // top 600
  EXPECT_TRUE(IsFightCellOnScreen(0, 0, 2, 0, -1200, 0, 0, 0));
}

// ---------------------------------------------------------------- picture elements

class FightImageTest : public FightTest {
 protected:
  FightImageTest() {
    target.SetSize(200, 200);
    TMyImage::Target = &target;
  }
  ~FightImageTest() override { TMyImage::Target = &qe_ScreenPic; }
  Tqe_PlainPic target;
};

TEST_F(FightImageTest, CellRectAndTypesThatDrawNothing) {
  TMyImage e;
  e.Picture = std::make_unique<testkit::TestPicture>(4, 4);
  e.SetGrid(2, 0, 720, 0, 50, 48);
  EXPECT_EQ(e.CellRect(), (plat::Rect{720, 96, 770, 144}));
  for (uint8_t type : {10, 12, 255}) {
    e.DrawCell(1, 1, 0, 0, 2, 2, 0, 0, 1, type);
    EXPECT_EQ(e.SourceRect, (plat::Rect{2, 2, 4, 4}));
    EXPECT_TRUE(e.Picture->UseKey());
  }
}

TEST_F(FightImageTest, TintsSaturateAndLeaveBlackOut) {
  Enter(1);
  TMyImage e;
  auto pic = std::make_unique<testkit::TestPicture>(3, 1);
  pic->Set(0, 0, 0x0010);
  pic->Set(1, 0, 0xFFFF);
  pic->Set(2, 0, 0x0000);
  e.Picture = std::move(pic);
  plat::FillRect(target.View(), plat::MakeRect(0, 0, 200, 200), 0x1234);
  e.DrawCell(0, 0, 0, 0, 3, 1, 10, 10, 0, 3);
  EXPECT_EQ(target.PixelAt(10, 10), 0x001F);
  EXPECT_EQ(target.PixelAt(11, 10), 0xFFFF);
  EXPECT_EQ(target.PixelAt(12, 10), 0x1234);
  // Type 0 without the key copies black too.
  e.DrawCell(0, 0, 0, 0, 3, 1, 10, 20, 0, 0);
  EXPECT_EQ(target.PixelAt(12, 20), 0x0000);
}

TEST_F(FightImageTest, KindTwentyEightSkipsColumnNineButBlendsIt) {
  TRV_Fight& f = Enter(28);
  (void)f;
  TMyImage e;
  e.Picture = testkit::CellPicture(10, 1, 2, 2);
  e.SetGrid(0, 3, 0, 0, 2, 2);
  e.SourceRect = e.CellRect();
  e.DrawCell(0, 9, 0, 0, 2, 2, 0, 0, 1, 0);
  EXPECT_EQ(e.Column, 3);
  EXPECT_EQ(target.PixelAt(0, 0), 0);
  e.DrawCellBlended(0, 9, 0, 0, 2, 2, 0, 0, 256);
  EXPECT_EQ(target.PixelAt(0, 0), testkit::CellColour(9, 0));
  plat::FillRect(target.View(), plat::MakeRect(0, 0, 200, 200), 0x4321);
  e.DrawCellBlended(0, 9, 0, 0, 2, 2, 0, 0, 0);
  EXPECT_EQ(target.PixelAt(0, 0), 0x4321);
}

// ---------------------------------------------------------------- colours, bars, names

TEST_F(FightTest, CycleAndSideColours) {
  TRV_Fight& f = Enter(1);
  const uint16_t cycle[] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF, 0xF800};
  for (int t = 0; t < 5; ++t) {
    f.AnimFrameCounter = t;
    EXPECT_EQ(FightCycleColour(), cycle[t]);
  }
  f.Players[0].Side = 1;
  EXPECT_EQ(FightSideColour(3), 0x001F);
  EXPECT_EQ(FightSideColour(1), 0xFFE0);
  f.Players[0].Side = 3;
  EXPECT_EQ(FightSideColour(3), 0x07FF);
  for (int t = 0; t < 8; ++t) {
    f.AnimFrameCounter = t;
    f.FightKind = 5;
    EXPECT_EQ(FightSideColour(2), (t % 4) < 2 ? 0xF800 : 0xFC00);
    f.FightKind = 6;
    EXPECT_EQ(FightSideColour(2), 0xFC00);
  }
  EXPECT_EQ(BoolText(2), "True");
  EXPECT_EQ(BoolText(0), "False");
}

TEST(FightBarTest, Segments) {
  EXPECT_EQ(FightBarSegments(43, 43), 35);
  EXPECT_EQ(FightBarSegments(100, 50), 16);
  EXPECT_EQ(FightBarSegments(100, -5), 0);
  EXPECT_EQ(FightBarSegments(100, 1000), 35);
  EXPECT_EQ(FightBarSegments(0, 7), 7);
  EXPECT_EQ(FightBarSegments(70, 35), 17);  // 70 / 35 = 2
  EXPECT_EQ(FightBarSegments(87, 10), 5);   // 2.49 rounds to 2
}

TEST_F(FightTest, BattleSceneNames) {
  struct Case {
    uint8_t kind;
    int32_t id;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{9, 3204, "g3004"},
                                          {4, 10345, "g11345"},
                                          {4, 12345, "g12345"},
                                          {17, 123405, "1234"},
                                          {5, 9608, "9608"},
                                          {13, 9602, "9602"},
                                          {13, 4500, "45"},
                                          {2, 4500, ""}})
    EXPECT_EQ(RV->BattleSceneName(c.kind, c.id), c.name) << int(c.kind) << " " << c.id;
  RV->BattleSceneName(9, 3204);
  EXPECT_EQ(RV->LayoutValue, 2);
  EXPECT_EQ(RV->TerrainSide, 3);
  RV->BattleSceneName(17, 123405);
  EXPECT_EQ(RV->SceneVariant, 5);
}

TEST_F(FightTest, InitialCombatantCounts) {
  struct Case {
    uint8_t kind;
    int32_t battle;
    int count;
  };
  for (const Case& c : std::vector<Case>{{3, 21208, 55}, {3, 5602, 250}, {3, 16016, 250}, {3, 4000, 50}, {12, 0, 250},
                                          {1, 0, 50}}) {
    RV->FightKind = c.kind;
    RV->BattleId = c.battle;
    ASSERT_TRUE(RV->EnterFight());
    EXPECT_EQ(ActiveFight->ScanCount, c.count) << int(c.kind) << " " << c.battle;
    EXPECT_EQ(RV->TargetSlots[7], -1);
    RV->LeaveFight();
  }
}

// ---------------------------------------------------------------- draw list and order

TEST_F(FightTest, ObjectCellsComeFirstThenCombatants) {
  TRV_Fight& f = Enter(4, 1600, 960);
  const int cells[3][2] = {{5, 5}, {6, 9}, {8, 2}};
  for (const auto& c : cells) {
    f.Cell(c[1], c[0]).ObjectKind = 2;
    f.Cell(c[1], c[0]).OnScreen = 1;
    f.StartZones[c[1]][c[0]].InField = 1;
  }
  f.MapOriginX = -100;
  f.MapOriginY = -40;
  for (int i = 0; i < 5; ++i) testkit::AddCombatant(f, i < 3, 100 + i, 10 + i, 10, 1, 1);
  testkit::FinishFightState(f);
  RV->BuildFightDrawList();
  EXPECT_EQ(RV->ObjectCount, 3);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(RV->DrawList[n].Id, 1000 + n);
  for (int i = 0; i < 5; ++i) {
    const Human& h = f.MergedCombatants[i];
    EXPECT_EQ(RV->DrawList[3 + i].Id, i);
    EXPECT_EQ(RV->DrawList[3 + i].Key, h.PixelOffsetY - 40 + 100);
  }
  EXPECT_EQ(RV->DrawList[8].Id, -1);
}

TEST_F(FightTest, DepthSortIsStableLikeTheExchangeSort) {
  Enter(1);
  RV->SeedDrawListForTest({{0, 50, 1000}, {0, 20, 1001}, {0, 50, 0}, {0, 20, 1}, {0, 10, 2}, {0, 0, -1}});
  RV->SortFightDrawList(5);
  const uint16_t expect[] = {5, 4, 1, 3, 0, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(RV->DrawOrder[k], expect[k]) << k;
}

// ---------------------------------------------------------------- headless frames

std::vector<int> g_steps;
struct TDrawnFigure {
  int kind;
  int32_t x, y, figure;
};
std::vector<TDrawnFigure> g_figures;
std::vector<int> g_actions;

void PaintFigure(int kind, int32_t x, int32_t y, int32_t figure, int32_t, int32_t, int32_t, int32_t, const Human&) {
  g_figures.push_back({kind, x, y, figure});
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(x - 10, y - 60, 20, 60), static_cast<uint16_t>(0xF000 + figure));
}

class FightFrameTest : public FightTest {
 protected:
  FightFrameTest() {
    qe_ScreenPic.SetSize(800, 600);
    TRV::FigureDrawer = PaintFigure;
    TRV::StepTrace = [](int step) { g_steps.push_back(step); };
    TRV::ActionSent = [](uint8_t kind, int, int) { g_actions.push_back(kind); };
    g_steps.clear();
    g_figures.clear();
    g_actions.clear();
    testkit::AddChip2(*RV);
  }
  ~FightFrameTest() override {
    TRV::FigureDrawer = saved;
    TRV::StepTrace = nullptr;
    TRV::ActionSent = nullptr;
  }
  TRV_Fight& Battle(uint8_t kind = 1) {
    RV->FightKind = kind;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = kind;
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, kOwnId, 20, 20, 3, 1);
    testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
    testkit::FinishFightState(f);
    // The view scrolled after the figures were placed (they keep their map points).
    f.MapOriginX = -300;
    return f;
  }
  std::vector<uint16_t> Frame() {
    plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(0, 0, 800, 600), 0);
    RV->DrawFightFrame();
    const uint16_t* p = qe_ScreenPic.Pixels();
    return std::vector<uint16_t>(p, p + 800 * 600);
  }
  decltype(TRV::FigureDrawer) saved = TRV::FigureDrawer;
};

TEST_F(FightFrameTest, StepsRunInOrderAndProbesFindGroundMarkAndFigures) {
  TRV_Fight& f = Battle();
  Frame();
  ASSERT_EQ(g_steps.size(), 19u);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(g_steps[i], i + 1);
  // Ground: a point of the map that nothing else covers.
  EXPECT_NE(qe_ScreenPic.PixelAt(5, 590), 0);
  // The own cell's mark: column 9 of "Chip2" at the cell's screen point.
  const BattleCell& own = f.Cell(20, 20);
  const int32_t sx = own.PixelX + f.MapOriginX, sy = own.PixelY + f.MapOriginY;
  EXPECT_EQ(qe_ScreenPic.PixelAt(sx + 48, sy + 30), testkit::CellColour(9, 0));
  // Both figures at their cells, the own man as a man figure, the NPC as a figure.
  ASSERT_EQ(g_figures.size(), 2u);
  for (const TDrawnFigure& d : g_figures) {
    const Human& h = d.kind == 0 ? f.Players[0] : f.Npcs[0];
    const BattleCell& c = f.Cell(h.CellY, h.CellX);
    EXPECT_EQ(d.x, c.PixelX + f.MapOriginX + 49);  // the figure's foot point: 81 + 130 - 1 to the cell's right
    EXPECT_EQ(d.y, c.PixelY + f.MapOriginY + 9);
    EXPECT_EQ(qe_ScreenPic.PixelAt(d.x, d.y - 30), 0xF000 + d.figure);
  }
  EXPECT_EQ(g_figures[0].kind, 0);
  EXPECT_EQ(g_figures[1].kind, 1);
}

TEST_F(FightFrameTest, NearerFigureCoversTheOneBehind) {
  TRV_Fight& f = Battle();
  // Put the NPC one row in front of the own man (same column): it is drawn later.
  f.Npcs[0].CellX = 20;
  f.Npcs[0].CellY = 21;
  PlaceFigureOnCell(f, f.Npcs[0]);
  testkit::FinishFightState(f);
  Frame();
  ASSERT_EQ(g_figures.size(), 2u);
  EXPECT_EQ(g_figures[0].figure, 3);
  EXPECT_EQ(g_figures[1].figure, 9);
}

TEST_F(FightFrameTest, TwoRunsAreBitIdentical) {
  Battle();
  clock.monotonic = 5000;
  CurrentTimeMs = 5000;
  const auto first = Frame();
  RV->LeaveFight();
  g_figures.clear();
  Battle();
  RV->Timer300 = RV->Timer80 = RV->Timer200 = 0;
  CurrentTimeMs = 5000;
  EXPECT_EQ(Frame(), first);
}

TEST_F(FightFrameTest, FallenSeaMonsterFades) {
  TRV_Fight& f = Battle(8);
  testkit::AddElement(*RV, "Lizard", testkit::CellPicture(1, 3, 1570, 895));
  Human& m = testkit::AddCombatant(f, false, 50003, 30, 30, 12, 2);
  m.Down = 1;
  testkit::FinishFightState(f);
  // The engine's step rebuilds the merged list between frames; the drawing keeps the fade in the NPC table.
  std::vector<int> fades;
  for (int i = 0; i < 4; ++i) {
    Frame();
    fades.push_back(m.FadeAlpha);
    BuildMergedCombatantList(f);
  }
  // Set to 250 when it falls, then drawn at 250, 245, 240 while 5 goes each time.
  EXPECT_EQ(fades, (std::vector<int>{250, 245, 240, 235}));
  EXPECT_EQ(m.ActionState, 0);
}

TEST_F(FightFrameTest, HitEffectsAndSummonMarkLieOverTheFigure) {
  TRV_Fight& f = Battle(1);
  testkit::AddElement(*RV, "092", testkit::CellPicture(1, 4, 150, 150));
  testkit::AddElement(*RV, "003", testkit::CellPicture(1, 9, 150, 150));
  f.Players[0].EffectFrame1 = 2;
  RV->SummonMarkFrame = 7;
  testkit::FinishFightState(f);
  Frame();
  ASSERT_FALSE(g_figures.empty());
  const TDrawnFigure& own = g_figures[0];
  // Added onto the figure's block: brighter than the block alone.
  EXPECT_NE(qe_ScreenPic.PixelAt(own.x, own.y - 30), 0xF000 + own.figure);
  EXPECT_EQ(RV->SummonMarkFrame, 8);
  Frame();
  EXPECT_EQ(RV->SummonMarkFrame, 8);
}

TEST_F(FightFrameTest, OwnEffectEndReportsByKind) {
  struct Case {
    uint8_t kind;
    std::vector<int> sent;
  };
  for (const Case& c : std::vector<Case>{{5, {216, 242}}, {1, {216}}, {11, {242}}, {8, {216, 246}}}) {
    TRV_Fight& f = Battle(c.kind);
    f.Players[0].ActionStep = 2;
    f.Players[1 % 250].InUse = 0;
    g_actions.clear();
    RV->AnimateFightFigures();
    EXPECT_EQ(g_actions, c.sent) << int(c.kind);
    EXPECT_EQ(f.Players[0].ActionStep, 3);
    RV->LeaveFight();
  }
}

TEST_F(FightFrameTest, OtherPlayersEffectEndsSilently) {
  TRV_Fight& f = Battle(1);
  Human& p = testkit::AddCombatant(f, true, 20002, 22, 22, 4, 1);
  testkit::FinishFightState(f);
  p.ActionStep = 2;
  RV->AnimateFightFigures();
  EXPECT_TRUE(g_actions.empty());
  EXPECT_EQ(p.ActionStep, 3);
}

TEST_F(FightFrameTest, StartBurstNeedsTheThinkerFlag) {
  TRV_Fight& f = Battle(2);
  f.SetUpDone = 0;
  RV->FightEntered = RV->FightDataArrived = 1;
  RV->StartFightWhenReady();
  EXPECT_TRUE(g_actions.empty());
  RV->LeaveFight();
  TRV_Fight& g = Battle(2);
  g.SetUpDone = 0;
  RV->ThinkerFlag = 1;
  RV->FightEntered = RV->FightDataArrived = 1;
  RV->StartFightWhenReady();
  EXPECT_EQ(g_actions, (std::vector<int>{217, 210, 218, 219}));
}

}  // namespace

namespace {

struct TPillWorld {
  bool autoOn = true;
  bool timerRunning = false;
  bool timerPresent = false;
  int32_t map = 13001;
  int uses = 0;
  std::vector<std::string> notices;
} g_pill;

class FightPillTest : public FightFrameTest {
 protected:
  FightPillTest() {
    g_pill = TPillWorld{};
    FightRoleAccess::OwnMapNumberHook = [] { return g_pill.map; };
    FightRoleAccess::AutoPillHook = [](int which) { return which == 0 && g_pill.autoOn; };
    FightRoleAccess::ClearAutoPillHook = [](int) { g_pill.autoOn = false; };
    FightRoleAccess::UseAutoPillHook = [](int) { ++g_pill.uses; };
    FightRoleAccess::RoleTimerHook = [](int which, FightRoleAccess::TRoleTimer& t) {
      if (which != 2 || !g_pill.timerPresent) return false;
      t.Running = g_pill.timerRunning;
      t.Started = FightNowDays();
      t.Seconds = 600;
      return true;
    };
    FightRoleAccess::NoticeHook = [](const std::string& text) { g_pill.notices.push_back(text); };
  }
  ~FightPillTest() override {
    FightRoleAccess::OwnMapNumberHook = nullptr;
    FightRoleAccess::AutoPillHook = nullptr;
    FightRoleAccess::ClearAutoPillHook = nullptr;
    FightRoleAccess::UseAutoPillHook = nullptr;
    FightRoleAccess::RoleTimerHook = nullptr;
    FightRoleAccess::NoticeHook = nullptr;
  }
};

TEST_F(FightPillTest, TrainingPillIsAskedOnceThenEveryThreeSeconds) {
  Battle();
  CurrentTimeMs = 10000;
  Frame();
  Frame();
  EXPECT_EQ(g_pill.uses, 1);
  CurrentTimeMs = 12999;
  RV->StepHidden();  // a frame the window cannot draw asks the same way
  EXPECT_EQ(g_pill.uses, 1);
  CurrentTimeMs = 13000;
  RV->StepHidden();
  EXPECT_EQ(g_pill.uses, 2);
  // The server's answer starts the timer: no more asking.
  g_pill.timerPresent = g_pill.timerRunning = true;
  CurrentTimeMs = 20000;
  Frame();
  EXPECT_EQ(g_pill.uses, 2);
  // Leaving the cave ends both the automatic use and the running pill.
  g_pill.map = 100;
  Frame();
  EXPECT_FALSE(g_pill.autoOn);
  EXPECT_EQ(g_pill.notices, (std::vector<std::string>{"停止,自动使用「练功丹」", "离开练功山洞，「练功丹」药效结束"}));
}

}  // namespace

namespace {

TEST_F(FightTest, DepthSortMatchesTheExchangeSortOnRandomKeys) {
  Enter(1);
  std::mt19937 rng(11);
  for (int n : {0, 1, 2, 7, 64, 300, 2750}) {
    std::vector<FightDrawEntry> list(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
      list[i] = {0, static_cast<int32_t>(rng() % 40), i};
      RV->DrawList[i] = list[i];
    }
    std::vector<uint16_t> order(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) order[k] = static_cast<uint16_t>(k);
    for (int pass = 0; pass < n; ++pass)
      for (int j = 1; j <= n; ++j)
        if (list[order[j]].Key < list[order[j - 1]].Key) std::swap(order[j - 1], order[j]);
    RV->SortFightDrawList(n);
    for (int k = 0; k <= n; ++k) ASSERT_EQ(RV->DrawOrder[k], order[k]) << n << " " << k;
  }
}

}  // namespace

namespace {

struct TStructureWorld {
  int32_t map = 9604;
  int level = 5;
} g_structures;

TEST_F(FightFrameTest, StructuresTakeTheirRecordsFigureAndLevelShift) {
  TRV_Fight& f = Battle(5);
  const Human& tower = testkit::AddCombatant(f, false, 44007, 26, 26, 77, 2);
  testkit::FinishFightState(f);
  FightRoleAccess::OwnMapNumberHook = [] { return g_structures.map; };
  FightRoleAccess::StructureHook = [](int record, FightRoleAccess::TStructure& out) {
    out.Shown = true;
    out.Level = record == 4 ? g_structures.level : 1;
    out.Figure = 4000 + record;
    return true;
  };
  struct Case {
    int32_t map;
    int level;
    int32_t figure, dx, dy;
  };
  for (const Case& c : std::vector<Case>{{9604, 5, 4004, 80, 40}, {9604, 0, 4004, 0, 0}, {9609, 2, 4004, 50, 70},
                                          {9600, 5, 77, 0, 0}, {9614, 5, 77, 0, 0}}) {
    g_structures = {c.map, c.level};
    g_figures.clear();
    Frame();
    ASSERT_EQ(g_figures.size(), 3u) << c.map;
    const TDrawnFigure& d = g_figures.back().figure == 3 ? g_figures[1] : g_figures.back();
    EXPECT_EQ(d.figure, c.figure) << c.map << " " << c.level;
    EXPECT_EQ(d.x, tower.PixelOffsetX + f.MapOriginX + 130 + c.dx) << c.map << " " << c.level;
    EXPECT_EQ(d.y, tower.PixelOffsetY + f.MapOriginY + 100 + c.dy) << c.map << " " << c.level;
  }
  FightRoleAccess::OwnMapNumberHook = nullptr;
  FightRoleAccess::StructureHook = nullptr;
}

}  // namespace

namespace {

TEST_F(FightTest, OpeningTalkOfTheDuel) {
  TRV_Fight& f = Enter(6);
  men->OwnMan().SetBodyKind(12);
  const int slot = men->AddMan(20002);
  men->GetMan(slot)->SetBodyKind(12);
  testkit::AddCombatant(f, true, kOwnId, 10, 10, 12, 1);
  testkit::AddCombatant(f, true, 20002, 12, 12, 12, 2);
  testkit::FinishFightState(f);
  RV->SetUpOpeningTalk();
  const int expect[4][2] = {{12002, 42225}, {12002, 42225}, {65535, 42234}, {0, 0}};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(f.Dialogue[n].SpeakerCode, expect[n][0]) << n;
    EXPECT_EQ(f.Dialogue[n].TextId, expect[n][1]) << n;
  }
  EXPECT_EQ(OpeningSpeakerCode(33), 33001);
  EXPECT_EQ(OpeningSpeakerCode(9), 0);
  EXPECT_EQ(OpeningTextCode(36, 0), 42221);
  EXPECT_EQ(OpeningTextCode(54, 1), 42224);
  EXPECT_EQ(OpeningTextCode(12, 2), 0);
  f.FightKind = 9;
  RV->SetUpOpeningTalk();
  EXPECT_EQ(f.Dialogue[1].SpeakerCode, 38520);
  EXPECT_EQ(f.Dialogue[1].TextId, 50476);
}

}  // namespace

namespace {

TEST_F(FightFrameTest, SeaMonsterEffectsRunTheirLengthOnce) {
  Battle(8);
  for (const char* name : {"Fire", "Smoke", "Wood"}) testkit::AddElement(*RV, name, testkit::CellPicture(1, 1, 4, 4));
  struct Case {
    const char* name;
    int drawings;
  };
  for (const Case& c : std::vector<Case>{{"Fire", 17}, {"Smoke", 11}, {"Wood", 13}}) {
    TMyImage& e = *RV->Element(c.name);
    e.Frame = 0;
    RV->Element("Wood")->Frame = 0;
    int drawn = 0;
    for (int call = 0; call < 40; ++call) {
      const int frame = call == 0 ? 3 : 0;
      const int before = e.Frame;
      if (std::string(c.name) == "Fire") RV->PlayFireEffect(frame, 0, 0);
      if (std::string(c.name) == "Smoke") RV->PlaySmokeEffect(false, frame, 0, 0);
      if (std::string(c.name) == "Wood") RV->PlayWoodEffect(frame, 0, 0);
      if (before != 0 || (call == 0 && e.Frame != 0)) ++drawn;
    }
    EXPECT_EQ(drawn, c.drawings) << c.name;
    EXPECT_EQ(e.Frame, 0) << c.name;
  }
  // Fire cannot start while the wood effect runs.
  RV->Element("Wood")->Frame = 4;
  RV->Element("Fire")->Frame = 0;
  RV->PlayFireEffect(3, 0, 0);
  EXPECT_EQ(RV->Element("Fire")->Frame, 0);
}

}  // namespace

namespace {

TEST_F(FightFrameTest, BannersOfTheMarkedCellsAnimate) {
  TRV_Fight& f = Battle(14);
  f.SceneId = 1739900;
  f.MapOriginX = -400;
  f.MapOriginY = -300;
  for (int k = 5; k <= 7; ++k) {
    auto pic = testkit::CellPicture(20, 1, 194, 410);
    RV->WarSmallPictures[k] = std::move(pic);
  }
  RV->FirstFramePending = 1;
  RV->FightFirstFrameSetup();
  ASSERT_EQ(f.CellMarkCount1, 36);
  const int m = FindFightCellMark(f, 1, 42, 40);
  ASSERT_GE(m, 0);
  f.CellMarks1[m].Value = 41;
  CurrentTimeMs = 3000;  // a frame on which the counters step
  Frame();
  EXPECT_GT(RV->ObjectCount, 0);
  bool listed = false;
  for (int i = 0; i < RV->ObjectCount; ++i) listed |= RV->ObjectPlaces[i].CellX == 42 && RV->ObjectPlaces[i].CellY == 40;
  EXPECT_TRUE(listed) << RV->ObjectCount << " " << f.Cell(40, 42).OnScreen;
  EXPECT_EQ(f.CellMarks1[m].Value, 0);
  const BattleCell& c = f.Cell(40, 42);
  const int32_t x = c.PixelX + f.MapOriginX, y = c.PixelY + f.MapOriginY;
  // Banners of the marked cells cover the ground above them (their columns' flat colours).
  bool banner = false;
  const uint16_t shown = qe_ScreenPic.PixelAt(x + 40, y - 200);
  for (int col = 0; col < 20; ++col) banner |= shown == testkit::CellColour(col, 0);
  EXPECT_TRUE(banner) << shown;
  CurrentTimeMs = 3001;  // not a stepping frame
  Frame();
  EXPECT_EQ(f.CellMarks1[m].Value, 0);
}

}  // namespace

namespace {

int32_t g_testMap = 0;

TEST_F(FightFrameTest, FixedMapMarksComeFromTheirTables) {
  FightRoleAccess::OwnMapNumberHook = [] { return g_testMap; };
  struct Case {
    uint8_t kind;
    int32_t map;
    int x, y;
    int mark;  // expected column of "Chip2" on the cell; -1 none
    bool slotsTaken;
  };
  for (const Case& c : std::vector<Case>{{11, 0, 66, 26, 7, false},
                                          {11, 0, 65, 25, 4, false},
                                          {11, 0, 64, 25, -1, false},
                                          {15, 0, 30, 93, 9, false},
                                          {15, 0, 30, 91, 7, false},
                                          {19, 17128, 61, 27, 7, false},
                                          {19, 17129, 61, 27, -1, false},
                                          {19, 17340, 58, 33, 4, false},
                                          {19, 17340, 58, 33, -1, true},
                                          {26, 17336, 40, 20, 7, false}}) {
    g_testMap = c.map;
    RV->FightKind = c.kind;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = c.kind;
    testkit::LayOutOpenGrid(f, 4000, 4000);
    f.Players[0].InUse = 0;
    f.Players[0].CellX = f.Players[0].CellY = 200;
    if (c.slotsTaken) RV->TargetSlots[6] = 5;
    const BattleCell& cell = f.Cell(c.y, c.x);
    f.MapOriginX = 300 - cell.PixelX;
    f.MapOriginY = 300 - cell.PixelY;
    plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(0, 0, 800, 600), 0);
    RV->DrawGridMarkers();
    const uint16_t shown = qe_ScreenPic.PixelAt(300 + 80, 300 + 5);
    if (c.mark < 0) {
      EXPECT_EQ(shown, 0) << int(c.kind) << " " << c.map << " " << c.x << "," << c.y;
    }
    else EXPECT_EQ(shown, testkit::CellColour(c.mark, 0)) << int(c.kind) << " " << c.map << " " << c.x << "," << c.y;
    RV->LeaveFight();
  }
  FightRoleAccess::OwnMapNumberHook = nullptr;
}

}  // namespace

namespace {

TEST_F(FightFrameTest, BarsDrawTheirSegmentsAtTheFootPoint) {
  Battle();
  auto chip = std::make_unique<testkit::TestPicture>(840, 20);
  for (int x = 799; x < 834; ++x)
    for (int y = 11; y < 18; ++y) chip->Set(x, y, static_cast<uint16_t>(0x1000 + y));
  testkit::AddElement(*RV, "Chip2", std::move(chip));
  auto bar = std::make_unique<testkit::TestPicture>(52, 19);
  for (int x = 0; x < 52; ++x)
    for (int y = 0; y < 19; ++y) bar->Set(x, y, y >= 9 ? 0x2222 : 0x3333);
  testkit::AddElement(*RV, "Bar1", std::move(bar));
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(0, 0, 800, 600), 0);
  DrawFightBar(100, 0, 200, 300, 50);  // 16 segments of the first strip at (182, 184)
  EXPECT_EQ(qe_ScreenPic.PixelAt(182, 184), 0x1000 + 11);
  EXPECT_EQ(qe_ScreenPic.PixelAt(197, 186), 0x1000 + 13);
  EXPECT_EQ(qe_ScreenPic.PixelAt(198, 184), 0);
  DrawFightBar(100, 1, 200, 400, 200);  // the second strip, past its maximum: 35 columns at (182, 288)
  EXPECT_EQ(qe_ScreenPic.PixelAt(216, 288), 0x1000 + 15);
  EXPECT_EQ(qe_ScreenPic.PixelAt(217, 288), 0);
  DrawFightBar(35, 2, 500, 300, 0);  // the frame at (478, 185) and one fill column at (483, 187)
  EXPECT_EQ(qe_ScreenPic.PixelAt(478, 185), 0x2222);
  EXPECT_EQ(qe_ScreenPic.PixelAt(483, 187), 0x3333);
  EXPECT_EQ(qe_ScreenPic.PixelAt(484, 187), 0x2222);
}

}  // namespace

namespace {

uint64_t g_available = 0;
std::vector<std::string> g_memoryNotices;

TEST_F(FightTest, MemoryCheckBeforeAFight) {
  TRV::AvailableMemoryHook = [] { return g_available; };
  const auto savedNotice = TRV::MemoryNotice;
  TRV::MemoryNotice = [](const std::string& text) { g_memoryNotices.push_back(text); };
  g_memoryNotices.clear();
  g_available = 3999999;
  EXPECT_TRUE(RV->IsMemoryShort(0));
  EXPECT_TRUE(g_memoryNotices.empty());
  EXPECT_TRUE(RV->IsMemoryShort(1));
  EXPECT_EQ(g_memoryNotices, (std::vector<std::string>{" 所剩记忆体不足"}));
  g_available = 4000000;
  EXPECT_FALSE(RV->IsMemoryShort(1));
  g_available = uint64_t{1} << 33;  // more than 32 bits hold
  EXPECT_FALSE(RV->IsMemoryShort(1));
  g_available = 0;
  Enter(1);
  EXPECT_FALSE(RV->IsMemoryShort(1));  // never during a fight
  TRV::AvailableMemoryHook = nullptr;
  TRV::MemoryNotice = savedNotice;
}

TEST_F(FightTest, TheWaitingTimedQuestionIsCancelledByAKind12Entry) {
  Tqe_MenuHandler menus;
  Tqe_MenuHandler* savedMenus = qe_MenuHandler;
  qe_MenuHandler = &menus;
  TVor_OKCancelForm ask;
  TVor_OKCancelForm* savedAsk = qe_VorOKCancelForm;
  qe_VorOKCancelForm = &ask;
  int answers = 0;
  bool answer = true;
  ask.AskTimed(3, "?", [&](bool ok, int) { ++answers, answer = ok; }, 30);
  ASSERT_EQ(menus.ModalWindow, &ask);
  Enter(1);  // another kind leaves the question alone
  EXPECT_EQ(answers, 0);
  RV->LeaveFight();
  Enter(12);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(answer);
  RV->LeaveFight();
  Enter(12);  // nothing waits any more
  EXPECT_EQ(answers, 1);
  qe_VorOKCancelForm = savedAsk;
  qe_MenuHandler = savedMenus;
}

}  // namespace

namespace {

TEST_F(FightTest, ScriptedSceneRecordsAreClampedAndZeroFilled) {
  testkit::TempDir dir;
  const std::string oldShare = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  RV->BasePath = qe_ShareRoot;
  testkit::BattleSceneLayout one;
  dir.Write("FightDat/Scene42.bgd", testkit::BattleSceneBytes(one));
  testkit::MrgBuilder sce;
  // A name length of 200 reads 10 bytes ("42" and eight zeros would be cut); a 3-byte entry reads as zeros
  // past its end (layout 0).
  std::string longName(12, '\0');
  longName[0] = static_cast<char>(200);
  longName[1] = '4';
  longName[2] = '2';
  longName[11] = 7;
  sce.Add("19001", longName);
  sce.Add("19002", std::string("\x02" "42", 3));
  sce.WriteTo(dir.Path() / "rol" / "Sce.mrg");
  TRV_Fight& f = Enter(3);
  RV->LoadBattleScene(RV->BasePath + "rol\\19002.xxx");
  EXPECT_EQ(RV->SceneNumber, 42);
  EXPECT_EQ(RV->SceneVariant, 0);
  EXPECT_EQ(f.GridExtent, 60);
  RV->LoadBattleScene(RV->BasePath + "rol\\19001.xxx");
  EXPECT_EQ(RV->SceneNumber, 42);  // the name stops at its first zero byte
  EXPECT_EQ(RV->SceneVariant, 7);
  // Ten digits past the 32-bit range are no scene number.
  testkit::MrgBuilder big;
  big.Add("19004", std::string("\x0a" "4133333333", 11));
  big.WriteTo(dir.Path() / "rol" / "Sce.mrg");
  plat::ForgetDirectoryCache();
  RV->LoadBattleScene(RV->BasePath + "rol\\19004.xxx");
  EXPECT_EQ(RV->SceneNumber, 0);
  // A name that would leave the scene folder is refused.
  testkit::MrgBuilder bad;
  bad.Add("19003", std::string("\x06..\\42", 7));
  bad.WriteTo(dir.Path() / "rol" / "Sce.mrg");
  plat::ForgetDirectoryCache();
  f.MapPixelWidth = 1;
  RV->LoadBattleScene(RV->BasePath + "rol\\19003.xxx");
  EXPECT_EQ(f.MapPixelWidth, 1);
  // A missing entry changes nothing.
  RV->SceneVariant = 5;
  RV->LoadBattleScene(RV->BasePath + "rol\\19555.xxx");
  EXPECT_EQ(RV->SceneVariant, 5);
  qe_ShareRoot = oldShare;
}

}  // namespace
