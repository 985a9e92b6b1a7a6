#include "features/transport/qe_cartmanager.h"

#include <cmath>
#include <string_view>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/transport/qe_cartwindows.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

using namespace transport;

TVor_CartManager* qe_CartManager = nullptr;

TCartHooks& CartHooks() {
  static TCartHooks hooks;
  return hooks;
}

namespace {

void Warn(int subCode, const std::string& what) {
  WriteWarningLog("kind 185 sub-code " + std::to_string(subCode) + ": " + what);
}

Tqe_Man* OwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }
int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }

Tqe_Man* ManInView(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

void ShowButtons(bool on) {
  if (CartHooks().ShowButtons) CartHooks().ShowButtons(on);
}

void SetRidden(int32_t id) {
  if (qe_Role) qe_Role->vehicleCode = static_cast<uint16_t>(id);
}

void SetOrigin(int32_t x, int32_t y) {
  if (qe_MapCtrl) qe_MapCtrl->PlaceOrigin(x, y);
}

// The rider's wait at a path end (the wait cursor, whose target mode takes every click) is over once the
// server stands his vehicle at a station or carries it on into a map; nothing else would end it.
constexpr int kWaitCursor = 55;
void EndRiderWait() {
  if (!qe_Cursor || qe_Cursor->Kind != kWaitCursor) return;
  qe_Cursor->SetKind(0);
  qe_Cursor->SetTargetMode(false);
  if (qe_SceneCtrl) qe_SceneCtrl->TimedAction = false;
}

void PutOwnMan(int32_t x, int32_t y) {
  if (Tqe_Man* m = OwnMan()) m->PlaceAt(x, y, m->Direction);
}

int OwnMap() {
  if (qe_SceneCtrl && qe_SceneCtrl->MapId != 0) return qe_SceneCtrl->MapId;
  const Tqe_Man* m = OwnMan();
  return m ? m->NowMap : 0;
}

// A passenger entry: a 4-byte id and a seat byte; false (the message ends, what the entries before did
// stays) when cut short or invalid.
bool ReadPassenger(TMsgBody& in, int subCode, int32_t& id, int& seat) {
  if (in.Remaining() < 5) {
    Warn(subCode, "passenger entry cut short");
    return false;
  }
  id = in.I32();
  seat = in.U8();
  if (id < 0 || seat < 1 || seat > kSeats) {
    Warn(subCode, "negative passenger id or seat outside 1..20, rest of the message dropped");
    return false;
  }
  return true;
}

}  // namespace

TVor_CartManager::TVor_CartManager(bool readFiles) {
  if (readFiles) Lines.LoadFiles();
}

TVor_CartManager::~TVor_CartManager() {
  if (qe_CartManager == this) qe_CartManager = nullptr;
}

// ---- frame

void TVor_CartManager::UpdateCarts() {
  for (int i = 0; i < Mark; ++i) {
    if (!Slots[static_cast<size_t>(i)]) continue;
    try {
      Slots[static_cast<size_t>(i)]->Move();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("cart step: ") + e.what());
    }
  }
}

void TVor_CartManager::AddCartsToDrawList(int32_t viewX, int32_t viewY) {
  if (!qe_MapCtrl || (qe_SceneCtrl && qe_SceneCtrl->SceneKind != 0)) return;
  for (int i = 0; i < Mark; ++i) {
    const TVor_Cart* c = Slots[static_cast<size_t>(i)].get();
    if (c && c->X >= viewX - 150 && c->X < viewX + 950 && c->Y >= viewY - 10 && c->Y < viewY + 640)
      qe_MapCtrl->AddToDrawList(c, TDrawKind::Cart, c->X, c->Y);
  }
}

void TVor_CartManager::ClearCarts() {
  for (auto& c : Slots) {
    if (c && qe_MapCtrl) qe_MapCtrl->ForgetObject(c.get());
    c.reset();
  }
  LiveCount = 0;
  Mark = 0;
}

// ---- queries

int TVor_CartManager::FindCartById(int32_t id) const {
  for (int i = 0; i < Mark; ++i)
    if (const TVor_Cart* c = Slots[static_cast<size_t>(i)].get(); c && c->Id == id) return i;
  return -1;
}

