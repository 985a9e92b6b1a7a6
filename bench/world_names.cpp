// The refresh of the sect and organisation names every listed player caches, as a share of the 20 ms game
// tick: a full player list (2,800 records) under a full sect list and a full organisation list (700 each),
// every player of an organisation id of his own. The server sends either list when it changes; a refresh is one
// pass over the records.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "bench_tick.h"
#include "role/qe_org.h"
#include "world/qe_factions.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace bench_world_names {

struct Lists {
  Tqe_FactionManager sects;
  Tqe_PlayerManager players;
  Tqe_ManManager men;
  Lists() {
    qe_FactionManager = &sects;
    qe_PlayerManager = &players;
    qe_Mans = &men;
    for (int i = 0; sects.count < Tqe_FactionManager::kSlots; ++i)
      sects.AddSect(i, static_cast<int16_t>(1000 + i), "sect" + std::to_string(i));
    for (int32_t i = 0; i < Tqe_PlayerManager::kSlots; ++i) {
      Tqe_Player* p = players.GetPlayer(players.AddPlayer(10000 + i));
      p->sectId = static_cast<uint16_t>(1000 + i % 800);  // a few sects not listed
      p->orgId = static_cast<uint16_t>(2000 + i);
    }
  }
  ~Lists() {
    qe_Mans = nullptr;
    qe_PlayerManager = nullptr;
    qe_FactionManager = nullptr;
  }
};

void BM_RefreshSectNames(benchmark::State& state) {
  Lists lists;
  for (auto _ : state) lists.men.RefreshFactionNames();
  benchkit::TickShare(state);
}
BENCHMARK(BM_RefreshSectNames);

// The organisation names from a full organisation list (700), looked up as the organisation list's message does.
void BM_RefreshOrgNames(benchmark::State& state) {
  Lists lists;
  Tqe_OrgManager orgs;
  for (int i = 0; i < Tqe_OrgManager::kSlots; ++i) {
    const int16_t id = static_cast<int16_t>(2000 + i * 4);  // three players in four carry an unlisted one
    orgs.Get(orgs.AddOrganization(id))->name = "org" + std::to_string(i);
  }
  for (auto _ : state) {
    const std::unordered_map<int16_t, std::string> names = orgs.NamesById();
    lists.men.RefreshOrgNames([&names](uint16_t id) {
      const auto it = names.find(static_cast<int16_t>(id));
      return it != names.end() ? it->second : std::string();
    });
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_RefreshOrgNames);

}  // namespace bench_world_names
