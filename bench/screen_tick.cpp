// The client's own time per 20 ms tick on the screens a player sees, driven as the running program drives
// it: the client is built by the game's wiring on the headless display from a copy of the sample data
// folder, logs in to the loopback test server over real TCP by typed keys, and every measured step is one
// pass of the program's loop (input, the game tick with its drawing and the present). The server's step
// between two ticks is not counted. Screens: the town, the town while the demo's fireworks run, the fight,
// the sea and two mini-games. Counters: share_of_20ms_tick (the mean step over the tick, goal at most 0.03),
// p95_share (the 95th percentile step) and scene_kind (the scene the steps ran in, so a run that left its
// screen shows it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_tick.h"
#include "platform/input.h"
#include "shared_sample_folder.h"
#include "stage/qe_scene.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "world/qe_mapctrl.h"

namespace bench_screen_tick {

// One client on the sample data against its own loopback server, from the login to the game stage.
class ScreenTickClient {
 public:
  explicit ScreenTickClient(const std::string& account) {
    client_.Prepare();
    std::string error;
    if (!sampletest::CopySampleFolder(dir_.Path(), error)) {
      error_ = error;
      return;
    }
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path() / "diziv");
    server_ = std::make_unique<testserver::TTestServer>(testserver::Script{});
    server_->EnableLoginScenario(true);
    if (!server_->Listen(0)) {
      error_ = "the test server could not listen";
      return;
    }
    auto params = testkit::LauncherParams();
    for (size_t i = 0; i + 1 < params.size(); ++i)
      if (params[i] == "-gwsport") params[i + 1] = std::to_string(server_->Port());
    client_.Start(dir_.Path() / "diziv", params);
    started_ = true;
    Steps(3);
    Key(plat::Key::Space);
    Type(account);
    Key(plat::Key::Return);
    Type("demo1");
    Key(plat::Key::Return);
    // In the game once the client has sent its option settings (kind 36) after choosing the character (25).
    for (int i = 0; i < 2500 && !InGame(); ++i) Step();
    if (!InGame()) error_ = "no game stage for " + account;
  }
  ~ScreenTickClient() {
    if (started_) client_.Stop();
    server_.reset();
    if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_);
  }
  const std::string& Error() const { return error_; }

  // One loop pass of the client with the server's step before it; the client's part is timed.
  double TimedStep() {
    server_->Step();
    const auto start = std::chrono::steady_clock::now();
    client_.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void Step() {
    server_->Step();
    client_.Step();
    std::this_thread::yield();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

 private:
  void Key(plat::Key k) {
    client_.InjectKey(k);
    Steps(2);
  }
  void Type(const std::string& text) {
    client_.InjectText(text);
    Steps(2);
  }
  bool InGame() const { return testserver::SettingsSentSinceSelection(server_->Seen()); }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  std::unique_ptr<testserver::TTestServer> server_;
  std::filesystem::path oldCwd_;
  std::string error_;
  bool started_ = false;
};

// Logs in as the account, runs `warm` ticks (and, with `ready`, until it holds, at most 3,000 ticks), then
// times one tick per iteration. With `stay`, every timed tick must begin on the screen (`ready` holds): a run
// that leaves it fails.
template <typename Ready>
void RunScreen(benchmark::State& state, const std::string& account, int warm, Ready ready, bool stay = false) {
  ScreenTickClient c(account);
  if (!c.Error().empty()) {
    state.SkipWithError(c.Error().c_str());
    return;
  }
  c.Steps(warm);
  for (int i = 0; i < 3000 && !ready(); ++i) c.Step();
  if (!ready()) {
    state.SkipWithError("the screen did not come up");
    return;
  }
  std::vector<double> steps;
  steps.reserve(static_cast<size_t>(state.max_iterations));
  double live = 0;
  for (auto _ : state) {
    if (stay && !ready()) {
      state.SkipWithError(("the screen ended after " + std::to_string(steps.size()) + " timed ticks").c_str());
      break;
    }
    const double s = c.TimedStep();
    state.SetIterationTime(s);
    steps.push_back(s);
    if (qe_MapCtrl) live += qe_MapCtrl->LiveFireworks();
    std::this_thread::yield();
  }
  double sum = 0;
  for (double s : steps) sum += s;
  std::sort(steps.begin(), steps.end());
  const double n = static_cast<double>(steps.size());
  state.counters["share_of_20ms_tick"] = n > 0 ? sum / n / 0.020 : 0;
  state.counters["p95_share"] = n > 0 ? steps[static_cast<size_t>(n * 0.95)] / 0.020 : 0;
  state.counters["scene_kind"] = qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1;
  state.counters["live_fireworks"] = n > 0 ? live / n : 0;
}

constexpr int kScreenTicks = 1500;  // 30 s on the game clock

bool Always() { return true; }
bool InScene(int kind) { return qe_SceneCtrl && qe_SceneCtrl->SceneKind == kind; }

void BM_TownTick(benchmark::State& state) {
  RunScreen(state, "town1", 200, [] { return InScene(Tqe_SceneCtrl::kTileMap); });
}
BENCHMARK(BM_TownTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kScreenTicks))->Unit(benchmark::kMicrosecond);

// The demo's account: the fireworks begin a few seconds (real time) after the entry.
void BM_TownFireworksTick(benchmark::State& state) {
  RunScreen(state, "hero1", 200, [] { return InScene(Tqe_SceneCtrl::kTileMap) && qe_MapCtrl && qe_MapCtrl->LiveFireworks() > 20; });
}
BENCHMARK(BM_TownFireworksTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kScreenTicks))->Unit(benchmark::kMicrosecond);

void BM_FightTick(benchmark::State& state) {
  RunScreen(state, "fight1", 100, [] { return InScene(Tqe_SceneCtrl::kFight); });
}
BENCHMARK(BM_FightTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kScreenTicks))->Unit(benchmark::kMicrosecond);

void BM_SeaTick(benchmark::State& state) { RunScreen(state, "sea1", 200, Always); }
BENCHMARK(BM_SeaTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kScreenTicks))->Unit(benchmark::kMicrosecond);

// Fishing (a scene mini-game of 60 s on the game clock).
void BM_FishingTick(benchmark::State& state) {
  RunScreen(state, "mga4", 100, [] { return InScene(Tqe_SceneCtrl::kMiniGame); });
}
BENCHMARK(BM_FishingTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kScreenTicks))->Unit(benchmark::kMicrosecond);

// The dodging fight from its start (the test server offers it 3 s after the entry): 5 s on the game clock, which
// its first round always lasts (2 s before the arrows fly, then at least the 3 s its end stands).
constexpr int kDodgingTicks = 250;
void BM_DodgingScreenTick(benchmark::State& state) {
  RunScreen(state, "act4", 100, [] { return InScene(Tqe_SceneCtrl::kMiniGame) && qe_SceneCtrl->SceneMode == 3; }, true);
}
BENCHMARK(BM_DodgingScreenTick)->UseManualTime()->Iterations(benchkit::FixedIterations(kDodgingTicks))->Unit(benchmark::kMicrosecond);

}  // namespace bench_screen_tick
