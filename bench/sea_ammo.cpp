// The projectile manager against the 20 ms game tick: 1,000 shots in flight and 1,000 effects playing,
// stepped and drawn once per tick with the game clock moved on 20 ms (counter share_of_20ms_tick, goal: under
// 0.10). A counting operator new reports the allocations made inside the timed steps (counter
// allocations_per_frame, goal: 0). The world is rebuilt, untimed and uncounted, every 25 ticks, its
// effect strips read by one draw before the timed ticks (the manager keeps them).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_tick.h"
#include "features/sea/Vor_AmmuManager.h"
#include "platform/clock.h"
#include "alloc_count.h"

namespace bench_sea_ammo {

std::unique_ptr<TVor_AmmuManager> MakeAmmo() {
  CurrentTimeMs = 2000000;
  auto m = std::make_unique<TVor_AmmuManager>();
  for (int i = 0; i < TVor_AmmuManager::kSlots; ++i) {
    m->AddShot(10000 + i, static_cast<uint8_t>(1 + i % 3), 30, 100 + i % 700, 100 + i % 500, 5000 + i, 4000 + i, 0, 0, 1, 0);
    m->AddEffect(20000 + i, static_cast<uint8_t>(1 + i % 3), 100 + (i * 7) % 700, 100 + (i * 3) % 500, 0, 0);
  }
  m->DrawShots(0, 0);  // the effect strips are read on first use and kept: warm them
  m->DrawEffects(0, 0);
  return m;
}

void BM_AmmoShotsAndEffects1000(benchmark::State& state) {
  auto m = MakeAmmo();
  int ticks = 0;
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    if (++ticks == 25) {
      state.PauseTiming();
      m = MakeAmmo();
      ticks = 0;
      state.ResumeTiming();
    }
    CurrentTimeMs += 20;
    const long before = bench::Allocations();
    m->UpdateShots();
    m->DrawShots(0, 0);
    m->DrawEffects(0, 0);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["shots_left"] = m->ShotMark;
  state.counters["effects_left"] = m->EffectMark;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  benchkit::TickShare(state);
}
BENCHMARK(BM_AmmoShotsAndEffects1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench_sea_ammo
