// The per-frame update of a man: animation frame, movement by action, bubble expiry, followers and the own
// man's aura timer; and the heart ride's movement.
#include <cmath>
#include <exception>

#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

void Tqe_Man::StepFrame(bool atSea) {
  if (FrameInterval == 0) return;
  uint32_t interval = FrameInterval;
  switch (Action) {
    case 0: interval = FrameInterval + 50u; break;
    case 1: interval = WalkFrameInterval; break;
    case 4: interval = atSea ? FrameInterval : 50u; break;
    case 5: interval = atSea ? FrameInterval : FrameInterval + 50u; break;
    default: break;
  }
  if (CurrentTimeMs - FrameTime > interval) {
    FrameTime = CurrentTimeMs;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

void Tqe_Man::Tick() {
  StepFrame(false);
  const uint32_t e = CurrentTimeMs - WalkClock;
  const bool own = IsOwnMan();
  switch (Action) {
    case 1: {
      const int32_t oldX = X, oldY = Y;
      if (!WalkStep(X, Y, GetEffectiveSpeed())) {
        if (own) ManHooks().AddWalkedDistance(1000.0);
        break;
      }
      if (own) {
        if (ManHooks().RaceFlag() && qe_MapCtrl) qe_MapCtrl->CenterViewOn(X, Y);
      } else if (!ManHooks().IdDisplayFlag()) {
        const int kind = CurrentSceneKind();
        const int32_t size = WalkCellSize(kind);
        // Without a loaded walk grid there is nothing to stop him.
        if (size > 0 && WalkGridLoaded(kind) && IsWalkCellBlocked(kind, CellOfPoint(X, Y, size))) {
          if (IsWalkCellBlocked(kind, CellOfPoint(TargetX, TargetY, size))) {
            X = oldX;
            Y = oldY;
          } else {
            X = TargetX;
            Y = TargetY;
          }
          StopWalking();
        }
      }
      if (X == TargetX && Y == TargetY) SetAction(0, 0, 8, 100);
      if (own) {
        const double mx = static_cast<double>(X) - oldX, my = static_cast<double>(Y) - oldY;
        ManHooks().AddWalkedDistance(std::sqrt(mx * mx + my * my));
      }
      break;
    }
    case 4: LeapStep(); break;
    case 5: ManHooks().TeleportStep(*this); break;
    case 6:
      if (RideTogether) StepHeartRide(e);
      break;
    default: break;
  }
  if (BubbleShown && CurrentTimeMs - BubbleStart > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
  if (Cart1 || Cart2 || Cart3 || Cart4 || Pet || Horse) {
    try {
      ManHooks().FollowersTick(*this);
    } catch (const std::exception&) {
    }
  }
  if (AuraKind != 0 && CurrentTimeMs - AuraStart > AuraDuration && own) {
    if (ManHooks().CarriesAuraCharm()) {
      AuraStart = CurrentTimeMs;
    } else {
      AuraKind = 0;
      ManHooks().OwnAuraEnded();
    }
  }
  // The teleport effect of the travel arts runs its clock every frame while it is on.
  if (Travel.On) UpdateTravelEffect();
}

void Tqe_Man::TickAtSea() {
  StepFrame(true);
  const uint32_t e = CurrentTimeMs - WalkClock;
  if (Action == 1) {
    // A man who is not carried by a boat (the own man on the deck map) walks his own map point.
    int32_t& px = AtSea ? SeaX : X;
    int32_t& py = AtSea ? SeaY : Y;
    const int32_t oldX = px, oldY = py;
    const bool stepped = WalkStep(px, py, GetEffectiveSpeed());
    if (IsOwnMan()) {
      const double mx = static_cast<double>(px) - oldX, my = static_cast<double>(py) - oldY;
      ManHooks().AddWalkedDistance(stepped ? std::sqrt(mx * mx + my * my) : 1000.0);
    }
  } else if (Action == 6 && RideTogether) {
    StepHeartRide(e);
  }
  if (BubbleShown && CurrentTimeMs - BubbleStart > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
}

void Tqe_Man::StepHeartRide(uint32_t /*elapsed*/) {
  int32_t& px = AtSea ? SeaX : X;
  int32_t& py = AtSea ? SeaY : Y;
  const int kind = CurrentSceneKind();
  const bool low = kind == 0 || kind == 8;
  const uint8_t cap = low ? 70 : 90;
  auto nextLeg = [&](bool capSetsSpeed) {
    StartX = px;
    StartY = py;
    RidePoint = static_cast<uint8_t>((RidePoint + 1) % 8);
    RideHeight = static_cast<uint8_t>(RideHeight + 2);
    if (RideHeight > cap) {
      RideHeight = cap;
      if (capSetsSpeed) RideSpeed = 100;
    }
    if (!capSetsSpeed) {
      const int h = RideHeight;
      if (low) RideSpeed = h == 20 ? 205 : h == 40 ? 160 : h == 70 ? 100 : RideSpeed;
      else RideSpeed = h == 30 ? 205 : h == 60 ? 160 : h == 90 ? 100 : RideSpeed;
    }
    TargetX = RidePoints[RidePoint][0];
    TargetY = RidePoints[RidePoint][1] - RideHeight;
    Direction = static_cast<uint8_t>(RidePoint < 4 ? RidePoint + 4 : RidePoint - 4);
    WalkClock = CurrentTimeMs;
  };
  if (TargetX == StartX && TargetY == StartY) {
    nextLeg(true);
    return;
  }
  const int32_t dx = TargetX - StartX, dy = TargetY - StartY;
  if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
    px = TargetX;
    py = TargetY;
    return;
  }
  const uint8_t action = Action;
  WalkStep(px, py, RideSpeed > 0 ? RideSpeed : 1);
  Action = action;  // the ride keeps its action while the legs follow one another
  if (px != TargetX || py != TargetY) return;
  if (RideDescending) {
    EffectBits = static_cast<uint8_t>(EffectBits & ~2);
    SetAction(0, 0, 8, 100);
    if (qe_Mans) qe_Mans->EndHeartRide(*this, RideSpeed == 100);
    return;
  }
  nextLeg(false);
}