TVor_Cart* TVor_CartManager::GetCart(int index) const {
  return index >= 0 && index < Mark ? Slots[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TVor_CartManager::GetSeatPassenger(int slot, int seat) const {
  const TVor_Cart* c = GetCart(slot);
  return c && seat >= 1 && seat <= kSeats ? c->Seats[static_cast<size_t>(seat - 1)] : 0;
}

bool TVor_CartManager::IsCart(const void* object) const {
  if (!object) return false;
  for (int i = 0; i < Mark; ++i)
    if (Slots[static_cast<size_t>(i)].get() == object) return true;
  return false;
}

TVor_Cart* TVor_CartManager::RiddenCart() const {
  if (!qe_Role || qe_Role->vehicleCode == 0) return nullptr;
  return GetCart(FindCartById(qe_Role->vehicleCode));
}

std::vector<int32_t> TVor_CartManager::FellowPassengers() const {
  std::vector<int32_t> ids;
  const TVor_Cart* c = RiddenCart();
  if (!c) return ids;
  for (int32_t id : c->Seats)
    if (id != 0 && id != OwnId() && ManInView(id)) ids.push_back(id);
  return ids;
}

std::string TVor_CartManager::GetFellowPassengers() const {
  const auto ids = FellowPassengers();
  plat::ByteWriter w;
  w.U8(static_cast<uint8_t>(ids.size()));
  for (int32_t id : ids) w.U32(static_cast<uint32_t>(id));
  return w.Take();
}

// ---- slots

int TVor_CartManager::FindFreeSlot() const {
  if (LiveCount == Mark) return Mark;
  for (int i = 0; i < Mark; ++i)
    if (!Slots[static_cast<size_t>(i)]) return i;
  return Mark;
}

int TVor_CartManager::GetOrCreate(int32_t id) {
  const int known = FindCartById(id);
  if (known >= 0) return known;
  const int slot = FindFreeSlot();
  if (slot >= kSlots) return -1;
  ++LiveCount;
  if (slot == Mark) ++Mark;
  Slots[static_cast<size_t>(slot)] = std::make_unique<TVor_Cart>(this);
  return slot;
}

void TVor_CartManager::SetUp(TVor_Cart& c, int32_t id) {
  c.Id = id;
  c.Kind = static_cast<uint8_t>(id / 100);
  c.Run = static_cast<uint8_t>(id % 100);
  c.SetLineLook(c.Kind);
  if (IsFerryLine(c.Kind)) c.FrameInterval = 120;
}

void TVor_CartManager::RemoveCart(int32_t id) {
  const int slot = FindCartById(id);
  if (slot < 0) return;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(Slots[static_cast<size_t>(slot)].get());
  Slots[static_cast<size_t>(slot)].reset();
  --LiveCount;
  while (Mark > 0 && !Slots[static_cast<size_t>(Mark - 1)]) --Mark;
}

// ---- placement

void TVor_CartManager::PlaceCart(int slot, int stopValue) {
  TVor_Cart* c = GetCart(slot);
  if (!c) return;
  const int id = Lines.RouteStationId(stopValue, c->Kind);
  c->CurrentStation = static_cast<uint8_t>(id);
  if (stopValue % 2 != 0) {
    const int j = (stopValue + 1) / 2;
    const TCartRoute* r = Lines.Route(c->Kind);
    const int ordinal = Lines.StationOrdinal(id);
    if (ordinal == -1 || !r || j < 1 || j > r->StationCount) return;
    StandAtStation(slot, ordinal, j);
    c->TargetX = c->StartX = c->X;
    c->TargetY = c->StartY = c->Y;
    c->Moving = 0;
    c->AtStation = 1;
    c->StartTime = CurrentTimeMs;
  } else {
    c->AtStation = 0;
    PlaceByTimetable(c->Kind, slot, stopValue);
  }
}

void TVor_CartManager::StandAtStation(int slot, int ordinal, int j) {
  TVor_Cart* c = GetCart(slot);
  const TCartStation* s = Lines.Station(ordinal);
  if (!c || !s) return;
  if (c->Kind == 1 || c->Kind == 5) {
    c->X = s->Stand1X;
    c->Y = s->Stand1Y;
  } else if (c->Kind == 2 || c->Kind == 6) {
    c->X = s->Stand2X;
    c->Y = s->Stand2Y;
  } else {
    StandingPlace(c->Kind, j, c->X, c->Y);
  }
  if (const TPairDirection* d = StationDeparture(c->Kind, j)) {
    c->SetPair(d->Pair);
    c->Direction = d->Direction;
  }
}

void TVor_CartManager::EnterAtMapStop(int slot) {
  TVor_Cart* c = GetCart(slot);
  const TCartRoute* r = c ? Lines.Route(c->Kind) : nullptr;
  if (!r) return;
  const int map = OwnMap();
  for (int i = std::max<int>(c->NextMapStopIndex, 1); i <= r->MapStopCount; ++i) {
    const TRouteMapStop& m = r->MapStops[static_cast<size_t>(i - 1)];
    if (m.Map != map) continue;
    c->X = c->TargetX = c->StartX = m.X;
    c->Y = c->TargetY = c->StartY = m.Y;
    c->Moving = 1;
    if (const TPairDirection* e = MapEntry(c->Kind, i)) {
      c->SetPair(e->Pair);
      c->Direction = e->Direction;
    }
    ++c->NextMapStopIndex;
    c->StartTime = CurrentTimeMs;
    return;
  }
}

void TVor_CartManager::TerminusTest(TVor_Cart& c) const {
  const TLineLook* look = LineLook(c.Kind);
  if (look && c.CurrentStation == look->Terminus && c.NextMapStopIndex != 0) c.NotTerminus = 0;
}

void TVor_CartManager::ArriveAtStation(int slot, int stationId) {
  TVor_Cart* c = GetCart(slot);
  if (!c) return;
  const int n = Lines.StationOrdinal(stationId);
  const int i = Lines.RouteStopValue(stationId, c->Kind, c->NextMapStopIndex) / 2 + 1;
  StandAtStation(slot, n, i);
  c->TargetX = c->StartX = c->X;
  c->TargetY = c->StartY = c->Y;
  c->Moving = 0;
  c->WayPointIndex = 0;
  c->CurrentStation = static_cast<uint8_t>(stationId);
  c->AtStation = 1;
  c->NextMapStopIndex = static_cast<uint8_t>(Lines.NextMapStopIndex(c->Kind, 0, i));
  TerminusTest(*c);
}

// ---- timetable placement

int32_t TVor_CartManager::GameMinute() const {
  if (!qe_SceneCtrl) return 0;
  const uint32_t inQuarter = (CurrentTimeMs - qe_SceneCtrl->GameClockStart) % Tqe_SceneState::kQuarterMs;
  const int32_t quarters = ((qe_SceneCtrl->GameTime() % 96) + 96) % 96;
  return static_cast<int32_t>(inQuarter / 5000) + quarters * 15;
}

int32_t TVor_CartManager::RunOffset(int kind, int run) {
  if (kind == 1 || kind == 2) return run * 120;
  if (kind == 3 || kind == 4) return run * 120 + 30;
  if (kind == 5 || kind == 6) return run * 60 + 60;
  return 0;
}

namespace {

// The first and last path of leg j of a line (0, 0 when the line has no such leg).
void LegPaths(int kind, int j, int& first, int& last) {
  first = last = 0;
  const TPairDirection* from = StationDeparture(kind, j);
  const TPairDirection* to = StationDeparture(kind, j + 1);
  if (!from || !to) return;
  first = PathOfPair(kind, from->Pair);
  const bool lastLeg = StationDeparture(kind, j + 2) == nullptr;
  last = lastLeg ? static_cast<int>(SegmentOrder(kind).size()) : PathOfPair(kind, to->Pair) - 1;
}

}  // namespace

int TVor_CartManager::LegPathOnMap(int kind, int stopValue, int map) const {
  int first = 0, last = 0;
  LegPaths(kind, stopValue / 2, first, last);
  for (int p = first; p >= 1 && p <= last; ++p)
    if (MapOfPath(kind, p) == map) return p;
  return 0;
}

int32_t TVor_CartManager::PathEndMinute(int kind, int stopValue, int path) const {
  const TCartRoute* r = Lines.Route(kind);
  if (!r) return 0;
  const int j = stopValue / 2;
  int first = 0, last = 0;
  LegPaths(kind, j, first, last);
  if (path == last) return j >= 1 && j < 30 ? r->Stations[static_cast<size_t>(j)].Arrival : 0;
  const auto order = SegmentOrder(kind);
  if (path < 1 || path >= static_cast<int>(order.size())) return 0;
  const int next = order[static_cast<size_t>(path)];
  for (int i = 1; i <= MapEntryCount(kind); ++i)
    if (MapEntry(kind, i)->Pair == next) return i <= 30 ? r->MapStops[static_cast<size_t>(i - 1)].Minute : 0;
  return 0;
}

void TVor_CartManager::PlaceByTimetable(int kind, int slot, int stopValue) {
  TVor_Cart* c = GetCart(slot);
  if (!c) return;
  const int path = LegPathOnMap(kind, stopValue, OwnMap());
  if (path == 0) return;
  const int64_t base = PathEndMinute(kind, stopValue, path);
  const int64_t product = (base + RunOffset(kind, c->Run) - GameMinute()) * 5 * c->Speed;
  PlaceOnMapPath(slot, stopValue, static_cast<double>(product) / 2.3);
}

void TVor_CartManager::PlaceOnMapPath(int slot, int stopValue, double distance) {
  Accumulator = 0;
  TVor_Cart* c = GetCart(slot);
  if (!c) return;
  const int path = LegPathOnMap(c->Kind, stopValue, OwnMap());
  const std::vector<uint32_t>* points = path ? Lines.Path(c->Kind, path) : nullptr;
  if (!points || points->empty()) return;
  const int index = FindPointFromEnd(*points, distance);
  PutOnPath(slot, *points, index, SegmentOrder(c->Kind)[static_cast<size_t>(path - 1)]);
}

int TVor_CartManager::FindPointFromEnd(const std::vector<uint32_t>& path, double distance) {
  const int h = static_cast<int>(path.size()) - 1;
  int result = h > 0 ? h / 2 : 0;
  for (int k = h; k >= 1; --k) {
    const double dx = static_cast<double>(path[static_cast<size_t>(k)] & 0xFFFF) - (path[static_cast<size_t>(k - 1)] & 0xFFFF);
    const double dy = static_cast<double>(path[static_cast<size_t>(k)] >> 16) - (path[static_cast<size_t>(k - 1)] >> 16);
    Accumulator += static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (static_cast<double>(static_cast<int64_t>(Accumulator)) >= distance) return k;
  }
  return result;
}

void TVor_CartManager::PutOnPath(int slot, const std::vector<uint32_t>& path, int index, int pairCode) {
  TVor_Cart* c = GetCart(slot);
  if (!c || index < 0 || index >= static_cast<int>(path.size())) return;
  const uint32_t p = path[static_cast<size_t>(index)];
  c->X = c->TargetX = c->StartX = static_cast<int32_t>(p & 0xFFFF);
  c->Y = c->TargetY = c->StartY = static_cast<int32_t>(p >> 16);
  c->Moving = 1;
  c->SetPair(pairCode);
  c->WayPointIndex = static_cast<uint8_t>(index + 1);
  c->StartTime = CurrentTimeMs;
}

// ---- messages

namespace {

void PlaceChildBeside(int32_t manId, int32_t cart) {
  if (CartHooks().PlaceChildBesideMan) CartHooks().PlaceChildBesideMan(manId, cart);
}

}  // namespace

void TVor_CartManager::HandleCartMessage(const std::string& body) {
  if (body.empty()) return;
  const int sub = static_cast<uint8_t>(body[0]);
  const std::string rest = body.substr(1);
  switch (sub) {
    case 1: OnCartList(rest); break;
    case 2: OnArrival(rest); break;
    case 3: OnDeparture(rest); break;
    case 4: OnBoarded(rest); break;
    case 5: OnPassengersGone(rest); break;
    case 6: OnCartEntering(rest); break;
    case 7:
      RemoveCart(TMsgBody(rest).U16());
      break;
    case 8: GameNotice("马车空位不足", 0); break;
    case 9:
      BoardingPending = 0;
      GameNotice("上车失败", 0);
      break;
    case 10: GameNotice("下车失败", 0); break;
    case 11:
      if (const uint8_t result = TMsgBody(rest).U8(); result == 1) GameNotice("买票成功", 0);
      else if (result == 2) GameNotice("买票失败", 0);
      break;
    default: break;
  }
}

void TVor_CartManager::SeatPassenger(TVor_Cart& c, int32_t id, int seat) {
  c.Seats[static_cast<size_t>(seat - 1)] = id;
  if (Tqe_Man* m = ManInView(id)) {
    m->CartId = c.Id;
    int32_t x = 0, y = 0;
    if (SeatPlace(c.Kind, seat, x, y)) m->PlaceAt(x, y, m->Direction);
    PlaceChildBeside(id, -1);
  }
}

void TVor_CartManager::OnCartList(const std::string& rest) {
  TMsgBody in(rest);
  while (!in.AtEnd()) {
    const int32_t id = in.U16();
    const int stop = in.U8();
    const int count = in.U8();
    const int kind = id / 100;
    int slot = -1;
    if (!IsLine(kind)) {
      Warn(1, "vehicle " + std::to_string(id) + " of no line dropped");
    } else if ((slot = GetOrCreate(id)) < 0) {
      Warn(1, "no free vehicle slot, vehicle " + std::to_string(id) + " dropped");
    }
    TVor_Cart* c = GetCart(slot);
    if (c) {
      SetUp(*c, id);
      c->CurrentStation = static_cast<uint8_t>(Lines.RouteStationId(stop, kind));
      c->NextMapStopIndex = static_cast<uint8_t>(Lines.NextMapStopIndex(kind, stop, 0));
      PlaceCart(slot, stop);
    }
    for (int p = 0; p < count; ++p) {
      int32_t man = 0;
      int seat = 0;
      if (!ReadPassenger(in, 1, man, seat)) return;
      if (c) SeatPassenger(*c, man, seat);
    }
    if (c) c->StartTime = CurrentTimeMs;
  }
}

void TVor_CartManager::AlightPassengers(int slot, const std::string& entries, size_t at, bool ownSteps) {
  TVor_Cart* c = GetCart(slot);
  if (!c) return;
  int32_t x = 0, y = 0;
  if (const TCartStation* s = Lines.Station(Lines.StationOrdinal(c->CurrentStation))) {
    const bool second = c->Kind == 2 || c->Kind == 3 || c->Kind == 6;
    x = second ? s->Alight2X : s->Alight1X;
    y = second ? s->Alight2Y : s->Alight1Y;
  }
  TMsgBody in(entries, at);
  while (!in.AtEnd()) {
    int32_t id = 0;
    int seat = 0;
    if (!ReadPassenger(in, 2, id, seat)) return;
    if (id == OwnId()) {
      if (ownSteps) OwnAlighted(*c);
      else SetRidden(0);
    }
    if (Tqe_Man* m = ManInView(id)) {
      m->CartId = 0;
      m->PlaceAt(x, y, m->Direction);
      PlaceChildBeside(id, 0);
    }
    c->Seats[static_cast<size_t>(seat - 1)] = 0;
  }
}

void TVor_CartManager::ArrivalNotice(const TVor_Cart& c, int stationId) const {
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind != 0) return;
  const Tqe_Man* own = OwnMan();
  if (!own || own->X < c.X - 500 || own->X > c.X + 500 || own->Y < c.Y - 400 || own->Y > c.Y + 400) return;
  const bool ferry = IsFerryLine(c.Kind);
  if (c.NotTerminus == 1)
    GameNotice(LineName(c.Kind) + "的" + StationName(stationId) +
                   (ferry ? "已靠港，请把握时间上下船" : "已靠站，请把握时间上下车"), 0);
  else
    GameNotice(LineName(c.Kind) + "的第 " + std::to_string(c.Run) + (ferry ? " 班船已到终点站" : " 班车已到终点站"), 0);
}

void TVor_CartManager::OnArrival(const std::string& rest) {
  TMsgBody in(rest);
  const int32_t id = in.U16();
  const int station = in.U8();
  int slot = FindCartById(id);
  if (slot < 0) {
    if (!IsLine(id / 100)) return Warn(2, "vehicle of no line dropped");
    if ((slot = GetOrCreate(id)) < 0) return Warn(2, "no free vehicle slot, dropped");
    TVor_Cart& c = *GetCart(slot);
    SetUp(c, id);
    c.CurrentStation = static_cast<uint8_t>(station);
    const int v = Lines.RouteStopValue(station, c.Kind, 0);
    if (v == 0) return;
    const int i = v / 2 + 1;
    c.NextMapStopIndex = static_cast<uint8_t>(Lines.NextMapStopIndex(c.Kind, 0, i));
    TerminusTest(c);
    c.AtStation = 1;
    PlaceCart(slot, v);
    AlightPassengers(slot, rest, 3, false);
  } else {
    if (Lines.StationOrdinal(station) == -1) return;
    if (GetCart(slot)->RiddenByOwn()) EndRiderWait();
    ArriveAtStation(slot, station);
    AlightPassengers(slot, rest, 3);
  }
  TVor_Cart& c = *GetCart(slot);
  ArrivalNotice(c, station);
  c.Countdown = 30;
  c.CountdownTime = CurrentTimeMs;
  c.StartTime = CurrentTimeMs;
}

void TVor_CartManager::OnDeparture(const std::string& rest) {
  TMsgBody in(rest);
  const int32_t id = in.U16();
  const int station = in.U8();
  TVor_Cart* c = GetCart(FindCartById(id));
  if (!c) return;
  c->Moving = 1;
  c->CurrentStation = static_cast<uint8_t>(station);
  c->StartTime = CurrentTimeMs;
  c->AtStation = 0;
  MovingInterior = 1;
}

void TVor_CartManager::OnBoarded(const std::string& rest) {
  TMsgBody in(rest);
  const int32_t id = in.U16();
  in.U8();
  TVor_Cart* c = GetCart(FindCartById(id));
  if (!c) return;
  while (!in.AtEnd()) {
    int32_t man = 0;
    int seat = 0;
    if (!ReadPassenger(in, 4, man, seat)) return;
    if (man == OwnId()) OwnBoarded(*c);
    if (Tqe_Man* m = ManInView(man)) {
      m->CartId = c->Id;
      if (CartHooks().SetChildCart) CartHooks().SetChildCart(man, c->Id);
    }
    c->Seats[static_cast<size_t>(seat - 1)] = man;
  }
}

void TVor_CartManager::OnPassengersGone(const std::string& rest) {
  TMsgBody in(rest);
  const int32_t id = in.U16();
  TVor_Cart* c = GetCart(FindCartById(id));
  if (!c) return;
  while (!in.AtEnd()) {
    const int32_t man = in.I32();
    if (man == OwnId()) SetRidden(0);
    if (Tqe_Man* m = ManInView(man)) {
      m->CartId = 0;
      m->StatusByte1 = 0;  // the riding mode the appearance record and the mode message set
      PlaceChildBeside(man, 0);
    }
    for (int32_t& seat : c->Seats)
      if (seat == man) seat = 0;
  }
}

void TVor_CartManager::OnCartEntering(const std::string& rest) {
  TMsgBody in(rest);
  const int32_t id = in.U16();
  const int stop = in.U8();
  if (!IsLine(id / 100)) return Warn(6, "vehicle of no line dropped");
  const int slot = GetOrCreate(id);
  if (slot < 0) return Warn(6, "no free vehicle slot, dropped");
  TVor_Cart& c = *GetCart(slot);
  SetUp(c, id);
  c.CurrentStation = static_cast<uint8_t>(Lines.RouteStationId(stop, c.Kind));
  c.NextMapStopIndex = static_cast<uint8_t>(Lines.NextMapStopIndex(c.Kind, stop, 0));
  c.AtStation = 0;
  EnterAtMapStop(slot);
  while (!in.AtEnd()) {
    int32_t man = 0;
    int seat = 0;
    if (!ReadPassenger(in, 6, man, seat)) break;
    SeatPassenger(c, man, seat);
    if (man == OwnId()) OwnEnteredMap(c);
  }
  c.StartTime = CurrentTimeMs;
}

// ---- the own character

void TVor_CartManager::OwnBoarded(const TVor_Cart& c) {
  SetRidden(c.Id);
  const TLineLook* look = LineLook(c.Kind);
  // The interior's scene map is loaded beside the tile map (the tile map keeps its own ground).
  if (look && qe_SceneHandle && (!qe_SceneCtrl || qe_SceneCtrl->SceneKind == 0)) qe_SceneHandle->LoadScene(look->InteriorScene);
  if (IsFerryLine(c.Kind) && CartHooks().FerryPanel) CartHooks().FerryPanel(true);
  BoardingPending = 0;
}

void TVor_CartManager::OwnEnteredMap(const TVor_Cart& c) {
  EndRiderWait();
  ShowButtons(false);
  InsideView = 0;
  SetRidden(c.Id);
  SetOrigin(c.X - 400, c.Y - 270);
  PutOwnMan(c.X, c.Y);
  MovingInterior = 1;
}

void TVor_CartManager::OwnAlighted(const TVor_Cart& c) {
  if (IsFerryLine(c.Kind)) {
    SetInteriorMapSize(2);
    if (const Tqe_Man* m = OwnMan()) SetOrigin(m->X - 400, m->Y - 300);
  }
  SetRidden(0);
  ShowButtons(false);
  InsideView = 0;
  if (CartHooks().FerryPanel) CartHooks().FerryPanel(false);
}

// ---- riding

int TVor_CartManager::LedGroupMembers() {
  const Tqe_Man* own = OwnMan();
  if (!own || !own->Group || own->Group->LeaderId != own->Id) return 0;
  return own->Group->MemberCount;
}

bool TVor_CartManager::GroupEscorting() {
  const Tqe_Man* own = OwnMan();
  if (!own || !own->Group) return false;
  for (int i = 0; i < own->Group->MemberCount && i < Tqe_Group::kMaxMembers; ++i)
    if (const Tqe_Man* m = own->Group->Members[static_cast<size_t>(i)]; m && m != own && (m->Cart1 || m->Cart2 || m->Cart3)) return true;
  return false;
}

void TVor_CartManager::OnClick(TVor_Cart& cart) {
  const Tqe_Man* own = OwnMan();
  const int32_t ridden = qe_Role ? qe_Role->vehicleCode : 0;
  if (CartHooks().CasinoOpen && CartHooks().CasinoOpen()) return GameNotice("请先离开娱乐场", 0);
  if (cart.Moving == 0 && cart.AtStation == 0) return GameNotice("还未靠站请稍候", 0);
  if (ridden == 0 && cart.Moving == 1) return GameNotice("龙马公车，绝对安全", 0);
  if (own) {
    const double dx = static_cast<double>(own->X) - cart.X, dy = static_cast<double>(own->Y) - cart.Y;
    if (std::sqrt(dx * dx + dy * dy) > 500) return GameNotice("距离太远无法上车", 0);
  }
  if (cart.Moving == 0 && cart.AtStation == 1) {
    if (cart.NotTerminus == 0)
      return GameNotice(IsFerryLine(cart.Kind) ? "此艘船已到终点站，请搭下一班" : "此班车已到终点站，请搭下一班", 0);
    if (ridden != 0) {
      if (ridden == cart.Id && qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, IsFerryLine(ridden / 100) ? "确定要在此站下船？" : "确定要在此站下车？",
                             [](bool ok, int) {
                               if (qe_CartManager) qe_CartManager->AlightConfirmed(ok);
                             });
      return;
    }
    if ((qe_Role && qe_Role->HasEscortGoods()) || GroupEscorting()) return GameNotice("很抱歉，运镖不能搭马车", 0);
    if (own && own->Horse) return GameNotice("带马不能上马车", 0);
    if (!cart.HasRoomFor()) return GameNotice("座位已满", 0);
    if (BoardingPending) return;
    bool ticket = false;
    for (uint16_t pass : {38101, 38102, 38103, 38104}) ticket |= qe_Role && qe_Role->CheckItemCount(pass, 0, 1);
    if (const TLineLook* look = LineLook(cart.Kind)) ticket |= qe_Role && qe_Role->CheckItemCount(look->Ticket, 0, 1);
    if (!ticket) return GameNotice("身上无此路线的车票", 0);
    if (!qe_CartGoal) OpenCartGoal(cart.Id, cart.Kind, cart.CurrentStation);
    return;
  }
  if (cart.Moving == 1 && ridden == cart.Id) {
    MovingInterior = 1;
    InsideView = 1;
    SeatPassengersInside();
    const bool ferry = IsFerryLine(cart.Kind);
    if (ferry) SetInteriorMapSize(1);
    if (CartHooks().SetAlightCaption) CartHooks().SetAlightCaption(ferry ? "下船" : "下车");
    ShowButtons(true);
    UpdateMapWeather(7);
  }
}

void TVor_CartManager::AskAlight() {
  TVor_Cart* c = RiddenCart();
  if (!c) return;
  if (c->Moving == 1 || c->AtStation == 0) return GameNotice("还未靠站请稍候", 0);
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, IsFerryLine(c->Kind) ? "确定要在此站下船？" : "确定要在此站下车？", [](bool ok, int) {
      if (qe_CartManager) qe_CartManager->AlightConfirmed(ok);
    });
}

