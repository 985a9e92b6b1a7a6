// A frame of a town area as the housing feature draws it, against the 20 ms game tick (the counter is the
// time divided by the tick): the sold marks and signboards of the area's 23 lots over the map, and the house
// attribute window open over it, its furniture list rebuilt from a full bag list 3 (515 entries, every one a
// furniture item: 240 listed) and its background, labels, values and icons drawn. The fonts are the test
// renderer's; the item icons are not drawn (no icon store). Goal: under 0.03 of the tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/housing/mef_home_att.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "platform/surface.h"
#include "role/qe_role.h"
#include "testsupport/font_renderer.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace bench_housing_frame {

// 23 lots of the village: every third one an empty sold lot, the others houses with a signboard.
std::string LotList23() {
  std::string body = plat::ByteWriter().U8(16).U16(21000).Take();
  for (int lot = 1; lot <= 23; ++lot) {
    std::string e = plat::ByteWriter()
                        .U32(static_cast<uint32_t>(20000 + lot))
                        .U32(0)
                        .U8(static_cast<uint8_t>(lot))
                        .U8(static_cast<uint8_t>(lot % 3 == 0 ? 0 : 1 + lot % 6))
                        .U8(1)
                        .U8(1)
                        .U8(0)
                        .ShortString("王家大院", 16)
                        .Take();
    e.resize(30, '\0');
    body += e;
  }
  return body;
}

struct HousingFrame {
  HousingFrame() {
    qe_ShareRoot = dir.Path().string() + "/";
    qe_PictureWorkSize = 4000000;
    std::filesystem::create_directories(dir.Path() / "pic");
    std::vector<uint16_t> pixels(535 * 421);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(0x0841 + i % 4000);
    testkit::MrgBuilder().Add("pad001", testkit::PlainPicEntryBytes(535, 421, pixels)).WriteTo(dir.Path() / "pic" / "menu.mrg");
    store = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    store->SurfaceBudget = 1 << 22;
    qe_CachePicDB = store.get();
    qe_Chinese = chinese.get();
    SetUiBackSurface(&back);
    qe_MenuHandler = new Tqe_MenuHandler();
    qe_Role = &role;
    for (int i = 0; i < Tqe_Role::kListSize; ++i) {
      Tqe_BagEntry& e = role.Entry(3, i);
      e.itemCode = static_cast<int16_t>(49501 + i % 22);
      e.amount = 1;
      e.durability = 100;
      e.present = 1;
    }
    role.listCount[2] = Tqe_Role::kListSize;
    RegisterHousingFeature();
    HandleHomeMessage(LotList23());
    Tmef_homeHandle& h = HomeHandle();
    h.HouseKind = 3;
    h.HouseKindName = "庭院";
    h.LotAddress = "百花村 3 号";
    OpenHomeAttributes();
  }
  testkit::TempDir dir;
  std::unique_ptr<Tqe_CachePicDB> store;
  testkit::TestFontRenderer chinese;
  plat::Surface back{800, 600};
  Tqe_Role role{1001, "Hero"};
};

HousingFrame& World() {
  static HousingFrame world;
  return world;
}

void BM_TownAreaFrameWithAttributeWindow(benchmark::State& state) {
  HousingFrame& w = World();
  Tmef_homeHandle& h = HomeHandle();
  for (auto _ : state) {
    h.DrawSoldMarks(1000, 300);
    h.DrawSignboards(1000, 300);
    qe_HomeAttForm->Update(*qe_MenuHandler);
    benchmark::DoNotOptimize(w.back.View());
  }
  state.counters["furniture_listed"] = qe_HomeAttForm->FurnitureCount;
  benchkit::TickShare(state);
}
BENCHMARK(BM_TownAreaFrameWithAttributeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace bench_housing_frame
