// The town events on the ordinary maps: the town invasion event started and ended in one of four towns
// (100), event NPCs placed or taken away (101), the remaining count (102), the event town and flag (103),
// the staged event of map 2806 (173, 174), the mini-game an event starts (180) and six event switches with
// one NPC each (183, 185, 198, 203, 205, 213).
#include <array>
#include <random>

#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_hunter.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace {

TTownEventState town;
constexpr uint16_t kGhostFigure = 10664;

// The control panel shows the running event's kind and remaining count, and the NPC rules read them.
void PanelEvent() {
  if (!qe_ControlForm) return;
  qe_ControlForm->eventShown = town.running;
  qe_ControlForm->eventMode = town.kind;
  qe_ControlForm->eventRemaining = town.remaining;
}

int GhostDraw() {
  if (SpecialFightRandom) return SpecialFightRandom(4) & 3;
  static std::mt19937 draw{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 3)(draw);
}
constexpr int32_t kRoamingFirst = 60234;

template <typename F>
void ForEachNpc(F f) {
  if (!qe_NPCManager) return;
  for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
    if (Tqe_NPC* n = qe_NPCManager->GetNpc(i)) f(*n);
}

Tqe_NPC* NthNpc(int32_t code, int32_t n) {
  return qe_NPCManager ? qe_NPCManager->GetNpc(qe_NPCManager->FindNthByCode(code, n)) : nullptr;
}

void Show(Tqe_NPC* npc, uint8_t shown) {
  if (npc) Tqe_NPCManager::SetNpcShown(*npc, shown);
}

struct TPlace {
  int32_t x, y;
};
bool At(const Tqe_NPC& n, TPlace p) { return n.HomeX == p.x && n.HomeY == p.y; }

void GuardPlaces(TPlace shown, TPlace hidden) {
  ForEachNpc([&](Tqe_NPC& n) {
    if (n.Code != 60007) return;
    if (At(n, shown)) Show(&n, 1);
    else if (At(n, hidden)) Show(&n, 0);
  });
}

void Invasion(uint8_t, TEventsData& data) {
  const uint8_t k = data.U8();
  const int32_t map = EventOwnMap();
  if (k == 0) {
    town.running = 0;
    town.kind = 0;
    town.remaining = 0;
    PanelEvent();
    switch (map) {
      case 1300: GuardPlaces({140, 460}, {320, 400}); break;
      case 2800: GuardPlaces({420, 1400}, {540, 1420}); break;
      case 3300: GuardPlaces({920, 520}, {1000, 480}); break;
      case 8100: GuardPlaces({780, 460}, {920, 400}); break;
      default: break;
    }
    ForEachNpc([](Tqe_NPC& n) {
      if ((n.Code >= 60028 && n.Code <= 60063) || n.Code == 60862) Show(&n, 0);
    });
    return;
  }
  if (k > 4) return;
  const uint8_t running = data.U8(), kind = data.U8();
  // The mini-games read the event (its phase is the last byte).
  qe_SceneHosting.EventState = {k, running, kind};
  town.flag = 1;
  if (qe_ControlForm) {
    qe_ControlForm->eventSide = k;
    qe_ControlForm->eventDrawMode = 1;
  }
  town.running = running;
  town.kind = kind;
  PanelEvent();
  if (kind == 3) {
    if (map == 3300) Show(NthNpc(60862, 1), 1);
    return;
  }
  if (qe_ControlForm && qe_ControlForm->IsInRaceMaps()) {
    // The ghost event on the race maps dresses every figure but the statues (figures 41xxx) and the race
    // NPCs 55001..55004 as one of the four ghosts.
    auto ghostly = [](uint16_t figure, uint16_t code) { return figure / 1000 != 41 && (code < 55001 || code > 55004); };
    ForEachNpc([&](Tqe_NPC& n) {
      if (ghostly(n.Figure(), n.Code)) n.SetFigure(static_cast<uint16_t>(kGhostFigure + GhostDraw()));
    });
    if (qe_HunterManager)
      for (int32_t i = 0; i < qe_HunterManager->UsedCount; ++i)
        if (Tqe_Hunter* h = qe_HunterManager->GetHunter(i); h && ghostly(h->Figure, h->Code))
          h->Figure = static_cast<uint16_t>(kGhostFigure + GhostDraw());
    return;
  }
  if (map != 1300 && map != 2800 && map != 3300 && map != 8100) return;
  static constexpr std::array<std::array<TPlace, 2>, 4> kSwap = {{{{{1000, 480}, {920, 520}}},
                                                                  {{{320, 400}, {140, 460}}},
                                                                  {{{540, 1420}, {420, 1400}}},
                                                                  {{{920, 400}, {780, 460}}}}};
  GuardPlaces(kSwap[k - 1][0], kSwap[k - 1][1]);
}

