// One frame of the picture-sequence pop-up: a 240 x 180 JPEG entry of the frame archive read, decoded into
// the reused buffer and converted into the frame picture, as each advance does. The counter decodes_per_tick
// says how many decodes fit in the 20 ms game tick (goal: one decode under 5% of the tick, i.e. more than
// 20 per tick); CopyFrame is the physical floor of the same output, a copy of the frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/qe_file.h"
#include "windows/hud/B_JPG_Animation.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace bench_hud_jpganim {

struct Fixture {
  testkit::TempDir dir;
  std::unique_ptr<TB_JPGAnim> pop;
  Fixture() {
    qe_ShareRoot = dir.Path().string() + "/";
    testkit::MrgBuilder frames;
    // A picture with detail: the test pattern gives the decoder real work, unlike a flat colour.
    frames.Add("T10001", testkit::JpegBytes(testkit::TestPatternRgb(240, 180), 240, 180, 3, 85));
    frames.WriteTo(dir.Path() / "pic" / "smlanti.mrg");
    pop = std::make_unique<TB_JPGAnim>(0);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void DecodeFrame(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.pop->DecodeFrame(0));
    benchmark::ClobberMemory();
  }
  state.counters["decodes_per_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeFrame);

void CopyFrame(benchmark::State& state) {
  std::vector<uint8_t> from(TB_JPGAnim::kFrameWidth * TB_JPGAnim::kFrameHeight * 3, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyFrame);

}  // namespace bench_hud_jpganim
