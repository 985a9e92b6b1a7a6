#include "features/sea/mef_SeaZoneEqu.h"

#include <string>

#include "core/qe_msgbody.h"
#include "features/sea/qe_seageo.h"
#include "features/sea/qe_seahq.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr std::array<std::pair<int32_t, int32_t>, 4> kGate1{{{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}}};
constexpr std::array<std::pair<int32_t, int32_t>, 4> kGate2{{{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}}};
constexpr std::array<std::pair<int32_t, int32_t>, 6> kMarkOutline{
    {{7344, 3600}, {7824, 3840}, {7824, 4032}, {7392, 4272}, {6912, 3984}, {6912, 3792}}};

Tmef_SeaZoneEqu* ZoneEntry(int slot) {
  auto& list = SeaHeadquarters().Facilities;
  if (slot < 0 || slot >= static_cast<int>(list.size()) || slot >= 1000) return nullptr;
  return &list[static_cast<size_t>(slot)];
}

bool IsMineFigure(int32_t figure) { return figure >= 41192 && figure <= 41194; }

template <class F>
bool OwnerRecords(std::string_view body, const char* what, F&& each) {
  TMsgBody r(body);
  while (r.Remaining() >= 5) {
    const int32_t owner = r.I32();
    const uint8_t value = r.U8();
    if (owner < 0) {
      WriteWarningLog(std::string(what) + ": negative owner id, message ends");
      return false;
    }
    if (TVor_Boat* b = qe_BoatManager ? qe_BoatManager->BoatOf(owner) : nullptr) each(*b, owner, value);
  }
  if (!r.AtEnd()) WriteWarningLog(std::string(what) + ": record cut short, message ends");
  return true;
}

}  // namespace

