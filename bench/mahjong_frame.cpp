// The mahjong table's frame from warm pictures in play (a full discard pile, four exposed rows, the own hand
// with a drawn tile, the hidden hands, buttons and texts with the real text renderer) and at the result (the
// fan panel and the four open hands), against a plain copy of the 800 x 600 scene picture; the counter
// frames_per_tick says how many such frames fit in the 20 ms tick (goal: at most 5% of the tick each, more
// than 20 per tick). Also the win check with its fan count over 1,000 random 14-tile hands per iteration
// (checks_per_tick counts the 1,000-hand batches that fit in a tick; goal: more than 20).
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "features/tablegames/mahjong_mj.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_mahjong_frame {

std::string MjBenchSheet(int w, int h, uint16_t colour) {
  std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y) indices[static_cast<size_t>(y) * w] = 0;  // a transparent column, as sprites have
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

struct MjBenchFixture {
  testkit::DataRootDir root;
  std::unique_ptr<TSOV_Mj> game;
  MjBenchFixture() {
    benchkit::InstallTextRenderer();
    testkit::MrgBuilder vor;
    vor.Add("mjtable", MjBenchSheet(538, 600, 0x0320));
    for (const char* n : {"tin", "hu", "gang", "pen", "eat", "fang", "mjleave", "mjstart", "mjdice"})
      vor.Add(n, MjBenchSheet(116, 30, 0x8410));
    static constexpr const char* kSuits[5] = {"won", "sol", "ton", "zei", "wha"};
    for (int v = 1; v <= 4; ++v)
      for (int s = 0; s < 5; ++s) vor.Add(std::to_string(v) + kSuits[s], MjBenchSheet(252, 32, 0xFFFF));
    for (int d = 1; d <= 9; ++d) vor.Add(std::to_string(d) + "mj", MjBenchSheet(28, 32, 0x2A8A));
    for (const char* n : {"mjform2", "kuangdice", "QKOarr", "QKBarr", "LiPai01", "LiPai02", "mjkuang", "dice",
                          "eat2", "pen2", "gang2", "tin2", "hu2"})
      vor.Add(n, MjBenchSheet(140, 200, 0x18C3));
    for (int i = 1; i <= 4; ++i) vor.Add("male" + std::to_string(i), MjBenchSheet(52, 26, 0x841F));
    for (int i = 1; i <= 5; ++i) vor.Add("female" + std::to_string(i), MjBenchSheet(52, 26, 0xF810));
    std::filesystem::create_directories(std::filesystem::path(root.Root()) / "pic");
    vor.WriteTo(std::filesystem::path(root.Root()) / "pic" / "VorGame4.mrg");
    qe_ScreenPic.SetSize(800, 600);
    qe_SceneHosting.TableSeats = {1, 2, 3, 4};
    qe_SceneHosting.MoveSeconds = 15;
    game = std::make_unique<TSOV_Mj>(true);
    game->OwnSeat = 1;
    game->SeatToAct = 1;
    game->DealerSeat = 2;
    game->Wind = 1;
    game->Phase = 0;
    game->Banner = 1;
    for (int s = 0; s < 70; ++s) game->Pile[static_cast<size_t>(s)] = MjPileSlot{1 + s % 9, s % 3};
    for (int v = 1; v <= 4; ++v) {
      game->Rows[static_cast<size_t>(v)] = {5, 5, 5, 12, 13, 14, 21, static_cast<uint8_t>(50 + v), 21, 41, 42};
      game->Hands[static_cast<size_t>(v)] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    }
    game->Drawn = 22;
    game->Fans = {0, 1, 7, 9, 10, 23, 38, 12, 13, 15, 2, 3, 4, 5};
  }
};

MjBenchFixture& MjFixture() {
  static MjBenchFixture f;
  return f;
}

void MjFrames(benchmark::State& state, uint8_t phase) {
  MjBenchFixture& f = MjFixture();
  f.game->Phase = phase;
  for (auto _ : state) {
    CurrentTimeMs += 20;
    f.game->Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  state.counters["frames_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MahjongPlayFrame(benchmark::State& state) { MjFrames(state, 0); }
BENCHMARK(BM_MahjongPlayFrame);
void BM_MahjongResultFrame(benchmark::State& state) { MjFrames(state, 2); }
BENCHMARK(BM_MahjongResultFrame);

void BM_MahjongCopyScenePicture(benchmark::State& state) {
  MjFixture();
  std::vector<uint16_t> out(800 * 600);
  for (auto _ : state) {
    std::memcpy(out.data(), qe_ScreenPic.Pixels(), out.size() * 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MahjongCopyScenePicture);

// 1,000 random 14-tile hands (13 in the hand, one drawn) from the 136-tile set, each checked with its fans.
void BM_MahjongCheckWin(benchmark::State& state) {
  static constexpr uint8_t kKinds[34] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                                         19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37};
  std::vector<uint8_t> tiles;
  for (uint8_t k : kKinds)
    for (int c = 0; c < 4; ++c) tiles.push_back(k);
  std::mt19937 random(1234);
  std::vector<std::vector<uint8_t>> hands(1000);
  for (auto& h : hands) {
    std::shuffle(tiles.begin(), tiles.end(), random);
    h.assign(tiles.begin(), tiles.begin() + 14);
    std::sort(h.begin(), h.begin() + 13);
  }
  qe_SceneHosting.TableSeats = {1, 2, 3, 4};
  TSOV_Mj game(false);
  game.Draws = 5;
  int wins = 0;
  for (auto _ : state) {
    for (const auto& h : hands) {
      game.Hands[1].assign(h.begin(), h.begin() + 13);
      game.Drawn = h[13];
      game.CheckWin();
      wins += game.WinReady ? 1 : 0;
      game.WinReady = false;
    }
    benchmark::DoNotOptimize(wins);
  }
  state.counters["checks_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MahjongCheckWin);

}  // namespace bench_mahjong_frame
