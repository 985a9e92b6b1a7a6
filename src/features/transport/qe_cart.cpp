#include <cmath>

#include "features/transport/qe_cartmanager.h"
#include "foundation/qe_sprite.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

using namespace transport;

namespace {

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A path whose pairs all lead through empty paths ends after this many pair changes in one step.
constexpr int kMaxPairChanges = 64;

}  // namespace

uint8_t CartDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double u = static_cast<double>(x1) - x2, v = static_cast<double>(y2) - y1, k = 0.41421;
  const int a = Sign(u * k - v), b = Sign(u - v * k), c = Sign(u + v * k), d = Sign(u * k + v);
  int s = 0;
  if (c >= 0 && b < 0) s = 0;
  if (d >= 0 && c < 0) s = 1;
  if (a <= 0 && d < 0) s = 2;
  if (b <= 0 && a > 0) s = 3;
  if (c <= 0 && b > 0) s = 4;
  if (d <= 0 && c > 0) s = 5;
  if (a >= 0 && d > 0) s = 6;
  if (b >= 0 && a < 0) s = 7;
  return static_cast<uint8_t>((s + 4) % 8);
}

TVor_Cart::TVor_Cart(TVor_CartManager* owner) : Owner(owner), AnimationTime(CurrentTimeMs) {}

void TVor_Cart::SetLineLook(int kind) {
  if (const TLineLook* look = LineLook(kind)) {
    Figure = look->Figure;
    Speed = look->Speed;
  }
}

bool TVor_Cart::RiddenByOwn() const { return qe_Role && Id != 0 && qe_Role->vehicleCode == Id; }

