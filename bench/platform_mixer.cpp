// The sound mixer: 16 voices mixed into one output block, against copying the same output bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/audio.h"

namespace bench_platform_mixer {

constexpr int kFrames = 1024;  // one audio callback

void BM_MixSixteenVoices(benchmark::State& state) {
  plat::MixingAudioDevice dev;
  std::vector<uint8_t> pcm(22050 * 2 * 4, 0x11);  // four seconds of 22 kHz mono
  const int w = dev.LoadWave({1, 16, 22050}, pcm);
  for (int i = 0; i < 16; ++i) dev.PlayWave(w, 0.5f, (i % 3) - 1.0f, true);
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    dev.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kFrames * 4);
}
BENCHMARK(BM_MixSixteenVoices);

void BM_CopyOutputBlock(benchmark::State& state) {
  std::vector<int16_t> src(kFrames * 2, 7), dst(kFrames * 2);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kFrames * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrames * 4);
}
BENCHMARK(BM_CopyOutputBlock);

}  // namespace bench_platform_mixer
