#include "world/qe_mount.h"

#include <algorithm>
#include <cmath>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"
#include "world/qe_escort.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

const std::array<TMountRow, 6> MountTable = {{
    {"汗血宝马", 34560, 1400, 20581, 1000},
    {"流云马", 51840, 800, 20582, 1000},
    {"乌孙马", 69120, 1000, 20583, 1000},
    {"黄鬃马", 86400, 1200, 20584, 1000},
    {"飞影马", 20000000, 1400, 20585, 1000},
    {"大宛马", 103680, 1600, 20586, 1000},
}};

namespace {

using TOffset = std::pair<int32_t, int32_t>;

constexpr TOffset kTile1[8] = {{0, 34}, {25, 25}, {34, 0}, {25, -25}, {0, -34}, {-25, -25}, {-34, 0}, {-25, 25}};
constexpr TOffset kTile2[16] = {{-17, 27}, {17, 27}, {11, 27},  {31, 11},   {27, 17},   {22, -14},
                                {31, -11}, {11, -17}, {17, -27}, {-17, -27}, {-11, -27}, {-31, -11},
                                {-22, -14}, {-27, 15}, {-31, 11}, {-11, 27}};
constexpr TOffset kTile3[24] = {{-28, 28}, {0, 28},    {28, 28},   {6, 34},    {22, 22},   {34, 6},
                                {32, 18},  {28, -2},   {24, -14},  {34, -6},   {22, -22},  {6, -34},
                                {28, -28}, {0, -28},   {-28, -28}, {-6, -34},  {-22, -22}, {-34, -6},
                                {-24, -14}, {-28, -2}, {-28, 18},  {-34, 6},   {-22, 22},  {-6, 34}};
constexpr TOffset kScene1[8] = {{0, 46}, {34, 34}, {46, 0}, {34, -34}, {0, -46}, {-34, -34}, {-46, 0}, {-34, 34}};
constexpr TOffset kScene2[16] = {{-20, 38}, {20, 38},   {16, 34},   {42, 16},   {38, 20},   {30, -18},
                                 {42, -16}, {16, -34},  {22, -38},  {-22, -38}, {-16, -34}, {-42, -16},
                                 {-30, -16}, {-38, 22}, {-42, 16},  {-16, 34}};
constexpr TOffset kScene3[24] = {{-38, 38}, {0, 38},    {38, 38},   {8, 46},    {30, 30},   {46, 8},
                                 {41, 25},  {38, -4},   {33, -21},  {46, -8},   {30, -30},  {8, -46},
                                 {38, -38}, {0, -38},   {-38, -38}, {-8, -46},  {-30, -30}, {-46, -8},
                                 {-33, -21}, {-38, -4}, {-41, 25},  {-46, 8},   {-30, 30},  {-8, 46}};

bool IsWalking(const Tqe_Man& m) { return m.Action == 1; }

}  // namespace

std::pair<int32_t, int32_t> FollowOffset(int set, int count, int direction, int slot) {
  const int d = direction & 7;
  if (slot < 0 || slot >= count) return {0, 0};
  switch (count) {
    case 1: return set == 0 ? kTile1[d] : kScene1[d];
    case 2: return set == 0 ? kTile2[d * 2 + slot] : kScene2[d * 2 + slot];
    case 3: return set == 0 ? kTile3[d * 3 + slot] : kScene3[d * 3 + slot];
    default: return {0, 0};
  }
}

std::pair<int32_t, int32_t> FollowerSpot(int count, int slot, int direction, int32_t tx, int32_t ty) {
  const int kind = CurrentSceneKind();
  int32_t x = tx, y = ty;
  if ((kind == 0 || kind == 1 || kind == 6 || kind == 8) && count >= 1 && count <= 3) {
    const auto [dx, dy] = FollowOffset(kind == 0 ? 0 : 1, count, direction, slot);
    x += dx;
    y += dy;
  }
  uint16_t ux = static_cast<uint16_t>(std::clamp(x, 0, 0xFFFF));
  uint16_t uy = static_cast<uint16_t>(std::clamp(y, 0, 0xFFFF));
  if (qe_MapCtrl) {
    if (kind == 0 || kind == 1) {
      qe_MapCtrl->FindFreeSpot(ux, uy, 50);
    } else if ((kind == 6 || kind == 8) && qe_Mans && qe_Mans->MyRole) {
      const Tqe_Man& own = *qe_Mans->MyRole;
      if (!qe_MapCtrl->FitSpotOnGrid(ux, uy, own.X, own.Y)) {
        // The own man's cell stands in for the grid reference point of the home and headquarters drawings.
        ux = static_cast<uint16_t>(std::clamp(own.X, 0, 0xFFFF));
        uy = static_cast<uint16_t>(std::clamp(own.Y, 0, 0xFFFF));
      }
    }
  }
  return {ux, uy};
}

