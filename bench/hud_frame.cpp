// One HUD frame from warm caches: the control panel with Ctrl held (gauges, status icons, the four gauge
// numbers, clock and position line), the command bar's grid, the talk window with six answers and the six
// system buttons, drawn with the real text renderer. The counter frames_per_tick says how many such frames
// fit in the 20 ms game tick (goal: a frame takes under 10% of the tick, i.e. more than 10 per tick).
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <memory>
#include <string>

#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "testsupport/font_builder.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_menu.h"

namespace bench_hud_frame {

struct Fixture {
  testkit::UiFakePictures pictures;
  plat::Surface back{800, 600};
  std::unique_ptr<Tqe_Role> role;
  std::unique_ptr<Tqe_ControlForm> panel;
  std::unique_ptr<Tqe_CommandForm> command;
  std::unique_ptr<Tqe_TalkForm> talk;
  std::array<std::unique_ptr<Tqe_SysButton>, 6> buttons;
  Tqe_MenuHandler menu;
  Fixture() {
    benchkit::InstallTextRenderer();
    for (const char* name : {"yu009", "yu010", "yu022", "yu001", "yu002", "yu003", "yu008"}) pictures.Add(name, 160, 60, 0x2104);
    for (const char* name : {"yu014", "yu015", "yu016", "yu017"}) pictures.Add(name, 136, 15, 0x07E0);
    for (int n = 41; n <= 47; ++n) pictures.Add("yu0" + std::to_string(n), 16, 16, 0xF800);
    pictures.Add("frm001", 523, 458, 0x4208);
    pictures.Add("tlk002", 591, 339, 0x4208);
    for (int n = 3; n <= 60; ++n) pictures.Add((n < 10 ? "btn00" : "btn0") + std::to_string(n), 72, 36, 0x001F);
    pictures.Add("yu031", 44 * 9, 61, 0x8410);
    SetUiPictures(&pictures);
    SetUiBackSurface(&back);
    role = std::make_unique<Tqe_Role>(1, "Hero");
    qe_Role = role.get();
    role->energy = 80, role->energyMax = 120, role->qi = 400, role->qiMax = 500;
    role->spirit = 60, role->spiritMax = 90, role->innerPower = 30, role->innerPowerMax = 100;
    panel = std::make_unique<Tqe_ControlForm>();
    panel->ctrlHeld = 1;
    panel->mapName = "扬州城";
    command = std::make_unique<Tqe_CommandForm>();
    command->SetVisible(true);
    talk = std::make_unique<Tqe_TalkForm>();
    talk->Clear();
    talk->SetQuestion("少侠今日想要做些什么呢？本店货品齐全，价钱公道。");
    for (int i = 0; i < 6; ++i) talk->SetAnswer(i, "我想看看第" + std::to_string(i + 1) + "样东西");
    talk->ShowForAnswer([](const void*, int) {}, nullptr);
    for (int i = 0; i < 6; ++i) {
      buttons[static_cast<size_t>(i)] = std::make_unique<Tqe_SysButton>(nullptr);
      auto& b = *buttons[static_cast<size_t>(i)];
      b.SetBounds(756, 61 * i, 44, 61);
      b.Picture = pictures.IndexOfPicture("yu031");
      b.Tag = i;
      b.SetVisible(true);
    }
    menu.MouseX = 100;
    menu.MouseY = 520;
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void HudFrame(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    f.panel->Update(f.menu);
    f.command->Update(f.menu);
    f.talk->Update(f.menu);
    for (auto& b : f.buttons) b->Update(f.menu);
    f.pictures.draws.clear();
    benchmark::ClobberMemory();
  }
  state.counters["frames_per_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate);
}
BENCHMARK(HudFrame);

}  // namespace bench_hud_frame
