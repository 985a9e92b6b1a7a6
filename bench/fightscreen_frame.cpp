// The fight screen's hot paths: DrawFightFrame of a fight on a 250-row grid with 250 combatants and 2,500
// scene objects (as the share of the 20 ms tick it takes, with the heap allocations per frame counted), the
// same with all 250 combatants on screen and every overlay drawn by the program's text renderer, the stable
// depth sort of 2,751 entries against the n-pass exchange sort it replaces, and a 96 x 33 cell drawn tinted,
// blended and added against the plain copy of the same cell.
#include <benchmark/benchmark.h>

#include <random>

#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "foundation/qe_graph.h"
#include "fight/RV_BattleScene.h"
#include "map/qe_mapfile.h"
#include "platform/surface.h"
#include "testsupport/data_root.h"
#include "testsupport/fight_state_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "text/qe_tpu_chin.h"
#include "alloc_count.h"
#include "bench_text.h"

namespace bench_fightscreen_frame {

int32_t ListObjects(int32_t, int32_t, TFightPoint* objects, int32_t capacity) {
  const int32_t n = capacity < 2500 ? capacity : 2500;
  for (int32_t i = 0; i < n; ++i) objects[i] = {(i * 37) % 4000, (i * 53) % 4000};
  return n;
}

void PaintFigure(int, int32_t x, int32_t y, int32_t figure, int32_t, int32_t, int32_t, int32_t, const Human&) {
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(x - 10, y - 60, 20, 60), static_cast<uint16_t>(figure));
}

// Which fight the benchmarks last set up: 0 none, 1 the spread fight, 2 the crowd.
int g_fightMade = 0;

void EnterBigGrid() {
  if (!RV) {
    RV = new TRV();
    qe_ScreenPic.SetSize(800, 600);
    testkit::AddChip2(*RV);
  }
  RV->LeaveFight();
  RV->FightKind = 1;
  RV->EnterFight();
  ActiveFight->FightKind = 1;
  testkit::LayOutOpenGrid(*ActiveFight, 4100, 4100);  // 251 x 251 cells
}

// 250 combatants spread over the grid, the view at a corner of the crowd.
TRV_Fight& BigFight() {
  if (g_fightMade != 1) {
    EnterBigGrid();
    TRV_Fight& f = *ActiveFight;
    for (int i = 0; i < 250; ++i)
      testkit::AddCombatant(f, i < 125, i < 125 ? 1000 + i : 600 + i, 20 + i % 40, 20 + i / 40 * 3, 3, i < 125 ? 1 : 2);
    testkit::FinishFightState(f);
    f.MapOriginX = -1600;
    f.MapOriginY = -1400;
    g_fightMade = 1;
  }
  return *ActiveFight;
}

// 250 combatants on 250 cells of a band around cell (120, 120), all of them on the screen, the view centred
// on the band.
TRV_Fight& CrowdFight() {
  if (g_fightMade != 2) {
    EnterBigGrid();
    TRV_Fight& f = *ActiveFight;
    int n = 0;
    for (int s = 240 - 17; n < 250; ++s)
      for (int d = -8; d <= 8 && n < 250; ++d) {
        if ((s + d) % 2 != 0) continue;
        testkit::AddCombatant(f, n < 125, n < 125 ? 1000 + n : 600 + n, (s + d) / 2, (s - d) / 2, 3, n < 125 ? 1 : 2);
        ++n;
      }
    testkit::FinishFightState(f);
    f.MapOriginX = 400 - 48 - f.Cell(120, 120).BaseX;
    f.MapOriginY = 300 - f.Cell(120, 120).BaseY;
    g_fightMade = 2;
  }
  return *ActiveFight;
}

