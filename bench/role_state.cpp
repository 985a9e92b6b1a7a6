// The own character's hot paths against their budgets and baselines: the enter state with 515 items and
// 100 attribute records against the 20 ms tick (reported as a fraction of it), the player list's look-up by
// name on 2,800 players against a plain scan over the same keys, and sorting plus compacting full bag lists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "testsupport/role_state.h"

namespace bench_role_state {

constexpr double kTickNs = 20e6;

void Items() {
  static const bool ready = [] {
    for (uint16_t n = 1; n <= 60; ++n) {
      ItemTable[n].Code = static_cast<uint16_t>(20000 + n);
      ItemTable[n].Kind = static_cast<uint8_t>(n % 4 == 0 ? 1 : n % 4 == 1 ? 10 : n % 4 == 2 ? 21 : 34);
      ItemTable[n].FullDurability = 100;
    }
    ItemCount = 60;
    BuildItemCodeIndex();
    return true;
  }();
  (void)ready;
}

void ReportTickShare(benchmark::State& state) {
  // Time per iteration as a share of the 20 ms tick (1.0 = the whole tick).
  state.counters["tick_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTickNs / 1e9,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadEnterState515Items(benchmark::State& state) {
  Items();
  std::vector<testkit::TRoleItem> items;
  for (int i = 0; i < 515; ++i) items.push_back({static_cast<uint16_t>(20001 + i % 60), 1, 50});
  testkit::TRoleStateBlock block;
  block.EnergyMax(100).Energy(50);
  const std::string body = testkit::RoleEnterStateBody(items, {}, block);
  for (auto _ : state) {
    Tqe_Role role(1);
    role.ReadEnterState(body);
    benchmark::DoNotOptimize(role.bagTotal);
  }
  ReportTickShare(state);
}
BENCHMARK(BM_ReadEnterState515Items);

void BM_HundredAttributeRecords(benchmark::State& state) {
  Tqe_Role role(1);
  static const uint8_t codes[] = {21, 22, 23, 24, 25, 26, 30, 43, 60, 61, 69, 74, 170, 246, 252};
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) role.SetAttribute(codes[i % std::size(codes)], 100 + i);
    benchmark::DoNotOptimize(role.money);
  }
  ReportTickShare(state);
}
BENCHMARK(BM_HundredAttributeRecords);

struct Players {
  Tqe_PlayerManager m;
  Players() {
    for (int i = 0; i < Tqe_PlayerManager::kSlots; ++i) {
      Tqe_Player* p = m.GetPlayer(m.AddPlayer(i));
      p->SetName("player" + std::to_string(i));
    }
  }
};

void BM_IndexOfNameLast(benchmark::State& state) {
  static Players p;
  const std::string name = "PLAYER2799";
  for (auto _ : state) benchmark::DoNotOptimize(p.m.IndexOfName(name));
}
BENCHMARK(BM_IndexOfNameLast);

// The baseline: a plain scan of the same records comparing their names exactly with the key.
void BM_PlainScanLast(benchmark::State& state) {
  static Players p;
  const std::string name = "player2799";
  for (auto _ : state) {
    int found = -1;
    for (int32_t i = 0; i < p.m.top; ++i)
      if (const Tqe_Player* r = p.m.GetPlayer(i); r && r->name == name) {
        found = i;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainScanLast);

void BM_SortAndCompactFullLists(benchmark::State& state) {
  Items();
  Tqe_Role role(1);
  for (auto _ : state) {
    state.PauseTiming();
    role.ClearBag();
    for (int list = 1; list <= 4; ++list) {
      role.listLength[static_cast<size_t>(list - 1)] = Tqe_Role::kListSize;
      for (int i = 0; i < Tqe_Role::kListSize; ++i)
        if (i % 3 != 0) role.Entry(list, i) = {static_cast<int16_t>(20001 + (i * 7919) % 60), 1, 50, 1, 0, 0};
    }
    state.ResumeTiming();
    role.SortBag();
    role.CompactBag();
    benchmark::DoNotOptimize(role.listLength[0]);
  }
  ReportTickShare(state);
}
BENCHMARK(BM_SortAndCompactFullLists);

}  // namespace bench_role_state
