// The Chinese chess table's frame from warm pictures (the 430 x 480 board, 32 pieces with two marked, the
// two button sheets, both clocks and move counts with the real text renderer) against a plain copy of the
// 800 x 600 scene picture; the counter frames_per_tick says how many such frames fit in the 20 ms tick
// (goal: a frame takes at most 5% of the tick, more than 20 per tick). Also the chess events and the dice
// messages as the dispatcher hands them on (a move, a clock message, a house result, a team throw).
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/chess_dice.h"
#include "features/tablegames/chess_man.h"
#include "features/tablegames/dice_house.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_chess_dice_frame {

std::string ChessBenchSheet(int w, int h, uint16_t colour) {
  std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y) indices[static_cast<size_t>(y) * w] = 0;  // a transparent column, as sprites have
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

struct ChessBenchFixture {
  testkit::DataRootDir root;
  std::unique_ptr<Tmef_ChessMan> game;
  ChessBenchFixture() {
    benchkit::InstallTextRenderer();
    testkit::MrgBuilder vor;
    vor.Add("ChessBg", ChessBenchSheet(430, 480, 0x8A22));
    for (int n = 1; n <= 15; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "chess%.3d", n);
      vor.Add(name, ChessBenchSheet(43, 47, static_cast<uint16_t>(0xB000 + n)));
    }
    vor.Add("chess2", ChessBenchSheet(259, 48, 0x03E0));
    vor.Add("chess3", ChessBenchSheet(259, 48, 0xA800));
    std::filesystem::create_directories(std::filesystem::path(root.Root()) / "pic");
    vor.WriteTo(std::filesystem::path(root.Root()) / "pic" / "VorGame4.mrg");
    qe_ScreenPic.SetSize(800, 600);
    qe_SceneHosting.TableSeats = {1, 2};
    qe_SceneHosting.MoveSeconds = 10;
    game = std::make_unique<Tmef_ChessMan>(true);
    game->OwnTurn = true;
    game->Pieces[5].Marked = game->Pieces[20].Marked = 1;
  }
};

ChessBenchFixture& ChessFixture() {
  static ChessBenchFixture f;
  return f;
}

void BM_ChessFrame(benchmark::State& state) {
  ChessBenchFixture& f = ChessFixture();
  for (auto _ : state) {
    CurrentTimeMs += 20;
    f.game->Frame();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  // Iterations times the tick's 20 ms over the time they took: the frames that fit in one tick.
  state.counters["frames_per_tick"] =
      benchmark::Counter(20e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChessFrame);

void BM_CopyScenePicture(benchmark::State& state) {
  ChessFixture();
  std::vector<uint16_t> out(800 * 600);
  for (auto _ : state) {
    std::memcpy(out.data(), qe_ScreenPic.Pixels(), out.size() * 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CopyScenePicture);

void BM_ChessEvents(benchmark::State& state) {
  ChessBenchFixture& f = ChessFixture();
  const std::string move("\x46\x1C\x1C\x25", 4), clock("\x4B\x05\x00\x01\x03\x00\x01", 7);
  for (auto _ : state) {
    f.game->SetUpBoard();
    HandleChessEvent(move);
    HandleChessEvent(clock);
    benchmark::DoNotOptimize(f.game->Pieces.data());
  }
}
BENCHMARK(BM_ChessEvents);

void BM_DiceMessages(benchmark::State& state) {
  Tqe_Role role(1, "Hero");
  qe_Role = &role;
  auto* house = new ZQW_DiceHandle(false);
  auto* team = new ZQW_MultiDiceHandle(false);
  const std::string result("\x03\x04\x05\x40\x06\x00\x00", 7), stake("\x04\xE8\x03\x00\x00", 5), throwing("\x03\x02\x00\x00\x00\x03\x04", 7);
  for (auto _ : state) {
    house->TotalBet = 0;
    HandleDiceResult(result);
    HandleTeamDice(stake);
    HandleTeamDice(throwing);
    benchmark::DoNotOptimize(house->Dice.data());
  }
  (void)team;
  DropDiceTables();
  qe_Role = nullptr;
}
BENCHMARK(BM_DiceMessages);

}  // namespace bench_chess_dice_frame
