// Shares of the 20 ms game tick (the counters are times divided by 20 ms): the fishing game's frame at full
// population (the 800 x 600 background, the waterfall, the snow over everything, ten dropping and kind-1
// fish and ten kind-2 fish; goal at most 0.1); a spot-the-difference picture change (eleven differences
// loaded from the kept archive; goal at most 0.5); a jigsaw stage change (a 320 x 480 JPEG decoded, the
// thumbnail loaded, 100 pieces shuffled; goal at most 0.5). The pictures are sample-like sheets of their
// full sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/minigames/TBelto_FindError.h"
#include "features/minigames/TVor_Jigsaw.h"
#include "features/minigames/ZQW_CatchFishHandle.h"
#include "foundation/qe_graph.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_poison_to_spot {

std::string BenchSheet(int w, int h, int stripe) {
  const std::vector<uint16_t> palette{0, 0x7BEF, 0x4A69};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x / stripe + y / stripe) % 3);
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

std::string BenchJpeg(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i * 7) % 251);
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

struct BenchData {
  testkit::DataRootDir root;
  BenchData() {
    testkit::MrgBuilder catchBg, catchPic, gb3, vor4;
    catchBg.Add("FishBG", BenchJpeg(800, 600));
    catchPic.Add("WaterFall", BenchSheet(238, 1640, 9));
    catchPic.Add("snow", BenchSheet(800, 1575, 5));
    catchPic.Add("FishFar", BenchSheet(44, 660, 4));
    catchPic.Add("FishNear", BenchSheet(1309, 260, 6));
    catchPic.Add("NearFish2", BenchSheet(1309, 260, 6));
    for (const char* n : {"Cursor", "Cursor2"}) catchPic.Add(n, BenchSheet(32, 160, 3));
    for (const char* n : {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"})
      gb3.Add(n, BenchJpeg(320, 480));
    for (const char* n : {"1S1", "1S2", "1S3", "1S4", "1S5", "2S1", "2S2", "2S3", "2S4", "2S5", "3S1", "3S2", "3S3", "3S4", "3S5"})
      vor4.Add(n, BenchSheet(100, 150, 5));
    for (int p = 1; p <= 15; ++p) {
      vor4.Add("GB" + std::to_string(p), BenchSheet(286, 420, 7));
      for (int d = 1; d <= 20; ++d) vor4.Add("G" + std::to_string(p) + (d < 10 ? "0" : "") + std::to_string(d), BenchSheet(24, 24, 3));
    }
    for (const char* n : {"GCH", "GOO", "GXX", "GDO", "GQU"}) vor4.Add(n, BenchSheet(30, 30, 3));
    catchBg.WriteTo(root.Path() / "pic" / "CatchBG.mrg");
    catchPic.WriteTo(root.Path() / "pic" / "CatchPic.mrg");
    gb3.WriteTo(root.Path() / "pic" / "VorGB3.mrg");
    vor4.WriteTo(root.Path() / "pic" / "VorGame4.mrg");
    if (!qe_ScreenPic.Loaded()) qe_ScreenPic.SetSize(800, 600);
  }
};

BenchData& Data() {
  static BenchData data;
  return data;
}

void BM_FishingFrameFullPopulation(benchmark::State& state) {
  Data();
  ZQW_CatchFishHandle g;
  FishRecord f;
  f.alive = true;
  f.interval = 1 << 30;
  for (int i = 0; i < 10; ++i) {
    f.x = 60 + i * 60;
    f.y = 330 + (i % 4) * 30;
    f.direction = i % 4;
    g.kind1.push_back(f);
    g.kind2.push_back(f);
    f.lane = i % 4;
    if (i < 3) g.dropping.push_back(f);
  }
  g.liveKind1 = 7;
  g.liveDropping = 3;
  g.liveKind2 = 10;
  g.kind1.resize(7);
  for (auto _ : state) {
    g.Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_FishingFrameFullPopulation);

void BM_FindErrorPictureChange(benchmark::State& state) {
  Data();
  TBelto_FindError g;
  g.Step();
  for (auto _ : state) {
    state.PauseTiming();
    g.pictureUsed.fill(false);
    g.level = g.loadedLevel == 0 ? 1 : 0;  // 9 or 11 differences
    state.ResumeTiming();
    g.Step();
    benchmark::DoNotOptimize(g.chosen.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_FindErrorPictureChange);

void BM_JigsawStageChange(benchmark::State& state) {
  Data();
  TVor_Jigsaw g(0);
  g.Shuffle();
  for (auto _ : state) {
    state.PauseTiming();
    g.stage = 2;
    g.trayOrder.resize(75);
    state.ResumeTiming();
    ++g.stage;
    g.LoadStage();
    g.Shuffle();
    benchmark::DoNotOptimize(g.pieces.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_JigsawStageChange);

}  // namespace bench_poison_to_spot