void PlaceNpcs(uint8_t, TEventsData& data) {
  const uint16_t n = data.U16();
  for (uint16_t i = 0; i < n; ++i) {
    const uint16_t code = data.U16(), x = data.U16(), y = data.U16();
    const uint8_t action = data.U8();
    if (qe_ControlForm && qe_ControlForm->IsInRaceMaps()) {
      // On the race maps the event places copies of the first NPC of the code and takes them away again.
      if (qe_NPCManager) qe_NPCManager->SpawnOrRemove(code, x, y, action);
      continue;
    }
    bool done = false;
    ForEachNpc([&](Tqe_NPC& npc) {
      if (done || npc.Code != code) return;
      if (action == 1 && npc.Shown == 0) {
        npc.X = npc.HomeX = x;
        npc.Y = npc.HomeY = y;
        Show(&npc, 1);
        done = true;
      } else if (action == 2 && npc.Shown != 0 && npc.HomeX == x && npc.HomeY == y) {
        Show(&npc, 0);
        done = true;
      }
    });
  }
}

// The event state byte of an NPC is its battle flag ("战役进行中" is drawn over it while it is 1).
void NpcStates(uint8_t, TEventsData& data) {
  const uint16_t n = data.U16();
  for (uint16_t i = 0; i < n; ++i) {
    const uint16_t code = data.U16(), x = data.U16(), y = data.U16();
    const uint8_t state = data.U8();
    bool done = false;
    ForEachNpc([&](Tqe_NPC& npc) {
      if (done || npc.Code != code || !At(npc, {x, y})) return;
      npc.BattleFlag = state;
      done = true;
    });
  }
}

void RoamingNpcs(uint8_t, TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t code = data.Id();
    const uint16_t x = data.U16(), y = data.U16();
    const uint8_t action = data.U8();
    if (action == 2 && qe_PlayerManager)
      for (auto& p : qe_PlayerManager->RoamingNpcPlaces)
        if (p.Code == static_cast<int16_t>(code) && p.X == x && p.Y == y) p = {};
    const TRoamingSpot* spot = nullptr;
    for (const TRoamingSpot& s : RoamingSpots())
      if (s.x == x && s.y == y) {
        spot = &s;
        break;
      }
    if (!spot) continue;
    if (action == 1) {
      if (code != kRoamingFirst && code != kRoamingFirst + 1) throw TEventsShort("roaming NPC code other than 60234, 60235");
      if (qe_PlayerManager)
        qe_PlayerManager->RoamingNpcPlaces[static_cast<size_t>(code - kRoamingFirst)] = {static_cast<int16_t>(code), spot->map, x, y};
    }
    if (spot->map != EventOwnMap()) continue;
    if (Tqe_NPC* npc = NthNpc(code, 1)) {
      npc->X = npc->HomeX = x;
      npc->Y = npc->HomeY = y;
      if (action == 1 || action == 2) Show(npc, action == 1 ? 1 : 0);
    }
  }
}

void Remaining(uint8_t, TEventsData& data) {
  town.remaining = data.U16();
  PanelEvent();
}

