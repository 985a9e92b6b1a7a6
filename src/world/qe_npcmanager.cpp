#include "world/qe_npcmanager.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "map/qe_worldrandom.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "world/qe_hunter.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"

Tqe_NPCManager* qe_NPCManager = nullptr;
uint8_t qe_NpcHideSwitch = 0;
uint8_t qe_MapTransparencySwitch = 0;
uint8_t qe_GmPlateLayout = 0;

namespace {

bool NpcmanagerIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

constexpr int32_t kSpots[24][2] = {
    {200, 1740},  {300, 1700},  {40, 1640},   {140, 1580},  {860, 1420},  {960, 1380},
    {720, 1320},  {840, 1260},  {1600, 1160}, {1640, 1280}, {1860, 1420}, {2080, 1380},
    {480, 940},   {700, 860},   {480, 780},   {260, 860},   {620, 260},   {380, 200},
    {620, 120},   {800, 200},   {2020, 340},  {1980, 320},  {1940, 300},  {1900, 280},
};

int32_t NpcmanagerCellSize() {
  switch (NpcSceneKind()) {
    case 0: return 48;
    case 1: return 20;
    default: return 0;
  }
}

}  // namespace

bool ToggleNpcHideSwitch(int32_t ownId) {
  if (!qe_GmAccounts.npcHideIds.Contains(ownId)) return false;
  qe_NpcHideSwitch = qe_NpcHideSwitch == 1 ? 0 : 1;
  if (qe_NPCManager) qe_NPCManager->ReapplyShowRules();
  return true;
}

Tqe_NPCManager::Tqe_NPCManager() {
  qe_NpcHideSwitch = 0;
  qe_MapTransparencySwitch = 0;
  ZQW_SceneHandle::GmDisplaySwitch = 0;
  qe_GmPlateLayout = 0;
}

Tqe_NPC* Tqe_NPCManager::GetNpc(int32_t slot) const {
  if (slot < 0 || slot >= UsedCount || slot >= kSlots) return nullptr;
  return Slots[static_cast<size_t>(slot)].get();
}

int32_t Tqe_NPCManager::AddNpc(int32_t number, int32_t code, const std::string& /*name*/) {
  const int32_t map = NpcSceneMap();
  if (map == 3501 && code == 58021 && (qe_SceneState ? qe_SceneState->GameDoubleHour : 0) != 0) return -1;
  if (map == 8206 && code == 60441) return -1;
  int32_t slot = -1;
  if (UsedCount != LiveCount) {
    for (int32_t i = 0; i < UsedCount; ++i)
      if (!Slots[static_cast<size_t>(i)]) {
        slot = i;
        break;
      }
    if (slot < 0) return -1;
  } else {
    if (UsedCount >= kSlots) return -1;
    slot = UsedCount++;
  }
  ++LiveCount;
  auto npc = std::make_unique<Tqe_NPC>();
  npc->Number = number;
  npc->Code = static_cast<uint16_t>(code);
  npc->LoadRecord(FindNpcRecord(static_cast<uint16_t>(code)));
  Slots[static_cast<size_t>(slot)] = std::move(npc);
  return slot;
}

void Tqe_NPCManager::PlaceEntry(Tqe_NPC& npc, std::span<const uint8_t> entry, int32_t cell, bool withName) {
  plat::ByteReader in(entry);
  in.Seek(4);
  std::string name = in.ShortString(20);
  if (withName) npc.Name = std::move(name);
  in.Seek(25);
  const int32_t column = in.I32(), row = in.I32();
  npc.X = npc.WalkStartX = npc.HomeX = CellToPixel(column, cell);
  npc.Y = npc.WalkStartY = npc.HomeY = CellToPixel(row, cell);
  npc.TargetX = npc.X;
  npc.TargetY = npc.Y;
  in.Seek(33);
  npc.Direction = in.U8();
  in.Seek(35);
  npc.MoveKind = in.U8();
  const int32_t c2 = in.I32(), r2 = in.I32();
  npc.SecondX = CellToPixel(c2, cell);
  npc.SecondY = CellToPixel(r2, cell);
  in.Seek(44);
  in.Bytes(npc.Window.data(), npc.Window.size());
}

