// The boat manager at sea against the 20 ms game tick (the counters are times divided by the tick): 2,400
// boats (100 of them in the view, a third sailing), 1,000 shots in flight and 200 impact effects, with the
// game clock moved on 20 ms per tick. Goals: the tick under 0.10, the draw pass (the figures in the view
// handed to the draw list, the shots, effects and overlay) under 0.25. No pictures are loaded, so the
// manager's own work is what is timed; the figures' pictures are measured by the figure benchmarks. The
// world is rebuilt, untimed, every 100 ticks so that the shots never run out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_tick.h"
#include "features/sea/Vor_SeaBoat.h"
#include "platform/clock.h"

namespace bench_sea_boats {

// The view is at (4000, 3000); boats are spread 100 a row over the sea, the first 100 inside the view.
std::unique_ptr<TVor_BoatManager> MakeSeaBoats() {
  CurrentTimeMs = 1000000;
  auto m = std::make_unique<TVor_BoatManager>();
  m->Camera = [](int32_t& x, int32_t& y) { x = 4000; y = 3000; };
  m->AtSea = 1;
  for (int i = 0; i < TVor_BoatManager::kBoatSlots; ++i) {
    const bool inView = i < 100;
    const int32_t x = inView ? 4020 + (i % 10) * 76 : 200 + (i % 100) * 120;
    const int32_t y = inView ? 3020 + (i / 10) * 56 : 4000 + (i / 100) * 200;
    m->AddBoat(5000 + i, 1 + i % 6, "boat" + std::to_string(i), x, y, 500, 500);
    if (i % 3 == 0) m->UpdateMotion(5000 + i, 3, 2, x, y, x + 3000, y + 2000, 3);
  }
  for (int i = 0; i < TVor_BoatManager::kShotSlots; ++i)
    m->AddShot(70000 + i, 1 + i % 3, 30, 200 + i * 11, 3000 + i % 400, 9000 + i, 6000 + i % 300, false, false, 1);
  for (int i = 0; i < 200; ++i) m->AddEffect(90000 + i, 1 + i % 3, 4000 + (i % 20) * 40, 3000 + (i / 20) * 60, 0);
  return m;
}

template <class Step>
void RunSeaBoats(benchmark::State& state, Step step) {
  auto m = MakeSeaBoats();
  int ticks = 0;
  for (auto _ : state) {
    if (++ticks == 100) {
      state.PauseTiming();
      m = MakeSeaBoats();
      ticks = 0;
      state.ResumeTiming();
    }
    CurrentTimeMs += 20;
    step(*m);
  }
  state.counters["shots_left"] = m->ShotCount;
  state.counters["effects_left"] = m->EffectCount;
  benchkit::TickShare(state);
}

void BM_SeaBoatsTick(benchmark::State& state) {
  RunSeaBoats(state, [](TVor_BoatManager& m) { m.Tick(); });
}
BENCHMARK(BM_SeaBoatsTick)->Unit(benchmark::kMicrosecond);

void BM_SeaBoatsDraw(benchmark::State& state) {
  int listed = 0;
  RunSeaBoats(state, [&listed](TVor_BoatManager& m) {
    listed = 0;
    m.AddToDrawList(4000, 3000, false, [&listed](const void* f, bool, int32_t, int32_t) {
      benchmark::DoNotOptimize(f);
      ++listed;
    });
    m.DrawShots(4000, 3000);
    m.DrawEffects(4000, 3000);
    m.DrawOverlay(4000, 3000);
  });
  state.counters["figures_listed"] = listed;
}
BENCHMARK(BM_SeaBoatsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace bench_sea_boats
