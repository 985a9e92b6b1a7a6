// Light masks written into the 800 x 600 light map, which keeps the brightest level of each pixel: BlitMax16
// of a 400 x 400 lamp mask (the largest the item lamps use) and BlitMaxDoubled16 of a 160 x 160 pet halo,
// each against a plain copy of the same rows (memcpy, the *PlainCopy benchmarks of the same size). Goal: each
// blit within 3x its plain copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "foundation/qe_pixel.h"

namespace bench_foundation_lightmask {

struct LightMaskScene {
  int w, h;
  std::vector<uint16_t> mask;
  std::vector<uint16_t> map = std::vector<uint16_t>(800 * 600);
  explicit LightMaskScene(int side) : w(side), h(side), mask(static_cast<size_t>(side) * side) {
    for (int y = 0; y < h; ++y)  // a round glow: brightest in the middle
      for (int x = 0; x < w; ++x) {
        const int dx = x - w / 2, dy = y - h / 2;
        const int level = 64 - (dx * dx + dy * dy) * 64 / (w * w / 4 + 1);
        mask[static_cast<size_t>(y * w + x)] = static_cast<uint16_t>(level > 0 ? level : 0);
      }
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint16_t>(i % 40);
  }
};

void BM_LightMaskMax400(benchmark::State& state) {
  LightMaskScene s(400);
  for (auto _ : state) {
    BlitMax16(s.mask.data(), s.map.data(), plat::Rect{0, 0, 400, 400}, 200, 100, 800, 1600);
    benchmark::DoNotOptimize(s.map.data());
  }
}
BENCHMARK(BM_LightMaskMax400);

void BM_LightMaskMax400PlainCopy(benchmark::State& state) {
  LightMaskScene s(400);
  for (auto _ : state) {
    for (int y = 0; y < 400; ++y) std::memcpy(&s.map[static_cast<size_t>((100 + y) * 800 + 200)], &s.mask[static_cast<size_t>(y * 400)], 800);
    benchmark::DoNotOptimize(s.map.data());
  }
}
BENCHMARK(BM_LightMaskMax400PlainCopy);

void BM_PetHaloMaxDoubled160(benchmark::State& state) {
  LightMaskScene s(160);
  for (auto _ : state) {
    BlitMaxDoubled16(s.mask.data(), s.map.data(), plat::Rect{0, 0, 160, 160}, 320, 220, 320, 1600);
    benchmark::DoNotOptimize(s.map.data());
  }
}
BENCHMARK(BM_PetHaloMaxDoubled160);

void BM_PetHalo160PlainCopy(benchmark::State& state) {
  LightMaskScene s(160);
  for (auto _ : state) {
    for (int y = 0; y < 160; ++y) std::memcpy(&s.map[static_cast<size_t>((220 + y) * 800 + 320)], &s.mask[static_cast<size_t>(y * 160)], 320);
    benchmark::DoNotOptimize(s.map.data());
  }
}
BENCHMARK(BM_PetHalo160PlainCopy);

}  // namespace bench_foundation_lightmask
