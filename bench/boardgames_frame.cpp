// The board games' hot paths, each reported as a share of the 20 ms tick (goals: a lobby or Go frame at
// most 0.05, a 40-entry table list at most 0.01), against a plain copy of an 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/tablegames/B_GoGame.h"
#include "features/tablegames/Vor_Casino.h"
#include "features/tablegames/qe_boardgames.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

namespace bench_boardgames_frame {

std::string Le(int32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>((v >> 24) & 0xFF)};
}

struct BoardBench {
  plat::Surface back{800, 600};
  Tqe_PlayerManager players;
  BoardBench() {
    if (!qe_MenuHandler) qe_MenuHandler = new Tqe_MenuHandler();
    SetUiBackSurface(&back);
    ScenePicture().SetSize(800, 600);
    qe_PlayerManager = &players;
    for (int i = 0; i < 200; ++i) {
      Tqe_Player* p = players.Ensure(5000 + i);
      p->name = "player" + std::to_string(i);
      p->headLook = static_cast<uint8_t>(i % 2 ? 2 : 129);
    }
  }
  ~BoardBench() {
    ResetBoardGameLobby();
    qe_PlayerManager = nullptr;
    SetUiBackSurface(nullptr);
  }
  // A mahjong-type list (four seats) of n tables, every seat taken.
  static std::string List(int n) {
    std::string body;
    for (int t = 1; t <= n; ++t) {
      body += std::string{static_cast<char>(t), 2, 20, 1, 2, 5};
      body += "hello";
      for (int s = 0; s < 4; ++s) body += Le(5000 + (t * 4 + s) % 200);
    }
    return body;
  }
};

void BM_LobbyFrame(benchmark::State& state) {
  BoardBench b;
  PendingLobbyGame() = 5;
  TVor_Casino* lobby = TVor_Casino::Open();
  lobby->LoadTableList(BoardBench::List(40));
  for (auto _ : state) {
    CurrentTimeMs += 20;
    lobby->Update(*qe_MenuHandler);
    benchmark::DoNotOptimize(b.back.Pixels());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_LobbyFrame);

void BM_TableList40(benchmark::State& state) {
  BoardBench b;
  PendingLobbyGame() = 5;
  TVor_Casino* lobby = TVor_Casino::Open();
  const std::string body = BoardBench::List(40);
  for (auto _ : state) {
    lobby->LoadTableList(body);
    benchmark::DoNotOptimize(lobby->Tables[40].SeatIds[3]);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_TableList40);

void BM_FullGoBoardFrame(benchmark::State& state) {
  BoardBench b;
  TB_GoGame go;
  go.Box->Shown = 0;
  for (int x = 0; x < 19; ++x)
    for (int y = 0; y < 19; ++y) go.Board[x][y].Value = static_cast<uint8_t>(1 + (x + y) % 2);
  for (auto _ : state) {
    CurrentTimeMs += 20;
    go.Frame();
    benchmark::DoNotOptimize(ScenePicture().Loaded());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_FullGoBoardFrame);

void BM_CopyOfAFrame(benchmark::State& state) {
  std::vector<uint16_t> from(800 * 600, 0x1234), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 2);
    benchmark::DoNotOptimize(to.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_CopyOfAFrame);

}  // namespace bench_boardgames_frame
