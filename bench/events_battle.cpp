// The events message's battle sub-codes in a running fight, against the 20 ms game tick: the lives of 250
// players (30) and of 250 players and NPCs (42), twelve obstacles (25) and the set-up of 1,500 base-war
// buildings with their strengths (72). The counters are the share of one tick a message takes (goal: the
// worst under 0.10).
#include <benchmark/benchmark.h>

#include <new>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "map/Dorn_KBuilding.h"
#include "platform/bytes.h"

namespace {

struct EventsBattleWorld {
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  EventsBattleWorld() {
    RegisterEventsFeature();
    ActiveFight = TRV_Fight::Create(block);
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 13;
    f.SceneId = 9601;
    f.PlayerCount = 250;
    f.NpcCount = 250;
    for (int i = 0; i < 250; ++i) {
      f.Players[i].InUse = f.Npcs[i].InUse = 1;
      f.Players[i].Id = f.Players[i].Code = 1000 + i;
      f.Npcs[i].Code = 50000 + i;
      f.Npcs[i].Id = 100000000 + i * 100000 + f.Npcs[i].Code;
      f.Players[i].Life = f.Npcs[i].Life = 1000000;
    }
    std::vector<TDornPlacedObject> layout;
    for (int i = 0; i < 1500; ++i)
      layout.push_back(TDornPlacedObject{45001, 1, static_cast<uint16_t>(i % 150), static_cast<uint16_t>(i / 10), 0, 0, 2, 2});
    qe_HqLayout.StoreLayoutSlot(2, layout);
  }
  ~EventsBattleWorld() {
    TRV_Fight::Destroy(ActiveFight);
    ActiveFight = nullptr;
    ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
    qe_HqLayout.Clear();
    FreeEventsWindows();
  }
};

void RunBattleEvents(benchmark::State& state, const std::string& body) {
  EventsBattleWorld w;
  for (auto _ : state) HandleEvents(body);
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EventsPlayerLives250(benchmark::State& state) {
  plat::ByteWriter w;
  w.U8(30);
  for (int i = 0; i < 250; ++i) w.I32(1000 + i).U16(static_cast<uint16_t>(500 + i));
  RunBattleEvents(state, w.Take());
}
BENCHMARK(BM_EventsPlayerLives250);

void BM_EventsLives250(benchmark::State& state) {
  plat::ByteWriter w;
  w.U8(42);
  for (int i = 0; i < 125; ++i) w.I32(1000 + i).I32(500 + i).I32(100000000 + i * 100000 + 50000 + i).I32(900);
  RunBattleEvents(state, w.Take());
}
BENCHMARK(BM_EventsLives250);

void BM_EventsObstacles(benchmark::State& state) {
  plat::ByteWriter w;
  w.U8(25);
  for (int i = 0; i < 12; ++i) w.U16(static_cast<uint16_t>(10 * i)).U16(static_cast<uint16_t>(5 * i));
  RunBattleEvents(state, w.Take());
}
BENCHMARK(BM_EventsObstacles);

void BM_EventsBuildings1500(benchmark::State& state) {
  plat::ByteWriter w;
  w.U8(72).U8(1);
  for (int i = 0; i < 1500; ++i) w.I32(200000000 + i * 100000 + 1).I32(i % 3 == 0 ? 0 : 20);
  RunBattleEvents(state, w.Take());
}
BENCHMARK(BM_EventsBuildings1500);

}  // namespace
