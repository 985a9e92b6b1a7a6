#include "world/qe_hunter.h"

#include <algorithm>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "map/qe_worldrandom.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "world/qe_eventrequests.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npc.h"
#include "world/qe_npchooks.h"

Tqe_HunterManager* qe_HunterManager = nullptr;

namespace {

bool HunterIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

int32_t CellSize() {
  switch (NpcSceneKind()) {
    case 0: return 48;
    case 1: return 20;
    default: return 0;
  }
}

void SendId(bool approach, int32_t id) {
  if (!qe_MsgSender) return;
  if (approach) qe_MsgSender->SendKind82(1, {id});
  else qe_MsgSender->SendKind83(1, {id});
}

}  // namespace

Tqe_Hunter::Tqe_Hunter() {
  RestTime = 900 + WorldRandom(300);
  const uint32_t now = CurrentTimeMs;
  ChaseCooldownStart = now <= 10000 ? now : now - 3000;
}

Tqe_Man* Tqe_Hunter::ChasedMan() const {
  if (ChasedId == 0 || !qe_Mans) return nullptr;
  return qe_Mans->GetMan(qe_Mans->IndexOfId(ChasedId));
}

bool Tqe_Hunter::ChasesOwnMan() const {
  return ChasedId != 0 && qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id == ChasedId;
}

void Tqe_Hunter::LoadRecord(int32_t index) {
  if (index < 0 || index > 10000) return;
  Record = NpcTable[static_cast<size_t>(index)];
  RecordWord = static_cast<int16_t>(Record.Portrait);
  Figure = DisguiseFigure = Record.Figure;
}

void Tqe_Hunter::ApplyHourWindow() {
  Shown = 1;
  const int32_t s = Window[3], e = Window[8], h = qe_SceneState ? qe_SceneState->GameDoubleHour : 0;
  if (s == 255) return;
  if ((s == e && h != e) || (s < e && (h < s || h > e)) || (s > e && e < h && h < s)) Shown = 0;
}

void Tqe_Hunter::Halt() {
  TargetX = WalkStartX = X;
  TargetY = WalkStartY = Y;
  WalkClock = StateClock = CurrentTimeMs;
}

void Tqe_Hunter::SetState(int32_t type, int32_t value) {
  const uint32_t now = CurrentTimeMs;
  switch (type) {
    case 0:
      Halt();
      State = 7;
      FrameInterval = 120;
      Shown = 0;
      ChasedId = 0;
      break;
    case 1: {
      if (!qe_Mans || qe_Mans->IndexOfId(value) < 0) return;
      Halt();
      State = 4;
      FrameInterval = 90;
      ChasedId = value;
      PlanChaseStep();
      if (qe_Mans->MyRole && value == qe_Mans->MyRole->Id) ChaseCooldownStart = now;
      break;
    }
    case 2:
      Halt();
      State = 6;
      FrameInterval = 120;
      break;
    case 3:
      Halt();
      State = 0;
      if (ChasesOwnMan()) ChaseCooldownStart = now;
      ChasedId = 0;
      FrameInterval = 120;
      break;
    case 4:
      X = HomeX;
      Y = HomeY;
      ApplyHourWindow();
      if (ChasesOwnMan()) ChaseCooldownStart = now;
      ChasedId = 0;
      Halt();
      State = 0;
      FrameInterval = 120;
      break;
    default: break;
  }
}

void Tqe_Hunter::Reset() {
  ChaseCooldownStart = CurrentTimeMs;
  if (State == 6) return;
  if (State == 7) {
    X = HomeX;
    Y = HomeY;
  }
  ApplyHourWindow();
  ChasedId = 0;
  Halt();
  State = 0;
  FrameInterval = 120;
}

void Tqe_Hunter::RequestChase() {
  StateClock = CurrentTimeMs;
  State = 3;
  const int32_t body = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetBodyKind() : 0;
  if (HunterIn(body, 11, 18) || HunterIn(body, 138, 145)) return;
  SendId(true, Id);
}

void Tqe_Hunter::ReportLost() {
  StateClock = CurrentTimeMs;
  State = 1;
  SendId(false, Id);
}

