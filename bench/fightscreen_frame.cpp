// The fight screen's hot paths: DrawFightFrame of a fight on a 250-row grid with 250 combatants and 2,500
// scene objects (as the share of the 20 ms tick it takes, with the heap allocations per frame counted), the
// stable depth sort of 2,751 entries against the n-pass exchange sort it replaces, and a 96 x 33 cell drawn
// tinted, blended and added against the plain copy of the same cell.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "foundation/qe_graph.h"
#include "testsupport/fight_state_builder.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every heap allocation of the process is counted (the frame must make none).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

int32_t ListObjects(int32_t, int32_t, TFightPoint* objects, int32_t capacity) {
  const int32_t n = capacity < 2500 ? capacity : 2500;
  for (int32_t i = 0; i < n; ++i) objects[i] = {(i * 37) % 4000, (i * 53) % 4000};
  return n;
}

void PaintFigure(int, int32_t x, int32_t y, int32_t figure, int32_t, int32_t, int32_t, int32_t, const Human&) {
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(x - 10, y - 60, 20, 60), static_cast<uint16_t>(figure));
}

TRV_Fight& BigFight() {
  static bool made = false;
  if (!made) {
    RV = new TRV();
    qe_ScreenPic.SetSize(800, 600);
    testkit::AddChip2(*RV);
    RV->FightKind = 1;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 1;
    testkit::LayOutOpenGrid(f, 4100, 4100);
    for (int i = 0; i < 250; ++i)
      testkit::AddCombatant(f, i < 125, i < 125 ? 1000 + i : 600 + i, 20 + i % 40, 20 + i / 40 * 3, 3, i < 125 ? 1 : 2);
    testkit::FinishFightState(f);
    f.MapOriginX = -1600;
    f.MapOriginY = -1400;
    made = true;
  }
  return *ActiveFight;
}

void BM_DrawFightFrame(benchmark::State& state) {
  TRV_Fight& f = BigFight();
  TRV::GroundDrawer = ListObjects;
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = PaintFigure;
  RV->DrawFightFrame();  // warm
  const long before = g_allocations.load();
  for (auto _ : state) {
    RV->DrawFightFrame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels()[1000]);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  // Frames of this size that fit in one 20 ms tick (the goal: at least 4, a quarter of the tick each).
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = RV->ObjectCount;
  (void)f;
  TRV::GroundDrawer = nullptr;
  TRV::FigureDrawer = saved;
}
BENCHMARK(BM_DrawFightFrame)->Unit(benchmark::kMicrosecond);

// The same frame with every overlay of every combatant in use: names, titles, bars, the pointer marker,
// floating texts, the martial-art title and 29 rising numbers each, with the cell effects and the grid
// pictures walking all 251 x 251 cells; the command bar and its list are drawn after it.
void BM_DrawFightFrameWithOverlays(benchmark::State& state) {
  TRV_Fight& f = BigFight();
  TRV::GroundDrawer = ListObjects;
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = PaintFigure;
  qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : 0; };
  // The view over the middle of the crowd, so that the overlays are drawn (restored afterwards).
  const int32_t savedX = f.MapOriginX, savedY = f.MapOriginY;
  f.MapOriginX = 400 - f.MergedCombatants[100].PixelOffsetX;
  f.MapOriginY = 300 - f.MergedCombatants[100].PixelOffsetY;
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
  for (int k = 0; k < 40; ++k) StartFightCellEffect(10 + k, 20 + k, 6);
  f.EndCode = 22;
  qe_FightScreen.ShowResult = 1;
  f.PanelOpen = 1;
  f.PanelStage = 1;
  for (int b = 1; b <= 34; ++b) f.CommandButtons[b].Enabled = 1;
  RV->DrawFightFrame();  // warm
  const long before = g_allocations.load();
  for (auto _ : state) {
    for (int k = 0; k < 40; ++k) qe_FightScreen.CellEffects[10 + k][20 + k].Counter = 1;
    RV->DrawFightFrame();
    RV->DrawHudAndCommands();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels()[1000]);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  int overlaid = 0;  // combatants near enough to the screen to get their overlays
  for (int i = 0; i < f.ScanCount; ++i)
    overlaid += IsPointNearScreen(f, f.MergedCombatants[i].PixelOffsetX + f.MapOriginX,
                                  f.MergedCombatants[i].PixelOffsetY + f.MapOriginY);
  state.counters["overlaid"] = overlaid;
  f.MapOriginX = savedX;
  f.MapOriginY = savedY;
  TRV::GroundDrawer = nullptr;
  TRV::FigureDrawer = saved;
  qe_FightScreenHooks = TFightScreenHooks{};
}
BENCHMARK(BM_DrawFightFrameWithOverlays)->Unit(benchmark::kMicrosecond);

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

}  // namespace

