// The activity message (kind 50) and its windows against the 20 ms game tick (the counters are times divided
// by the tick): 100 mixed bodies, whole and cut short, of every registered row through the kind-50 handler
// while the famous-family room and the query pop-up are open, a cut body refused as the message dispatcher
// refuses it (the handler throws TNetRangeError, caught here) (goal: under 0.05); one frame of the room with
// its 24 members and the query pop-up, drawn by the real text renderer (goal: under 0.03).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "contest_bench.h"
#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestrows.h"
#include "net/qe_comm.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "testsupport/test_session.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace bench_contest_activity {

constexpr int kRoomMembers = 24;
constexpr int32_t kFirstMemberId = 30001;

// The world, the role and the windows' surfaces, made once; every activity row of the contest registered once.
struct TActivityStage {
  benchkit::ContestDrawing drawing;
  Tqe_MenuHandler menu;

  TActivityStage() {
    qe_MenuHandler = &menu;
    qe_Mans = new Tqe_ManManager();
    qe_Mans->MyRole = qe_Mans->GetMan(qe_Mans->AddMan(10001));
    for (int i = 0; i < kRoomMembers; ++i) {
      Tqe_Man* m = qe_Mans->GetMan(qe_Mans->AddMan(kFirstMemberId + i));
      if (m) m->SetName("Member" + std::to_string(i + 1));
    }
    qe_Role = new Tqe_Role(10001, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    RegisterContestActivityRows();
  }
};

TActivityStage& Stage() {
  static TActivityStage* stage = new TActivityStage();
  return *stage;
}

// The room of battle 3 with eight members in each camp, and the query pop-up; made again when a row closed one.
void OpenActivityWindows() {
  if (!qe_FamousFight) {
    std::string join = std::string(1, '\x21') + plat::ByteWriter().U8(3).U16(600).Take();
    for (int i = 0; i < kRoomMembers; ++i)
      join += plat::ByteWriter().U32(static_cast<uint32_t>(kFirstMemberId + i)).U8(static_cast<uint8_t>(1 + i / 8)).Take();
    HandleActivityMessage(join);
  }
  if (!qe_Pop5) OpenQueryPop(3, 1);
}

// The sub-codes 12..130 that have a row.
std::vector<uint8_t> ActivityRowSubCodes() {
  std::vector<uint8_t> rows;
  for (int sub = 12; sub <= 130; ++sub)
    if (ActivityRow(static_cast<uint8_t>(sub))) rows.push_back(static_cast<uint8_t>(sub));
  return rows;
}

// 100 bodies over every sub-code that has a row: for each, a body cut after the sub-code, one of a few
// fields and one of many, with small values so that counts and indices stay in range.
std::vector<std::string> MixedBodies() {
  const std::vector<uint8_t> rows = ActivityRowSubCodes();
  std::vector<std::string> bodies;
  if (rows.empty()) return bodies;
  for (size_t i = 0; bodies.size() < 100; ++i) {
    std::string body(1, static_cast<char>(rows[i % rows.size()]));
    static constexpr size_t kLengths[3] = {0, 6, 40};
    const size_t length = kLengths[(i + i / rows.size()) % 3];
    for (size_t k = 0; k < length; ++k) body += static_cast<char>(1 + (i + k) % 3);
    bodies.push_back(std::move(body));
  }
  return bodies;
}

void BM_ActivityMixedBodies100(benchmark::State& state) {
  TActivityStage& stage = Stage();
  testkit::TTestSession session;
  const std::vector<std::string> bodies = MixedBodies();
  if (bodies.empty()) return state.SkipWithError("no activity row is registered");
  state.counters["rows"] = static_cast<double>(ActivityRowSubCodes().size());
  OpenActivityWindows();
  int64_t refused = 0;
  for (auto _ : state) {
    for (const std::string& body : bodies) {
      try {
        HandleContestActivity(body);
      } catch (const TNetRangeError&) {
        ++refused;  // a cut body: the dispatcher logs a warning and drops it
      }
      OpenActivityWindows();
    }
    benchmark::DoNotOptimize(stage.drawing.backSurface.Pixels());
  }
  state.counters["refused_per_pass"] =
      state.iterations() ? static_cast<double>(refused) / static_cast<double>(state.iterations()) : 0.0;
  benchkit::TickShare(state);
}
BENCHMARK(BM_ActivityMixedBodies100)->Unit(benchmark::kMicrosecond);

void BM_FamousRoomAndQueryPopFrame(benchmark::State& state) {
  TActivityStage& stage = Stage();
  testkit::TTestSession session;
  OpenActivityWindows();
  int members = 0;
  for (const auto& camp : qe_FamousFight->Camps)
    for (const auto& m : camp) members += m.Id != 0 && !m.Name.empty();
  if (members != kRoomMembers) return state.SkipWithError("the room does not hold its 24 named members");
  qe_FamousFight->SetVisible(true);
  qe_Pop5->SetVisible(true);
  for (auto _ : state) {
    qe_FamousFight->Update(stage.menu);
    qe_Pop5->Update(stage.menu);
    benchmark::DoNotOptimize(stage.drawing.backSurface.Pixels());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_FamousRoomAndQueryPopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_contest_activity
