// The portable stalls against the 20 ms game tick (goal for each: under 2% of the tick, tick_share < 0.02):
// - Place50Stalls: the reply 189/46 placing 50 stalls of 10 goods each, with a hawking line and a title, as
//   carpets of the item-NPC manager with their goods on the ground (each message replaces the stalls the
//   previous one placed, as a server repeating its list would);
// - StockWindowFrame: one frame of the stock window with a full page of 20 bag cells, eleven of 50 stall
//   lines shown, the hovered line and the labels, drawn with the real text renderer.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <memory>
#include <string>

#include "features/life/Vor_ItemNpc.h"
#include "features/stall/qe_stall.h"
#include "features/stall/qe_stall_windows.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "world/qe_gditem.h"

namespace bench_stall_place_stock {

using benchkit::Le;
using benchkit::TickShare;

void BM_Place50Stalls(benchmark::State& state) {
  std::string body(1, static_cast<char>(46));
  for (uint32_t s = 0; s < 50; ++s) {
    body += Le(40000 + s, 4) + Le(400 + (s % 10) * 300, 4) + Le(400 + (s / 10) * 250, 4);
    body += Le(1 + s % 10, 1) + Le(1, 1) + Le(10, 1);
    for (uint32_t g = 0; g < 10; ++g) body += Le(g + 1, 1) + Le(30001 + g, 2);
    const std::string line = "好货便宜卖";
    const std::string title = "摊主的小摊";
    body += Le(1, 1) + Le(static_cast<uint32_t>(line.size()), 1) + line;
    body += Le(static_cast<uint32_t>(title.size()), 1) + title;
  }
  Tqe_GdItemManager ground;
  qe_GdItemManager = &ground;
  for (auto _ : state) {
    HandleExtensionStall(body);
    benchmark::ClobberMemory();
  }
  state.counters["ground_items"] = ground.Count();
  FreeItemNpcManager();
  qe_GdItemManager = nullptr;
  TickShare(state);
}
BENCHMARK(BM_Place50Stalls)->Unit(benchmark::kMicrosecond);

void BM_StockWindowFrame(benchmark::State& state) {
  static const bool installed = (benchkit::InstallTextRenderer(), true);
  (void)installed;
  testkit::UiFakePictures pictures;
  pictures.Add("sghost01", 500, 379, 0x2104);
  testkit::UiFakeItems items;
  plat::Surface back{800, 600};
  SetUiPictures(&pictures);
  SetUiItems(&items);
  SetUiBackSurface(&back);
  auto form = std::make_unique<TStallStockForm>(TStallFamily::Rented);
  for (int i = 0; i < 20; ++i) form->BagGrid->AppendCell(1, 30001 + i, 0, 0, 1);
  for (int i = 0; i < 50; ++i) {
    TStallRecord r;
    r.ItemCode = static_cast<int16_t>(30001 + i);
    r.Count = static_cast<uint16_t>(100 + i);
    r.PriceMoney = i % 2 ? 1234 : 0;
    form->RefreshEntry(r, false);
  }
  form->Visible = 1;
  Tqe_MenuHandler manager;
  manager.MouseX = TStallStockForm::kLeft + TStallStockForm::kListX + 20;
  manager.MouseY = TStallStockForm::kTop + TStallStockForm::kListY + 10 + 3 * 16 + 4;
  for (auto _ : state) {
    form->Update(manager);
    pictures.draws.clear();
    benchmark::ClobberMemory();
  }
  form.reset();
  SetUiBackSurface(nullptr);
  SetUiItems(nullptr);
  SetUiPictures(nullptr);
  TickShare(state);
}
BENCHMARK(BM_StockWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_stall_place_stock
