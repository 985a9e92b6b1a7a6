// Against the 20 ms game tick (the counters are times divided by the tick; goal: under 0.01 each): the
// dirty-word test of an 80-byte text that holds none of 20,000 words (every word is tried), and a message of
// 255 GBK bytes (double-byte characters and ASCII) wrapped into the second message pane when it already
// holds its 100 rows (the oldest rows give way).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_tick.h"
#include "core/DGL_DirtyWord.h"
#include "platform/surface.h"
#include "testsupport/ui_fakes.h"
#include "windows/chat/qe_noteform.h"

namespace bench_chat_words {

// A GBK text of n bytes: two-byte characters with an ASCII letter every fifth place.
std::string GbkText(size_t n, uint32_t seed) {
  std::minstd_rand random(seed);
  std::string s;
  while (s.size() < n) {
    if (s.size() % 5 == 4 || s.size() + 1 == n) {
      s += static_cast<char>('a' + random() % 26);
    } else {
      s += static_cast<char>(0xB0 + random() % 0x27);
      s += static_cast<char>(0xA1 + random() % 0x5E);
    }
  }
  return s;
}

void BM_DirtyWordMiss20000(benchmark::State& state) {
  DGL_DirtyWord words;
  std::minstd_rand random(11);
  for (int i = 0; i < 20000; ++i) words.AddWord(GbkText(1 + random() % 6, static_cast<uint32_t>(i)) + "#");  // ends in "#", never in the text
  const std::string text = GbkText(80, 99);
  for (auto _ : state) benchmark::DoNotOptimize(words.ContainsWord(text));
  benchkit::TickShare(state);
}
BENCHMARK(BM_DirtyWordMiss20000)->Unit(benchmark::kMicrosecond);

void BM_NotePaneAddLineFull(benchmark::State& state) {
  testkit::UiFakePictures pictures;
  SetUiPictures(&pictures);
  plat::Surface back{800, 600};
  SetUiBackSurface(&back);
  {
    Tqe_NoteForm2 pane;
    for (int i = 0; i < Tqe_NoteForm2::kCapacity; ++i) pane.AddLine(GbkText(40, static_cast<uint32_t>(i)), 1, i);
    const std::string message = GbkText(255, 7);
    for (auto _ : state) {
      pane.AddLine(message, 21, 5);
      benchmark::DoNotOptimize(pane.Rows.size());
    }
  }
  benchkit::TickShare(state);
  SetUiBackSurface(nullptr);
  SetUiPictures(nullptr);
}
BENCHMARK(BM_NotePaneAddLineFull)->Unit(benchmark::kMicrosecond);

}  // namespace bench_chat_words
