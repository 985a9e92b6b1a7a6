// One frame of the world map window (Ctrl+M) from warm caches, on the page that shows the most mosaic
// pictures (column 3, row 1: "Map030", "Map032" and "Map024" clipped to the screen): the pictures looked up by
// name in the window picture store and drawn, the 76 place names through the real text renderer, the base
// icons, the own mark, ten member marks and the sought mark, and the four arrow buttons. The marks blink, so
// the frames alternate between drawing them and not; the mean covers both. The picture store holds a few
// hundred other pictures so that the look-ups by name search a store of realistic size. The counter
// share_of_20ms_tick is the frame's share of the 20 ms game tick (goal: under 10%).
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "stage/qe_scene.h"
#include "testsupport/data_root.h"
#include "testsupport/font_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace bench_hud_worldmap {

// A picture with some detail (every seventh pixel differs) and no transparent pixel.
std::string Picture(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, colour);
  for (size_t i = 0; i < px.size(); i += 7) px[i] = static_cast<uint16_t>(colour + 1);
  return testkit::PlainPicEntryBytes(w, h, px);
}

struct Fixture {
  testkit::DataRootDir dir;
  plat::Surface back{800, 600};
  std::unique_ptr<Tqe_CachePicDB> store;
  std::unique_ptr<Tqe_SceneCtrl> scene;
  std::unique_ptr<TDorn_MapForm> map;
  Tqe_MenuHandler menu;
  Fixture() {
    benchkit::InstallTextRenderer();

    testkit::MrgBuilder archive;
    archive.Add("Map030", Picture(800, 600, 0x2945))
        .Add("Map032", Picture(800, 300, 0x3186))
        .Add("Map024", Picture(400, 600, 0x4208))
        .Add("Map031", Picture(800, 600, 0x1084))
        .Add("Map018", Picture(20, 20, 0xF800))
        .Add("inf005", Picture(48, 12, 0x07E0))
        .Add("inf006", Picture(48, 12, 0x001F))
        .Add("fpoint", Picture(12, 12, 0xFFE0));
    for (int d = 1; d <= 4; ++d) archive.Add("map01" + std::to_string(d), Picture(25, 25, 0x8410));
    for (int n = 0; n < 600; ++n) archive.Add("pic" + std::to_string(1000 + n), Picture(8, 8, 0x0421));
    archive.WriteTo(dir.Path() / "pic" / "menu.mrg");
    store = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    store->SurfaceBudget = 16 << 20;  // every picture of the frame stays on its surface
    qe_CachePicDB = store.get();
    SetUiPictures(nullptr);  // the program's picture service: the store
    SetUiBackSurface(&back);

    scene = std::make_unique<Tqe_SceneCtrl>(1, "Hero");
    qe_SceneCtrl = scene.get();
    scene->SceneKind = Tqe_SceneCtrl::kSceneMap;
    scene->MapId = 1705;
    map = std::make_unique<TDorn_MapForm>();
    std::string members;
    for (int i = 0; i < TDorn_MapForm::kMaxMarkers; ++i) members += std::string{static_cast<char>(0xA9), 0x06, 0, 0, 0, 0};
    map->ReadMemberMarks(members);
    map->SetVisible(true);
    map->PageColumn = 3;
    map->PageRow = 1;
    map->PagedByHand = 1;
    map->Update(menu);  // warms the store: the pictures are decoded onto their surfaces once
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void MapWindowFrame(benchmark::State& state) {
  Fixture& f = F();
  // The three pictures must really be on the screen, or the frame would measure nothing.
  const auto shows = [&f](int x, int y, uint16_t colour) {
    const uint16_t px = f.back.GetPixel(x, y);
    return px == colour || px == colour + 1;
  };
  if (!shows(101, 100, 0x2945) || !shows(501, 100, 0x4208) || !shows(101, 400, 0x3186)) {
    state.SkipWithError("the mosaic pictures were not drawn");
    return;
  }
  for (auto _ : state) {
    f.scene->Located = {std::max<uint32_t>(static_cast<uint32_t>(plat::MonotonicMs()), 1), 1705, 0, 0};  // 0 = none
    f.map->Update(f.menu);
    benchmark::ClobberMemory();
  }
  benchkit::TickShare(state);
}
BENCHMARK(MapWindowFrame);

}  // namespace bench_hud_worldmap
