// The chat window's hot paths, in one run:
// - PaintFramedChat: one frame of the framed chat window (background, track, a strip of 21 queued
//   notices, 20 visible rows with 4 item links each) drawn with the real text renderer; the counter
//   frames_per_tick says how many such paints fit in the 20 ms game tick (goal: a paint takes under 2.5%
//   of the tick, i.e. more than 40 per tick);
// - AddChatLineFull: a 90-byte line with 4 links added to full stores (200 rows, 200 raw lines), which
//   drops the oldest of each;
// - Copy200Rows: copying the 200 rows' texts, the least work of shifting the row store by one.
// Compare AddChatLineFull with Copy200Rows.
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <memory>
#include <string>
#include <vector>

#include "windows/chat/qe_noteform.h"
#include "testsupport/font_builder.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace bench_chat_window {

std::string Link(uint16_t code) { return testkit::ItemLink(code, 1, 0); }

// A 90-byte raw line with four links (each shown as a 10-byte name in brackets).
std::string LinkedLine() {
  std::string line = "侠客:" + Link(11) + "ab" + Link(12) + "cd" + Link(13) + "ef" + Link(14);
  while (line.size() < 90) line += 'x';
  return line.substr(0, 90);
}

struct Fixture {
  testkit::UiFakePictures pictures;
  testkit::UiFakeItems items;
  plat::Surface back{800, 600};
  std::unique_ptr<Tqe_NoteForm> note;
  Fixture() {
    benchkit::InstallTextRenderer();
    pictures.Add("add015", 280, 368, 0x2104);
    pictures.Add("scr004", 10, 296, 0x4208);
    for (uint16_t c = 11; c <= 14; ++c) items.names[c] = "宝剑";
    SetUiPictures(&pictures);
    SetUiItems(&items);
    SetUiBackSurface(&back);
    note = std::make_unique<Tqe_NoteForm>();
  }
  // 20 visible rows, each of four links (the painting run names the items with one character, so that
  // four bracketed names fit one 31-column row).
  void FillRows() {
    note->ClearChat();
    for (int i = 0; i < 20; ++i) note->AddChatLine(Link(11) + Link(12) + Link(13) + Link(14), 1, false, i);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void PaintFramedChat(benchmark::State& state) {
  Fixture& f = F();
  f.items.names[11] = f.items.names[12] = f.items.names[13] = f.items.names[14] = "剑";
  f.FillRows();
  f.note->Framed = true;
  f.note->Notices.clear();
  for (int i = 0; i < 21; ++i) f.note->AddNotice("系统讯息: 一条排队的通知 " + std::to_string(i), i % 3);
  int links = 0;
  for (const auto& row : f.note->RowLinks)
    for (const auto& l : row) links += l.Text.empty() ? 0 : 1;
  for (auto _ : state) {
    f.note->Paint();
    f.pictures.draws.clear();
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = static_cast<double>(f.note->Rows.size());
  state.counters["links"] = links;
  state.counters["frames_per_tick"] = benchmark::Counter(0.020, benchmark::Counter::kIsIterationInvariantRate);
  f.items.names[11] = f.items.names[12] = f.items.names[13] = f.items.names[14] = "宝剑";
}
BENCHMARK(PaintFramedChat);

void AddChatLineFull(benchmark::State& state) {
  Fixture& f = F();
  const std::string line = LinkedLine();
  f.note->ClearChat();
  while (f.note->Lines.size() < 200 || f.note->Rows.size() < 200) f.note->AddChatLine(line, 1, false, 7);
  for (auto _ : state) {
    f.note->AddChatLine(line, 1, false, 7);
    benchmark::DoNotOptimize(f.note->Rows.back().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(AddChatLineFull);

void Copy200Rows(benchmark::State& state) {
  Fixture& f = F();
  std::vector<std::string> rows(200, std::string(31, 'r'));
  if (f.note->Rows.size() == 200) rows = f.note->Rows;
  std::vector<std::string> copy;
  for (auto _ : state) {
    copy = rows;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(Copy200Rows);

}  // namespace bench_chat_window
