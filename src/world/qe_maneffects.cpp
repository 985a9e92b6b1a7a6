// The timed effects over men, the marker and the heart ride: they set the man's fields and load the
// pictures they need; the men's drawing shows them.
#include <algorithm>

#include "platform/clock.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_worldhelp.h"

int32_t (*Tqe_ManManager::OwnRideSecondsHook)(bool female) = nullptr;
void (*Tqe_ManManager::OwnRideCancelledHook)(bool female) = nullptr;

namespace {

void StartCommon(Tqe_Man& m, uint8_t value, int32_t style) {
  m.EffectBits = static_cast<uint8_t>(m.EffectBits | value);
  m.EffectFrame = 0;
  m.EffectStart = CurrentTimeMs;
  m.EffectSteps = 0;
  m.EffectKind = static_cast<uint8_t>(style);
}

int32_t RideSeconds(const Tqe_Man& m) {
  if (!m.IsOwnMan()) return 10000;
  const bool female = (m.GetBodyKind() & 0x80) != 0;
  return Tqe_ManManager::OwnRideSecondsHook ? Tqe_ManManager::OwnRideSecondsHook(female) : 10000;
}

}  // namespace

void Tqe_ManManager::StartEffect1(int32_t slot) {
  Tqe_Man* m = GetMan(slot);
  if (!m) return;
  if (Pictures && !Pictures->MarkersLoaded) Pictures->LoadMarkers();
  StartCommon(*m, 1, MarkerStyle);
  m->EffectLift = MarkerStyle == 1 ? 125 : 100;
  m->EffectFrameInterval = MarkerStyle == 1 ? 250 : 180;
}

void Tqe_ManManager::StartEffect16(int32_t slot) {
  Tqe_Man* m = GetMan(slot);
  if (!m) return;
  if (Pictures && !Pictures->MarkersLoaded) Pictures->LoadMarkers();
  StartCommon(*m, 16, MarkerStyle);
  if (MarkerStyle >= 1 && MarkerStyle <= 4) {
    m->EffectLift = 0;
    m->EffectFrameInterval = 80;
  }
}

void Tqe_ManManager::ShowMarker(int32_t id) {
  if (Pictures && !Pictures->HeartAndMarkLoaded) Pictures->LoadHeartAndMark();
  Tqe_Man* m = GetMan(IndexOfId(id));
  if (!m) return;
  StartCommon(*m, 4, MarkerStyle);
  m->EffectLift = 0;
  m->EffectFrameInterval = 180;
}

void Tqe_ManManager::ClearMarker(int32_t slot) {
  if (Tqe_Man* m = GetMan(slot)) m->EffectBits = static_cast<uint8_t>(m->EffectBits & ~4);
}

void Tqe_ManManager::PlaceRidePoints(int32_t slot, int32_t x, int32_t y) {
  Tqe_Man* m = GetMan(slot);
  if (!m) return;
  std::array<int32_t, 8> xs{}, ys{};
  PointsAroundIso(x, y, 30, xs, ys);
  for (size_t i = 0; i < 8; ++i) m->RidePoints[i] = {static_cast<uint16_t>(xs[i]), static_cast<uint16_t>(ys[i])};
}

void Tqe_ManManager::StartHeartAction(int32_t slot) {
  Tqe_Man* m = GetMan(slot);
  if (!m) return;
  if (Pictures && !Pictures->HeartAndMarkLoaded) Pictures->LoadHeartAndMark();
  m->EffectBits = static_cast<uint8_t>(m->EffectBits | 2);
  const int32_t px = m->AtSea ? m->SeaX : m->X, py = m->AtSea ? m->SeaY : m->Y;
  PlaceRidePoints(slot, px - 30, py);
  m->SetX(m->RidePoints[6][0]);
  m->SetY(m->RidePoints[6][1]);
  m->TargetX = m->RidePoints[7][0];
  m->TargetY = m->RidePoints[7][1];
  m->StartX = px;
  m->StartY = py;
  m->EffectAnchorX = px;
  m->EffectAnchorY = py;
  m->SetAction(6, 0, 8, 100);
  const uint32_t now = CurrentTimeMs;
  m->RideFrame = 0;
  m->RideStart = now;
  m->RideFrameInterval = 100;
  m->RidePoint = 7;
  m->Direction = 2;
  m->RideHeight = 0;
  m->RideSpeed = 255;
  m->RideShowHeart = 1;
  m->RideSeconds = RideSeconds(*m);
  m->RideDescending = 0;
  m->RideTogether = 0;
  m->RideFrameTime = now;
  m->WalkClock = now;
}

