// The town's house lots against the 20 ms game tick (the counters are times divided by the tick): the lot
// list of an area (kind 188 sub-code 16) with 23 lots, then each of the 23 lots sent again on its own (sub-code
// 34), as when the area is entered and its owners change. Goal: the list, and the 23 single lots together,
// each under 0.05.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/housing/qe_housing.h"
#include "platform/bytes.h"

namespace bench_housing_lots {

std::string LotEntry(int lot) {
  plat::ByteWriter w;
  w.U32(static_cast<uint32_t>(20000 + lot)).U32(0).U8(static_cast<uint8_t>(lot)).U8(static_cast<uint8_t>(1 + lot % 3));
  w.U8(1).U8(2).U8(0).U8(8);
  std::string e = w.Take();
  std::string name = "lot" + std::to_string(lot) + " house";
  name.resize(16, '\0');
  return e + name;
}

std::string LotList23() {
  plat::ByteWriter w;
  w.U8(16).U16(21001);
  std::string body = w.Take();
  for (int lot = 1; lot <= 23; ++lot) body += LotEntry(lot);
  return body;
}

void BM_HomeLotList23(benchmark::State& state) {
  const std::string list = LotList23();
  for (auto _ : state) benchmark::DoNotOptimize(HandleHomeMessage(list));
  FreeHousingWindows();
  benchkit::TickShare(state);
}
BENCHMARK(BM_HomeLotList23)->Unit(benchmark::kMicrosecond);

void BM_HomeOneLot23Times(benchmark::State& state) {
  HandleHomeMessage(LotList23());
  std::vector<std::string> singles;
  for (int lot = 1; lot <= 23; ++lot) {
    plat::ByteWriter w;
    w.U8(34).U16(21001);
    singles.push_back(w.Take() + LotEntry(lot));
  }
  for (auto _ : state)
    for (const std::string& s : singles) benchmark::DoNotOptimize(HandleHomeMessage(s));
  FreeHousingWindows();
  benchkit::TickShare(state);
}
BENCHMARK(BM_HomeOneLot23Times)->Unit(benchmark::kMicrosecond);

}  // namespace bench_housing_lots