void Tqe_NPCManager::LoadMapNpcs() {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8 || !qe_EventPack) return;
  const int32_t cell = NpcmanagerCellSize(), map = NpcSceneMap();
  TNpcHooks& h = NpcHooks();
  if (NpcmanagerIn(map, 17216, 17235)) EventSlots.fill(0);
  const int32_t count = std::min(qe_EventPack->NpcCount(), TDorn_EventPack::kMaxNpcEntries);
  for (int32_t i = 0; i < count; ++i) {
    const auto& entry = qe_EventPack->NpcEntries[static_cast<size_t>(i)];
    plat::ByteReader in(std::span<const uint8_t>(entry.data(), entry.size()));
    const int32_t number = in.I16();
    const int32_t code = in.U16();
    const int32_t slot = AddNpc(number, code, {});
    if (slot < 0) continue;
    Tqe_NPC& npc = *Slots[static_cast<size_t>(slot)];
    PlaceEntry(npc, entry, cell, true);
    if (map == 8206 && code == 39003) npc.Name = "对对碰特使";
    if (map == 8206 && code == 39007) npc.Name = "兑换商人";
    if (map == 2885 && NpcmanagerIn(code, 56660, 56665))
      for (int32_t s = 0; s < 24; ++s)
        if (npc.X == kSpots[s][0] && npc.Y == kSpots[s][1]) npc.SpotIndex = static_cast<uint8_t>(s + 1);
    npc.ApplyShowRules();
    ShoutIndex = 0;
    in.Seek(54);
    npc.ShoutTextId = in.I32();
    if (npc.ShoutTextId != 0) {
      npc.Shout = qe_EventPack->GetText(npc.ShoutTextId);
      npc.ShoutTime = CurrentTimeMs;
      for (int32_t t = 0; t < 10; ++t) {
        const int64_t id = static_cast<int64_t>(npc.ShoutTextId) + t;
        if (id <= INT32_MAX) npc.ShoutTexts[static_cast<size_t>(t)] = qe_EventPack->GetText(static_cast<int32_t>(id));
      }
    }
    if (NpcmanagerIn(map, 17216, 17235) && NpcmanagerIn(code, 60777, 60781)) {
      int32_t s = 0;
      const bool first = EventSlots[1] != 0;
      switch (code) {
        case 60777: s = first ? 2 : 1; break;
        case 60778: s = 3; break;
        case 60779: s = 4; break;
        case 60780: s = first ? 6 : 5; break;
        case 60781: s = first ? 8 : 7; break;
      }
      EventSlots[static_cast<size_t>(s)] = code;
      if (!h.EventSlotShown(s)) SetNpcShown(npc, 0);
    }
    if (map == 2800 && code == 41288 && (number == 36 || number == 38 || number == 39)) {
      const int32_t record = number == 36 ? 3 : number == 38 ? 1 : 2;
      const int32_t k = number == 36 ? 0 : number == 38 ? 1 : 2;
      static constexpr uint16_t kSide2[3] = {41390, 41388, 41389}, kSide1[3] = {41387, 41385, 41386};
      const uint8_t side = h.ChampionSide(record);
      if (side == 2) npc.SetFigure(kSide2[k]);
      else if (side == 1) npc.SetFigure(kSide1[k]);
    }
    if (map == 2800 && code == 41288) h.MarkStatueFootprint(npc.Figure(), npc.X, npc.Y);
    if ((map == 2800 || map == 1300 || map == 3300 || map == 8100) && code == 41288) {
      if (number == 13 || number == 14 || number == 37) {
        const uint8_t side = h.RankingUnion().Side;
        if (side == 2) npc.SetFigure(41390);
        else if (side == 1) npc.SetFigure(41387);
      }
      h.SetUnionStatue(npc.X, npc.Y, npc.Figure());
      if (npc.Figure() != 0) h.MarkStatueFootprint(npc.Figure(), npc.X, npc.Y);
    }
    if (h.IsInRaceMaps() && !NpcmanagerIn(code, 55001, 55004) && npc.DisguiseFigure / 1000 != 41)
      npc.DisguiseFigure = static_cast<uint16_t>(10664 + WorldRandom(4));
  }
  if (map == 15195) ShufflePositions(2);
  if (NpcmanagerIn(map, 15462, 15468)) ShufflePositions(1);
}

