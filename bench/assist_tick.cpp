// The assist panel's share of the 20 ms game tick: its automatic item use, rest and timed uses all on, with
// the fight recorded as holding 250 combatants and every value above its threshold (the checks run, nothing
// is used); goal: at most 0.005 of the tick. And one frame of the panel (its first page, with its edit boxes)
// and of the game master's command window (its twelve rows) with the real text renderer; goal: each at most
// 0.05 of the tick.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <memory>

#include "features/assist/ZQW_GMForm.h"
#include "features/assist/qe_assistform.h"
#include "features/assist/qe_assistpanel.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace bench_assist_tick {

void BM_AssistTickInAFight(benchmark::State& state) {
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  role->qi = role->qiMax = 1000;
  role->energy = role->energyMax = 100;
  role->spirit = role->spiritMax = 100;
  qe_Role = role.get();
  auto rv = std::make_unique<TRV>();
  RV = rv.get();
  RV->FightKind = 1;
  RV->EnterFight();
  ActiveFight->PlayerCount = 250;
  AssistPermission = 1;
  TForm3 form;
  form.Edit[1] = "0";  // every tick
  for (int box = 1; box <= TForm3::kChecks; ++box) form.Check[static_cast<size_t>(box)] = true;
  form.Edit[2] = "10";
  form.Edit[3] = "20";
  for (int edit = 4; edit <= 8; ++edit) form.Edit[static_cast<size_t>(edit)] = "10";
  for (auto _ : state) {
    CurrentTimeMs += 20;
    form.Tick();
    benchmark::DoNotOptimize(form.Check);
  }
  benchkit::TickShare(state);
  AssistPermission = 0;
  RV->LeaveFight();
  RV = nullptr;
  qe_Role = nullptr;
}
BENCHMARK(BM_AssistTickInAFight);

struct AssistFrame {
  plat::Surface back{800, 600};
  std::unique_ptr<Tqe_Role> role = std::make_unique<Tqe_Role>(1001, "Hero");
  Tqe_MenuHandler menu;
  AssistFrame() {
    static const bool fontsReady = [] {
      benchkit::InstallTextRenderer();
      return true;
    }();
    benchmark::DoNotOptimize(fontsReady);
    SetUiBackSurface(&back);
    qe_Role = role.get();
    qe_MenuHandler = &menu;
  }
  ~AssistFrame() {
    SetUiBackSurface(nullptr);
    qe_Role = nullptr;
    qe_MenuHandler = nullptr;
  }
};

void BM_AssistPanelFrame(benchmark::State& state) {
  AssistFrame frame;
  Form3 = new TForm3();
  TAssistPanel panel;
  panel.SetVisible(true);
  for (auto _ : state) {
    panel.Update(frame.menu);
    benchmark::DoNotOptimize(frame.back.View().pixels);
  }
  benchkit::TickShare(state);
  delete Form3;
  Form3 = nullptr;
}
BENCHMARK(BM_AssistPanelFrame);

void BM_GmWindowFrame(benchmark::State& state) {
  AssistFrame frame;
  ZQW_GMForm window;
  window.ShowList();
  window.SetVisible(true);
  for (auto _ : state) {
    window.Update(frame.menu);
    benchmark::DoNotOptimize(frame.back.View().pixels);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_GmWindowFrame);

}  // namespace bench_assist_tick
