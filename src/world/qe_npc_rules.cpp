// The show rules of the NPCs: the full evaluation at placement and on the GM's re-application, the
// edge-triggered updates of the double hour and the quarter, and the rules of the draw list.
#include <initializer_list>

#include "core/qe_notice.h"
#include "platform/clock.h"
#include "map/qe_scenestate.h"
#include "world/qe_npc.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"

namespace {

bool NpcRulesIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool OneOf(int32_t v, std::initializer_list<int32_t> list) {
  for (int32_t x : list)
    if (v == x) return true;
  return false;
}
int32_t Hour() { return qe_SceneState ? qe_SceneState->GameDoubleHour : 0; }
int32_t Quarter() { return qe_SceneState ? qe_SceneState->GameQuarter : 0; }

bool Code39Group(int32_t c) { return NpcRulesIn(c, 39001, 39008) || NpcRulesIn(c, 39010, 39019) || c == 39029 || c == 39030; }
bool WindowCode(int32_t c) { return OneOf(c, {13009, 15013, 22026, 30024}); }

// The maps of the placement tables.
bool PlacementMap(int32_t map) {
  return OneOf(map, {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9151, 9350, 9351, 9352});
}

struct TMapPoint {
  int32_t Map, X, Y;
};
constexpr TMapPoint k60375Points[] = {
    {3301, 702, 808},   {3302, 171, 399},  {3303, 2234, 1250}, {3304, 1536, 594}, {3305, 1074, 410},
    {3307, 1322, 682},  {1301, 1446, 450}, {1302, 2200, 604},  {1303, 2189, 731}, {1304, 1033, 795},
    {1305, 2159, 639},  {1306, 268, 294},  {8101, 1396, 612},  {8102, 948, 930},  {8103, 1507, 889},
    {8104, 1003, 513},  {8105, 719, 673},  {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455}, {10704, 1495, 765},
};

}  // namespace

void Tqe_NPC::Show() {
  Shown = 1;
  StateClock = RestStart = CurrentTimeMs;
}

void Tqe_NPC::Hide() {
  Shown = 0;
  Halt();
}

bool Tqe_NPC::ApplyCodeRules(int32_t code) {
  TNpcHooks& h = NpcHooks();
  const int32_t map = NpcOwnMap();
  if (map == 2807 && code == 38708) return true;
  if (code == 38414) {
    Shown = h.NpcDisplayFlag(6);
    return Shown == 0;
  }
  if (NpcRulesIn(code, 56660, 56665)) {
    Shown = h.TrainingSpotCount(SpotIndex) != 0 ? 1 : 0;
    return Shown == 0;
  }
  if (NpcRulesIn(code, 55001, 55004) || NpcRulesIn(code, 60028, 60063)) {
    Shown = 0;
    return true;
  }
  auto placed = [&](int32_t table, int32_t entry) {
    if (!PlacementMap(map)) return true;
    const TNpcPlacement p = h.Placement(table, entry);
    if (p.Code != static_cast<int16_t>(code) || p.Map != map) return true;
    X = HomeX = p.X;
    Y = HomeY = p.Y;
    Shown = 1;
    return false;
  };
  if (NpcRulesIn(code, 59000, 59004)) return placed(0, code - 59000);
  if (NpcRulesIn(code, 59011, 59024)) return placed(0, code - 59006);
  if (NpcRulesIn(code, 59005, 59010)) {
    Shown = h.PlacementFlag(code - 59005);
    return Shown == 0;
  }
  if (code == 60007) {
    if (h.EventOn()) return false;
    if ((map == 1300 && HomeX == 320 && HomeY == 400) || (map == 2800 && HomeX == 540 && HomeY == 1420) ||
        (map == 3300 && HomeX == 1000 && HomeY == 480) || (map == 8100 && HomeX == 920 && HomeY == 400)) {
      Shown = 0;
      return true;
    }
    return false;
  }
  if (code == 60234 || code == 60235) return placed(1, code - 60234);
  if (code == 60375) {
    if (map != h.EventMap()) {
      Shown = 0;
      return true;
    }
    for (const auto& p : k60375Points)
      if (p.Map == map) {
        X = HomeX = p.X;
        Y = HomeY = p.Y;
      }
    Shown = 1;
    return false;
  }
  if (code == 60862) {
    if (!h.EventOn()) {
      Shown = 0;
      return true;
    }
    if (map == 3300 && h.EventSide() == 1) Shown = 1;
    return false;
  }
  static constexpr int32_t kFlagCodes[5] = {60913, 60916, 60935, 60967, 60983};
  for (int32_t i = 0; i < 5; ++i)
    if (code == kFlagCodes[i]) {
      Shown = h.NpcDisplayFlag(i + 1);
      return Shown == 0;
    }
  return false;
}

