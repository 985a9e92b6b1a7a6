// The events message's battle sub-codes in a running fight, against the 20 ms game tick: the lives of 250
// players (30) and of 250 players and NPCs (42), twelve obstacles (25) and the set-up of 1,500 base-war
// buildings with their strengths (72). The counters are the share of one tick a message takes (goal: the
// worst under 0.10). And 1,000 messages in a row, those five (196 among them) mixed with the special fight
// panel's marks and named counters (125, 134, 214), the best-organisation ranking (149) and a collection
// record (151/52); its counter is the mean share of one message (goal: under 0.01).
#include <benchmark/benchmark.h>

#include <new>
#include <string>
#include <vector>

#include "bench_tick.h"
#include "core/qe_dispatch.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "map/Dorn_KBuilding.h"
#include "platform/bytes.h"

namespace bench_events_battle {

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
  benchkit::TickShare(state);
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

// The bodies of the mixed run, in the order they repeat.
std::vector<std::string> MixedEventBodies() {
  std::vector<std::string> bodies;
  plat::ByteWriter lives, both, obstacles, idle, buildings, marks, boss, counters, ranking, collection;
  lives.U8(30);
  for (int i = 0; i < 250; ++i) lives.I32(1000 + i).U16(static_cast<uint16_t>(500 + i));
  both.U8(42);
  for (int i = 0; i < 125; ++i) both.I32(1000 + i).I32(500 + i).I32(100000000 + i * 100000 + 50000 + i).I32(900);
  obstacles.U8(25);
  for (int i = 0; i < 12; ++i) obstacles.U16(static_cast<uint16_t>(10 * i)).U16(static_cast<uint16_t>(5 * i));
  idle.U8(196).U8(1).U32(7);
  buildings.U8(72).U8(1);
  for (int i = 0; i < 1500; ++i) buildings.I32(200000000 + i * 100000 + 1).I32(i % 3 == 0 ? 0 : 20);
  marks.U8(125);
  for (int i = 0; i < 15; ++i) marks.U8(static_cast<uint8_t>(i + 1)).U8(static_cast<uint8_t>(2 * i + 1));
  boss.U8(134);
  for (int i = 0; i < 15; ++i) boss.U8(static_cast<uint8_t>(i + 3)).U8(static_cast<uint8_t>(i + 1));
  counters.U8(214).U8(5);
  for (int i = 1; i <= 5; ++i) counters.U8(static_cast<uint8_t>(i)).U32(100u * i).Text16("counter");
  ranking.U8(149).U8(1).U32(300);
  for (int i = 1; i <= 3; ++i) ranking.U8(static_cast<uint8_t>(i)).U32(1000u - i).U8(8).Bytes("org-name");
  collection.U8(151).U8(52).Bytes(std::string(800, '\x05'));
  for (plat::ByteWriter* w : {&lives, &both, &obstacles, &idle, &buildings, &marks, &boss, &counters, &ranking, &collection})
    bodies.push_back(w->Take());
  return bodies;
}

void BM_EventsMixed1000(benchmark::State& state) {
  EventsBattleWorld w;
  const std::vector<std::string> bodies = MixedEventBodies();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) HandleEvents(bodies[static_cast<size_t>(i) % bodies.size()]);
  benchkit::TickShare(state, 1000, "mean_share_of_20ms_tick");
}
BENCHMARK(BM_EventsMixed1000);

}  // namespace bench_events_battle
