// The confession board's ranking list against the 20 ms game tick (counter "share_of_20ms_tick", goal below
// 0.01): the hovered line's details pop-up rebuilt from a full record (every text field at its longest, the
// content and reply cut into lines) as it is on every frame the mouse rests on the line.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "features/charwin_more/qe_confession.h"
#include "testsupport/ui_fakes.h"
#include "windows/charwin/qe_vorform.h"

namespace bench_charwin_more_confession {

// `bytes` bytes of two-byte characters (GBK "告白" repeated), an odd size ending in one ASCII byte.
std::string Wide(size_t bytes) {
  std::string s;
  while (s.size() + 2 <= bytes) s += "\xB8\xE6";
  if (s.size() < bytes) s += 'x';
  return s;
}

void BM_ConfessionDetailsHover(benchmark::State& state) {
  testkit::UiFakePictures pictures;
  pictures.Add("add007", 254, 300, 0x4208);
  pictures.Add("cwugon21", 15, 260, 0x8410);
  pictures.Add("cwugon22", 15, 15, 0x2104);
  pictures.Add("cwugon23", 15, 15, 0x2104);
  pictures.Add("cwugon24", 13, 13, 0xF800);
  SetUiPictures(&pictures);
  TConfessionBoard& board = ConfessionBoard();
  board.Records.assign(TConfessionBoard::kRecords, {});
  for (size_t i = 0; i < board.Records.size(); ++i) {
    TConfessionRecord& r = board.Records[i];
    r.Popularity = static_cast<int32_t>(1000 - i);
    r.Id = static_cast<int32_t>(i + 1);
    r.Confessor = Wide(8);
    r.Target = Wide(8);
    r.Content = Wide(254);
    r.Reply = Wide(250);
    r.Title = Wide(30);
  }
  board.ConfessionCount = static_cast<int>(board.Records.size());
  TVor_Form list;
  int line = 0;
  for (auto _ : state) {
    ShowConfessionDetails(list, line);
    benchmark::DoNotOptimize(qe_ValentNotePop->Lines.data());
    line = (line + 1) % static_cast<int>(TConfessionBoard::kRecords);
  }
  benchkit::TickShare(state);
  FreeConfessionWindows();
  board = {};
  SetUiPictures(nullptr);
}
BENCHMARK(BM_ConfessionDetailsHover)->Unit(benchmark::kMicrosecond);

}  // namespace bench_charwin_more_confession
