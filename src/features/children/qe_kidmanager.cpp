#include "features/children/qe_kidmanager.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "features/children/qe_childmanager.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_KidManager* qe_KidManager = nullptr;

int32_t CurrentTownCode(int32_t map) {
  const int32_t h = map / 100;
  if (h == 13 || h == 28 || h == 33 || h == 81 || h == 107) return h;
  if (map != 0 && map % 1000 == 0) return map / 1000;
  if (map == 9852) return 98;
  if (map == 9804) return 7;
  return -1;
}

namespace {
bool IsTourCode(uint16_t code) { return TChild_Route::TourListOfCode(code) >= 0; }
bool IsTourTown(int32_t town) { return town > 12 && town != 98; }
Tqe_Player* PlayerOf(uint32_t childId) {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(static_cast<int32_t>(childId - TVor_ChildManager::kIdOffset)));
}

// The id, figure, items, name and state a record takes from a tour entry or from a child's info.
template <class From>
void TakeLook(ChildRecord& r, const From& from) {
  r.Id = from.Id;
  r.Style = from.Style;
  r.Look = from.Look;
  r.Item1 = from.Item1;
  r.Item3 = from.Item3;
  r.Item6 = from.Item6;
  r.Name = from.Name;
  r.State = from.State;
}
}  // namespace

int32_t TVor_KidManager::IndexOf(uint32_t id) const {
  if (id == 0) return -1;
  const auto it = slotOfId_.find(id);
  return it == slotOfId_.end() ? -1 : it->second;
}

int32_t TVor_KidManager::SlotFor(uint32_t id) {
  if (id == 0) return -1;  // 0 marks a free record
  int32_t slot = IndexOf(id);
  if (slot >= 0) return slot;
  for (int32_t i = 0; holes_ > 0 && i < count_; ++i)
    if (records_[static_cast<size_t>(i)].Id == 0) {
      --holes_;
      slotOfId_[id] = i;
      return i;
    }
  if (count_ >= kSlots) {
    if (!fullWarned_) WriteWarningLog("kid registry: all 2800 records in use, child " + std::to_string(id) + " dropped");
    fullWarned_ = true;
    return -1;
  }
  slotOfId_[id] = count_;
  return count_++;
}

int32_t TVor_KidManager::AddTourEntry(const ChildTourEntry& e) {
  const int32_t slot = SlotFor(e.Id);
  if (slot < 0) return -1;
  ChildRecord& r = records_[static_cast<size_t>(slot)];
  TakeLook(r, e);
  r.PlaceCode = e.PlaceCode;
  r.Seconds = e.Seconds;
  r.TourLook = e.TourLook;
  r.Stamp = CurrentTimeMs;
  return slot;
}

int32_t TVor_KidManager::StoreInfo(const ChildInfo& c) {
  const int32_t slot = SlotFor(c.Id);
  if (slot < 0) return -1;
  ChildRecord& r = records_[static_cast<size_t>(slot)];
  TakeLook(r, c);
  r.WorkItem = c.WorkItem;
  r.WorkSpot = c.WorkSpot;
  r.X = c.X;
  r.Y = c.Y;
  return slot;
}

void TVor_KidManager::Remove(uint32_t id) {
  const int32_t slot = IndexOf(id);
  if (slot < 0) return;
  records_[static_cast<size_t>(slot)] = {};
  slotOfId_.erase(id);
  ++holes_;
  while (count_ > 0 && records_[static_cast<size_t>(count_ - 1)].Id == 0) {
    --count_;
    --holes_;
  }
}

int32_t TVor_KidManager::GetInfo(uint32_t id, ChildInfo& c) const {
  const int32_t slot = IndexOf(id);
  if (slot < 0) return -1;
  const ChildRecord& r = records_[static_cast<size_t>(slot)];
  c = {};
  c.Id = r.Id;
  c.Style = r.Style;
  c.Look = r.Look;
  c.Item1 = r.Item1;
  c.Item3 = r.Item3;
  c.Item6 = r.Item6;
  c.Name = r.Name;
  c.State = r.State;
  c.WorkItem = r.WorkItem;
  c.X = r.X;
  c.Y = r.Y;
  return slot;
}

