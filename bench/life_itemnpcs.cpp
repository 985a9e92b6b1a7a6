// The item-NPCs (campfires, sandcastles, resource areas) against the 20 ms game tick (the counters are times
// divided by the tick): UpdateAll and AddVisibleToDrawList over 2,500 objects, about 100 anchored in the view
// (goal: under 0.02); and the resource-area message (189/2) of 500 areas, laid out next to 2,000 other
// objects and taken away again by a second message (the counter is the mean share of one message; goal:
// under 0.05). No pictures are loaded: the managers' own work is what is timed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "features/life/Vor_ItemNpc.h"
#include "platform/bytes.h"
#include "world/qe_mapctrl.h"

namespace bench_life_itemnpcs {

struct ItemNpcWorld {
  Tqe_MapCtrl map;
  TVor_ItemNpcManager& npcs = ItemNpcManager();
  ItemNpcWorld() { qe_MapCtrl = &map; }
  ~ItemNpcWorld() {
    qe_MapCtrl = nullptr;
    FreeItemNpcManager();
  }
  // count objects in turn campfire, sandcastle, resource area; the first 150 around (1400, 1300).
  void Fill(int count, int idBase) {
    static constexpr uint8_t kKinds[] = {kCampfire, kSandcastle, kResourceArea};
    for (int i = 0; i < count; ++i) {
      const bool inView = i < 150;
      const int32_t x = inView ? 1050 + (i % 15) * 50 : 3000 + (i % 50) * 90;
      const int32_t y = inView ? 1050 + (i / 15) * 50 : 3000 + (i / 50) * 90;
      npcs.AddItemNpc(idBase + i, kKinds[i % 3], x, y, static_cast<uint8_t>(1 + i % 3), static_cast<uint8_t>(i % 100));
    }
  }
};

void ItemNpcTickShare(benchmark::State& state, double perIteration) {
  benchkit::TickShare(state, perIteration);
}

void BM_ItemNpcsUpdateAndList2500(benchmark::State& state) {
  ItemNpcWorld w;
  w.Fill(TVor_ItemNpcManager::kSlots, 1);
  uint32_t now = 1000000;
  int listed = 0;
  for (auto _ : state) {
    now += 20;
    w.map.ClearDrawList();
    w.npcs.UpdateAll(now);
    w.npcs.AddVisibleToDrawList(1000, 1000, 0);
    listed = w.map.DrawCount;
  }
  state.counters["listed"] = listed;
  state.counters["objects"] = w.npcs.Count;
  ItemNpcTickShare(state, 1);
}
BENCHMARK(BM_ItemNpcsUpdateAndList2500)->Unit(benchmark::kMicrosecond);

std::string ResourceAreaEntries(int count, uint8_t operation) {
  plat::ByteWriter w;
  for (int i = 0; i < count; ++i)
    w.U16(static_cast<uint16_t>(1 + i % 40)).I32(7000 + i).U16(static_cast<uint16_t>(10000 + i))
        .U16(static_cast<uint16_t>(200 + (i % 25) * 120)).U16(static_cast<uint16_t>(200 + (i / 25) * 90)).U8(operation);
  return w.Take();
}

void BM_ResourceAreas500(benchmark::State& state) {
  ItemNpcWorld w;
  w.Fill(2000, 1);
  const std::string add = ResourceAreaEntries(500, 1), remove = ResourceAreaEntries(500, 2);
  for (auto _ : state) {
    w.npcs.UpdateResourceAreas(add);
    w.npcs.UpdateResourceAreas(remove);
  }
  state.counters["objects"] = w.npcs.Count;
  ItemNpcTickShare(state, 2);
}
BENCHMARK(BM_ResourceAreas500)->Unit(benchmark::kMicrosecond);

}  // namespace bench_life_itemnpcs