void Tqe_NPC::ApplyShowRules() {
  const int32_t map = NpcOwnMap(), h = Hour(), q = Quarter(), c = Code, n = Number;
  Shown = 1;
  if (qe_NpcHideSwitch == 1 && c / 1000 == 41) Shown = 0;
  if (ApplyCodeRules(c)) Shown = 0;
  auto set = [&](bool on) { Shown = on ? 1 : 0; };
  if (OneOf(map, {3000, 5000, 6000, 8000}) && c == 56483) return set(h == 0 || h == 1);
  if (map == 8000 && (c == 39003 || c == 39007)) Shown = 0;
  if ((OneOf(map, {1304, 3301, 8101, 10702}) && c == 39035) || (map == 2801 && c == 39003)) Shown = 0;
  if (map == 2806 && NpcRulesIn(c, 41269, 41275)) {
    static constexpr int32_t kNumbers[7] = {6, 9, 7, 10, 11, 12, 8};
    Shown = 0;
    const int32_t i = c - 41269;
    if (n == kNumbers[i] && NpcHooks().EventStage() == i + 1) Shown = 1;
    return;
  }
  if (map == 3313 && c == 38536) return set(h == 0 && q >= 1 && q <= 3);
  if (map == 9113 && c == 22085) return set(h == 0 && q == 0);
  if (map == 3324 && c == 23005) return set(h == 8 && q == 3);
  if (map == 2822 && (n == 5 || n == 6)) return set(h == 10 || h == 11);
  if (map == 5000 && NpcRulesIn(n, 141, 144)) return set(h == 0);
  if (map == 5000 && n == 145) return set(h <= 1 || h >= 10);
  if ((map == 6000 && n == 144) || (map == 3000 && n == 115)) return set(h <= 1 || h >= 10);
  if (map == 15 && c == 26049) return set(h == 8);
  if ((map == 2402 && OneOf(n, {16, 17, 21})) || (map == 4000 && n == 124) || WindowCode(c)) {
    if (WindowHides(StartHour(), EndHour(), h)) Shown = 0;
    return;
  }
  if (Code39Group(c) && h == 0) Shown = 0;
}

void Tqe_NPCManager::SetNpcShown(Tqe_NPC& npc, uint8_t shown) {
  npc.Shown = shown;
  if (NpcOwnMap() == 8000 && (npc.Code == 39003 || npc.Code == 39007)) npc.Shown = 0;
}

void Tqe_NPCManager::ReapplyShowRules() {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8) return;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_NPC* n = GetNpc(i)) n->ApplyShowRules();
}

void Tqe_NPCManager::ApplyDoubleHour(int32_t h) {
  const int32_t map = NpcOwnMap();
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_NPC* p = GetNpc(i);
    if (!p) continue;
    Tqe_NPC& npc = *p;
    const int32_t c = npc.Code, n = npc.Number;
    auto showIf = [&](bool on) { on ? npc.Show() : npc.Hide(); };
    if (map == 2822 && (n == 5 || n == 6)) showIf(h == 10 || h == 11);
    else if (map == 5000 && NpcRulesIn(n, 141, 144)) showIf(h == 0);
    else if (map == 5000 && n == 145) showIf(h <= 1 || h >= 10);
    else if ((map == 6000 && n == 144) || (map == 3000 && n == 115)) showIf(h <= 1 || h >= 10);
    else if (map == 15 && c == 26049) showIf(h == 8);
    else if ((map == 4000 && n == 124) || (map == 2402 && OneOf(n, {16, 17, 21})) || WindowCode(c)) {
      const int32_t end = npc.EndHour() >= 11 ? 0 : npc.EndHour() + 1;
      if (h == npc.StartHour()) npc.Show();
      else if (h == end) npc.Hide();
    } else if (Code39Group(c)) {
      if (h == 0) {
        SetNpcShown(npc, 0);
        npc.Halt();
      } else if (h == 1) {
        npc.StateClock = npc.RestStart = CurrentTimeMs;
        SetNpcShown(npc, 1);
      }
    } else if (c == 56483) {
      showIf(h == 0);
    }
  }
}

void Tqe_NPCManager::ApplyQuarter() {
  const int32_t map = NpcOwnMap(), h = Hour(), q = Quarter();
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_NPC* p = GetNpc(i);
    if (!p) continue;
    auto showIf = [&](bool on) { on ? p->Show() : p->Hide(); };
    if (map == 3313 && p->Code == 38536) showIf(h == 0 && q >= 1 && q <= 3);
    else if (map == 3324 && p->Code == 23005) showIf(h == 8 && q == 3);
    else if ((map == 9113 && p->Code == 22085) || (map == 3501 && p->Code == 58021)) showIf(h == 0 && q == 0);
  }
}

bool Tqe_NPCManager::PassesDrawRules(Tqe_NPC& npc) {
  const int32_t map = NpcOwnMap();
  if (map == 2801 && npc.Code == 17019 && Hour() != 6) return false;
  if (map == 2496 && npc.Code == 60457) {
    const uint32_t now = CurrentTimeMs;
    if (now < CycleClock + 60000) {
      if (npc.Shown) GameNotice("留拔...", 0);
      npc.Shown = 0;
    } else {
      npc.Shown = 1;
    }
    if (now > CycleClock + 63000) CycleClock = now;
  }
  return true;
}