void TVor_KidManager::SetState(uint32_t id, uint8_t state) {
  const int32_t slot = IndexOf(id);
  if (slot >= 0) records_[static_cast<size_t>(slot)].State = state;
}

bool TVor_KidManager::IsTourMapHere(int list) const {
  if (!qe_ChildRoute) return false;
  const int32_t map = ChildCurrentMap();
  for (const CityChildEntry& e : qe_ChildRoute->TourList(list))
    if (static_cast<int32_t>(e.Map) == map) return true;
  return false;
}

uint8_t TVor_KidManager::SecondsWalked(const ChildRecord& r) const {
  return static_cast<uint8_t>(std::min<uint32_t>(255, (CurrentTimeMs - r.Stamp) / 1000 + r.Seconds));
}

void TVor_KidManager::SpawnTourChild(int32_t slot, int32_t town) {
  if (slot < 0 || slot >= count_ || !qe_ChildManager || !qe_ChildRoute) return;
  const ChildRecord r = records_[static_cast<size_t>(slot)];
  if (qe_ChildManager->IndexOfChild(r.Id) >= 0) return;
  const int list = TChild_Route::TourListOfTown(town);
  int index = 0;
  const bool found = IsTourCode(r.PlaceCode) ? qe_ChildRoute->CityTourProgress(list, SecondsWalked(r), index)
                                             : qe_ChildRoute->RouteProgress(r.PlaceCode, SecondsWalked(r), index);
  if (!found) return;
  if (list != -1 && !IsTourMapHere(list)) return;
  ChildInfo info;
  GetInfo(r.Id, info);
  TVor_ChildMan* f = qe_ChildManager->GetChild(qe_ChildManager->ShowChild(info));
  if (!f) return;
  if (IsTourTown(town)) {
    const auto& points = qe_ChildRoute->TourList(list);
    f->TourList = static_cast<uint8_t>(list);
    if (index < static_cast<int>(points.size()) - 1) {
      f->PointIndex = static_cast<int8_t>(std::min(index, 127));
      f->GoToTourPoint();
    } else if (!points.empty()) {
      const CityChildEntry& last = points.back();
      f->Map = static_cast<uint16_t>(last.Map);
      f->PlaceAt(last.X, last.Y, f->Direction);
      f->Visible = 0;
    }
  } else {
    f->Route = qe_ChildRoute->GetRoute(r.PlaceCode);
    if (index < 18) {
      f->WalkRouteFrom(index);
    } else {
      f->PlaceAt(f->Route.Points[19][0], f->Route.Points[19][1], f->Direction);
      f->PointIndex = 19;
    }
  }
}

void TVor_KidManager::ReadTourList(std::string_view body) {
  TMsgBody in(body);
  in.Skip(2);
  const int32_t town = CurrentTownCode(ChildCurrentMap());
  while (in.Remaining() >= ChildTourEntry::kSize) {
    ChildTourEntry e;
    e.Id = in.U32();
    e.Style = in.U8();
    e.Look = in.U8();
    e.Item1 = in.I16();
    e.Item3 = in.I16();
    e.Item6 = in.I16();
    e.Name = in.ShortString(16);
    e.State = in.U8();
    e.PlaceCode = in.U16();
    e.Seconds = in.U8();
    e.TourLook = in.U16();
    if (Tqe_Player* p = PlayerOf(e.Id)) p->hasChild = 1;
    const int32_t slot = AddTourEntry(e);
    if (slot < 0) continue;
    const int32_t placeTown = e.PlaceCode / 100;
    if (!qe_ChildManager) continue;
    const int32_t index = qe_ChildManager->IndexOfChild(e.Id);
    if (TVor_ChildMan* f = qe_ChildManager->GetChild(index)) {
      if (qe_ChildRoute) f->Route = qe_ChildRoute->GetRoute(e.PlaceCode);
      f->State = e.State;
      if (e.TourLook != 0) {
        f->Transformed = 1;
        f->TransformedLook = e.TourLook;
      }
      qe_ChildManager->StartEffect(index, placeTown == town ? 1 : 3);
    } else if (placeTown == town) {
      SpawnTourChild(slot, town);
    }
  }
}