bool SeaPolygonContains(const std::pair<int32_t, int32_t>* p, size_t n, int32_t x, int32_t y) {
  int winding = 0;
  for (size_t i = 0; i < n; ++i) {
    const int64_t x1 = p[i].first, y1 = p[i].second, x2 = p[(i + 1) % n].first, y2 = p[(i + 1) % n].second;
    const int64_t cross = (x2 - x1) * (y - y1) - (static_cast<int64_t>(x) - x1) * (y2 - y1);
    if (y1 <= y) {
      if (y2 > y && cross > 0) ++winding;
    } else if (y2 <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

// ---------------------------------------------------------------- entries

void Tmef_SeaZoneEqu::SetKind(uint8_t kind) {
  switch (kind) {
    case 10: Figure = 0; break;
    case 20: Figure = 41195; break;
    case 30: Figure = 41201; break;
    case 40: Figure = 41200; break;
    case 50: Figure = 41193; break;
    case 60: Figure = 41194; break;
    default: Kind = kind; return;
  }
  Kind = kind;
}

void Tmef_SeaZoneEqu::SetFigureByHitPoints(int kind, int32_t hp) {
  switch (kind) {
    case 20: Figure = hp >= 7000 ? 41195 : hp >= 1 ? 41197 : 41199; break;
    case 30: Figure = hp >= 4000 ? 41201 : hp >= 1 ? 41202 : 41203; break;
    case 40:
      if (hp <= 0) Figure = 0;
      break;
    case 50:
    case 60:
      if (hp == 0) Figure = 0;
      break;
    default: break;
  }
}

void Tmef_SeaZoneEqu::StepFrame() {
  const uint32_t now = CurrentTimeMs;
  if (now - FrameStamp <= static_cast<uint32_t>(FrameInterval)) return;
  Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
  FrameStamp = now;
}

bool Tmef_SeaZoneEqu::Visible(uint8_t ownSide, int sceneKind) const {
  if (IsMineFigure(Figure) && ownSide == 2) return false;
  return sceneKind == 0 && Figure != 0;
}

void Tmef_SeaZoneEqu::Draw(int32_t camX, int32_t camY, uint8_t ownSide, int sceneKind) {
  if (!Visible(ownSide, sceneKind) || !mainrole || !qe_ScreenPic.Loaded()) return;
  // Mines through colour table 1, the rest through table 3; the entry is the hover target.
  const int32_t mode = IsMineFigure(Figure) ? 1 : 3;
  mainrole->DrawFigure(X - camX, Y - camY, this, Figure, 1, 0, Frame, qe_ScreenPic, mode, 0, true, false, 0, 0);
}

void Tmef_SeaZoneEqu::SetupGateRegion(int gate) {
  GatePoints.clear();
  Gate = 0;
  if (gate == 1) GatePoints.assign(kGate1.begin(), kGate1.end());
  else if (gate == 2) GatePoints.assign(kGate2.begin(), kGate2.end());
  else return;
  Gate = static_cast<uint8_t>(gate);
}

bool Tmef_SeaZoneEqu::InGateRegion(int32_t x, int32_t y) const {
  return !GatePoints.empty() && SeaPolygonContains(GatePoints.data(), GatePoints.size(), x, y);
}

bool Tmef_SeaZoneEqu::RequestEnterFort() {
  const TVor_Boat* own = qe_BoatManager ? qe_BoatManager->OwnBoat : nullptr;
  if (!own || own->Hull == 0 || own->State == 8 || Kind != 30 || own->Camp >= 2 || own->InFort) return false;
  const int32_t ownId = qe_Role ? qe_Role->ownId : 0;
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x9E" "C") + SeaIntToLEBytes(static_cast<uint32_t>(ownId)) + SeaShortToLEBytes(Number));
  SeaHeadquarters().RequestedFort = Number;
  return true;
}

// ---------------------------------------------------------------- the mark

Tmef_SeaZoneMark::Tmef_SeaZoneMark() { SetupRegion(); }

void Tmef_SeaZoneMark::SetupRegion() { Points = kMarkOutline; }

bool Tmef_SeaZoneMark::Contains(int32_t x, int32_t y) const { return SeaPolygonContains(Points.data(), Points.size(), x, y); }

// ---------------------------------------------------------------- the boat manager's operations

void ZoneBatteryFireAt(int slot, int32_t targetX, int32_t targetY, int launcher) {
  if (const Tmef_SeaZoneEqu* e = ZoneEntry(slot)) ZoneBatteryFire(slot, 13, e->X, e->Y - 100, targetX, targetY, launcher);
}

void ZoneBatteryFire(int slot, int, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int) {
  Tmef_SeaZoneEqu* e = ZoneEntry(slot);
  if (!e || e->Kind != 40) return;
  if (!e->Ammu) e->Ammu = std::make_unique<TVor_AmmuManager>();
  // The impact is the server's to tell (sub-code 83): the watching clients report nothing.
  e->Ammu->AddArcShot(1, 13, 45, startX, startY, targetX, targetY, 0, 0, 5);
  e->TargetX = static_cast<uint16_t>(targetX);
  e->TargetY = static_cast<uint16_t>(targetY);
  SetZoneEffect(slot, 1, startX - 15, startY - 10, 0);
  if (qe_BoatManager) qe_BoatManager->PlaySound("Ammu09");
}

void SetZoneEffect(int slot, int kind, int32_t x, int32_t y, int effectSlot) {
  Tmef_SeaZoneEqu* e = ZoneEntry(slot);
  if (!e || effectSlot < 0 || effectSlot > 1) return;
  auto fire = std::make_unique<TVor_AmmuFire>(kind);
  fire->X = x;
  fire->Y = y;
  e->Effects[static_cast<size_t>(effectSlot)] = std::move(fire);
}

void StepSeaZone() {
  for (Tmef_SeaZoneEqu& e : SeaHeadquarters().Facilities) {
    e.StepFrame();
    if (e.Ammu) e.Ammu->UpdateShots();
    for (auto& fire : e.Effects)
      if (fire && fire->Finished) fire.reset();
  }
}

void DrawSeaZoneShots(int32_t camX, int32_t camY) {
  if (!qe_BoatManager) return;
  for (Tmef_SeaZoneEqu& e : SeaHeadquarters().Facilities) {
    if (e.Ammu) e.Ammu->DrawShots(camX, camY);
    for (auto& fire : e.Effects)
      if (fire) {
        fire->StepFrame();
        fire->DrawFrame(qe_BoatManager->EffectStrip(fire->Kind), camX, camY);
      }
  }
}

bool SetBoatSides(std::string_view body) {
  bool own = false;
  const int32_t ownId = qe_BoatManager ? qe_BoatManager->OwnManId() : 0;
  const bool whole = OwnerRecords(body, "kind 188 sub-code 86", [&](TVor_Boat& b, int32_t owner, uint8_t side) {
    b.Camp = side;
    if (owner == ownId) own = true;
  });
  // The own side changed: the gates and mines are shown again for it.
  if (own) LoadHeadquartersFacilities(SeaHeadquarters().LayoutText);
  return whole;
}

bool SetBoatFortFlags(std::string_view body) {
  return OwnerRecords(body, "kind 188 sub-code 88", [](TVor_Boat& b, int32_t, uint8_t flag) {
    if (flag == 1) b.InFort = 1;
    else if (flag == 2) b.InFort = 0;
  });
}

Tmef_SeaZoneEqu* SeaZoneEquOf(const void* object) {
  if (!object) return nullptr;
  for (Tmef_SeaZoneEqu& e : SeaHeadquarters().Facilities)
    if (&e == object) return &e;
  return nullptr;
}