void TVor_CartManager::AlightConfirmed(bool yes) {
  if (!yes || !RiddenCart()) return;
  SendAlightRequest(FindCartById(qe_Role->vehicleCode));
  ShowButtons(false);
  InsideView = 0;
  FocusRiddenCart();
}

void TVor_CartManager::SendAlightRequest(int slot) {
  const TVor_Cart* c = GetCart(slot);
  if (!c || !qe_MsgSender) return;
  const int32_t own = OwnId();
  int ownSeat = 21;
  for (int s = 1; s <= kSeats; ++s)
    if (c->Seats[static_cast<size_t>(s - 1)] == own) {
      ownSeat = s;
      break;
    }
  plat::ByteWriter w;
  const Tqe_Man* man = OwnMan();
  if (!man || !man->Group) {
    w.U8(2).U16(static_cast<uint16_t>(c->Id)).U8(c->CurrentStation).U8(static_cast<uint8_t>(ownSeat));
  } else {
    w.U8(4).U16(static_cast<uint16_t>(c->Id)).U8(c->CurrentStation).U32(static_cast<uint32_t>(own)).U8(static_cast<uint8_t>(ownSeat));
    const Tqe_Group& g = *man->Group;
    for (int i = 0; i < g.MemberCount && i < Tqe_Group::kMaxMembers; ++i) {
      const Tqe_Man* m = g.Members[static_cast<size_t>(i)];
      if (!m || m->Id == own) continue;
      for (int s = 1; s <= kSeats; ++s)
        if (c->Seats[static_cast<size_t>(s - 1)] == m->Id) w.U32(static_cast<uint32_t>(m->Id)).U8(static_cast<uint8_t>(s));
    }
  }
  qe_MsgSender->SendKind99Text(w.Take());
}