void Tqe_Hunter::Attack() {
  const int kind = qe_Cursor ? qe_Cursor->Kind : 0;
  if ((kind != 2 && kind != 10) || State > 4) return;
  if (qe_Cursor) qe_Cursor->Cancel();
  Halt();
  State = 5;
  if (qe_HunterManager) {
    qe_HunterManager->CurrentHunterId = Id;
    qe_HunterManager->ReleaseOthers(Id);
  }
  if (qe_EventPack) RunEventRequests(qe_EventPack->Happen(EventNumber, this));
}

uint8_t Tqe_Hunter::DirectionTo(int32_t x, int32_t y, int32_t targetY, int32_t targetX) {
  return DirectionOfDelta(targetX - x, targetY - y);
}

// ---- drawing

void Tqe_Hunter::DrawInList(int32_t vx, int32_t vy, Tqe_PlainPic& pic) { DrawFigure(vx, vy, pic); }

void Tqe_Hunter::DrawFigure(int32_t vx, int32_t vy, Tqe_PlainPic& pic) {
  if (!Shown || State == 7 || !mainrole) return;
  const int32_t pose = (State == 2 || State == 4) ? 1 : 2, sx = X - vx, sy = Y - vy;
  switch (NpcSceneKind()) {
    case 1: {
      const bool disguise = NpcHooks().IsInRaceMaps() && !HunterIn(Code, 55001, 55004);
      mainrole->DrawFigure(sx, sy, this, disguise ? DisguiseFigure : Figure, pose, Direction, Frame, pic, 0, 0, true,
                           true, 0, 0);
      break;
    }
    case 0:
      if (Code == 50012)
        mainrole->DrawFigure(sx, sy, this, Figure, pose, Direction, Frame, pic, 0, 0, true, true, 0, 0);
      else
        mainrole->DrawFigureSmall(sx, sy, this, Figure, pose, Direction, Frame, pic, 0, 0, true, true, 0, 0);
      break;
    default: break;
  }
}

void Tqe_Hunter::DrawNamePlate(int32_t vx, int32_t vy) {
  if (Code == 50012 || !qe_Chinese) return;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  const int32_t sx = X - vx - 40, sy = Y - vy - 100;
  const uint8_t school = School();
  std::string label;
  if (HunterIn(school, 10, 37)) label = NpcHooks().SchoolName(school - 10);
  else if (HunterIn(school, 52, 54)) label = NpcHooks().SchoolName(school - 24);
  if (!label.empty()) qe_Chinese->DrawText(sx, sy, 0, 0x07E0, 0, 200, 15, label, dst, true);
  const int16_t ge = GoodEvil();
  const int32_t colour = ge > 350 ? 0xFFFF : ge < -350 ? 0x07FF : 0xFFE0;
  if (!Name.empty()) qe_Chinese->DrawText(sx, sy + 18, 0, colour, 0, 200, 15, Name, dst, true);
}

void Tqe_Hunter::DrawFightSign(int32_t vx, int32_t vy) {
  if (State != 6) return;
  const uint32_t now = CurrentTimeMs;
  if (now - FightSignClock > 240) {
    FightSignClock = now;
    if (++FightSignFrame > 5) FightSignFrame = 0;
  }
  const int32_t sk = NpcSceneKind();
  if (sk != 0 && sk != 1) return;
  // The fight-sign picture is the man manager's effect picture 2801 ("fgt001"), drawn by the scene's
  // overlay pass through the picture store.
  const int32_t sx = X - vx, sy = Y - vy, f = FightSignFrame;
  const plat::Rect src{80 * f, 0, 80 * f + 80, 60};
  const plat::Rect dst = sk == 0 ? plat::Rect{sx - 16, sy - 120, sx + 24, sy - 90}
                                 : plat::Rect{sx - 24, sy - 150, sx + 36, sy - 105};
  plat::Surface* back = UiBackSurfaceObject();
  if (qe_CachePicDB && back) qe_CachePicDB->DrawPictureStretched(2801, *back, dst, src, true);
}

// ---- manager

