// 100 mixed shell messages (timed effects with ten records each, numbered notices, announcements, service
// results) through the stage controller's dispatcher in the game stage, the notice queue emptied per run.
// "tick_share" is the time of one run as a share of one 20 ms game tick (the goal: under 0.05).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_tick.h"
#include "windows/charwin/qe_effectmanager.h"
#include "foundation/CommonOperator.h"
#include "net/qe_msgsend.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"

namespace bench_shell_messages {

std::string Le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

struct Fixture {
  Tqe_StageCtrl* stage = nullptr;
  std::vector<std::pair<uint8_t, std::string>> messages;
  Fixture() {
    stage = new Tqe_StageCtrl();
    qe_StageCtrl = stage;
    qe_MsgSender = new Tqe_MsgSender();
    stage->EnterGameStage();
    stage->Stage = 3;
    EffectManager = new TEffectManager();
    EffectTBManager = new TEffectTBManager();
    for (int id = 1; id <= 10; ++id) {
      EffectRecord r;
      r.Id = id;
      r.SetName("效果" + std::to_string(id));
      const std::string shown = "攻击力提升";
      r.NameArea[322] = static_cast<uint8_t>(shown.size());
      std::copy(shown.begin(), shown.end(), r.NameArea.begin() + 323);
      EffectTBManager->Records.push_back(r);
    }
    EffectTBManager->Count = 10;
    std::string effects = std::string("\x02\x02\x01\x0a", 4);
    for (int id = 1; id <= 10; ++id)
      effects += Le(static_cast<uint64_t>(id), 4) + Le(0, 1) + Le(3600000ull * static_cast<uint64_t>(id), 8) +
                 Le(1, 4) + Le(2, 4) + Le(3, 4);
    for (int i = 0; i < 25; ++i) {
      messages.emplace_back(93, effects);
      messages.emplace_back(93, std::string("\x05", 1) + Le(static_cast<uint64_t>(1 + i * 7 % 300), 2) + Le(0, 1));
      messages.emplace_back(20, std::string("\x03", 1) + "系统讯息测试第" + std::to_string(i) + "条");
      messages.emplace_back(26, Le(static_cast<uint64_t>(24 + i % 50), 1));
    }
  }
};

void BM_ShellMessages(benchmark::State& state) {
  static Fixture f;
  for (auto _ : state) {
    for (const auto& [kind, body] : f.messages) f.stage->Dispatch(kind, body);
    qe_NoteForm->Notices.clear();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.messages.size()));
  benchkit::TickShare(state, 1.0, "tick_share");
}
BENCHMARK(BM_ShellMessages);

}  // namespace bench_shell_messages
