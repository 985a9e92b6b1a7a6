// The clay-doll hunt's level change: the next landscape (a 640 x 480 JPEG entry) decoded into the game's
// picture and the level's dolls placed, against a plain copy of the same picture's bytes. The counter is the
// time divided by the 20 ms tick (goal: at most 0.5).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/minigames/Tmef_FindDirtDollGame.h"
#include "platform/clock.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_minigames_b_levels {

void BM_ClayDollLevelChange(benchmark::State& state) {
  testkit::DataRootDir root;
  testkit::MrgBuilder archive;
  const std::vector<uint8_t> rgb = testkit::TestPatternRgb(640, 480);
  const std::string jpeg = testkit::JpegBytes(rgb, 640, 480, 3, 90);
  for (int i = 1; i <= 18; ++i) archive.Add("DDBG" + std::to_string(i), jpeg);
  archive.WriteTo(root.Path() / "pic" / "VorGB3.mrg");
  CurrentTimeMs = 100000;
  Tmef_FindDirtDollGame game;
  for (auto _ : state) {
    game.levelFlags = {1, 0, 0, 0, 0, 0};
    game.caughtInLevel = 3;
    game.NextLevel(1);
    benchmark::DoNotOptimize(game.dolls[5].box);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_ClayDollLevelChange);

// The physical floor: copying the picture's 640 x 480 pixels.
void BM_ClayDollPictureCopy(benchmark::State& state) {
  std::vector<uint16_t> a(640 * 480, 0x1234), b(640 * 480);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_ClayDollPictureCopy);

}  // namespace bench_minigames_b_levels
