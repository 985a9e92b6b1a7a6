// The boat manager's lists, look-ups, the server's operations and the per-frame step.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_SeaFire.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr size_t kPartRecordBytes = 54, kNpcShipBytes = 31;

// A fixed text area: a length byte and the characters, the length clamped to the area.
std::string FixedText(plat::ByteReader& r, size_t capacity) {
  size_t n = r.U8();
  const std::string all = r.Text(capacity);
  if (n > capacity) n = capacity;
  return all.substr(0, std::min(n, all.size()));
}

template <class T, size_t N>
int FreeSlot(const std::array<std::unique_ptr<T>, N>& list) {
  for (size_t i = 0; i < N; ++i)
    if (!list[i]) return static_cast<int>(i);
  return -1;
}

// Puts the new object into its free slot of the list, counts it and raises the list's high-water mark when
// the slot was the first past it; answers the slot.
template <class T, size_t N>
int Settle(std::array<std::unique_ptr<T>, N>& list, int slot, std::unique_ptr<T> object, int32_t& count,
           int32_t& highWater) {
  list[static_cast<size_t>(slot)] = std::move(object);
  ++count;
  if (slot == highWater) ++highWater;
  return slot;
}

template <class T, size_t N>
int32_t HighWater(const std::array<std::unique_ptr<T>, N>& list, int32_t keep) {
  for (size_t i = N; i-- > 0;)
    if (list[i]) return static_cast<int32_t>(i + 1);
  return keep;
}

}  // namespace

bool SeaReadDataFile(std::string_view name, std::string& out) {
  const auto path = plat::ResolveExisting(qe_ShareRoot, name);
  return path && plat::ReadWholeFile(*path, out);
}

std::vector<TShipPartRecord> ParseShipParts(std::string_view bytes) {
  std::vector<TShipPartRecord> out;
  if (bytes.size() < 4) return out;
  plat::ByteReader r(bytes);
  const uint32_t declared = r.U32();
  const size_t count = std::min<size_t>(declared, (bytes.size() - 4) / kPartRecordBytes);
  out.resize(count);
  for (TShipPartRecord& p : out) {
    p.Id = r.U8();
    p.Name = FixedText(r, 20);
    p.Listed = r.U8();
    r.U8();
    for (size_t i = 0; i < 5; ++i) {
      p.MaterialCode[i] = r.U16();
      p.MaterialCount[i] = r.U8();
      r.U8();
    }
    for (size_t i = 0; i < 3; ++i) {
      p.SkillNumber[i] = r.U8();
      p.SkillLevel[i] = r.U8();
    }
    p.PanelValue = r.U8();
    p.PartClass = r.U8();
    p.Load = r.U8();
    r.U8();
  }
  return out;
}

std::vector<TNpcShipRecord> ParseNpcShips(std::string_view bytes) {
  std::vector<TNpcShipRecord> out;
  const size_t count = std::min(bytes.size() / kNpcShipBytes, TVor_BoatManager::kNpcShipRecords);
  plat::ByteReader r(bytes);
  out.resize(count);
  for (TNpcShipRecord& n : out) {
    n.Id = r.U32();
    n.Name = FixedText(r, 22);
    n.HomeX = r.U16();
    n.HomeY = r.U16();
  }
  return out;
}

TVor_BoatManager::TVor_BoatManager() { FillDegreeTable(); }
TVor_BoatManager::~TVor_BoatManager() = default;

void TVor_BoatManager::LoadTables() {
  std::string bytes;
  PartTable = SeaReadDataFile("dat\\ShipItem.dat", bytes) ? ParseShipParts(bytes) : std::vector<TShipPartRecord>{};
  bytes.clear();
  NpcShips = SeaReadDataFile("dat\\SerShip.Dat", bytes) ? ParseNpcShips(bytes) : std::vector<TNpcShipRecord>{};
  if (bytes.size() > kNpcShipRecords * kNpcShipBytes) WriteWarningLog("SerShip.Dat: records past 500 ignored");
}

// ---------------------------------------------------------------- look-ups

TVor_Boat* TVor_BoatManager::GetBoat(int slot) const {
  return slot >= 0 && slot < kBoatSlots ? Boats[static_cast<size_t>(slot)].get() : nullptr;
}