void StepFollower(int32_t& x, int32_t& y, int32_t& sx, int32_t& sy, int32_t tx, int32_t ty, uint32_t& walkClock,
                  int32_t s, bool single) {
  const int32_t dx = tx - sx, dy = ty - sy;
  if (dx == 0 && dy == 0) return;
  const uint32_t t = CurrentTimeMs - walkClock;
  const double dist = single ? static_cast<double>(std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy))
                             : std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  auto along = [&](int32_t start, int32_t delta) {
    const int64_t prod = static_cast<int64_t>(static_cast<int32_t>(delta * s)) * static_cast<int64_t>(t);
    const double q = static_cast<double>(prod) / (dist * 2000.0);
    if (single) return static_cast<int32_t>(static_cast<float>(start + q));
    return static_cast<int32_t>(start + q);
  };
  int32_t nx = along(sx, dx), ny = along(sy, dy);
  if ((nx + ny) & 1) ++nx;
  nx = tx >= sx ? std::min(nx, tx) : std::max(nx, tx);
  ny = ty >= sy ? std::min(ny, ty) : std::max(ny, ty);
  auto restart = [&] {
    sx = x;
    sy = y;
    walkClock = CurrentTimeMs;
  };
  if (x <= tx) {
    if (nx >= x) x = nx;
    else restart();
  } else {
    if (nx < x) x = nx;
    else restart();
  }
  if (y <= ty) {
    if (ny >= y) y = ny;
    else restart();
  } else {
    if (ny < y) y = ny;
    else restart();
  }
}

// ---- TFollowerFigure ----

void TFollowerFigure::HeadFor(int count, int slot, int32_t tx, int32_t ty) {
  const auto [x, y] = FollowerSpot(count, slot, Owner->Direction, tx, ty);
  TargetX = x;
  TargetY = y;
  StartX = X;
  StartY = Y;
  WalkClock = CurrentTimeMs;
  Direction = static_cast<uint8_t>(DirectionOfStep(X, Y, x, y));
}

void TFollowerFigure::StopWalk() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  WalkClock = CurrentTimeMs;
}

TFollowerFigure::TWalk TFollowerFigure::StepWalk(int32_t s, bool single) {
  const int32_t dx = TargetX - StartX, dy = TargetY - StartY;
  if (dx == 0 && dy == 0) return TWalk::Ended;
  if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
    X = TargetX;
    Y = TargetY;
    return TWalk::Ended;
  }
  StepFollower(X, Y, StartX, StartY, TargetX, TargetY, WalkClock, s, single);
  return X == TargetX && Y == TargetY ? TWalk::Arrived : TWalk::Going;
}

void TFollowerFigure::AdvanceFrame(uint32_t interval) {
  if (CurrentTimeMs - FrameTime <= interval) return;
  FrameTime = CurrentTimeMs;
  Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
}

// ---- Tqe_Horse ----

Tqe_Horse::Tqe_Horse(Tqe_Man* owner) : TFollowerFigure(owner) { WalkClock = FrameTime = CurrentTimeMs; }

bool Tqe_Horse::IsOwn() const { return Owner && qe_Mans && qe_Mans->MyRole == Owner; }

void Tqe_Horse::SetKind(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(MountTable.size())) return;
  const TMountRow& r = MountTable[static_cast<size_t>(row)];
  Kind = row;
  Name = r.Name;
  Figure = r.Figure;
  Stamina = StaminaMax = r.Stamina;
}

void Tqe_Horse::Follow(int32_t tx, int32_t ty) {
  if (!Owner) return;
  int count = 0, slot = 0;
  Owner->GetMountSlot(count, slot);
  HeadFor(count, slot, tx, ty);
  State = 1;
}

void Tqe_Horse::Halt() {
  StopWalk();
  State = 0;
}

void Tqe_Horse::Approach() {
  if (!Owner) return;
  TargetX = Owner->X;
  TargetY = Owner->Y;
  StartX = X;
  StartY = Y;
  WalkClock = CurrentTimeMs;
  State = 2;
  MountRequestSent = 0;
}

void Tqe_Horse::Ride() {
  State = 3;
  MountRequestSent = 0;
}

void Tqe_Horse::RequestDismount() {
  if (qe_MsgSender) qe_MsgSender->SendKind9F02(2);
}

void Tqe_Horse::Click() {
  if (!IsOwn()) return;
  if (Owner->Group) {
    GroundNotice("组队不可骑马");
  } else if (Owner->Riding) {
    RequestDismount();
  } else if (Owner->Cart1 && Owner->Cart1->IsValuableEscort()) {
    GroundNotice("保贵重镖无法骑马");
  } else {
    Approach();
  }
}