void BM_DrawFightFrame(benchmark::State& state) {
  TRV_Fight& f = BigFight();
  TRV::GroundDrawer = ListObjects;
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = PaintFigure;
  RV->DrawFightFrame();  // warm
  const long before = bench::Allocations();
  for (auto _ : state) {
    RV->DrawFightFrame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels()[1000]);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  // Frames of this size that fit in one 20 ms tick (the goal: at least 4, a quarter of the tick each).
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = RV->ObjectCount;
  (void)f;
  TRV::GroundDrawer = nullptr;
  TRV::FigureDrawer = saved;
}
BENCHMARK(BM_DrawFightFrame)->Unit(benchmark::kMicrosecond);

// All 250 combatants on the screen with every overlay in use: names, titles, bars, the pointer marker, floating
// texts, the martial-art title and 29 rising numbers each, written by the program's text renderer, with the
// cell effects and the grid pictures walking all 251 x 251 cells; the command bar and its list are drawn after
// it.
void BM_DrawFightFrameWithOverlays(benchmark::State& state) {
  static bool texts = false;
  if (!texts) {
    benchkit::InstallTextRenderer();
    texts = true;
  }
  TRV_Fight& f = CrowdFight();
  TRV::GroundDrawer = ListObjects;
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = PaintFigure;
  qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : 0; };
  for (int i = 0; i < f.ScanCount; ++i) {
    Human& h = f.MergedCombatants[i];
    h.Name.Set("Fighter");
    h.OnCursorCell = 1;
    h.DamageShowCounter = 5;
    for (int j = 0; j < 29; ++j) h.DamageHistory[j] = j % 2 ? 1234 : -56;
    h.ActivityCounter = 3;
    h.ActivityValue = 77;
    h.PowerLabel.Text.Set("Power");
    h.PowerLabelShown = 4;
    h.ActionLabel.Set("Title");
    h.LabelCounter = 2;
    h.MissLabel.Text.Set("Miss");
    h.MissLabelShown = 3;
  }
  for (int k = 0; k < 40; ++k) StartFightCellEffect(100 + k, 100 + k, 6);
  f.EndCode = 22;
  qe_FightScreen.ShowResult = 1;
  f.PanelOpen = 1;
  f.PanelStage = 1;
  for (int b = 1; b <= 34; ++b) f.CommandButtons[b].Enabled = 1;
  RV->DrawFightFrame();  // warm
  const long before = bench::Allocations();
  for (auto _ : state) {
    for (int k = 0; k < 40; ++k) qe_FightScreen.CellEffects[100 + k][100 + k].Counter = 1;
    RV->DrawFightFrame();
    RV->DrawHudAndCommands();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels()[1000]);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  int overlaid = 0;  // combatants near enough to the screen to get their overlays
  for (int i = 0; i < f.ScanCount; ++i)
    overlaid += IsPointNearScreen(f, f.MergedCombatants[i].PixelOffsetX + f.MapOriginX,
                                  f.MergedCombatants[i].PixelOffsetY + f.MapOriginY);
  state.counters["overlaid"] = overlaid;
  TRV::GroundDrawer = nullptr;
  TRV::FigureDrawer = saved;
  qe_FightScreenHooks = TFightScreenHooks{};
}
BENCHMARK(BM_DrawFightFrameWithOverlays)->Unit(benchmark::kMicrosecond);

