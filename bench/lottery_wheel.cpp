// The number lottery's wheels. Enumeration: the 1,768,900 groups of a combination wheel of 21 and 21
// numbers taking 3 of the first, against a loop writing as many 6-byte groups (goal: at most 3x). Listing:
// the worker hand-over's format and append into a reserved group list (the thumb placed once for the
// batch), against a plain copy of its 34-byte entry (goal: at most 5x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <vector>

#include "features/lottery/qe_lottery_wheel.h"
#include "ui/qe_bclass.h"

namespace bench_lottery_wheel {

TLottoWheel Wheel() {
  TLottoWheel w{.Mode = 4, .Take = 3, .First = {}, .Second = {}};
  for (uint8_t n = 1; n <= 21; ++n) w.First.push_back(n);
  for (uint8_t n = 22; n <= 42; ++n) w.Second.push_back(n);
  return w;
}

void BM_EnumerateCombinationWheel(benchmark::State& state) {
  const TLottoWheel wheel = Wheel();
  std::vector<TLottoGroup> out(1768900);
  for (auto _ : state) {
    size_t i = 0;
    EnumerateWheel(wheel, [&](const TLottoGroup& g) {
      out[i++] = g;
      return true;
    });
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_EnumerateCombinationWheel)->Unit(benchmark::kMillisecond);

void BM_WriteSameGroups(benchmark::State& state) {
  std::vector<TLottoGroup> out(1768900);
  for (auto _ : state) {
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i >> 16), 22, 23, 24};
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriteSameGroups)->Unit(benchmark::kMillisecond);

void BM_AddGroupToList(benchmark::State& state) {
  Tqe_Form form;
  TB_ListBox* list = new TB_ListBox(&form);
  const std::vector<TLottoGroup> groups(10000, TLottoGroup{3, 12, 25, 31, 40, 49});
  for (auto _ : state) {
    list->SetCapacity(10000);
    for (size_t i = 0; i < groups.size(); i += 256) {  // the runs the worker hands over
      const auto run = std::span<const TLottoGroup>(groups).subspan(i, std::min<size_t>(256, groups.size() - i));
      WriteLottoGroupEntries(run, list->AppendEntries(run.size()));
    }
    list->PlaceThumb();  // once for the batch, as the worker's hand-over does
    benchmark::DoNotOptimize(list->Items.data());
  }
}
BENCHMARK(BM_AddGroupToList);

void BM_CopyListEntry(benchmark::State& state) {
  std::vector<TB_ListEntry> items(10000);
  TB_ListEntry e;
  e.SetText("03 ,12 ,25 ,31 ,40 ,49");
  for (auto _ : state) {
    for (size_t i = 0; i < items.size(); ++i) items[i] = e;
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_CopyListEntry);

}  // namespace bench_lottery_wheel
