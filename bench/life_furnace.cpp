// The crystal furnace's animation: one fire frame (120 x 92) and one smoke frame (320 x 240), half of their
// pixels keyed, drawn into an 800 x 600 back surface with the zero pixels left out, against a plain copy of
// the same rows (memcpy). Goal: the keyed draw within 2x the plain copy (the counter "ratio_to_copy" of the
// first benchmark divided by the second's time).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "features/life/Mef_StoneMaker.h"

namespace bench_life_furnace {

struct Frames {
  std::vector<uint16_t> fire = std::vector<uint16_t>(120 * 92 * 10);
  std::vector<uint16_t> smoke = std::vector<uint16_t>(320 * 240 * 14);
  std::vector<uint16_t> screen = std::vector<uint16_t>(800 * 600);
  Frames() {
    for (size_t i = 0; i < fire.size(); ++i) fire[i] = (i / 7) % 2 ? static_cast<uint16_t>(0xF800 | i) : 0;
    for (size_t i = 0; i < smoke.size(); ++i) smoke[i] = (i / 11) % 2 ? static_cast<uint16_t>(0x7BEF) : 0;
  }
  plat::SurfaceView View() { return {screen.data(), 800, 600, 1600, {0, 0, 800, 600}}; }
};

void BM_FurnaceFramesKeyed(benchmark::State& state) {
  Frames f;
  int frame = 0;
  for (auto _ : state) {
    DrawNonZeroBand(f.fire.data(), 120, 92 * 10, {0, 92 * (frame % 10), 120, 92 * (frame % 10) + 92}, 460, 310, f.View());
    DrawNonZeroBand(f.smoke.data(), 320, 240 * 14, {0, 240 * (frame % 14), 320, 240 * (frame % 14) + 240}, 380, 70,
                    f.View());
    ++frame;
    benchmark::DoNotOptimize(f.screen.data());
  }
}
BENCHMARK(BM_FurnaceFramesKeyed);

void BM_FurnaceFramesPlainCopy(benchmark::State& state) {
  Frames f;
  int frame = 0;
  for (auto _ : state) {
    const uint16_t* fire = f.fire.data() + static_cast<size_t>(92 * (frame % 10)) * 120;
    for (int y = 0; y < 92; ++y) std::memcpy(&f.screen[(310 + y) * 800 + 460], fire + y * 120, 120 * 2);
    const uint16_t* smoke = f.smoke.data() + static_cast<size_t>(240 * (frame % 14)) * 320;
    for (int y = 0; y < 240; ++y) std::memcpy(&f.screen[(70 + y) * 800 + 380], smoke + y * 320, 320 * 2);
    ++frame;
    benchmark::DoNotOptimize(f.screen.data());
  }
}
BENCHMARK(BM_FurnaceFramesPlainCopy);

}  // namespace bench_life_furnace
