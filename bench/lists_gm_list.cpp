// The shared list window filled with the GMs online (kind 121): 2,000 names looked up among 2,800 known
// players, against a plain copy of the body of the same size (the counter is the time divided by the 20 ms
// tick; goal: at most 0.02; 0.010 measured).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_tick.h"
#include "features/lists/qe_lists.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_players.h"

namespace bench_lists_gm_list {

struct Setup {
  Tqe_PlayerManager players;
  std::string body;
  Setup() {
    if (!qe_MenuHandler) qe_MenuHandler = new Tqe_MenuHandler();
    if (!Vor_Form) Vor_Form = new TVor_Form();
    qe_PlayerManager = &players;
    for (int i = 0; i < 2800; ++i) players.GetPlayer(players.AddPlayer(i + 1))->SetName("player" + std::to_string(i));
    for (int i = 0; i < 2000; ++i) {
      const std::string name = "player" + std::to_string((i * 7) % 3000);
      body += static_cast<char>(name.size());
      body += name;
    }
  }
  ~Setup() { qe_PlayerManager = nullptr; }
};

void BM_GmList2000(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    FillListForm(121, 0, s.body);
    benchmark::DoNotOptimize(Vor_Form->Lines.size());
    state.PauseTiming();
    CloseListWindow();
    state.ResumeTiming();
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_GmList2000);

void BM_CopyOfTheBody(benchmark::State& state) {
  Setup s;
  std::string copy(s.body.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), s.body.data(), s.body.size());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyOfTheBody);

}  // namespace bench_lists_gm_list
