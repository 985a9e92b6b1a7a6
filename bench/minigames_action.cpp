// Three action games as the scene runs them each 20 ms tick: the game's Step, its Frame into the 800 x 600
// work picture and the lit present of that picture to the screen surface. The magic ball duel with both
// boards twelve rows full and twenty bursts showing on each; catch the man with all thirty objects in the
// air; the dodging fight with its seven enemies walking and shooting. The pictures are sample-like sheets of
// their full sizes and the texts go through the real text renderer. The counters are the time of one tick's
// work divided by the 20 ms tick (goal: at most 0.1 each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_text.h"
#include "bench_tick.h"
#include "features/minigames/TEnemyFight.h"
#include "features/minigames/Tzu_MagicBall.h"
#include "features/minigames/ZQW_CatchManHandle.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_pixel.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace bench_minigames_action {

std::string ActionSheet(int w, int h, int stripe) {
  const std::vector<uint16_t> palette{0, 0x7BEF, 0x4A69, 0xF800};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x / stripe + y / stripe) % 4);
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

std::string ActionJpeg() {
  const std::vector<uint8_t> rgb = testkit::TestPatternRgb(640, 480);
  return testkit::JpegBytes(rgb, 640, 480, 3, 85);
}

struct ActionData {
  testkit::DataRootDir root;
  std::vector<uint16_t> screen = std::vector<uint16_t>(800 * 600);
  ActionData() {
    testkit::MrgBuilder gb, gb3, game, game3, game4, catchMan, catchMp;
    const std::string jpeg = ActionJpeg();
    gb.Add("Dodge", jpeg);
    gb3.Add("MB000", jpeg);
    catchMan.Add("CatchMan", jpeg);
    for (const char* n : {"MB001", "MB002", "MB004", "MB005", "MB006", "MB007", "MB008"}) game3.Add(n, ActionSheet(25, 50, 3));
    for (const char* n : {"MB011", "MB012", "MB013", "MB014"}) game3.Add(n, ActionSheet(60, 360, 5));
    game4.Add("MB010", ActionSheet(25, 50, 3));
    game.Add("Dodge01", ActionSheet(864, 216, 6));
    game.Add("Dodge02", ActionSheet(648, 360, 6));
    game.Add("Number", ActionSheet(240, 48, 4));
    game.Add("Number01", ActionSheet(480, 48, 4));
    game.Add("NumBoard", ActionSheet(60, 60, 4));
    game.Add("UDframe", ActionSheet(618, 22, 3));
    game.Add("LRframe", ActionSheet(22, 480, 3));
    for (int i = 1; i <= 11; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "%03d", i);
      catchMp.Add(name, ActionSheet(90, 110, 5));
    }
    for (const char* n : {"00", "01", "02", "03", "Safe", "Dead"}) catchMp.Add(n, ActionSheet(50, 70, 4));
    gb.WriteTo(root.Path() / "pic" / "VorGB.mrg");
    gb3.WriteTo(root.Path() / "pic" / "VorGB3.mrg");
    game.WriteTo(root.Path() / "pic" / "VorGame.mrg");
    game3.WriteTo(root.Path() / "pic" / "VorGame3.mrg");
    game4.WriteTo(root.Path() / "pic" / "VorGame4.mrg");
    catchMan.WriteTo(root.Path() / "pic" / "CatchMan.mrg");
    catchMp.WriteTo(root.Path() / "pic" / "CatchMp.mrg");
    if (!qe_ScreenPic.Loaded()) qe_ScreenPic.SetSize(800, 600);
    if (!qe_LightMap.Loaded()) qe_LightMap.SetSize(800, 600);
    plat::FillPixels(qe_LightMap.Pixels(), 800 * 600, 64);
    benchkit::InstallTextRenderer();
    CurrentTimeMs = 100000;
  }
  void Present() { PresentLit565(qe_ScreenPic.Pixels(), screen.data(), qe_LightMap.Pixels(), 0, 600, 1600); }
};

