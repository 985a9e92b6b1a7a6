// Showing a frame on a window's own framebuffer: finding what changed since the frame shown before (every
// frame, on two equal frames the whole comparison), and writing the whole 800 x 600 frame into a 32-bit
// framebuffer, unscaled and scaled to 1920 x 1080, and bringing the framebuffer up to date under fireworks;
// each against memcpy of the same bytes (their physical limit: the comparison reads two frames, the writing
// reads one and writes twice its size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/frame_update.h"
#include "platform/surface.h"

namespace bench_platform_frame_update {

constexpr int kFrameBytes = 800 * 600 * 2;

plat::Surface PatternFrame() {
  plat::Surface s(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.SetPixel(x, y, static_cast<uint16_t>(x * 37 + y * 101));
  return s;
}

void FindChanges(benchmark::State& state, const plat::Surface& now, const plat::Surface& before) {
  std::vector<plat::Rect> rects;
  for (auto _ : state) {
    rects.clear();
    plat::FindChangedRects(now, before, rects);
    benchmark::DoNotOptimize(rects.data());
  }
  state.SetBytesProcessed(state.iterations() * 2 * kFrameBytes);
}

void BM_FindChangedRectsEqualFrames(benchmark::State& state) { FindChanges(state, PatternFrame(), PatternFrame()); }
BENCHMARK(BM_FindChangedRectsEqualFrames);

// A changed band of 100 rows (a window opening, a walking man) in an otherwise equal frame.
void BM_FindChangedRectsBand(benchmark::State& state) {
  plat::Surface changed = PatternFrame();
  changed.FillRect(plat::MakeRect(200, 250, 300, 100), 0xFFFF);
  FindChanges(state, PatternFrame(), changed);
}
BENCHMARK(BM_FindChangedRectsBand);

void WriteWhole(benchmark::State& state, int w, int h) {
  const plat::Surface frame = PatternFrame();
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  const plat::FramebufferView fb{px.data(), w, h, w * 4, {}};
  const plat::Rect area = plat::PictureArea(w, h, 800, 600);
  for (auto _ : state) {
    plat::WriteFramePart(frame, plat::MakeRect(0, 0, 800, 600), fb, area);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
void BM_WriteWholeFrame(benchmark::State& state) { WriteWhole(state, 800, 600); }
BENCHMARK(BM_WriteWholeFrame);
void BM_WriteWholeFrameScaledToFullHd(benchmark::State& state) { WriteWhole(state, 1920, 1080); }
BENCHMARK(BM_WriteWholeFrameScaledToFullHd);

// Fireworks over a still frame: some 24,000 pixels of the upper 480 rows change from one frame to the next,
// in bursts of sparks as a firework's are (12 bursts of 1,000 sparks, each within 50 pixels of its middle).
// The framebuffer brought up to date where the frames differ, in one pass, against finding the changed bands
// and writing them whole (the bands of such a frame cover most of it).
plat::Surface SparksOver(const plat::Surface& frame, int seed) {
  plat::Surface s = frame;
  uint32_t r = static_cast<uint32_t>(seed) * 2654435761u + 1;
  const auto next = [&r](int n) {
    r = r * 1664525u + 1013904223u;
    return static_cast<int>((r >> 8) % static_cast<uint32_t>(n));
  };
  for (int burst = 0; burst < 12; ++burst) {
    const int cx = 50 + next(700), cy = 50 + next(380);
    for (int i = 0; i < 1000; ++i) s.SetPixel(cx - 50 + next(101), cy - 50 + next(101), 0xFFE0);
  }
  return s;
}

void WriteChanges(benchmark::State& state, bool onePass) {
  const plat::Surface still = PatternFrame();
  const plat::Surface frames[2] = {SparksOver(still, 1), SparksOver(still, 2)};
  std::vector<uint32_t> px(800 * 600);
  const plat::FramebufferView fb{px.data(), 800, 600, 800 * 4, {}};
  const plat::Rect area = plat::MakeRect(0, 0, 800, 600);
  plat::WriteFramePart(frames[0], area, fb, area);
  std::vector<plat::Rect> rects;
  int shown = 0;
  for (auto _ : state) {
    const plat::Surface& now = frames[1 - shown];
    rects.clear();
    if (onePass) {
      plat::WriteChangedFrame(now, frames[shown], fb, area, rects);
    } else {
      plat::FindChangedRects(now, frames[shown], rects);
      for (const plat::Rect& r : rects) plat::WriteFramePart(now, r, fb, area);
    }
    benchmark::DoNotOptimize(px.data());
    shown = 1 - shown;
  }
  state.SetBytesProcessed(state.iterations() * 2 * kFrameBytes);
}
void BM_WriteChangedFrameSparks(benchmark::State& state) { WriteChanges(state, true); }
BENCHMARK(BM_WriteChangedFrameSparks);
void BM_FindAndWriteChangedBandsSparks(benchmark::State& state) { WriteChanges(state, false); }
BENCHMARK(BM_FindAndWriteChangedBandsSparks);

void BM_MemcpyFrame(benchmark::State& state) {
  const plat::Surface a = PatternFrame();
  plat::Surface b(800, 600);
  for (auto _ : state) {
    std::memcpy(b.Pixels(), a.Pixels(), kFrameBytes);
    benchmark::DoNotOptimize(b.Pixels());
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace bench_platform_frame_update