void TVor_Cart::Move() {
  const uint32_t now = CurrentTimeMs;
  const int64_t elapsed = static_cast<int64_t>(static_cast<uint32_t>(now - StartTime));
  if (Moving == 1) {
    int64_t dx = TargetX - StartX, dy = TargetY - StartY;
    // A fresh start or a zero-length segment takes the next way point; a path of repeated points ends.
    for (int tries = 0; dx == 0 && dy == 0; ++tries) {
      if (tries >= kMaxPairChanges || !StartPairPath()) {
        Moving = 0;
        return;
      }
      dx = TargetX - StartX;
      dy = TargetY - StartY;
    }
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    int32_t x = StartX + static_cast<int32_t>(static_cast<double>(dx * Speed * elapsed) / (d * 2000.0));
    int32_t y = StartY + static_cast<int32_t>(static_cast<double>(dy * Speed * elapsed) / (d * 2000.0));
    if (((x + y) & 1) != 0) ++x;
    X = x;
    Y = y;
    const bool ridden = RiddenByOwn();
    if (ridden && Owner && Owner->InsideView == 0) {
      if (qe_MapCtrl) qe_MapCtrl->PlaceOrigin(x - 400, y - 270);
      if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->PlaceAt(x, y, qe_Mans->MyRole->Direction);
    }
    if (ridden && Owner) {
      Owner->RiddenX = x;
      Owner->RiddenY = y;
    }
    if (TargetX >= StartX && X >= TargetX) X = TargetX;
    if (TargetX <= StartX && X <= TargetX) X = TargetX;
    if (TargetY >= StartY && Y >= TargetY) Y = TargetY;
    if (TargetY <= StartY && Y <= TargetY) Y = TargetY;
    if (X == TargetX && Y == TargetY && !StartPairPath()) Moving = 0;
  }
  if (FrameInterval != 0 && now - AnimationTime > FrameInterval) {
    AnimationTime = now;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

void TVor_Cart::SetNextWayPoint(uint32_t point) {
  X = TargetX;
  Y = TargetY;
  TargetX = static_cast<int32_t>(point & 0xFFFF);
  TargetY = static_cast<int32_t>(point >> 16);
  StartX = X;
  StartY = Y;
  Direction = CartDirection(StartX, StartY, TargetX, TargetY);
  StartTime = CurrentTimeMs;
}

bool TVor_Cart::FollowPath(const std::vector<uint32_t>* path) {
  ++WayPointIndex;
  if (path && WayPointIndex - 1 < static_cast<int>(path->size())) {
    SetNextWayPoint((*path)[static_cast<size_t>(WayPointIndex - 1)]);
    return true;
  }
  if (PathEndReached(PairTo)) return false;
  const int before = PairCode();
  AdvancePair();
  WayPointIndex = 0;
  if (PairCode() == before) return false;  // the last pair of the order: nothing follows
  return StartPairPath();
}

bool TVor_Cart::SelectPath(int pairCode) {
  const int path = PathOfPair(Kind, pairCode);
  if (path == 0 || !Owner) return false;
  return FollowPath(Owner->Lines.Path(Kind, path));
}

bool TVor_Cart::StartPairPath() { return SelectPath(PairCode()); }

void TVor_Cart::AdvancePair() {
  if (const int next = NextPair(Kind, PairCode())) SetPair(next);
}

bool TVor_Cart::PathEndReached(int toPoint) {
  const bool known = IsLine(Kind);
  const bool stop = !known || !IsPassPoint(Kind, toPoint);
  const bool cursor = !known || !IsQuietPoint(Kind, toPoint);
  const bool ridden = RiddenByOwn();
  if (stop && cursor && ridden) {
    if (qe_Cursor) qe_Cursor->LoadAndUse(2, 55, "cursor\\cur40_02.ani");
    if (qe_SceneCtrl) qe_SceneCtrl->ActionClock = CurrentTimeMs;
  }
  if (stop && ridden && Owner) {
    if (Kind == 1 || Kind == 2) {
      Owner->MovingInterior = 0;
    } else if (Kind == 3 || Kind == 4) {
      Owner->InsideView = 0;
      Owner->FocusRiddenCart();
      if (CartHooks().ShowButtons) CartHooks().ShowButtons(false);
    }
    if (qe_Mans && qe_Mans->MyRole) UpdateMapWeather(qe_Mans->MyRole->NowMap);
  }
  return stop;
}

void TVor_Cart::Draw(int32_t viewX, int32_t viewY) {
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind != 0) return;
  if (mainrole && Figure > 0)
    mainrole->DrawFigure(X - viewX, Y - viewY, this, Figure, Moving == 1 ? 1 : 2, Direction, Frame, qe_ScreenPic, 0, 0,
                         true, true, 0, 0);
  const uint32_t now = CurrentTimeMs;
  if (Moving == 0 && AtStation == 1 && now - CountdownTime > 1000 && Countdown > 0) {
    --Countdown;
    CountdownTime = now;
  }
}

int TVor_Cart::Occupied() const {
  int n = 0;
  for (int32_t id : Seats) n += id != 0;
  return n;
}

std::vector<std::string> TVor_Cart::InfoLines() const {
  std::vector<std::string> lines;
  lines.push_back(LineName(Kind) + "  " + "第" + " " + std::to_string(Run) + " " + "班");
  std::string next;
  if (Owner) {
    const int n = Owner->Lines.RouteStopValue(CurrentStation, Kind, NextMapStopIndex);
    next = LineStopName(Kind, (n + 1) / 2 + 1);
  }
  lines.push_back("下一站：" + next);
  lines.push_back(std::string(IsFerryLine(Kind) ? "船内人数： " : "车内人数： ") + std::to_string(Occupied()) + " " + "人");
  if (AtStation == 1 && Countdown >= 0 && NotTerminus == 1)
    lines.push_back("约 " + std::to_string(Countdown) + " " + "秒过后出发");
  return lines;
}

void TVor_Cart::DrawInfo(int32_t viewX, int32_t viewY) const {
  if (!qe_Chinese) return;
  const int32_t left = X - viewX - 50, top = Y - viewY - 120;
  const auto lines = InfoLines();
  for (size_t i = 0; i < lines.size(); ++i)
    qe_Chinese->DrawText(left, top + 20 * static_cast<int32_t>(i), 0, i == 3 ? 0xFFFF : 0xFFE0, 0, i == 0 ? 200 : 160,
                         15, lines[i], UiBackSurface(), true);
}

bool TVor_Cart::HasRoomFor() const {
  const int occupied = Occupied();
  if (occupied >= kSeats) return false;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && own->Group) return kSeats - occupied >= own->Group->MemberCount + 1;
  return true;
}
