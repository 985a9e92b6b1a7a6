// The sect messages and window against the 20 ms game tick (counter "tick_share", goal below 0.02): 191/45
// expelling 100 listed members (their player records lose the sect, one notice each), and one frame of the
// sect window with its buttons and the hovered one drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_text.h"
#include "bench_tick.h"
#include "features/org/qe_orgfeature.h"
#include "features/org/qe_sectwindow.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

namespace bench_org_sect {

void TickShare(benchmark::State& state) {
  benchkit::TickShare(state, 1.0, "tick_share");
}

void BM_SectExpel100(benchmark::State& state) {
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  std::string body(1, '\x2D');
  for (int i = 0; i < 100; ++i) {
    const int32_t id = 5000 + i;
    Tqe_Player* p = players.Ensure(id);
    p->SetName("Member" + std::to_string(i));
    body.append(reinterpret_cast<const char*>(&id), 4);
    body += static_cast<char>(p->name.size());
    body += p->name;
  }
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) players.Ensure(5000 + i)->sectId = 120;
    HandleSectFamily(body);
    benchmark::DoNotOptimize(players.count);
  }
  TickShare(state);
  qe_PlayerManager = nullptr;
}
BENCHMARK(BM_SectExpel100)->Unit(benchmark::kMicrosecond);

void BM_SectWindowFrame(benchmark::State& state) {
  benchkit::InstallTextRenderer();
  testkit::UiFakePictures pictures;
  pictures.Add("ash004", 300, 400, 0x4208);
  pictures.Add("myteam06", 177, 24, 0x8410);
  pictures.Add("Life01", 323, 34, 0x2104);
  pictures.Add("cls002", 16, 16, 0xF800);
  SetUiPictures(&pictures);
  plat::Surface back{800, 600};
  SetUiBackSurface(&back);
  Tqe_MenuHandler menu;
  menu.MouseX = 275 + 70;
  menu.MouseY = 65 + 105;
  TVor_MyFactionForm window;
  window.SetVisible(true);
  for (auto _ : state) window.Update(menu);
  TickShare(state);
  SetUiBackSurface(nullptr);
  SetUiPictures(nullptr);
}
BENCHMARK(BM_SectWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_org_sect