void TVor_CartManager::SeatPassengersInside() {
  const TVor_Cart* c = RiddenCart();
  if (!c) return;
  for (int s = 1; s <= kSeats; ++s) {
    Tqe_Man* m = ManInView(c->Seats[static_cast<size_t>(s - 1)]);
    int32_t x = 0, y = 0;
    if (m && SeatPlace(c->Kind, s, x, y)) m->PlaceAt(x, y, m->Direction);
    if (m) PlaceChildBeside(m->Id, c->Id);
  }
}

void TVor_CartManager::FocusRiddenCart() {
  const TVor_Cart* c = RiddenCart();
  if (!c) return;
  SetOrigin(c->X - 400, c->Y - 270);
  PutOwnMan(c->X, c->Y);
}

void TVor_CartManager::SetInteriorMapSize(int mode) {
  if (!qe_MapCtrl) return;
  if (mode == 1) {
    SavedMapWidth = qe_MapCtrl->MapWidth;
    SavedMapHeight = qe_MapCtrl->MapHeight;
    SavedLimitX = qe_MapCtrl->MaxOriginX;
    SavedLimitY = qe_MapCtrl->MaxOriginY;
    qe_MapCtrl->SetMapSize(1555, 1023);
    qe_MapCtrl->MaxOriginX = 755;
    qe_MapCtrl->MaxOriginY = 533;
    if (const Tqe_Man* m = OwnMan()) {
      qe_MapCtrl->SetViewFocus(m->X, m->Y);
      SetOrigin(m->X - 400, m->Y - 245);
    }
  } else if (mode == 2 && SavedMapWidth != 0 && SavedMapHeight != 0) {
    qe_MapCtrl->SetMapSize(SavedMapWidth, SavedMapHeight);
    qe_MapCtrl->MaxOriginX = SavedLimitX;
    qe_MapCtrl->MaxOriginY = SavedLimitY;
  }
}

bool TVor_CartManager::LeaveInside() {
  if (!qe_Role || qe_Role->vehicleCode == 0) return false;
  if (InsideView) {
    InsideView = 0;
    FocusRiddenCart();
    if (IsFerryLine(qe_Role->vehicleCode / 100)) SetInteriorMapSize(2);
  }
  return true;
}