ActionData& Action() {
  static ActionData data;
  return data;
}

// Both boards twelve rows full (no four touching balls of a colour), every burst slot showing; the state
// is put back before each tick so that the boards stay full.
void BM_MagicBallTick(benchmark::State& state) {
  ActionData& data = Action();
  Tzu_MagicBall game(0);
  game.ComputerOn = true;
  for (int p = 0; p < 2; ++p) {
    for (int r = 3; r < Tzu_MagicBall::kRows; ++r)
      for (int c = 0; c < Tzu_MagicBall::kColumns; ++c) {
        Tzu_MagicBall::TBall& b = game.Boards[p][r][c];
        b.colour = static_cast<uint8_t>((r + 2 * c) % 7 + 1);
        b.occupied = b.shown = true;
        b.mark = (r + c) % 5 == 0 ? 3 : 1;
        b.untaken = false;
      }
    for (int i = 0; i < Tzu_MagicBall::kBooms; ++i) {
      Tzu_MagicBall::TBoom& boom = game.Booms[p][i];
      boom.live = boom.shown = true;
      boom.colour = static_cast<uint8_t>(i % 4 + 1);
      boom.x = game.BoardX[p] + 25 * (i % 8);
      boom.y = 100 + 25 * (i / 8);
      boom.animMark = CurrentTimeMs;
    }
    game.BoomCount[p] = Tzu_MagicBall::kBooms - 1;
  }
  constexpr size_t kBalls = 2 * Tzu_MagicBall::kRows * Tzu_MagicBall::kColumns;
  const std::vector<Tzu_MagicBall::TBall> start(&game.Boards[0][0][0], &game.Boards[0][0][0] + kBalls);
  for (auto _ : state) {
    std::copy(start.begin(), start.end(), &game.Boards[0][0][0]);
    for (int p = 0; p < 2; ++p)
      for (auto& boom : game.Booms[p]) boom.live = boom.shown = true;
    game.BoomCount = {Tzu_MagicBall::kBooms - 1, Tzu_MagicBall::kBooms - 1};
    game.GameState = 4;
    game.Winner = 255;
    CurrentTimeMs += 20;
    game.Step();
    game.Frame();
    data.Present();
    benchmark::DoNotOptimize(data.screen.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_MagicBallTick);

// Thirty objects falling at once over the five columns, the catcher walking; they are put back at the top
// before each tick.
void BM_CatchManTick(benchmark::State& state) {
  ActionData& data = Action();
  ZQW_CatchManHandle game(0);
  for (int i = 0; i < ZQW_CatchManHandle::kSlots; ++i) {
    ZQW_CatchManHandle::TSlot& s = game.Slots.emplace_back();
    s.column = static_cast<uint8_t>(i % 5 + 1);
    s.speed = static_cast<uint8_t>(i % 3 + 1);
    s.x = s.column * 100;
    s.y = 30 + 12 * i;
  }
  game.Dropped = ZQW_CatchManHandle::kSlots;
  const std::vector<ZQW_CatchManHandle::TSlot> start = game.Slots;
  uint16_t right = 39;
  for (auto _ : state) {
    std::copy(start.begin(), start.end(), game.Slots.begin());
    game.Missed = 0;
    game.Ended = false;
    CurrentTimeMs += 20;
    if (game.CatcherState == 1) game.KeyDown(right, 0);
    game.Step();
    game.Frame();
    data.Present();
    benchmark::DoNotOptimize(data.screen.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_CatchManTick);

// The dodging fight in play: seven enemies walking and shooting, the figure following the mouse; the
// countdown and the figure are kept alive.
void BM_DodgingTick(benchmark::State& state) {
  ActionData& data = Action();
  TDodgeFight game;
  for (auto _ : state) {
    game.fight.countdown = 30;
    game.player.hit = false;
    CurrentTimeMs += 20;
    game.Step();
    game.Frame();
    data.Present();
    benchmark::DoNotOptimize(data.screen.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_DodgingTick);

}  // namespace bench_minigames_action