int TVor_BoatManager::FindBoatByOwner(int32_t ownerId) const {
  for (int i = 0; i < kBoatSlots; ++i)
    if (Boats[static_cast<size_t>(i)] && Boats[static_cast<size_t>(i)]->OwnerId == ownerId) return i;
  return -1;
}

int TVor_BoatManager::FindNpcBoat(int32_t id) const {
  for (int i = 0; i < kNpcSlots; ++i)
    if (NpcBoats[static_cast<size_t>(i)] && NpcBoats[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

TVor_Boat* TVor_BoatManager::BoatOf(int32_t ownerId) const { return GetBoat(FindBoatByOwner(ownerId)); }

TVor_NpcBoat* TVor_BoatManager::NpcBoatOf(int32_t id) const {
  const int s = FindNpcBoat(id);
  return s >= 0 ? NpcBoats[static_cast<size_t>(s)].get() : nullptr;
}

int TVor_BoatManager::FindShipPart(uint8_t partId) const {
  for (size_t i = PartTable.size(); i-- > 0;)
    if (PartTable[i].Id == partId) return static_cast<int>(i);
  return -1;
}

int TVor_BoatManager::FindNpcShipRecord(uint32_t id) const {
  for (size_t i = 0; i < NpcShips.size(); ++i)
    if (NpcShips[i].Id == id) return static_cast<int>(i);
  return -1;
}

bool TVor_BoatManager::IsOwnBoatMoving() const { return OwnBoat && (OwnBoat->Vx != 0 || OwnBoat->Vy != 0); }

bool TVor_BoatManager::IsNearView(int32_t x, int32_t y) const {
  int32_t cx = 0, cy = 0;
  Camera(cx, cy);
  return x >= cx - 800 && x < cx + 1200 && y >= cy - 600 && y < cy + 600;
}

// ---------------------------------------------------------------- the server's operations

int TVor_BoatManager::AddBoat(int32_t ownerId, int cls, const std::string& name, int32_t x, int32_t y, int16_t hull,
                              int16_t maxHull) {
  const int existing = FindBoatByOwner(ownerId);
  if (existing >= 0) {
    if (ownerId == OwnBoatId) {
      OwnBoat = GetBoat(existing);
      OwnBoat->Hull = hull;
      OwnBoat->MaxHull = maxHull;
    }
    return existing;
  }
  const int slot = FreeSlot(Boats);
  if (slot < 0) return -1;
  auto b = std::make_unique<TVor_Boat>(cls);
  b->OwnerId = ownerId;
  b->Name = name;
  b->X = b->ExactX = b->TargetX = x;
  b->Y = b->ExactY = b->TargetY = y;
  b->Hull = hull;
  b->MaxHull = maxHull;
  SetPictureByHull(*b, hull, maxHull);
  if (ownerId == OwnBoatId) OwnBoat = b.get();
  return Settle(Boats, slot, std::move(b), BoatCount, BoatHighWater);
}

int TVor_BoatManager::AddNpcBoat(uint32_t id, int16_t hull, int32_t x, int32_t y, int32_t controller) {
  const int cls = static_cast<int>(id % 10);
  const int slot = FreeSlot(NpcBoats);
  if (slot < 0) return -1;
  auto n = std::make_unique<TVor_NpcBoat>(cls);
  n->Id = static_cast<int32_t>(id);
  n->X = n->TargetX = x;
  n->Y = n->TargetY = y;
  n->Hull = hull;
  n->MaxHull = static_cast<int16_t>(cls >= 1 && cls <= 6 ? 500 * cls : 0);
  n->GunCount = static_cast<uint8_t>(cls >= 1 && cls <= 6 ? (cls + 1) / 2 : 0);
  const int r = FindNpcShipRecord(id);
  if (r >= 0) {
    const TNpcShipRecord& rec = NpcShips[static_cast<size_t>(r)];
    n->Name = rec.Name;
    n->ZoneRect = SeaWidenedRect(rec.HomeX, rec.HomeY, 850, 600);
  } else {
    n->ZoneRect = SeaWidenedRect(x, y, 850, 600);
  }
  n->HomeRect = SeaWidenedRect(x, y, 250, 200);
  n->BuildPatrolCells();
  if (controller != 0) {
    n->State = 1;
    n->Controller = controller;
  }
  SetNpcPictureByHull(*n, hull, n->MaxHull);
  return Settle(NpcBoats, slot, std::move(n), NpcCount, NpcHighWater);
}

int TVor_BoatManager::AddNpcBoatAtHome(uint32_t id) {
  const int r = FindNpcShipRecord(id);
  const int cls = static_cast<int>(id % 10);
  const int16_t full = static_cast<int16_t>(cls >= 1 && cls <= 6 ? 500 * cls : 0);
  const int32_t x = r >= 0 ? NpcShips[static_cast<size_t>(r)].HomeX : 0, y = r >= 0 ? NpcShips[static_cast<size_t>(r)].HomeY : 0;
  return AddNpcBoat(id, full, x, y, 0);
}

void TVor_BoatManager::UpdateMotion(int32_t id, int32_t vx, int32_t vy, int32_t x, int32_t y, int32_t tx, int32_t ty,
                                    uint8_t facing) {
  if (static_cast<int64_t>(static_cast<uint32_t>(id)) <= kNpcBoatIdBase) {
    TVor_Boat* b = BoatOf(id);
    if (!b || b->State == 3) return;
    b->Vx = vx;
    b->Vy = vy;
    b->OrderOut = false;
    b->X = b->ExactX = x;
    b->Y = b->ExactY = y;
    b->TargetX = tx;
    b->TargetY = ty;
    b->State = 1;
    b->MoveStamp = CurrentTimeMs;
    b->Facing = static_cast<uint8_t>(facing & 7);
    if (tx != 0 && ty != 0) b->Bearing = static_cast<uint16_t>(SeaBearing(b->Facing, x, y, tx, ty));
    return;
  }
  TVor_NpcBoat* n = NpcBoatOf(id);
  if (!n || n->State == 3) return;
  n->Vx = vx;
  n->Vy = vy;
  n->X = x;
  n->Y = y;
  n->TargetX = tx;
  n->TargetY = ty;
  n->State = 1;
  n->MoveStamp = CurrentTimeMs;
  n->Facing = static_cast<uint8_t>(facing & 7);
}

void TVor_BoatManager::SetSailing(int32_t id, bool on) {
  if (TVor_Boat* b = BoatOf(id)) b->SetState(on ? 1 : 0);
  else if (TVor_NpcBoat* n = NpcBoatOf(id)) n->SetState(on ? 1 : 0);
}

void TVor_BoatManager::SetHull(int32_t id, int16_t hull) {
  if (TVor_Boat* b = BoatOf(id)) {
    b->Hull = hull;
    SetPictureByHull(*b, hull, b->MaxHull);
  } else if (TVor_NpcBoat* n = NpcBoatOf(id)) {
    n->Hull = hull;
    SetNpcPictureByHull(*n, hull, n->MaxHull);
  }
}

void TVor_BoatManager::SetPictureByHull(TVor_Boat& b, int hull, int maxHull) {
  if (IsSunkPictureId(b.Picture) || maxHull == 0) return;
  if (hull == -1) {
    b.Facing = 0;
    b.Frame = 0;
    b.FrameCount = 0;
    if (b.Class != 7) b.Picture = b.Class == 5 || b.Class == 6 ? 41094 : 41095;
    return;
  }
  const double ratio = static_cast<double>(static_cast<uint16_t>(hull)) / static_cast<uint16_t>(maxHull);
  if (b.Class != 7) b.Picture = ratio > 0.3 ? (b.Class == 8 ? 20601 : SailingPictureOf(b.Class)) : DamagedPictureOf(b.Class);
  if (&b == OwnBoat) {
    if (ratio > 0.3) {
      if (OwnDamaged) FreeDeckFires();
      OwnDamaged = 0;
      DeckFiresMade = 0;
    } else {
      OwnDamaged = 1;
    }
  }
}

void TVor_BoatManager::SetNpcPictureByHull(TVor_NpcBoat& b, int hull, int maxHull) {
  if (IsSunkPictureId(b.Picture) || maxHull == 0) return;
  if (hull == -1) {
    b.Facing = 0;
    b.Frame = 0;
    b.FrameCount = 0;
    b.Picture = b.Class == 5 || b.Class == 6 ? 41094 : 41095;
    return;
  }
  const double ratio = static_cast<double>(static_cast<uint16_t>(hull)) / static_cast<uint16_t>(maxHull);
  b.Picture = ratio > 0.3 ? SailingPictureOf(b.Class) : DamagedPictureOf(b.Class);
}

void TVor_BoatManager::SetNpcController(int32_t npcId, int32_t controllerId) {
  TVor_NpcBoat* n = NpcBoatOf(npcId);
  if (!n || n->State == 3) return;
  n->Controller = controllerId;
  n->State = 1;
}

void TVor_BoatManager::SinkBoat(int32_t id, int32_t x, int32_t y) {
  if (TVor_Boat* b = BoatOf(id)) {
    b->X = b->ExactX = x;
    b->Y = b->ExactY = y + 70;
    b->Frame = 0;
    b->FrameCount = 1;
    b->State = 3;
    b->MoveStamp = CurrentTimeMs;
    SetPictureByHull(*b, -1, b->MaxHull == 0 ? 1 : b->MaxHull);
    ReleaseNpcTarget(id);
  } else if (TVor_NpcBoat* n = NpcBoatOf(id)) {
    n->X = x;
    n->Y = y + 70;
    n->Frame = 0;
    n->FrameCount = 1;
    n->State = 3;
    n->MoveStamp = n->SunkStamp = CurrentTimeMs;
    SetNpcPictureByHull(*n, -1, n->MaxHull == 0 ? 1 : n->MaxHull);
  }
}

void TVor_BoatManager::RemoveBoat(int32_t id) {
  const int s = FindBoatByOwner(id);
  if (s >= 0) {
    if (OwnBoat == Boats[static_cast<size_t>(s)].get()) OwnBoat = nullptr;
    Boats[static_cast<size_t>(s)].reset();
    --BoatCount;
    TrimBoats();
    return;
  }
  const int n = FindNpcBoat(id);
  if (n >= 0) {
    NpcBoats[static_cast<size_t>(n)].reset();
    --NpcCount;
    TrimNpcBoats();
  }
}

void TVor_BoatManager::TrimBoats() { BoatHighWater = HighWater(Boats, 0); }
void TVor_BoatManager::TrimNpcBoats() { NpcHighWater = HighWater(NpcBoats, 0); }
void TVor_BoatManager::TrimShots() { ShotHighWater = HighWater(Shots, ShotHighWater); }
void TVor_BoatManager::TrimEffects() { EffectHighWater = HighWater(Effects, EffectHighWater); }

void TVor_BoatManager::MuzzleOffset(int cls, int facing, int dir, int32_t& dx, int32_t& dy) const {
  auto set = [&](int32_t a, int32_t b) {
    dx = a;
    dy = b;
  };
  const bool left = dir >= 1 && dir <= 3, right = dir >= 5 && dir <= 7;
  dx = dy = 0;
  if (cls == 3 || cls == 4) {
    switch (facing) {
      case 0:
      case 4: left ? set(-20, -10) : right ? set(20, -10) : set(0, -10); break;
      case 1: dir >= 1 && dir <= 4 ? set(-25, 10) : set(-10, -25); break;
      case 2: dir >= 3 && dir <= 5 ? set(-25, 15) : (dir == 0 || dir == 1 || dir == 7) ? set(-25, -15) : set(-25, 0); break;
      case 3: dir <= 3 ? set(-15, -10) : set(10, 15); break;
      case 5: dir >= 1 && dir <= 4 ? set(-10, 15) : set(15, -10); break;
      case 6: dir >= 3 && dir <= 5 ? set(10, 15) : (dir == 0 || dir == 1 || dir == 7) ? set(10, -10) : set(10, 0); break;
      case 7: dir <= 3 ? set(0, -20) : set(25, 0); break;
      default: break;
    }
  } else if (cls == 5 || cls == 6) {
    switch (facing) {
      case 0:
      case 4: left ? set(-30, -10) : right ? set(30, -10) : set(0, -10); break;
      case 1:
      case 5: left ? set(-20, 15) : right ? set(20, -15) : set(0, -10); break;
      case 2:
      case 6: dir >= 3 && dir <= 5 ? set(0, 20) : (dir == 0 || dir == 1 || dir == 7) ? set(0, -20) : set(0, 0); break;
      case 3:
      case 7: left ? set(-40, -10) : right ? set(20, 15) : set(0, -10); break;
      default: break;
    }
  }
}

void TVor_BoatManager::FireCannon(int32_t boatId, int32_t tx, int32_t ty, int32_t shotId, int kind, int angle, bool report,
                                  int launchClass) {
  int32_t x = 0, y = 0;
  int cls = 0, facing = 0;
  bool npc = false;
  if (static_cast<int64_t>(static_cast<uint32_t>(boatId)) <= kNpcBoatIdBase) {
    const TVor_Boat* b = BoatOf(boatId);
    if (!b) return;
    x = b->X;
    y = b->Y;
    cls = b->Class;
    facing = b->Facing;
  } else {
    const TVor_NpcBoat* n = NpcBoatOf(boatId);
    if (!n) return;
    x = n->X;
    y = n->Y;
    cls = n->Class;
    facing = n->Facing;
    npc = true;
    if (n->Controller != 0 && n->Controller == OwnManId()) report = true;
  }
  const int dir = SeaDirectionOf(x, y, tx, ty);
  if (cls >= 3 && cls <= 6) {
    int32_t dx = 0, dy = 0;
    MuzzleOffset(cls, facing, dir, dx, dy);
    x += dx;
    y += dy;
  }
  AddShot(shotId, kind, angle, x, y, tx, ty, report, npc, launchClass);
  AddEffect(shotId, 1, x - 32, y - 40, 0);
}

int TVor_BoatManager::AddShot(int32_t id, int kind, int angle, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool report,
                              bool fromNpc, int launchClass) {
  const int slot = FreeSlot(Shots);
  if (slot < 0) return -1;
  auto s = std::make_unique<TVor_Ammunition>(kind, angle, x0, y0, x1, y1, launchClass);
  s->Id = id;
  s->State = 1;
  s->Report = report ? 1 : 0;
  s->FromNpc = fromNpc ? 1 : 0;
  return Settle(Shots, slot, std::move(s), ShotCount, ShotHighWater);
}

int TVor_BoatManager::AddEffect(int32_t id, int kind, int32_t x, int32_t y, int32_t attachId) {
  const int slot = FreeSlot(Effects);
  if (slot < 0) return -1;
  auto e = std::make_unique<TVor_AmmuFire>(kind);
  e->Id = id;
  e->X = x;
  e->Y = y;
  e->Fresh = drawingEffects_ ? 1 : 0;
  if (attachId != 0) {
    const int b = FindBoatByOwner(attachId);
    const int n = b < 0 ? FindNpcBoat(attachId) : -1;
    if (b >= 0) {
      e->AttachSlot = b;
      e->AttachDx = Boats[static_cast<size_t>(b)]->X - x;
      e->AttachDy = Boats[static_cast<size_t>(b)]->Y - y;
    } else if (n >= 0) {
      e->AttachSlot = n;
      e->AttachedToNpc = 1;
      e->AttachDx = NpcBoats[static_cast<size_t>(n)]->X - x;
      e->AttachDy = NpcBoats[static_cast<size_t>(n)]->Y - y;
    }
  }
  EffectsPresent = 1;
  return Settle(Effects, slot, std::move(e), EffectCount, EffectHighWater);
}

void TVor_BoatManager::ShowImpact(int32_t shotId, int cls, int32_t x, int32_t y, int32_t boatId, int hitKind) {
  if (cls == 1 || cls == 2) {
    hitKind == 0 ? AddEffect(shotId, 2, x - 105, y - 185, boatId) : AddEffect(shotId, 10, x - 45, y - 65, boatId);
  } else if (cls == 3 || cls == 4) {
    hitKind == 0 ? AddEffect(shotId, 3, x - 105, y - 185, boatId) : AddEffect(shotId, 10, x - 45, y - 65, boatId);
    AddEffect(shotId, 7, x - 135, y - 170, boatId);
  } else if (cls == 5 || cls == 6) {
    hitKind == 0 ? AddEffect(shotId, 9, x - 55, y - 140, boatId) : AddEffect(shotId, 10, x - 45, y - 65, boatId);
    AddEffect(shotId, 8, x - 155, y - 170, boatId);
  }
  if (IsNearView(x, y)) {
    if (hitKind == 0) PlaySound("Ammu01");
    else if (hitKind == 1) PlaySound("Ammu08");
  }
}

void TVor_BoatManager::RemoveShot(int32_t id) {
  for (auto& s : Shots)
    if (s && s->Id == id) {
      s.reset();
      --ShotCount;
    }
  TrimShots();
}

std::vector<uint32_t> TVor_BoatManager::BoatsNearImpact(int32_t x, int32_t y) const {
  std::vector<uint32_t> out;
  const TSeaRect box{x - 500, y - 400, x + 500, y + 400};
  for (int i = 0; i < BoatHighWater; ++i) {
    const TVor_Boat* b = Boats[static_cast<size_t>(i)].get();
    if (b && b != OwnBoat && b->OwnerId != OwnBoatId && box.Contains(b->X, b->Y)) out.push_back(static_cast<uint32_t>(b->OwnerId));
  }
  for (int i = 0; i < NpcHighWater; ++i) {
    const TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (n && box.Contains(n->X, n->Y)) out.push_back(static_cast<uint32_t>(n->Id));
  }
  return out;
}

std::vector<uint32_t> TVor_BoatManager::PlayerBoatsNearImpact(int32_t x, int32_t y) const {
  std::vector<uint32_t> out;
  const TSeaRect box{x - 500, y - 400, x + 500, y + 400};
  for (int i = 0; i < BoatHighWater; ++i) {
    const TVor_Boat* b = Boats[static_cast<size_t>(i)].get();
    if (b && box.Contains(b->X, b->Y)) out.push_back(static_cast<uint32_t>(b->OwnerId));
  }
  return out;
}

void TVor_BoatManager::ReleaseNpcTarget(int32_t boatId) {
  for (int i = 0; i < NpcHighWater; ++i) {
    TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (!n || n->Controller != boatId) continue;
    SendSea(63, SeaIntToLEBytes(static_cast<uint32_t>(n->Id)) + std::string(1, '\x02'));
    n->Controller = 0;
    return;
  }
}

void TVor_BoatManager::CheckNpcZones() {
  if (!OwnBoat) return;
  const int32_t own = OwnManId();
  for (int i = 0; i < NpcHighWater; ++i) {
    TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (!n) continue;
    const bool inZone = n->ZoneRect.Contains(OwnBoat->X, OwnBoat->Y);
    if (n->Controller == 0 && inZone) {
      n->Controller = OwnBoatId;
      SendSea(63, SeaIntToLEBytes(static_cast<uint32_t>(n->Id)) + std::string(1, '\x01'));
    } else if (n->Controller == own && !inZone) {
      SendSea(63, SeaIntToLEBytes(static_cast<uint32_t>(n->Id)) + std::string(1, '\x02'));
      n->Controller = 0;
    }
  }
}

void TVor_BoatManager::MarkNpcTargetsInZone() {
  for (int i = 0; i < NpcHighWater; ++i) {
    TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (!n || n->Controller == 0) continue;
    const TVor_Boat* b = BoatOf(n->Controller);
    if (b && n->ZoneRect.Contains(b->X, b->Y)) n->Chasing = 1;
  }
}

void TVor_BoatManager::OnSeaClicked(int32_t x, int32_t y) {
  if (!OwnBoat || !IsCaptain()) return;
  OwnBoat->SailTo(*this, x, y);
  if (VoyageDistance < 800) {
    const double dx = static_cast<double>(x) - LastClickX, dy = static_cast<double>(y) - LastClickY;
    VoyageDistance = std::min(800.0, VoyageDistance + std::sqrt(dx * dx + dy * dy));
  }
  LastClickX = x;
  LastClickY = y;
}

void TVor_BoatManager::SendMoveTarget(int32_t x, int32_t y) {
  SendSea(46, SeaShortToLEBytes(static_cast<uint16_t>(x)) + SeaShortToLEBytes(static_cast<uint16_t>(y)));
}

void TVor_BoatManager::ClearOtherBoats(int32_t aboardId) {
  for (int i = 0; i < BoatHighWater; ++i) {
    auto& b = Boats[static_cast<size_t>(i)];
    if (b && (aboardId == 0 || b->OwnerId != aboardId)) {
      b.reset();
      --BoatCount;
    }
  }
  TrimBoats();
  // The own ship record follows the boat the role is on; with none it is gone too.
  OwnBoat = aboardId != 0 ? BoatOf(aboardId) : nullptr;
  if (aboardId != 0) {
    VoyageDistance = 0;
    OnDeck = 0;
  }
  for (auto& n : NpcBoats) n.reset();
  NpcCount = 0;
  NpcHighWater = 0;
}

// ---------------------------------------------------------------- the frame

void TVor_BoatManager::Tick() {
  for (int i = 0; i < BoatHighWater; ++i)
    if (TVor_Boat* b = Boats[static_cast<size_t>(i)].get()) {
      try {
        b->Tick(*this);
      } catch (const std::exception& e) {
        WriteWarningLog(std::string("boat tick: ") + e.what());
      }
    }
  for (int i = 0; i < kShotSlots; ++i) {
    TVor_Ammunition* s = Shots[static_cast<size_t>(i)].get();
    if (!s) continue;
    if (s->Update(*this) || s->State == 0) {
      // A landed shot leaves the list once its impact has been handled.
      if (Shots[static_cast<size_t>(i)] && Shots[static_cast<size_t>(i)]->ImpactDone) {
        Shots[static_cast<size_t>(i)].reset();
        --ShotCount;
      }
    }
  }
  TrimShots();
  for (int i = 0; i < NpcHighWater; ++i) {
    TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (!n) continue;
    if (n->RemoveMe) {
      NpcBoats[static_cast<size_t>(i)].reset();
      --NpcCount;
      continue;
    }
    try {
      n->Tick(*this);
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("NPC boat tick: ") + e.what());
    }
  }
  TrimNpcBoats();
  if (EffectsPresent) {
    for (int i = 0; i < EffectHighWater; ++i) {
      auto& e = Effects[static_cast<size_t>(i)];
      if (e && e->Finished) {
        e.reset();
        --EffectCount;
      }
    }
    TrimEffects();
  }
  if (Raining && OwnBoat && !RainRect.Contains(OwnBoat->X, OwnBoat->Y)) StopRain();
  const uint32_t now = CurrentTimeMs;
  if (Shaking && now - ShakeStamp > 100) {
    // Eleven jolts of the view, 100 ms apart; a hit during them does not restart the count.
    const int32_t dx = static_cast<int32_t>(Random() % 100) - 50, dy = static_cast<int32_t>(Random() % 100) - 50;
    ShiftCamera(dx, dy);
    ShakeStamp = now;
    if (++ShakeCount > 10) {
      ShakeCount = 0;
      Shaking = 0;
    }
  }
  if (IsCaptain() && OwnBoat && OwnBoat->Class != 7 && now - ZoneCheckStamp > 4000) {
    ZoneCheckStamp = now;
    CheckNpcZones();
    MarkNpcTargetsInZone();
  }
}

void TVor_BoatManager::AddToDrawList(int32_t vx, int32_t vy, bool sceneBusy,
                                     const std::function<void(const void*, bool, int32_t, int32_t)>& add) const {
  if (sceneBusy) return;
  const TSeaRect view{vx - 150, vy, vx + 950, vy + 740};
  for (int i = 0; i < BoatHighWater; ++i) {
    const TVor_Boat* b = Boats[static_cast<size_t>(i)].get();
    if (b && view.Contains(b->X, b->Y)) add(b, false, b->X, b->Y);
  }
  for (int i = 0; i < NpcHighWater; ++i) {
    const TVor_NpcBoat* n = NpcBoats[static_cast<size_t>(i)].get();
    if (n && view.Contains(n->X, n->Y)) add(n, true, n->X, n->Y);
  }
}

void TVor_BoatManager::DrawShots(int32_t vx, int32_t vy) const {
  for (int i = 0; i < ShotHighWater; ++i)
    if (const TVor_Ammunition* s = Shots[static_cast<size_t>(i)].get()) s->Draw(vx, vy);
}

void TVor_BoatManager::DrawEffects(int32_t vx, int32_t vy) {
  // Effects started while drawing (the wreckage's splashes) wait for the next frame.
  drawingEffects_ = true;
  bool any = false;
  for (int i = 0; i < EffectHighWater; ++i)
    if (TVor_AmmuFire* e = Effects[static_cast<size_t>(i)].get()) {
      any = true;
      if (!e->Fresh) e->Draw(*this, vx, vy);
    }
  drawingEffects_ = false;
  for (int i = 0; i < EffectHighWater; ++i)
    if (TVor_AmmuFire* e = Effects[static_cast<size_t>(i)].get()) e->Fresh = 0;
  if (!any) EffectsPresent = 0;
}

void TVor_BoatManager::DrawOverlay(int32_t vx, int32_t vy) {
  if (EffectsPresent) DrawEffects(vx, vy);
  DrawRain();
}

// ---------------------------------------------------------------- fires and rain

namespace {

struct TDeckFirePoint {
  int16_t x, y;
};
constexpr TDeckFirePoint kLargeDeckFires1[] = {{223, 390},  {380, 330},  {169, 386}, {267, 450},  {313, 630},  {745, 655},
                                               {815, 686},  {825, 630},  {900, 650}, {907, 528},  {946, 466},  {688, 463},
                                               {752, 515},  {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283}};
constexpr TDeckFirePoint kLargeDeckFires2[] = {{840, 530},  {988, 542}, {757, 444}, {385, 614},  {1173, 579},
                                               {1308, 603}, {551, 704}, {985, 855}, {1550, 627}, {1107, 480}};
constexpr TDeckFirePoint kSmallDeckFires[] = {{784, 644},  {822, 667},  {880, 638},  {963, 697}, {1015, 677}, {1055, 720}, {944, 554},
                                              {1005, 558}, {1174, 652}, {1235, 660}, {1350, 709}, {630, 615}, {586, 575}, {885, 372}};

}  // namespace

void TVor_BoatManager::StartRain() {
  if (Raining || !OwnBoat) return;
  RainRect = {OwnBoat->X - 1000, OwnBoat->Y - 1000, OwnBoat->X + 1000, OwnBoat->Y + 1000};
  Raining = 1;
  for (int i = 0; i < kRainPieces; ++i) {
    auto r = std::make_unique<TVor_SeaRain>();
    r->X = 300 * (i % 3);
    r->Y = 100 * (i / 3);
    RainPieces[static_cast<size_t>(i)] = std::move(r);
  }
}

void TVor_BoatManager::StopRain() {
  for (auto& r : RainPieces) r.reset();
  Raining = 0;
}

void TVor_BoatManager::MakeDeckFires(int cls) {
  auto start = [&](int kind, const TDeckFirePoint* points, size_t n, int32_t dx, int32_t dy) {
    for (size_t i = 0; i < n; ++i) {
      auto slot = std::find_if(DeckFires.begin(), DeckFires.end(), [](const auto& f) { return !f; });
      if (slot == DeckFires.end()) return;
      if (auto f = TVor_BoatFire::Create(kind)) {
        f->Id = 918;
        f->X = points[i].x - dx;
        f->Y = points[i].y - dy;
        *slot = std::move(f);
      }
    }
  };
  if (!FireLights[0]) {
    FireLights[0] = LoadSeaPicture("pic\\BWFire.mrg", "AFire1");
    FireLights[1] = LoadSeaPicture("pic\\BWFire.mrg", "AFire2");
  }
  if (cls >= 3 && cls <= 6) {
    start(1, kLargeDeckFires1, std::size(kLargeDeckFires1), 125, 195);
    start(2, kLargeDeckFires2, std::size(kLargeDeckFires2), 115, 205);
  } else if (cls == 1 || cls == 2) {
    start(1, kSmallDeckFires, std::size(kSmallDeckFires), 125, 195);
  }
  DeckFiresMade = 1;
}

void TVor_BoatManager::FreeDeckFires() {
  for (auto& f : DeckFires) f.reset();
}

void TVor_BoatManager::DrawDeckFires(int32_t camX, int32_t camY) {
  if (!OwnDamaged) return;
  const std::array<const Tqe_PlainPic*, 2> lights{FireLights[0].get(), FireLights[1].get()};
  for (auto& f : DeckFires)
    if (f) f->Draw(camX, camY, lights);
}

void TVor_BoatManager::DrawRain() {
  if (!Raining) return;
  for (auto& r : RainPieces)
    if (r) r->Draw();
}
