// Skill effect drawing: a fight frame of 20 running effects of 3 to 5 frames each (pictures of 100 to 350
// pixels, warm cache of 8 MiB) against the 20 ms game tick (counter "tick_share", goal below 0.15), and the
// additive 350 x 350 draw against a plain copy of the same rectangle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/skill_effect_writer.h"
#include "testsupport/table_writer.h"

namespace bench_skill_effects {

std::string Picture(int w, int h) {
  std::vector<uint16_t> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(static_cast<uint16_t>(i * 0x0841));
  std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint8_t>(i % 16);
  return testkit::Mem8bitEntryBytes(w, h, palette, idx);
}

struct Scene {
  testkit::DataRootDir root{true};
  ZQW_KFManager kf;
  Tqe_CachePictures cache;
  std::vector<int32_t> slots;
  Scene() {
    testkit::MrgBuilder defs, pics;
    for (int e = 0; e < 20; ++e) {
      testkit::SkillEffectEntry d;
      d.MotionKind = 0;
      d.Pace = 20;
      const int frames = 3 + e % 3;
      for (int p = 0; p < 6; ++p) {
        testkit::SkillEffectPage page;
        for (int f = 0; f < frames; ++f) {
          const int s = 100 + ((e * 7 + f * 3) % 6) * 50;
          testkit::SkillEffectFrame fr;
          fr.Picture = std::to_string(100 + (e * 5 + f) % 40);
          fr.Right = s;
          fr.Bottom = s;
          fr.OffsetX = static_cast<int16_t>(f * 10);
          page.Frames.push_back(fr);
        }
        d.Pages.push_back(page);
      }
      defs.Add(std::to_string(200101 + e * 100), d.Bytes());
    }
    for (int n = 100; n < 140; ++n) {
      const int s = 100 + ((n - 100) % 6) * 50;
      pics.Add(std::to_string(n), Picture(s, s));
    }
    defs.WriteTo(root.Path() / "dat" / "KKF.dat");
    pics.WriteTo(root.Path() / "pic" / "KongFu.mrg");
    KFEffectArchives[0] = std::make_unique<Tqe_MrgFile>("dat\\KKF.dat", MrgMissing::Empty);
    KFPictureArchives[0] = std::make_unique<Tqe_MrgFile>("pic\\KongFu.mrg", MrgMissing::Empty);
    qe_SkillEffectServices.PlaySound = [](std::string_view) {};
    qe_ScreenPic.SetSize(800, 600);
    cache.SetBudget(8 * 1024 * 1024);
    qe_CachePictures = &cache;
    KFManager = &kf;
    for (int e = 0; e < 20; ++e) {
      int32_t shape = 0;
      slots.push_back(kf.StartSkillEffect(200101 + e * 100, shape, e, 0));
    }
  }
  ~Scene() {
    kf.FreeAllEffects();
    KFManager = nullptr;
    qe_CachePictures = nullptr;
    KFEffectArchives[0].reset();
    KFPictureArchives[0].reset();
  }
};

void BM_FightFrameOf20Effects(benchmark::State& state) {
  Scene scene;
  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < scene.slots.size(); ++i) {
      const int32_t x = 100 + static_cast<int32_t>(i % 5) * 140, y = 100 + static_cast<int32_t>(i / 5) * 120;
      scene.kf.DrawSkillEffect(x, y, x + 200, y, scene.slots[i]);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  state.counters["tick_share"] = frames ? seconds / static_cast<double>(frames) / 0.020 : 0;
  state.counters["cache_loads"] = static_cast<double>(scene.cache.Loads);
}
BENCHMARK(BM_FightFrameOf20Effects);

struct Pictures {
  Tqe_PlainPic screen{800, 600};
  Tqe_Mem8bit source;
  Pictures() {
    static std::vector<uint16_t> pixels(350 * 350);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 16);
    source.Borrow(pixels.data(), 350, 350);
    source.SetUseKey(true);
  }
};

void BM_DrawPartAdditive350(benchmark::State& state) {
  Pictures p;
  for (auto _ : state) {
    p.screen.DrawPartAdditive(200, 100, p.source, plat::Rect{0, 0, 350, 350}, true);
    benchmark::DoNotOptimize(p.screen.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * 350 * 350 * 2);
}
BENCHMARK(BM_DrawPartAdditive350);

void BM_PlainCopy350(benchmark::State& state) {
  Pictures p;
  for (auto _ : state) {
    p.screen.DrawPartFrom(200, 100, p.source, plat::Rect{0, 0, 350, 350}, false);
    benchmark::DoNotOptimize(p.screen.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * 350 * 350 * 2);
}
BENCHMARK(BM_PlainCopy350);

}  // namespace bench_skill_effects

