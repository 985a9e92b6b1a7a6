// One frame of the map: 200 layered men (shadow, body and two gear layers) and 50 whole figures (round
// shadow and figure) drawn into the 800 x 600 work picture, from warm caches and from cold caches (archive
// reads and LZSS decoding included), against a plain copy of the same number of pixels. The frame budget
// is the 20 ms game tick; the counters report the frame time as a share of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_tick.h"
#include "foundation/qe_figcache.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"

namespace bench_figures_frame {

constexpr int kMen = 200;
constexpr int kFigures = 50;

// A frame shaped like a figure: an opaque ellipse of varying indices, transparent around it.
testkit::FigureFrame Blob(uint16_t w, uint16_t h, int seed) {
  testkit::FigureFrame f;
  f.width = w;
  f.height = h;
  f.offsetX = static_cast<int16_t>(-w / 2);
  f.offsetY = static_cast<int16_t>(-h);
  f.indices.resize(size_t{w} * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      f.indices[size_t(y) * w + x] = dx * dx + dy * dy <= 1.0 ? static_cast<uint8_t>(1 + (x * 7 + y * 3 + seed) % 200) : 0;
    }
  return f;
}

std::string Entry(int frames, uint16_t w, uint16_t h, int seed) {
  testkit::FigureFileBuilder b;
  b.Directions(frames, [&](int d, int k) { return Blob(w, h, seed + d * 13 + k); });
  return b.Build();
}

struct Scene {
  testkit::SpriteDataFolder data{testkit::GearPaletteRecord("G1MA01"),
                                 testkit::GearPaletteRecord("M1MA01") + testkit::GearPaletteRecord("M1MB02")};
  std::unique_ptr<Tmainrole> store;
  int16_t worn[kMen][3];
  long pixelsPerFrame = 0;

  Scene() {
    testkit::MrgBuilder boy1, npc;
    boy1.Add("role\\m10000.cp1", Entry(8, 48, 96, 1));
    boy1.Add("role\\b10s.cp1", Entry(8, 48, 24, 2));
    boy1.Add("role\\m1MA01.cp1", Entry(8, 40, 60, 3));
    boy1.Add("role\\m1MB02.cp1", Entry(8, 24, 70, 4));
    boy1.WriteTo(data.Dir().Path() / "role/boy01.mrg");
    npc.Add("role\\10001w.cp", Entry(8, 80, 80, 5));
    npc.Add("role\\65005.cp", Entry(1, 40, 16, 6));
    npc.WriteTo(data.Dir().Path() / "role/NPC.mrg");
    store = std::make_unique<Tmainrole>();
    store->SetBudgetsByMemoryLevel(3);
    store->SetItemGearCode(11, "MA0100", "MA0100");
    store->SetItemGearCode(12, "MB0200", "MB0200");
    qe_ScreenPic.SetSize(800, 600);
    // Pixels of one frame: shadow 48x24, body 48x96, gear 40x60 and 24x70 per man; 40x16 and 80x80 per figure.
    pixelsPerFrame = kMen * (48 * 24 + 48 * 96 + 40 * 60 + 24 * 70) + kFigures * (40 * 16 + 80 * 80);
  }

  void Draw(int tick) {
    for (int i = 0; i < kMen; ++i) {
      worn[i][0] = 11;
      worn[i][1] = 12;
      worn[i][2] = 0;
      store->DrawMan(40 + (i * 37) % 720, 120 + (i * 53) % 460, this, 1, 1, i % 8, tick % 8, worn[i], qe_ScreenPic, 0,
                     false, true, true, 0, 0, 0);
    }
    for (int i = 0; i < kFigures; ++i)
      store->DrawFigure(60 + (i * 71) % 680, 140 + (i * 29) % 440, this, 10001, 1, i % 8, tick % 8, qe_ScreenPic, 0, 0,
                        true, true, 0, 0);
  }

  void Forget() {
    for (int i = 0; i < Tmainrole::kBodySlots; ++i) store->FreeBodySlot(i);
    for (int i = 0; i < Tmainrole::kGearSlots; ++i) store->FreeGearSlot(i);
    for (int i = 0; i < Tmainrole::kNpcSlots; ++i) store->FreeNpcSlot(i);
    store->BodyNext = store->GearNext = store->NpcNext = 0;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Report(benchmark::State& state, long pixels) {
  state.SetItemsProcessed(state.iterations() * pixels);
  benchkit::TickShare(state, 1.0, "frame_share_of_20ms_tick");
}

void BM_FrameWarm(benchmark::State& state) {
  Scene& s = TheScene();
  s.Draw(0);
  int tick = 0;
  for (auto _ : state) {
    s.Draw(tick++ % 1);  // one animation frame: everything stays cached
    benchmark::ClobberMemory();
  }
  Report(state, s.pixelsPerFrame);
}
BENCHMARK(BM_FrameWarm)->Unit(benchmark::kMillisecond);

void BM_FrameCold(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    s.Forget();
    state.ResumeTiming();
    s.Draw(0);
    benchmark::ClobberMemory();
  }
  Report(state, s.pixelsPerFrame);
}
BENCHMARK(BM_FrameCold)->Unit(benchmark::kMillisecond);

// The physical limit: copying the same number of 16-bit pixels.
void BM_CopySamePixels(benchmark::State& state) {
  Scene& s = TheScene();
  std::vector<uint16_t> src(static_cast<size_t>(s.pixelsPerFrame), 0x1234), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 2);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  Report(state, s.pixelsPerFrame);
}
BENCHMARK(BM_CopySamePixels)->Unit(benchmark::kMillisecond);

}  // namespace bench_figures_frame