void Tqe_Horse::OpenMenu() {
  if (IsOwn()) GroundHooks().OpenMountMenu();
}

void Tqe_Horse::WalkStep() {
  const int32_t s = (Owner ? Owner->GetEffectiveSpeed() : 0) + 20;
  StepFollower(X, Y, StartX, StartY, TargetX, TargetY, WalkClock, s, false);
}

void Tqe_Horse::Tick() {
  if (!Owner) return;
  const int32_t s = Owner->GetEffectiveSpeed() + 20;
  if (State == 1) {
    const TWalk walk = StepWalk(s, false);
    if (walk != TWalk::Going) State = 0;
    if (walk == TWalk::Ended) return;  // a walk with no way to go, or too long to walk, skips the frame step
  } else if (State == 2) {
    if (TargetX != StartX || TargetY != StartY) WalkStep();
    if (X == TargetX && Y == TargetY) {
      StartX = X;
      StartY = Y;
      WalkClock = CurrentTimeMs;
      if (Owner->X == X && Owner->Y == Y) {
        if (!MountRequestSent) {
          if (qe_MsgSender) qe_MsgSender->SendKind9F02(1);
          MountRequestSent = 1;
        }
      } else if (IsWalking(*Owner)) {
        TargetX = Owner->TargetX;
        TargetY = Owner->TargetY;
      } else {
        TargetX = Owner->X;
        TargetY = Owner->Y;
      }
    }
  } else if (State == 3) {
    X = Owner->X;
    Y = Owner->Y;
    Direction = Owner->Direction;
  }
  uint32_t interval = FrameInterval;
  if (State == 1) interval = static_cast<uint32_t>(26000 / std::max(s, 1));
  else if (State == 3 && IsWalking(*Owner)) interval = static_cast<uint32_t>(26000 / std::max(Owner->GetEffectiveSpeed(), 1));
  AdvanceFrame(interval);
}

void Tqe_Horse::DrawFigure(int32_t vx, int32_t vy) const {
  if (!Owner || (Owner->StatusByte1 & 63) == 10 || Owner->CartId != 0 || CurrentSceneKind() != 0) return;
  const int body = Owner->GetBodyKind();
  if (Owner->Riding && ((body >= 20 && body <= 25) || (body >= 146 && body <= 151))) return;
  if (!mainrole) return;
  const bool walking = State == 1 || State == 2 || (State == 3 && IsWalking(*Owner));
  mainrole->DrawFigureSmall(X - vx, Y - vy, this, Figure, walking ? 1 : 2, Direction, Frame, qe_ScreenPic, 0, 0, true,
                            true, 0, 0);
}

int32_t Tqe_Horse::ProgressBarWidth() const {
  const int kind = GroundHooks().MountKind();
  if (kind == 5) return 50;
  if (kind < 1 || kind > 6) return 0;
  const uint32_t limit = MountTable[static_cast<size_t>(kind - 1)].ProgressLimit;
  return static_cast<int32_t>(static_cast<int64_t>(GroundHooks().MountProgress()) * 50 / limit);
}

int32_t Tqe_Horse::StaminaBarWidth() const {
  return StaminaMax > 0 ? static_cast<int32_t>(static_cast<int64_t>(Stamina) * 50 / StaminaMax) : 0;
}

uint16_t Tqe_Horse::StaminaBarColour() const {
  const int32_t w = StaminaBarWidth();
  return w > 33 ? 0x07E0 : w > 17 ? 0xFFE0 : 0xF800;
}

void Tqe_Horse::DrawLabel(int32_t vx, int32_t vy) const {
  if (!qe_Chinese) return;
  plat::SurfaceView dst = UiBackSurface();
  const int32_t lx = X - vx - static_cast<int32_t>(Name.size()) * 4, ly = Y - vy - 118;
  qe_Chinese->DrawText(lx, ly, 1, 0xFFE0, 0, 200, 15, Name, dst, true);
  if (!IsOwn()) return;
  qe_Chinese->DrawText(lx, ly + 20, 1, 0xFFFF, 0, 200, 15, "攻" + std::to_string(GroundHooks().MountAttack()), dst,
                       true);
  qe_Chinese->DrawText(lx, ly + 40, 1, 0x07FF, 0, 200, 15, "Lf", dst, true);
  if (dst.Valid()) {
    plat::FillRect(dst, plat::Rect{lx + 18, ly + 46, lx + 18 + ProgressBarWidth(), ly + 49}, 0x07FF);
    plat::FillRect(dst, plat::Rect{lx, ly + 56, lx + StaminaBarWidth(), ly + 59}, StaminaBarColour());
  }
  qe_Chinese->DrawText(lx, ly + 60, 1, 0xFC00, 0, 300, 15,
                       std::to_string(Stamina) + "/" + std::to_string(StaminaMax), dst, true);
}
