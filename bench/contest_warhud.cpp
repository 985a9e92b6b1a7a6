// The war HUD's frame against the 20 ms game tick (the counter is the time divided by the tick): the HUD
// drawn with a full war table (14 seats with their hero, stat, ability and item blocks) over a war battle of
// 14 fighters, the mouse moving over its command buttons, skill slots and item slots so that each frame draws
// a hint or a tooltip (goal: under 0.03).
#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <string>
#include <utility>

#include "bench_tick.h"
#include "contest_bench.h"
#include "features/contest/qe_warmode_hud.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/sov_Warkind19Form.h"
#include "net/qe_comm.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "world/qe_world.h"

namespace bench_contest_warhud {

constexpr int32_t kOwnId = 10001;

void Put(std::span<uint8_t> b, size_t at, uint32_t v, int width) {
  for (int k = 0; k < width; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}

// Seats 1..14 taken, side 1 and 2 alternating; every seat with learned skills, effects and six items.
void FillWarTable() {
  for (int s = 1; s <= 14; ++s) {
    WarSeatRecord& r = WarSeats[static_cast<size_t>(s)];
    r.PlayerId = s == 1 ? kOwnId : 20000 + s;
    r.HeroNumber = static_cast<uint8_t>(s);
    r.HeroBlock[0] = 10;
    r.HeroBlock[1] = static_cast<uint8_t>(s);
    r.HeroBlock[2] = static_cast<uint8_t>(1 + s % 2);
    for (size_t k = 0; k < 5; ++k) Put(r.HeroBlock, 8 + 2 * k, 100 + k, 2);
    Put(r.HeroBlock, 30, 5000, 4);
    Put(r.HeroBlock, 34, 9000, 4);
    Put(r.HeroBlock, 38, 12345, 4);
    for (size_t k = 0; k < 4; ++k) r.HeroBlock[42 + k] = 3;
    Put(r.StatBlock, 0, 800, 4);
    Put(r.StatBlock, 4, 1000, 4);
    Put(r.StatBlock, 8, 300, 4);
    Put(r.StatBlock, 12, 500, 4);
    for (size_t k = 0; k < 12; ++k) {
      r.AbilityBlock[6 * k] = static_cast<uint8_t>(1 + k % 3);
      Put(r.AbilityBlock, 6 * k + 1, 4079 + static_cast<uint32_t>(k), 2);
      r.AbilityBlock[6 * k + 3] = static_cast<uint8_t>(1 + k);
    }
    for (size_t k = 0; k < 6; ++k) {
      Put(r.ItemBlock, 3 * k, 4000 + static_cast<uint32_t>(k), 2);
      r.ItemBlock[3 * k + 2] = 5;
    }
  }
}

void BM_WarHudFrameWithHover(benchmark::State& state) {
  benchkit::ContestDrawing drawing;
  Tqe_MenuHandler menu;
  RV = new TRV();
  qe_ManManager = new Tqe_ManManager();
  qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(kOwnId));
  qe_ManManager->MyRole->NowMap = 17001;
  qe_Role = new Tqe_Role(kOwnId, "Hero");
  qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
  FillWarTable();
  RV->FightKind = 19;
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.FightKind = 19;
  for (int i = 0; i < 14; ++i) {
    Human& p = f.Players[i];
    p.InUse = 1;
    p.Id = p.Code = WarSeats[static_cast<size_t>(i + 1)].PlayerId;
    p.WarTeam = static_cast<uint8_t>(i + 1);
    p.Side = static_cast<uint8_t>(1 + (i + 1) % 2);
    p.Life = p.MaxLife = 1000;
  }
  f.PlayerCount = 14;
  auto* hud = new Tsov_WarHud();
  qe_WarHud = hud;
  hud->State.OwnSeat = 1;
  hud->State.SelectSeat(1);
  hud->LoadHeroSkills();
  for (int k = 1; k <= 4; ++k) hud->SetSkillLevel(k, 3);
  for (int k = 1; k <= 7; ++k) hud->Markers[static_cast<size_t>(k)] = THudTeamMarker{20000 + k, 60, 40, 17001, 140, 740};
  hud->SetVisible(true);
  // The mouse over the four command buttons, the four skill slots, the six item slots and open ground.
  std::array<std::pair<int, int>, 15> points{};
  for (int j = 1; j <= 4; ++j) {
    points[static_cast<size_t>(j - 1)] = {624 + 38 * j, 500};
    points[static_cast<size_t>(j + 3)] = {624 + 38 * j, 548};
  }
  for (int slot = 1; slot <= 6; ++slot) points[static_cast<size_t>(7 + slot)] = {535 + 36 * ((slot - 1) % 3), slot <= 3 ? 504 : 550};
  points[14] = {300, 520};
  size_t k = 0;
  for (auto _ : state) {
    menu.MouseX = points[k].first;
    menu.MouseY = points[k].second;
    k = (k + 1) % points.size();
    hud->Update(menu);
    benchmark::DoNotOptimize(drawing.backSurface.Pixels());
  }
  benchkit::TickShare(state);
  delete hud;
  qe_WarHud = nullptr;
}
BENCHMARK(BM_WarHudFrameWithHover)->Unit(benchmark::kMicrosecond);

}  // namespace bench_contest_warhud
