#include "features/contest/qe_eventnpcs.h"

#include <array>
#include <optional>

#include "core/qe_msgbody.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestrows.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace {

std::optional<std::vector<TEventPlace>>& PlaceStore() {
  static std::optional<std::vector<TEventPlace>> store;
  return store;
}

// The mark slot of an event NPC code, -1 for a code without one.
int MarkSlot(uint32_t code) {
  if (code >= 59000 && code <= 59004) return static_cast<int>(code - 59000);
  if (code >= 59011 && code <= 59024) return static_cast<int>(code - 59011 + 5);
  return -1;
}

constexpr std::array<uint16_t, 6> kTownNpcMaps = {4000, 5000, 6000, 7000, 8000, 9151};

struct TPostPlace {
  uint16_t X, Y;
};
constexpr std::array<TPostPlace, 24> kPostPlaces = {{{200, 1740},  {300, 1700},  {40, 1640},   {140, 1580},
                                                     {860, 1420},  {960, 1380},  {720, 1320},  {840, 1260},
                                                     {1600, 1160}, {1640, 1280}, {1860, 1420}, {2080, 1380},
                                                     {480, 940},   {700, 860},   {480, 780},   {260, 860},
                                                     {620, 260},   {380, 200},   {620, 120},   {800, 200},
                                                     {2020, 340},  {1980, 320},  {1940, 300},  {1900, 280}}};
constexpr uint16_t kPostMap = 2885;

struct TWanderPlace {
  uint16_t Map, X, Y;
};
constexpr std::array<TWanderPlace, 24> kWanderPlaces = {{{3301, 702, 808},    {3302, 171, 399},   {3303, 2234, 1250},
                                                         {3304, 1536, 594},   {3305, 1074, 410},  {3307, 1322, 682},
                                                         {1301, 1446, 450},   {1302, 2200, 604},  {1303, 2189, 731},
                                                         {1304, 1033, 795},   {1305, 2159, 639},  {1306, 268, 294},
                                                         {8101, 1396, 612},   {8102, 948, 930},   {8103, 1507, 889},
                                                         {8104, 1003, 513},   {8105, 719, 673},   {8106, 1293, 103},
                                                         {2801, 3455, 2003},  {2802, 1686, 610},  {2803, 834, 418},
                                                         {10702, 1536, 818},  {10703, 729, 455},  {10704, 1495, 765}}};
constexpr uint32_t kWanderingNpc = 60375;

// The first NPC of the manager's list with the code (nullptr when none).
Tqe_NPC* NpcOfCode(uint32_t code) {
  if (!qe_NPCManager) return nullptr;
  const int32_t slot = qe_NPCManager->FindByCode(static_cast<int32_t>(code), -1);
  return slot < 0 ? nullptr : qe_NPCManager->GetNpc(slot);
}

void MoveNpc(Tqe_NPC& npc, int32_t x, int32_t y) {
  npc.X = npc.HomeX = npc.TargetX = x;
  npc.Y = npc.HomeY = npc.TargetY = y;
}

void Show(Tqe_NPC& npc, bool on) { Tqe_NPCManager::SetNpcShown(npc, on ? 1 : 0); }

void MarkedEventNpcs(TMsgBody& in) {
  const uint16_t here = ContestOwnMap();
  while (in.Remaining() >= 9) {
    const uint32_t code = in.U32();
    const uint16_t x = in.U16(), y = in.U16();
    const uint8_t state = in.U8();
    const int slot = MarkSlot(code);
    if (state == 2 && qe_PlayerManager) {
      for (auto& p : qe_PlayerManager->NpcPlaces)
        if (p.Code == static_cast<int16_t>(code) && p.X == x && p.Y == y) {
          p = {};
          break;
        }
    }
    const TEventPlace* place = nullptr;
    for (const TEventPlace& p : EventPlaceTable())
      if (p.X == x && p.Y == y && (state != 1 || slot >= 0)) {
        place = &p;
        break;
      }
    if (!place) continue;
    if (state == 1 && qe_PlayerManager)
      qe_PlayerManager->NpcPlaces[static_cast<size_t>(slot)] = {static_cast<int16_t>(code), place->Map, x, y};
    if (place->Map != here) continue;
    if (Tqe_NPC* npc = NpcOfCode(code)) {
      MoveNpc(*npc, x, y);
      if (state == 1 || state == 2) Show(*npc, state == 1);
    }
  }
}

void TownNpcs(TMsgBody& in, bool present) {
  const uint16_t here = ContestOwnMap();
  while (in.Remaining() >= 4) {
    const uint32_t code = in.U32();
    if (code < 59005 || code > 59010) continue;
    const size_t i = code - 59005;
    if (qe_PlayerManager) qe_PlayerManager->NpcPlaceFlags[i] = present ? 1 : 0;
    if (here != kTownNpcMaps[i]) continue;
    if (Tqe_NPC* npc = NpcOfCode(code)) Show(*npc, present);
  }
}

void TownNpcsGone(TMsgBody& in) { TownNpcs(in, false); }
void TownNpcsBack(TMsgBody& in) { TownNpcs(in, true); }