void TownAndFlag(uint8_t, TEventsData& data) {
  const uint8_t side = data.U8(), flag = data.U8();
  town.flag = flag;
  if (qe_ControlForm) {
    qe_ControlForm->eventSide = side;
    qe_ControlForm->eventDrawMode = flag;
  }
}

uint8_t Stage() { return qe_ControlForm ? qe_ControlForm->eventStage : 0; }

void Progress(uint8_t, TEventsData& data) {
  const uint8_t n = data.U8();
  const uint8_t stage = Stage();
  if (((stage >= 1 && stage <= 4) || stage == 6 || stage == 7) && n >= 1 && n <= 22) {
    town.progress[n - 1u] = 1;
    static constexpr std::array<std::array<int32_t, 2>, 8> kShown = {
        {{60777, 1}, {60777, 2}, {60778, 1}, {60779, 1}, {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2}}};
    if (n >= 13 && n <= 20) Show(NthNpc(kShown[n - 13u][0], kShown[n - 13u][1]), 1);
  }
  if (stage == 5) {
    town.progress[0] = town.progress[1] = 1;
    if (n > 20) throw TEventsShort("progress flag above 22");
    town.progress[n + 1u] = 1;
  }
}

void StageOf2806(uint8_t, TEventsData& data) {
  const uint8_t t = data.U8();
  if (t < 1 || t > 7) return;
  if (qe_ControlForm) qe_ControlForm->eventStage = t;
  if (EventOwnMap() != 2806) return;
  // The NPCs of the stages are the codes 41269..41275.
  Show(NthNpc(41268 + t, 1), 1);
}

void MiniGame(uint8_t, TEventsData& data) {
  const uint16_t a = data.U16(), b = data.U16(), c = data.U16();
  town.miniGame = {a, b, c};
  qe_SceneHosting.EventGameParams = {a, b, c};
  if (qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(61 + (b + c) % 4);
}

void Switch(uint8_t subCode, TEventsData& data) {
  struct TSwitch {
    uint8_t sub;
    int32_t map, npc;
  };
  static constexpr std::array<TSwitch, 6> kSwitches = {{{183, 66, 60913}, {185, 1300, 60916}, {198, 3300, 60935},
                                                         {203, 2800, 60967}, {205, 1300, 60983}, {213, 2801, 38414}}};
  const uint8_t v = data.U8();
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    if (kSwitches[i].sub != subCode) continue;
    if (v == 1) town.switches[i] = 1;
    else if (v == 2 && subCode != 213) town.switches[i] = 0;
    // The NPC show rules read the command bar's display flags 1..6.
    if (qe_CommandForm) qe_CommandForm->NpcDisplayFlags[i + 1] = town.switches[i];
    if (EventOwnMap() == kSwitches[i].map) Show(NthNpc(kSwitches[i].npc, 1), town.switches[i]);
  }
}

}  // namespace

TTownEventState& EventTownState() { return town; }

const std::array<TRoamingSpot, 104>& RoamingSpots() {
  // Eight spots on each of the twelve maps the two roaming NPCs visit, and eight more on map 1000; the
  // x coordinates differ from spot to spot, so a reported place names one spot.
  static const std::array<TRoamingSpot, 104> spots = [] {
    static constexpr int32_t kMaps[12] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9151, 9350, 9351};
    std::array<TRoamingSpot, 104> t{};
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = {kMaps[i % 12], static_cast<int32_t>(200 + 10 * i), static_cast<int32_t>(300 + 20 * (i % 12))};
    return t;
  }();
  return spots;
}

void RegisterEventTown() {
  BindEventsSubcode(100, Invasion);
  BindEventsSubcode(101, PlaceNpcs);
  BindEventsSubcode(102, Remaining);
  BindEventsSubcode(103, TownAndFlag);
  BindEventsSubcode(104, NpcStates);
  BindEventsSubcode(112, RoamingNpcs);
  BindEventsSubcode(173, Progress);
  BindEventsSubcode(174, StageOf2806);
  BindEventsSubcode(180, MiniGame);
  for (uint8_t s : {183, 185, 198, 203, 205, 213}) BindEventsSubcode(s, Switch);
}
