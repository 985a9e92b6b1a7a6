// The card table's frame from warm pictures: the dealing picture (the deck and the backs at the four seats,
// the step that deals on) and the table in play (13 own cards, 39 backs, three seats' played cards and the
// big last play) against a plain copy of the 800 x 600 scene picture; the counter frames_per_tick says how
// many such frames fit in the 20 ms tick (goal: a frame takes at most 5% of the tick, more than 20 per tick).
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_poker.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_cards_dealing {

std::string CardsBenchSheet(int w, int h, uint16_t colour) {
  std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y) indices[static_cast<size_t>(y) * w] = 0;  // a transparent column, as sprites have
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

struct CardsBenchFixture {
  testkit::DataRootDir root;
  std::unique_ptr<TBix_Poker> game;
  CardsBenchFixture() {
    benchkit::InstallTextRenderer();
    testkit::MrgBuilder bix;
    bix.Add("F_back", CardsBenchSheet(535, 482, 0x2A8A));
    bix.Add("F_Desk", CardsBenchSheet(370, 270, 0x4C51));
    bix.Add("F_Head", CardsBenchSheet(70, 90, 0x8410));
    bix.Add("F_poker", CardsBenchSheet(884, 360, 0xFFFF));
    bix.Add("F_Bpoker", CardsBenchSheet(1768, 720, 0xFFDF));
    bix.Add("F_porkU", CardsBenchSheet(68, 90, 0x18D6));
    bix.Add("F_porkR", CardsBenchSheet(90, 68, 0x18D6));
    bix.Add("F_porkL", CardsBenchSheet(90, 68, 0x18D6));
    for (const char* b : {"Btn_pork", "Btn_pass", "Btn_Rec", "Btn_bleave"}) bix.Add(b, CardsBenchSheet(110, 34, 0x07E0));
    std::filesystem::create_directories(std::filesystem::path(root.Root()) / "pic");
    bix.WriteTo(std::filesystem::path(root.Root()) / "pic" / "BixGame.mrg");
    qe_ScreenPic.SetSize(800, 600);
    game = std::make_unique<TBix_Poker>(true);
    for (int s = 1; s <= 4; ++s) game->Seats[static_cast<size_t>(s)].PlayerId = s;
  }
  ~CardsBenchFixture() {
    game.reset();
    ResetBixKit();
  }
};

CardsBenchFixture& CardsFixture() {
  static CardsBenchFixture f;
  return f;
}

void BM_CardsDealingFrame(benchmark::State& state) {
  CardsBenchFixture& f = CardsFixture();
  for (auto _ : state) {
    f.game->State = 2;
    if (f.game->DeckCount < 2) f.game->DeckCount = 52;  // half of the frames show a deck still high
    f.game->DealReportPending = false;
    CurrentTimeMs += 20;
    f.game->Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  state.counters["frames_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardsDealingFrame);

void BM_CardsPlayFrame(benchmark::State& state) {
  CardsBenchFixture& f = CardsFixture();
  TBix_Poker& g = *f.game;
  g.State = 3;
  for (int j = 1; j <= 13; ++j) g.Seats[1].Cards[static_cast<size_t>(j)] = static_cast<uint8_t>(j * 4);
  for (int s = 1; s <= 4; ++s) {
    g.Seats[static_cast<size_t>(s)].Played = {3, 4, 5, 6, 7};
    g.Seats[static_cast<size_t>(s)].PlayedCount = 5;
  }
  for (auto _ : state) {
    g.Flash = true;
    g.LastPlaySeat = 2;
    g.EventTime = CurrentTimeMs;
    CurrentTimeMs += 20;
    g.Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  state.counters["frames_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardsPlayFrame);

void BM_CardsCopyScenePicture(benchmark::State& state) {
  CardsFixture();
  std::vector<uint16_t> out(800 * 600);
  for (auto _ : state) {
    std::memcpy(out.data(), qe_ScreenPic.Pixels(), out.size() * 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CardsCopyScenePicture);

}  // namespace bench_cards_dealing
