// A five-shark race in full swing (the deep-water course scrolling, five sharks swimming with their rank
// numbers, the obstacles, the status line with the real text renderer) from warm pictures: one step and one
// frame per iteration; the counter frames_per_tick says how many fit in the 20 ms tick (goal: at most 5% of
// the tick, more than 20 per tick). Also the progress message of five racers as the handler applies it.
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/bix_shark_race.h"
#include "foundation/qe_graph.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_shark_race_frame {

std::string SharkBenchStrip(int w, int h, int frames, uint16_t colour) {
  std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * frames * h, 1);
  for (int y = 0; y < h; ++y) indices[static_cast<size_t>(y) * w * frames] = 0;
  return testkit::Mem8bitEntryBytes(w * frames, h, palette, indices);
}

std::string SharkBenchDouble(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

struct SharkRaceBenchFixture {
  testkit::DataRootDir root;
  Tqe_Role role{1001, "Hero"};
  std::unique_ptr<TBix_SharkRace> race;
  std::string progress;
  SharkRaceBenchFixture() {
    benchkit::InstallTextRenderer();
    testkit::MrgBuilder bix;
    for (const char* name : {"F_S_Shoal", "F_S_Deep", "F_S_Threshold", "F_S_destination"})
      bix.Add(name, SharkBenchStrip(630, 470, 3, 0x10B2));
    bix.Add("F_S_BF", SharkBenchStrip(630, 470, 1, 0x39E7));
    for (const char* name : {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"}) {
      bix.Add(name, SharkBenchStrip(123, 50, 8, 0x001F));
      bix.Add(std::string(name) + "J", SharkBenchStrip(123, 80, 16, 0x001F));
    }
    bix.Add("F_S_Branch1", SharkBenchStrip(113, 40, 1, 0x6A20));
    bix.Add("F_S_Branch2", SharkBenchStrip(113, 40, 1, 0x6A20));
    bix.Add("F_S_Branch3", SharkBenchStrip(40, 113, 1, 0x6A20));
    std::filesystem::create_directories(std::filesystem::path(root.Root()) / "pic");
    bix.WriteTo(std::filesystem::path(root.Root()) / "pic" / "BixGame.mrg");
    qe_ScreenPic.SetSize(800, 600);
    qe_Role = &role;
    race = std::make_unique<TBix_SharkRace>();
    std::string setUp("\x01\x02\x03", 3);
    for (uint32_t i = 0; i < 5; ++i)
      setUp += plat::ByteWriter().U8(static_cast<uint8_t>(i + 1)).U32(1001 + i).U8(static_cast<uint8_t>(i % 4 + 1)).Take() +
               SharkBenchDouble(40 + 5.0 * i);
    race->ApplyMessage(28, setUp);
    for (uint32_t i = 0; i < 5; ++i)
      progress += plat::ByteWriter().U32(1001 + i).Take() + SharkBenchDouble(40 + 3.0 * i) +
                  plat::ByteWriter().U8(1).U16(static_cast<uint16_t>(100 + 20 * i)).Take();
    race->ApplyMessage(32, progress);
  }
};

SharkRaceBenchFixture& SharkRaceFixture() {
  static SharkRaceBenchFixture f;
  return f;
}

void BM_SharkRaceFrame(benchmark::State& state) {
  SharkRaceBenchFixture& f = SharkRaceFixture();
  for (auto _ : state) {
    CurrentTimeMs += 20;
    f.race->Step();
    f.race->Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  state.counters["frames_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SharkRaceFrame);

void BM_SharkRaceProgress(benchmark::State& state) {
  SharkRaceBenchFixture& f = SharkRaceFixture();
  for (auto _ : state) {
    f.race->ApplyMessage(32, f.progress);
    benchmark::DoNotOptimize(f.race->Remaining);
  }
}
BENCHMARK(BM_SharkRaceProgress);

}  // namespace bench_shark_race_frame