void PostSlots(TMsgBody& in) {
  const bool onPost = ContestOwnMap() == kPostMap;
  if (qe_ControlForm) qe_ControlForm->trainingSpotCounts.fill(0);
  if (onPost && qe_NPCManager)
    for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
      if (Tqe_NPC* n = qe_NPCManager->GetNpc(i); n && n->Code >= 56660 && n->Code <= 56665) Show(*n, false);
  while (in.Remaining() >= 3) {
    const uint8_t slot = in.U8();
    const uint16_t value = in.U16();
    if (slot < 1 || slot > 24) continue;
    if (qe_ControlForm) qe_ControlForm->trainingSpotCounts[slot] = value;
    if (!onPost || !qe_NPCManager) continue;
    const TPostPlace& p = kPostPlaces[slot - 1u];
    for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
      if (Tqe_NPC* n = qe_NPCManager->GetNpc(i); n && n->X == p.X && n->Y == p.Y) {
        Show(*n, true);
        break;
      }
  }
}

void AppearanceNotice(TMsgBody& in) {
  in.Need(8);
  const uint16_t id = in.U16(), map = in.U16();
  uint16_t x = in.U16(), y = in.U16();
  const bool gm = qe_Role && qe_Role->GameMasterFlag != 0;
  const std::string gmLine =
      "** " + std::to_string(map) + "-" + std::to_string(x) + "-" + std::to_string(y) + "**";
  if (map == 2000 || map == 4000) x = static_cast<uint16_t>(x + 12800);
  if (map == 3000 || map == 4000) y = static_cast<uint16_t>(y + 9600);
  if (map == 5000) x = static_cast<uint16_t>(x + 25600);
  std::string name;
  if (const uint16_t index = FindNpcRecord(id); NpcTable[index].Id == id) name = NpcTable[index].Name;
  const std::string head = CutContestText(CutContestText(name + " ", 21) + "出现在", 27);
  ContestNotice(head + EventTownName(map) + std::to_string(x) + "," + std::to_string(y), 0);
  if (gm) ContestNotice(gmLine, 1);
}

void WanderingNpc(TMsgBody& in) {
  const uint8_t n = in.U8();
  const uint16_t here = ContestOwnMap();
  if (qe_ControlForm) qe_ControlForm->eventMap = 0;
  for (const TWanderPlace& p : kWanderPlaces)
    if (p.Map == here)
      if (Tqe_NPC* npc = NpcOfCode(kWanderingNpc)) Show(*npc, false);
  const bool placed = n >= 1 && n <= 24;
  if (placed && kWanderPlaces[n - 1u].Map == here)
    if (Tqe_NPC* npc = NpcOfCode(kWanderingNpc)) {
      MoveNpc(*npc, kWanderPlaces[n - 1u].X, kWanderPlaces[n - 1u].Y);
      Show(*npc, true);
    }
  if (qe_ControlForm) qe_ControlForm->eventMap = placed ? kWanderPlaces[n - 1u].Map : 0;
}

}  // namespace

std::vector<TEventPlace> ReadEventPlaces(const std::string& bytes) {
  std::vector<TEventPlace> places;
  plat::ByteReader in(bytes);
  const uint16_t count = in.U16();
  while (places.size() < count && in.Remaining() >= 6) {
    TEventPlace p;
    p.Map = in.U16();
    p.X = in.U16();
    p.Y = in.U16();
    places.push_back(p);
  }
  if (places.size() < count) WriteWarningLog("event places: the file ends inside its table");
  return places;
}

std::vector<TEventPlace>& EventPlaceTable() {
  auto& store = PlaceStore();
  if (!store) {
    store.emplace();
    std::string bytes;
    if (auto path = ResolveDataFile("dat\\EventPlace.dat"); path && plat::ReadWholeFile(*path, bytes))
      *store = ReadEventPlaces(bytes);
  }
  return *store;
}

void ResetEventPlaces() { PlaceStore().reset(); }

std::string EventTownName(uint16_t map) {
  if (map >= 1000 && map <= 1999) return "蝴蝶谷";
  if (map >= 2000 && map <= 2999) return "恒山";
  if (map >= 3000 && map <= 3999) return "崆峒";
  if (map >= 4000 && map <= 4999) return "衡山";
  if (map >= 5000 && map <= 5999) return "京城";
  if (map >= 6000 && map <= 6999) return "西夏城";
  if (map >= 7000 && map <= 7999) return "泰山";
  if (map >= 8000 && map <= 8999) return "扬州";
  switch (map) {
    case 9000: return "辽国";
    case 9151: return "大兴安岭";
    case 9350: return "外国市集";
    case 9351: return "大里城";
    case 9352: return "回族市集";
    default: return std::string();
  }
}

void RegisterEventNpcRows() {
  SetActivityRow(18, MarkedEventNpcs);
  SetActivityRow(19, TownNpcsGone);
  SetActivityRow(20, TownNpcsBack);
  SetActivityRow(21, PostSlots);
  SetActivityRow(90, AppearanceNotice);
  SetActivityRow(92, WanderingNpc);
}