void Tqe_NPCManager::ShufflePositions(int32_t kind) {
  if (kind != 1 && kind != 2) return;
  const size_t most = kind == 1 ? 4 : 5;
  std::vector<Tqe_NPC*> npcs;
  for (int32_t i = 0; i < UsedCount && npcs.size() < most; ++i)
    if (Tqe_NPC* n = GetNpc(i); n && (kind == 1 ? n->Code == 41231 : (n->Code == 41073 || n->Code == 41074)))
      npcs.push_back(n);
  struct Place {
    int32_t x, y;
  };
  std::vector<Place> places;
  for (const Tqe_NPC* n : npcs) places.push_back({n->X, n->Y});
  // Fisher-Yates over the places found (fewer NPCs than the group's size shuffle among themselves).
  for (size_t i = places.size(); i > 1; --i)
    std::swap(places[i - 1], places[static_cast<size_t>(WorldRandom(static_cast<int32_t>(i)))]);
  for (size_t i = 0; i < npcs.size(); ++i) {
    npcs[i]->X = places[i].x;
    npcs[i]->Y = places[i].y;
    npcs[i]->Halt();  // the new place is also the walk target
  }
}

void Tqe_NPCManager::AddFromEventEntry(int32_t entry) {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8 || !qe_EventPack) return;
  if (entry < 0 || entry > 800 || entry >= qe_EventPack->NpcCount()) return;
  const auto& e = qe_EventPack->NpcEntries[static_cast<size_t>(entry)];
  plat::ByteReader in(std::span<const uint8_t>(e.data(), e.size()));
  const int32_t number = in.I16(), code = in.U16();
  const int32_t slot = AddNpc(number, code, {});
  if (slot < 0) return;
  Tqe_NPC& npc = *Slots[static_cast<size_t>(slot)];
  PlaceEntry(npc, e, NpcmanagerCellSize(), true);
  npc.ApplyShowRules();
}

void Tqe_NPCManager::Clear() {
  for (auto& s : Slots) {
    if (s && qe_MapCtrl) qe_MapCtrl->ForgetObject(s.get());
    if (s && qe_MenuHandler && qe_MenuHandler->Hover == s.get()) qe_MenuHandler->Hover = nullptr;
    s.reset();
  }
  LiveCount = UsedCount = SpawnCount = 0;
}

void Tqe_NPCManager::RemoveAt(int32_t slot) {
  if (UsedCount == 0 || slot < 0 || slot >= UsedCount) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (s) {
    if (qe_MapCtrl) qe_MapCtrl->ForgetObject(s.get());
    if (qe_MenuHandler && qe_MenuHandler->Hover == s.get()) qe_MenuHandler->Hover = nullptr;
    if (qe_MenuHandler && qe_MenuHandler->PrevHover == s.get()) qe_MenuHandler->PrevHover = nullptr;
    --LiveCount;
    s.reset();
  }
  if (slot != UsedCount - 1) s = std::move(Slots[static_cast<size_t>(UsedCount - 1)]);
  --UsedCount;
}

void Tqe_NPCManager::SpawnOrRemove(int32_t code, int32_t x, int32_t y, int32_t kind) {
  if (kind == 1) {
    const int32_t t = FindByCode(code, -1);
    if (t < 0) return;
    const Tqe_NPC& tpl = *Slots[static_cast<size_t>(t)];
    ++SpawnCount;
    const int32_t slot = AddNpc(tpl.Number, code, tpl.Name);
    if (slot < 0) return;
    Tqe_NPC& n = *Slots[static_cast<size_t>(slot)];
    n.Name = tpl.Name;
    n.X = n.WalkStartX = n.HomeX = n.SecondX = n.TargetX = x;
    n.Y = n.WalkStartY = n.HomeY = n.SecondY = n.TargetY = y;
    n.Direction = tpl.Direction;
    n.MoveKind = tpl.MoveKind;
    n.Window = tpl.Window;
    SetNpcShown(n, 1);
  } else if (kind == 2) {
    const int32_t slot = FindByCodeAt(code, x, y);
    if (slot < 0) return;
    RemoveAt(slot);
    --SpawnCount;
  }
}

int32_t Tqe_NPCManager::CodeOfNumber(int32_t number) const {
  const Tqe_NPC* n = FindByNumber(number);
  return n ? n->Code : -1;
}

Tqe_NPC* Tqe_NPCManager::FindByNumber(int32_t number) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_NPC* n = GetNpc(i); n && n->Number == number) return n;
  return nullptr;
}

