// The trade feature against the 20 ms game tick (goal for each: under 2% of the tick, share_of_20ms_tick < 0.02):
// - BankList1001: the bank list message (kind 40) with 1001 entries read by an open bank handle (sorted by
//   the texts of their numbers into the entry table);
// - AuctionFrame: one frame of the auction house with four channels full (icon, names, counters, prices,
//   five queued lots each) drawn with the real text renderer.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <memory>
#include <string>

#include "features/trade/ZQW_Bank.h"
#include "features/trade/ZQW_Sells.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace bench_trade_bank_auction {

using benchkit::Le;
using benchkit::TickShare;

void BM_BankList1001(benchmark::State& state) {
  std::string body = Le(123456, 4);
  for (uint32_t i = 0; i < 1001; ++i) body += Le(10000 + i * 7 % 5000, 2) + Le(i % 3, 2) + Le(i % 5, 1) + Le(1 + i % 40, 2);
  GetBankHandle().Mode = -1;
  for (auto _ : state) {
    HandleBankList(body);
    benchmark::ClobberMemory();
  }
  qe_BankHandle->Close();
  TickShare(state);
}
BENCHMARK(BM_BankList1001);

void BM_AuctionFrame(benchmark::State& state) {
  static const bool installed = (benchkit::InstallTextRenderer(), true);
  (void)installed;
  testkit::UiFakePictures pictures;
  pictures.Add("Frm008", 800, 548, 0x2104);
  testkit::UiFakeItems items;
  plat::Surface back{800, 600};
  SetUiPictures(&pictures);
  SetUiItems(&items);
  SetUiBackSurface(&back);
  auto handle = std::make_unique<ZQW_SellsHandle>();
  qe_SellsHandle = handle.get();
  for (auto& c : handle->Channels) {
    c.code = 11001;
    c.variant = 3;
    c.pieces = 12;
    c.itemName = "精钢长剑";
    c.bidderName = "侠客甲";
    c.counter = 17;
    c.price = 1234567;
    for (auto& q : c.queueNames) q = "百年人参";
  }
  Tqe_MenuHandler manager;
  auto form = std::make_unique<ZQW_SellsMainForm>();
  for (auto _ : state) {
    form->Update(manager);
    items.icons.clear();
    pictures.draws.clear();
    benchmark::ClobberMemory();
  }
  form.reset();
  qe_SellsHandle = nullptr;
  SetUiBackSurface(nullptr);
  SetUiItems(nullptr);
  SetUiPictures(nullptr);
  TickShare(state);
}
BENCHMARK(BM_AuctionFrame);

}  // namespace bench_trade_bank_auction
