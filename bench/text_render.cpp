// The text renderer's hot path against its physical limit, in one run:
// - DrawText of a 40-character mixed line (ASCII and GB characters) whose glyphs are all cached: one cache
//   scan and one keyed atlas blit per glyph;
// - the same line in a new colour every time, so every glyph misses: the cell is built and copied to the
//   atlas before the blit;
// - the outlined style, cached and uncached;
// - CopyGlyphRects: a plain (unkeyed) copy of the same glyph rectangles from an atlas-sized surface, the
//   physical limit of drawing the line;
// - TextWidth of the line.
// Compare items_per_second (glyphs) of each DrawText run with CopyGlyphRects.
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <memory>
#include <string>

#include "testsupport/font_builder.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace bench_text_render {

// 40 characters: 22 single-byte and 18 GB characters.
const std::string kLine = "Lv 12 侠客在江湖中行走, 获得经验 100 点: OK!";

struct Fixture {
  std::unique_ptr<Tqe_Chinese> chinese;
  plat::Surface screen{800, 600};
  int glyphs = 0;
  Fixture() {
    benchkit::InstallPatternFonts();
    chinese = std::make_unique<Tqe_Chinese>();
    for (size_t p = 0; p < kLine.size(); ++glyphs) p += static_cast<uint8_t>(kLine[p]) >= 0x80 ? 2 : 1;
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void DrawLine(benchmark::State& state, uint8_t style, bool newColourEachTime) {
  Fixture& f = F();
  int32_t colour = 0x1000;
  for (auto _ : state) {
    if (newColourEachTime) colour = colour == 0xFFFE ? 0x1000 : colour + 1;
    int32_t y = f.chinese->DrawText(20, 100, style, colour, 0, 760, 16, kLine, f.screen.View(), true);
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations() * f.glyphs);
}

void BM_DrawTextCached(benchmark::State& state) { DrawLine(state, kStylePlain, false); }
void BM_DrawTextUncached(benchmark::State& state) { DrawLine(state, kStylePlain, true); }
void BM_DrawTextOutlinedCached(benchmark::State& state) { DrawLine(state, kStyleOutlined, false); }
void BM_DrawTextOutlinedUncached(benchmark::State& state) { DrawLine(state, kStyleOutlined, true); }

void BM_CopyGlyphRects(benchmark::State& state) {
  Fixture& f = F();
  plat::Surface atlas(360, 680);
  for (auto _ : state) {
    int x = 20;
    for (size_t p = 0; p < kLine.size();) {
      const bool full = static_cast<uint8_t>(kLine[p]) >= 0x80;
      const int w = full ? 16 : 8;
      plat::Blit(f.screen.View(), x, 100, atlas.View(), plat::MakeRect(18 * (p % 20), 0, w, 15), false, 0);
      x += w;
      p += full ? 2 : 1;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * f.glyphs);
}

void BM_TextWidth(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) benchmark::DoNotOptimize(f.chinese->TextWidth(kLine, kStylePlain));
  state.SetItemsProcessed(state.iterations() * f.glyphs);
}

BENCHMARK(BM_DrawTextCached);
BENCHMARK(BM_DrawTextUncached);
BENCHMARK(BM_DrawTextOutlinedCached);
BENCHMARK(BM_DrawTextOutlinedUncached);
BENCHMARK(BM_CopyGlyphRects);
BENCHMARK(BM_TextWidth);

}  // namespace bench_text_render