// The whole fight picture of one tick on a scene whose 1,600 x 1,200 ground picture covers the view, from the
// work picture to the back surface: Arg 0 with the passes the later ones cover (the back surface and the work
// picture cleared whole, the map's floor painted whole under the ground picture), Arg 1 as the frame draws it
// now (only what stays uncovered is cleared or painted, here nothing).
void BM_FightPicturePasses(benchmark::State& state) {
  testkit::DataRootDir share;
  share.Write("map/scene.mrg",
              testkit::MrgBuilder()
                  .Add("s42", testkit::PlainPicEntryBytes(1600, 1200, std::vector<uint16_t>(1600 * 1200, 0x0404)))
                  .Build());
  TSceneMapFile s;
  s.Width = 1600;
  s.Height = 1200;
  s.Columns = 80;
  s.Rows = 60;
  s.Blocked.assign(80 * 60, 0);
  share.Write("map/42.scn", WriteSceneMapFile(s));
  BigFight();
  g_fightMade = 0;  // the next user makes its fight again
  TRV_Fight& f = *ActiveFight;
  testkit::LayOutOpenGrid(f, 1600, 1200);
  f.MapOriginX = -400;
  f.MapOriginY = -300;
  LoadBattleScenePictures("g42");
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = PaintFigure;
  TRV::GroundDrawer = DrawBattleSceneGround;
  static plat::Surface back(800, 600);
  const bool withPasses = state.range(0) == 0;
  const plat::Rect screen = plat::MakeRect(0, 0, 800, 600);
  for (auto _ : state) {
    if (withPasses) {
      back.Fill(0);
      plat::FillRect(qe_ScreenPic.View(), screen, 0);
      plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(f.MapOriginX, f.MapOriginY, f.MapPixelWidth, f.MapPixelHeight),
                     0x4A69);
    }
    RV->ClearAroundFightGround();
    RV->DrawFightFrame();
    plat::Blit(back.View(), 0, 0, qe_ScreenPic.View(), screen, false, 0);
    benchmark::DoNotOptimize(back.Pixels()[1000]);
  }
  state.SetLabel(withPasses ? "with the covered passes" : "as drawn");
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  FreeBattleScenePictures();
  TRV::FigureDrawer = saved;
  TRV::GroundDrawer = nullptr;
}
BENCHMARK(BM_FightPicturePasses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FillKeys(std::array<FightDrawEntry, TRV::kDrawListSize>& list) {
  std::mt19937 rng(7);
  for (int i = 0; i < TRV::kDrawListSize; ++i) list[i] = {0, static_cast<int32_t>(rng() % 2000), i};
}

void BM_StableDepthSort(benchmark::State& state) {
  BigFight();
  for (auto _ : state) {
    state.PauseTiming();
    FillKeys(RV->DrawList);
    state.ResumeTiming();
    RV->SortFightDrawList(TRV::kDrawListSize - 1);
    benchmark::DoNotOptimize(RV->DrawOrder[0]);
  }
}
BENCHMARK(BM_StableDepthSort)->Unit(benchmark::kMicrosecond);

// The n-pass neighbour-exchange sort whose order the depth sort keeps.
void BM_ExchangeSortReference(benchmark::State& state) {
  static std::array<FightDrawEntry, TRV::kDrawListSize> list;
  static std::array<uint16_t, TRV::kDrawListSize> order;
  const int n = TRV::kDrawListSize - 1;
  for (auto _ : state) {
    state.PauseTiming();
    FillKeys(list);
    for (int k = 0; k <= n; ++k) order[k] = static_cast<uint16_t>(k);
    state.ResumeTiming();
    for (int pass = 0; pass < n; ++pass)
      for (int j = 1; j <= n; ++j)
        if (list[order[j]].Key < list[order[j - 1]].Key) std::swap(order[j - 1], order[j]);
    benchmark::DoNotOptimize(order[0]);
  }
}
BENCHMARK(BM_ExchangeSortReference)->Unit(benchmark::kMillisecond);

void BM_Cell(benchmark::State& state) {
  BigFight();
  static TMyImage e;
  if (!e.Picture) e.Picture = testkit::CellPicture(10, 2, 96, 49);
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const int32_t x = (i * 97) % 700, y = (i * 31) % 560;
      switch (mode) {
        case 0: e.DrawCell(0, i % 10, 0, 0, 96, 33, x, y, 1, 0); break;
        case 1: e.DrawCell(0, i % 10, 0, 0, 96, 33, x, y, 1, 3); break;
        case 2: e.DrawCellBlended(0, i % 10, 0, 0, 96, 33, x, y, 128); break;
        default: e.DrawCellAdditive(0, i % 10, 0, 0, 96, 33, x, y); break;
      }
    }
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels()[0]);
  }
  state.SetLabel(mode == 0 ? "plain copy" : mode == 1 ? "tinted" : mode == 2 ? "blended" : "added");
}
BENCHMARK(BM_Cell)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace bench_fightscreen_frame

