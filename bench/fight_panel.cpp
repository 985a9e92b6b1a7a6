// The fight's talk panel drawn onto the back surface (its 593 x 377 background, the talk text, the four
// option lines, the name and the portrait) against a plain copy of its rectangle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "fight/RV_Panel.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "platform/surface.h"
#include "stage/qe_scene.h"
#include "testsupport/font_renderer.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace bench_fight_panel {

struct PanelWorld {
  PanelWorld() {
    qe_ShareRoot = dir.Path().string() + "/";
    qe_PictureWorkSize = 4000000;
    std::filesystem::create_directories(dir.Path() / "pic");
    std::vector<uint16_t> pixels(593 * 377);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(0x0841 + i % 4000);
    testkit::MrgBuilder()
        .Add("tlk002", testkit::PlainPicEntryBytes(593, 377, pixels))
        .WriteTo(dir.Path() / "pic" / "menu.mrg");
    store = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    store->SurfaceBudget = 1 << 22;
    qe_CachePicDB = store.get();
    qe_Chinese = chinese.get();
    SetUiBackSurface(&back);
    qe_MenuHandler = new Tqe_MenuHandler();
    scene.MapId = 2000;
    qe_SceneCtrl = &scene;
    RV_Handle = new TRV_Handle();
    RV_Menu = new TRV_Menu();
    RV_Menu->TalkPanel.Show(46004);
    RV_Handle->MouseMove(RV_Menu->TalkPanel.Options.ScreenX + 10, RV_Menu->TalkPanel.Options.ScreenY + 22);
  }
  testkit::TempDir dir;
  std::unique_ptr<Tqe_CachePicDB> store;
  testkit::TestFontRenderer chinese;
  plat::Surface back{800, 600};
  plat::Surface source{593, 377};
  Tqe_SceneCtrl scene;
};

PanelWorld& World() {
  static PanelWorld world;
  return world;
}

void BM_TalkPanelDraw(benchmark::State& state) {
  PanelWorld& w = World();
  for (auto _ : state) {
    RV_Menu->Draw();
    benchmark::DoNotOptimize(w.back.View());
  }
}
BENCHMARK(BM_TalkPanelDraw);

void BM_PlainCopyOfThePanelRectangle(benchmark::State& state) {
  PanelWorld& w = World();
  for (auto _ : state) {
    plat::Blit(w.back.View(), 100, 100, w.source.View(), plat::Rect{0, 0, 593, 377}, false, 0);
    benchmark::DoNotOptimize(w.back.View());
  }
}
BENCHMARK(BM_PlainCopyOfThePanelRectangle);

}  // namespace bench_fight_panel
