// The fight engine's hot paths: a full frame step of a fight with 250 players and 250 NPCs (reported as the
// number of such frames that fit in one 20 ms tick), and making the fight object in the kept block against
// clearing the whole block and against a freshly allocated zeroed block.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "net/qe_comm.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace bench_fight_frame {

struct FightWorld {
  FightWorld() {
    RV = new TRV();
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(10001));
    qe_Role = new Tqe_Role(10001, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    qe_Commute->Connected = true;
  }
};

FightWorld& World() {
  static FightWorld w;
  return w;
}

void BM_FightFrame500(benchmark::State& state) {
  World();
  RV->LeaveFight();
  RV->FightKind = 1;
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.MapPixelWidth = 4000;
  f.MapPixelHeight = 4000;
  LayOutCellPixels(f);
  for (int i = 0; i < 250; ++i) {
    for (Human* h : {&f.Players[i], &f.Npcs[i]}) {
      h->InUse = 1;
      h->Side = h == &f.Players[i] ? 1 : 2;
      h->CellY = static_cast<uint8_t>(i % 200);
      h->CellX = static_cast<uint8_t>(i / 200 * 3 + (h == &f.Npcs[i] ? 100 : 0));
      h->GaugeSpeed = 50;
      h->Life = 100;
      h->LabelCounter = 1;
      h->MissLabelShown = 1;
      h->DamageShowCounter = 1;
    }
  }
  f.Players[0].GaugeTimer->Restart();
  CountCombatants(f);
  f.SetUpDone = 1;
  for (auto _ : state) {
    f.MessageArrived = 1;
    RunTimedFightStep(f);
    GrowActionGauges(f);
    AnimateCombatants(f, true);
    ScrollFightView(f);
    benchmark::DoNotOptimize(f.MergedCombatants[499].Gauge);
  }
  state.counters["frames_per_20ms_tick"] =
      benchmark::Counter(0.020 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  RV->LeaveFight();
}
BENCHMARK(BM_FightFrame500);

// Making the object in the kept block after a fight on a 60-row grid.
void BM_CreateInKeptBlock(benchmark::State& state) {
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t{alignof(TRV_Fight)});
  TRV_Fight::Destroy(TRV_Fight::Create(block, 252));
  for (auto _ : state) {
    TRV_Fight* f = TRV_Fight::Create(block, 62);
    benchmark::DoNotOptimize(f);
    TRV_Fight::Destroy(f);
  }
  ::operator delete(block, std::align_val_t{alignof(TRV_Fight)});
}
BENCHMARK(BM_CreateInKeptBlock);

// The floor of the above: clearing the same bytes with memset alone (everything but the grid, and 62 rows of
// 62 cells of it), no timers or per-fight state made.
void BM_ClearSameBytesAsKeptBlock(benchmark::State& state) {
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t{alignof(TRV_Fight)});
  TRV_Fight::Destroy(TRV_Fight::Create(block, 252));
  auto* base = static_cast<unsigned char*>(block);
  constexpr size_t kCellsAt = offsetof(TRV_FightData, Cells);
  constexpr size_t kCellsEnd = kCellsAt + sizeof(TRV_FightData::Cells);
  for (auto _ : state) {
    std::memset(base, 0, kCellsAt);
    std::memset(base + kCellsEnd, 0, sizeof(TRV_FightData) - kCellsEnd);
    for (size_t r = 0; r < 62; ++r) std::memset(base + kCellsAt + r * 252 * sizeof(BattleCell), 0, 62 * sizeof(BattleCell));
    benchmark::DoNotOptimize(base);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_cleared"] = static_cast<double>(sizeof(TRV_FightData) - sizeof(TRV_FightData::Cells) +
                                                        62 * 62 * sizeof(BattleCell));
  ::operator delete(block, std::align_val_t{alignof(TRV_Fight)});
}
BENCHMARK(BM_ClearSameBytesAsKeptBlock);

// The same with the whole block cleared.
void BM_CreateClearingWholeBlock(benchmark::State& state) {
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t{alignof(TRV_Fight)});
  for (auto _ : state) {
    TRV_Fight* f = TRV_Fight::Create(block, 252);
    benchmark::DoNotOptimize(f);
    TRV_Fight::Destroy(f);
  }
  ::operator delete(block, std::align_val_t{alignof(TRV_Fight)});
}
BENCHMARK(BM_CreateClearingWholeBlock);

// A fresh zeroed block for every fight (the grid then used as a fight uses it: its first 60 rows written).
void BM_CreateInFreshZeroedBlock(benchmark::State& state) {
  for (auto _ : state) {
    void* raw = std::calloc(1, sizeof(TRV_Fight) + alignof(TRV_Fight));
    void* block = raw;
    size_t room = sizeof(TRV_Fight) + alignof(TRV_Fight);
    std::align(alignof(TRV_Fight), sizeof(TRV_Fight), block, room);
    TRV_Fight* f = TRV_Fight::Create(block, 0);
    for (int y = 0; y < 61; ++y) f->Cell(y, 0).PixelX = 1;
    benchmark::DoNotOptimize(f);
    TRV_Fight::Destroy(f);
    std::free(raw);
  }
}
BENCHMARK(BM_CreateInFreshZeroedBlock);

}  // namespace bench_fight_frame