void Tqe_ManManager::LinkHeartPair(int32_t idA, int32_t idB) {
  Tqe_Man* a = GetMan(IndexOfId(idA));
  if (a && !(a->EffectBits & 2)) {
    std::swap(idA, idB);
    a = GetMan(IndexOfId(idA));
  }
  Tqe_Man* b = GetMan(IndexOfId(idB));
  if (!a || !b || ((a->EffectBits & 2) && (b->EffectBits & 2))) return;
  if (!(a->EffectBits & 2)) StartHeartAction(IndexOfId(idA));
  b->RidePoints = a->RidePoints;
  const int32_t x = a->RidePoints[2][0], y = a->RidePoints[2][1];
  if (a->Aboard) {
    b->SeaX = x;
    b->SeaY = y;
  } else {
    b->SetX(x);
    b->SetY(y);
  }
  b->TargetX = a->RidePoints[3][0];
  b->TargetY = a->RidePoints[3][1];
  b->StartX = b->EffectAnchorX = x;
  b->StartY = b->EffectAnchorY = y;
  const uint32_t now = CurrentTimeMs;
  b->SetAction(6, 0, 8, 100);
  b->RideShowHeart = 0;
  b->RideFrame = 3;
  b->RideStart = now;
  b->RideFrameInterval = 60;
  b->RidePoint = 3;
  b->Direction = 7;
  b->RideHeight = 0;
  b->RideSpeed = 255;
  b->RideSeconds = b->IsOwnMan() ? RideSeconds(*b) : a->IsOwnMan() ? a->RideSeconds : 10000;
  const int32_t shortest = std::min(a->RideSeconds, b->RideSeconds);
  a->RideSeconds = b->RideSeconds = shortest;
  b->RideDescending = 0;
  b->EffectBits = static_cast<uint8_t>(b->EffectBits | 2);
  b->RideFrameTime = now;
  b->WalkClock = now;
  a->RideStart = now;
  a->RideFrame = 0;
  a->RideFrameTime = now;
  a->RideTogether = b->RideTogether = 1;
}

void Tqe_ManManager::EndHeartPair(int32_t idA, int32_t idB) {
  int descending = 0;
  for (int32_t id : {idA, idB}) {
    Tqe_Man* m = GetMan(IndexOfId(id));
    if (!m || !(m->EffectBits & 2)) continue;
    const int32_t x = m->Aboard ? m->SeaX : m->X, y = m->Aboard ? m->SeaY : m->Y;
    m->StartX = x;
    m->StartY = y;
    m->TargetX = x;
    m->TargetY = y + m->RideHeight;
    m->RideSpeed = 101;
    m->RideDescending = 1;
    ++descending;
  }
  if (descending == 2) return;
  for (int32_t id : {idA, idB}) {
    const int32_t slot = IndexOfId(id);
    Tqe_Man* m = GetMan(slot);
    if (!m) continue;
    if (m->IsOwnMan() && m->RideTogether && OwnRideCancelledHook) OwnRideCancelledHook((m->GetBodyKind() & 0x80) != 0);
    ClearHeartAction(slot);
  }
}

void Tqe_ManManager::ClearHeartAction(int32_t slot) {
  Tqe_Man* m = GetMan(slot);
  if (!m) return;
  m->EffectBits = static_cast<uint8_t>(m->EffectBits & ~2);
  m->EffectAnchorX = m->EffectAnchorY = 0;
  m->RideFrame = 0;
  m->RideStart = 0;
  m->RideFrameInterval = 0;
  m->RidePoint = 0;
  m->RideHeight = 0;
  m->RideSpeed = 0;
  m->RideSeconds = 0;
  m->RideDescending = 0;
  m->RideTogether = 0;
  m->RideFrameTime = 0;
  m->RideShowHeart = 0;
}