void Tqe_HunterManager::LoadMapHunters() {
  if (!qe_EventPack) return;
  const int32_t cell = CellSize();
  const int32_t count = std::min(qe_EventPack->HunterCount(), TDorn_EventPack::kMaxHunterEntries - 1);
  for (int32_t i = 0; i < count; ++i) {
    const auto& e = qe_EventPack->HunterEntries[static_cast<size_t>(i)];
    plat::ByteReader in(std::span<const uint8_t>(e.data(), e.size()));
    const int32_t number = in.I16(), code = in.U16();
    const int32_t slot = AddHunter(i, number, code);
    if (slot < 0) break;
    Tqe_Hunter& h = *Slots[static_cast<size_t>(slot)];
    h.Name = in.ShortString(20);
    in.Seek(25);
    const int32_t column = in.I32(), row = in.I32();
    h.X = h.WalkStartX = h.HomeX = h.TargetX = CellToPixel(column, cell);
    h.Y = h.WalkStartY = h.HomeY = h.TargetY = CellToPixel(row, cell);
    h.Direction = in.U8();
    in.Seek(35);
    in.Bytes(h.Window.data(), h.Window.size());
    h.ApplyHourWindow();
    if (NpcHooks().IsInRaceMaps() && !HunterIn(code, 55001, 55004) && h.DisguiseFigure / 1000 != 41)
      h.DisguiseFigure = static_cast<uint16_t>(10664 + WorldRandom(4));
  }
}

void Tqe_HunterManager::Clear() {
  for (auto& s : Slots) {
    if (s && qe_MapCtrl) qe_MapCtrl->ForgetObject(s.get());
    s.reset();
  }
  LiveCount = UsedCount = 0;
}

int32_t Tqe_HunterManager::AddHunter(int32_t id, int32_t eventNumber, int32_t code) {
  if (UsedCount >= kSlots) return -1;
  auto h = std::make_unique<Tqe_Hunter>();
  h->Id = static_cast<uint16_t>(id);
  h->EventNumber = static_cast<int16_t>(eventNumber);
  h->Code = static_cast<uint16_t>(code);
  h->LoadRecord(FindNpcRecord(static_cast<uint16_t>(code)));
  Slots[static_cast<size_t>(UsedCount)] = std::move(h);
  ++LiveCount;
  return UsedCount++;
}

int32_t Tqe_HunterManager::IndexOfId(int32_t id) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Slots[static_cast<size_t>(i)] && Slots[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tqe_Hunter* Tqe_HunterManager::GetHunter(int32_t slot) const {
  if (slot < 0 || slot >= UsedCount) return nullptr;
  return Slots[static_cast<size_t>(slot)].get();
}

void Tqe_HunterManager::SetHunterState(int32_t id, int32_t type, int32_t value) {
  if (Tqe_Hunter* h = GetHunter(IndexOfId(id))) h->SetState(type, value);
}

void Tqe_HunterManager::ResetAll() {
  for (int32_t i = 0; i < UsedCount; ++i) try {
      if (Tqe_Hunter* h = GetHunter(i)) h->Reset();
    } catch (...) {
    }
}

void Tqe_HunterManager::ReleaseOthers(int32_t id) {
  for (int32_t i = 0; i < UsedCount; ++i) try {
      Tqe_Hunter* h = GetHunter(i);
      if (!h || h->Id == id || h->State != 4 || !h->ChasesOwnMan()) continue;
      h->X = h->HomeX;
      h->Y = h->HomeY;
      h->ReportLost();
    } catch (...) {
    }
}

void Tqe_HunterManager::TickAll() {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8) return;
  for (int32_t i = 0; i < UsedCount; ++i) try {
      if (Tqe_Hunter* h = GetHunter(i)) h->Tick();
    } catch (...) {
    }
}

void Tqe_HunterManager::AddToDrawList(int32_t vx, int32_t vy) {
  const int32_t sk = NpcSceneKind();
  if ((sk != 0 && sk != 1) || !qe_MapCtrl) return;
  const int32_t left = sk == 0 ? vx - 45 : vx - 60, right = sk == 0 ? vx + 845 : vx + 860;
  const int32_t bottom = sk == 0 ? vy + 630 : vy + 660;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_Hunter* h = GetHunter(i);
    if (h && h->Shown && h->X >= left && h->X < right && h->Y >= vy && h->Y < bottom)
      qe_MapCtrl->AddToDrawList(h, TDrawKind::Hunter, h->X, h->Y);
  }
}

bool AttackHoveredHunter(const void* hover) {
  if (!hover || !qe_HunterManager) return false;
  for (int32_t i = 0; i < qe_HunterManager->UsedCount; ++i)
    if (Tqe_Hunter* h = qe_HunterManager->GetHunter(i); h == hover) {
      h->Attack();
      return true;
    }
  return false;
}
