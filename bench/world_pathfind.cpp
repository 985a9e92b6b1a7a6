// Path finding as a share of the 20 ms game tick: the grid finder's whole click walk (filling the 51 x 39
// window from the map, the straight line, the wave search and the turn list) on open ground, on ground with
// 35% obstacles and in a serpentine maze; the diamond finder (filling its 28 x 28 window and the search) on
// open ground and in a maze; and the free-spot search of the map controller with 200 and 2,800 men on the
// map, beside the own man and far off the map. Each counter is the time of one operation divided by the 20 ms tick.
#include <benchmark/benchmark.h>

#include <random>

#include "bench_tick.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"

namespace bench_world_pathfind {

// 0 open ground, 1 35% obstacles, 2 serpentine maze (walls on every other column, gaps alternating).
void MakeGround(TDorn_Draw& g, int kind) {
  g.SetSize(51, 39);
  std::mt19937 rng(7);
  for (int c = 0; c < 51; ++c)
    for (int r = 0; r < 39; ++r) {
      bool wall = false;
      if (kind == 1) wall = rng() % 100 < 35;
      if (kind == 2) wall = c % 2 == 1 && r != (c % 4 == 1 ? 38 : 0);
      g.SetCellBlocked({c, r}, wall);
    }
  g.SetCellBlocked({0, 0}, false);
}

void BM_GridClickWalk(benchmark::State& state) {
  TDorn_Draw ground;
  MakeGround(ground, static_cast<int>(state.range(0)));
  Tqe_FindPath f;
  f.Init(51, 39);
  f.SetCapacity(360);
  // The far corner, or the last free cell before it on the obstacle ground.
  TCell target{50, 38};
  if (state.range(0) == 2) target = {14, 0};  // eight corridors: a path of about 300 cells
  while (ground.IsCellBlocked(target)) --target.Column;
  int found = 0;
  for (auto _ : state) {
    for (int32_t r = 0; r < 39; ++r)
      for (int32_t c = 0; c < 51; ++c) f.SetCell({c, r}, ground.IsCellBlocked({c, r}) ? -1 : 0);
    f.TraceLine({0, 0}, target);
    if (f.FindPath({0, 0}, target)) {
      f.MakeTurnList();
      ++found;
    }
    benchmark::DoNotOptimize(f.TurnCount);
  }
  state.counters["found"] = found > 0 ? 1 : 0;
  benchkit::TickShare(state);
}
BENCHMARK(BM_GridClickWalk)->Arg(0)->Arg(1)->Arg(2)->ArgName("ground");

void BM_DiamondSearch(benchmark::State& state) {
  const bool maze = state.range(0) != 0;
  Tqe_FindDiamondPath d;
  d.Init(28, 28);
  d.SetCapacity(224);
  int found = 0;
  for (auto _ : state) {
    d.ResetSearch();
    for (int r = 0; r < 28; ++r)
      for (int c = 0; c < 28; ++c) {
        const bool wall = maze && r % 3 == 2 && c != (((r / 3) % 2 == 0) ? 27 : 0);
        d.SetCell(r, c, wall ? 1 : 0);
      }
    found += d.FindPath(0, 0, 27, maze ? 0 : 27);
    benchmark::DoNotOptimize(d.TurnCount);
  }
  state.counters["found"] = found > 0 ? 1 : 0;
  benchkit::TickShare(state);
}
BENCHMARK(BM_DiamondSearch)->Arg(0)->Arg(1)->ArgName("maze");

void BM_FindFreeSpot(benchmark::State& state) {
  TDorn_Draw ground;
  ground.SetSize(400, 400);
  Tqe_SceneCtrl scene;
  scene.SceneKind = 0;
  Tqe_ManManager men;
  Tqe_MapCtrl map;
  qe_SceneCtrl = &scene;
  qe_Mans = &men;
  qe_MapCtrl = &map;
  qe_DornDraw = &ground;
  std::mt19937 rng(3);
  men.MyRole = men.GetMan(men.AddMan(1));
  men.MyRole->PlaceAt(3200, 3200, 4);
  for (int i = 1; i < state.range(0); ++i) {
    Tqe_Man* m = men.GetMan(men.AddMan(i + 1));
    m->PlaceAt(static_cast<int32_t>(2400 + rng() % 1600), static_cast<int32_t>(2400 + rng() % 1600), 4);
  }
  // Beside the own man, or (second argument 1) beside a man the server placed far off the map, where no ring of
  // the 50 a follower's search tries holds a free cell.
  const uint16_t from = state.range(1) ? 60000 : 3200;
  const int32_t rounds = state.range(1) ? 50 : 10;
  for (auto _ : state) {
    uint16_t x = from, y = from;
    benchmark::DoNotOptimize(map.FindFreeSpot(x, y, rounds));
  }
  benchkit::TickShare(state);
  qe_SceneCtrl = nullptr;
  qe_Mans = nullptr;
  qe_MapCtrl = nullptr;
  qe_DornDraw = nullptr;
}
BENCHMARK(BM_FindFreeSpot)->Args({200, 0})->Args({2800, 0})->Args({2800, 1})->ArgNames({"men", "off_map"});

}  // namespace bench_world_pathfind
