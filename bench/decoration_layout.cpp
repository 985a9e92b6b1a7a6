// The home decoration's share of the 20 ms game tick: a layout message of 120 objects of 20 parts each
// (2,400 entries in the standing layer, placed in the order the server lists them) read into the slot and the
// layers, and the slot reloaded into the layers with the walking grid rebuilt (the counters are times
// divided by the 20 ms tick; goal: at most 0.25).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/housing/sov_kdraw.h"
#include "platform/bytes.h"

namespace {

std::string Definitions() {
  plat::ByteWriter head;
  std::vector<std::string> defs;
  for (int k = 0; k <= 77; ++k) {
    plat::ByteWriter w;
    w.U8(decor_mask::kClass);
    for (int i = 0; i < 20; ++i) w.U8(0);
    w.U32(0).U32(0).U8(1 ^ decor_mask::kWidth).U8(1 ^ decor_mask::kDepth).U8(0).U8(k == 0 ? 0 : 20);
    for (int p = 0; k != 0 && p < 20; ++p) w.U16(static_cast<uint16_t>(1000 + p)).U32(static_cast<uint32_t>(-(p % 5))).U32(static_cast<uint32_t>(-(p / 5))).U8(0);
    defs.push_back(w.Take());
  }
  head.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) head.U32(static_cast<uint32_t>(d.size()));
  std::string out = head.Take();
  for (const std::string& d : defs) out += d;
  return out;
}

void SetUp(TSOV_KDraw& d) {
  d.Catalogue.LoadDefinitions(Definitions());
  d.MapNo = 23001;
  d.CurrentSlot = TSOV_KDraw::SlotOfMap(23001);
  d.FloorLeft = 5, d.FloorTop = 5, d.FloorRight = 60, d.FloorBottom = 60;
  d.SetExtents(6000, 2000);
}

std::string Layout() {
  std::string t;
  for (int i = 0; i < 120; ++i) t += std::string{static_cast<char>(1 + i % 68), static_cast<char>(60 - i % 11 * 5), static_cast<char>(60 - i / 11 * 5)};
  return t;
}

void BM_HomeLayoutMessage120(benchmark::State& state) {
  TSOV_KDraw d;
  SetUp(d);
  const std::string layout = Layout();
  for (auto _ : state) {
    d.ApplyLayoutMessage(23001, layout);
    d.RebuildBlockGrid();
    benchmark::DoNotOptimize(d.LayerCounts[1]);
  }
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HomeLayoutMessage120);

void BM_HomeReloadFromSlot120(benchmark::State& state) {
  TSOV_KDraw d;
  SetUp(d);
  d.ApplyLayoutMessage(23001, Layout());
  for (auto _ : state) {
    d.ReloadFromSlot();
    benchmark::DoNotOptimize(d.LayerCounts[1]);
  }
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HomeReloadFromSlot120);

}  // namespace