int32_t Tqe_NPCManager::FindByCode(int32_t code, int32_t number) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_NPC* n = GetNpc(i); n && n->Code == code && (number == -1 || n->Number == number)) return i;
  return -1;
}

int32_t Tqe_NPCManager::FindByCodeAt(int32_t code, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_NPC* n = GetNpc(i); n && n->Code == code && n->HomeX == x && n->HomeY == y) return i;
  return -1;
}

int32_t Tqe_NPCManager::FindNthByCode(int32_t code, int32_t n) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_NPC* p = GetNpc(i); p && p->Code == code && ++seen == n) return i;
  return -1;
}

void Tqe_NPCManager::UpdateChampionStatues() {
  static constexpr int32_t kNumbers[3] = {38, 39, 36};
  static constexpr uint16_t kSide2[3] = {41388, 41389, 41390}, kSide1[3] = {41385, 41386, 41387};
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t slot = FindByCode(41288, kNumbers[k]);
    if (slot < 0) continue;
    const uint8_t side = NpcHooks().ChampionSide(k + 1);
    Slots[static_cast<size_t>(slot)]->SetFigure(side == 2 ? kSide2[k] : side == 1 ? kSide1[k] : 41378);
  }
}

void Tqe_NPCManager::UpdateUnionStatue() {
  TNpcHooks& h = NpcHooks();
  const int32_t slot = FindByCode(41288, 37);
  Tqe_NPC* npc = slot >= 0 ? Slots[static_cast<size_t>(slot)].get() : nullptr;
  const uint8_t side = h.RankingUnion().Side;
  if (side == 2 || side == 1) {
    const uint16_t figure = side == 2 ? 41390 : 41387;
    h.SetUnionStatue(npc ? npc->X : 0, npc ? npc->Y : 0, figure);
    if (npc) npc->SetFigure(figure);
  } else if (h.UnionStatueFigure() != 0) {
    if (npc) npc->SetFigure(41378);
    h.SetUnionStatue(npc ? npc->X : 0, npc ? npc->Y : 0, 0);
  }
}

void Tqe_NPCManager::TickAll() {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8) return;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_NPC* n = GetNpc(i);
    if (!n) continue;
    try {
      n->Tick(*this);
    } catch (...) {
      // one NPC's failure does not stop the others
    }
  }
}

void Tqe_NPCManager::AddToDrawList(int32_t vx, int32_t vy) {
  const int32_t sk = NpcSceneKind();
  if ((sk != 0 && sk != 1) || !qe_MapCtrl) return;
  const int32_t left = sk == 0 ? vx - 45 : vx - 60, right = sk == 0 ? vx + 845 : vx + 860;
  const int32_t bottom = sk == 0 ? vy + 630 : vy + 660;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_NPC* n = GetNpc(i);
    if (!n || !PassesDrawRules(*n) || !n->Shown) continue;
    if (n->X >= left && n->X < right && n->Y >= vy && n->Y < bottom)
      qe_MapCtrl->AddToDrawList(n, TDrawKind::Npc, n->X, n->Y);
  }
}

bool DrawNpcOrHunterEntry(const TDrawEntry& entry, int32_t vx, int32_t vy, Tqe_PlainPic& pic) {
  if (!entry.Object) return false;
  if (entry.Kind == TDrawKind::Npc) {
    const_cast<Tqe_NPC*>(static_cast<const Tqe_NPC*>(entry.Object))->DrawInList(vx, vy, pic);
    return true;
  }
  if (entry.Kind == TDrawKind::Hunter) {
    const_cast<Tqe_Hunter*>(static_cast<const Tqe_Hunter*>(entry.Object))->DrawInList(vx, vy, pic);
    return true;
  }
  return false;
}

void DrawHoveredNpcPlate(int32_t vx, int32_t vy, bool namePlates, const void* hover) {
  if (!hover || namePlates) return;
  if (qe_NPCManager)
    for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
      if (Tqe_NPC* n = qe_NPCManager->GetNpc(i); n == hover) return n->DrawNamePlate(vx, vy);
  if (qe_HunterManager)
    for (int32_t i = 0; i < qe_HunterManager->UsedCount; ++i)
      if (Tqe_Hunter* h = qe_HunterManager->GetHunter(i); h == hover) return h->DrawNamePlate(vx, vy);
}