void TVor_KidManager::ShowOwnersChild(int32_t ownerId, int32_t manIndex) {
  if (!qe_PlayerManager || !qe_ChildManager || !qe_Mans) return;
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(ownerId));
  const uint32_t id = static_cast<uint32_t>(ownerId) + TVor_ChildManager::kIdOffset;
  const int32_t slot = IndexOf(id);
  if (!p || slot < 0 || !p->hasChild || records_[static_cast<size_t>(slot)].State != 0) return;
  if (manIndex == -1) manIndex = qe_Mans->IndexOfId(ownerId);
  const Tqe_Man* m = qe_Mans->GetMan(manIndex);
  if (!m) return;
  records_[static_cast<size_t>(slot)].X = static_cast<uint16_t>(m->X);
  records_[static_cast<size_t>(slot)].Y = static_cast<uint16_t>(m->Y);
  ChildInfo info;
  GetInfo(id, info);
  qe_ChildManager->ShowChild(info);
  if (m->CartId != 0) {
    qe_ChildManager->PlaceInCart(manIndex, -1);
  } else if (m->Aboard) {
    qe_ChildManager->SetBoatMode(ownerId, 1);
    qe_ChildManager->PlaceOnBoat(ownerId, m->X, m->Y);
  }
}

void TVor_KidManager::SpawnTourChildrenHere() {
  const int32_t town = CurrentTownCode(ChildCurrentMap());
  for (int32_t i = 0; i < count_; ++i) {
    const ChildRecord& r = records_[static_cast<size_t>(i)];
    if (r.Id != 0 && (r.State == 5 || r.State == 6) && r.PlaceCode / 100 == town) SpawnTourChild(i, town);
  }
}

void TVor_KidManager::StartWalkFor(TVor_ChildMan& f, int32_t town, uint16_t placeCode) {
  if (IsTourTown(town)) {
    f.TourList = static_cast<uint8_t>(TChild_Route::TourListOfTown(town));
    f.PointIndex = 0;
    f.GoToTourPoint();
  } else if (qe_ChildRoute) {
    f.Route = qe_ChildRoute->GetRoute(placeCode);
    f.StartRoute();
  }
}

void TVor_KidManager::PlaceChanged(uint32_t id, uint16_t placeCode) {
  const int32_t town = CurrentTownCode(ChildCurrentMap());
  const int32_t slot = IndexOf(id);
  TVor_ChildMan* f = qe_ChildManager ? qe_ChildManager->Find(id) : nullptr;
  auto update = [&](bool resetSeconds) {
    if (slot < 0) return;
    ChildRecord& r = records_[static_cast<size_t>(slot)];
    r.PlaceCode = placeCode;
    r.Stamp = CurrentTimeMs;
    if (resetSeconds) r.Seconds = 0;
  };
  if (placeCode / 100 != town) {
    if (f) {
      f->State = 0;
      qe_ChildManager->RemoveChild(id);
    }
    update(false);
    return;
  }
  if (f) {
    StartWalkFor(*f, town, placeCode);
    update(true);
    return;
  }
  if (IsTourTown(town) && !IsTourMapHere(TChild_Route::TourListOfTown(town))) {
    update(true);
    return;
  }
  ChildInfo info;
  if (GetInfo(id, info) < 0 || !qe_ChildManager) return;
  f = qe_ChildManager->GetChild(qe_ChildManager->ShowChild(info));
  update(true);
  if (f) StartWalkFor(*f, town, placeCode);
}

void TVor_KidManager::ExpireTours() {
  const uint32_t now = CurrentTimeMs;
  for (int32_t i = 0; i < count_; ++i) {
    const ChildRecord& r = records_[static_cast<size_t>(i)];
    if (r.Id != 0 && (r.State == 5 || r.State == 6) && now - r.Stamp > kTourLifeMs) Remove(r.Id);
  }
}
