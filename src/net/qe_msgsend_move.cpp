// Movement and scene requests: the walk request with its state and the race checkpoints, the jump, the
// party's jump and scene change, the two scene changes and the mini-game result.
#include <cmath>
#include <cstdint>

#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"

namespace {

// The race map's routes. Each route runs round the race ground from its start, passing a checkpoint at
// every point, and ends at its finish; the entries after the finish are unused.
struct RouteShape {
  int32_t startX, startY;  // point 1
  int32_t finishX, finishY;  // the finish point
  int finishPoint;           // 75, 28, 27 or 25
  int32_t width, height;     // the loop round the ground
};
constexpr RouteShape kRoutes[kRaceRouteCount] = {
    {7392, 2352, 7104, 2448, 75, 1600, 900},
    {6816, 2640, 6528, 2736, 28, 1200, 700},
    {7008, 2208, 6720, 2304, 27, 1000, 800},
    {6624, 2400, 6336, 2496, 25, 900, 600},
};

constexpr std::array<TRacePoint, kRaceRouteCount * kRacePointsPerRoute> BuildRaceRoutes() {
  std::array<TRacePoint, kRaceRouteCount * kRacePointsPerRoute> table{};
  for (int r = 0; r < kRaceRouteCount; ++r) {
    const RouteShape& s = kRoutes[r];
    const int64_t perimeter = 2 * (s.width + s.height);
    for (int k = 1; k <= kRacePointsPerRoute; ++k) {
      TRacePoint& p = table[r * kRacePointsPerRoute + (k - 1)];
      if (k > s.finishPoint) {
        p = {0, 0, 255};
      } else if (k == s.finishPoint) {
        p = {s.finishX, s.finishY, 0};
      } else {
        int64_t d = perimeter * (k - 1) / (s.finishPoint - 1);
        int64_t x = s.startX, y = s.startY;
        if (d < s.width) {
          x += d;
        } else if (d < s.width + s.height) {
          x += s.width;
          y += d - s.width;
        } else if (d < 2 * s.width + s.height) {
          x += s.width - (d - s.width - s.height);
          y += s.height;
        } else {
          y += s.height - (d - 2 * s.width - s.height);
        }
        p = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<uint8_t>((k + 1) % 12 + 1)};
      }
    }
  }
  return table;
}

void RaceMoveReport(TRequestWriter& m, int ownX, int ownY, int targetX, int targetY) {
  m.U8(0x9B).U8('-').U16(static_cast<uint32_t>(ownX)).U16(static_cast<uint32_t>(ownY));
  m.U16(static_cast<uint32_t>(targetX)).U16(static_cast<uint32_t>(targetY));
}

void PackMembers(TRequestWriter& m, const std::vector<TGroupMember>& members) {
  for (const TGroupMember& g : members) {
    m.U32(g.id).U16(static_cast<uint32_t>(g.x)).U16(static_cast<uint32_t>(g.y));
  }
}

}  // namespace

const std::array<TRacePoint, kRaceRouteCount * kRacePointsPerRoute> RaceRouteTable = BuildRaceRoutes();

const TRacePoint* RacePointOf(int route, int point) {
  if (route < 1 || route > kRaceRouteCount || point < 1 || point > kRacePointsPerRoute) return nullptr;
  return &RaceRouteTable[(route - 1) * kRacePointsPerRoute + (point - 1)];
}

void Tqe_MsgSender::SendWalk(int ownX, int ownY, int targetX, int targetY) {
  if (targetX == LastWalkTargetX && targetY == LastWalkTargetY) return;
  TSendHooks& hooks = SendHooks();
  int32_t curX = hooks.OwnManX();
  int32_t curY = hooks.OwnManY();

  // The distance walked since the last request, on 32-bit integers: a square sum that does not fit in them,
  // or a distance that does not fit in 16 bits, is sent as 20000.
  uint32_t distance = 0;
  if (LastWalkTargetX != -1) {
    int64_t dx = static_cast<int64_t>(WalkPosX) - curX;
    int64_t dy = static_cast<int64_t>(WalkPosY) - curY;
    constexpr int64_t kMax32 = INT32_MAX;
    bool overflow = dx > kMax32 || dx < -kMax32 || dy > kMax32 || dy < -kMax32;
    int64_t squares = overflow ? 0 : dx * dx + dy * dy;
    if (overflow || squares > kMax32) {
      distance = 20000;
    } else {
      double d = std::trunc(std::sqrt(static_cast<double>(squares)));
      distance = d > 65535.0 ? 20000u : static_cast<uint32_t>(d);
    }
  }
  WalkPosX = curX;
  WalkPosY = curY;
  LastWalkTargetX = targetX;
  LastWalkTargetY = targetY;

  TRequestWriter m;
  m.U8(6).U16(static_cast<uint32_t>(ownX)).U16(static_cast<uint32_t>(ownY));
  m.U16(static_cast<uint32_t>(targetX)).U16(static_cast<uint32_t>(targetY)).U16(distance);
  m.U8(CheckByte(m.Bytes()));
  if (++WalkCounter >= 4) {
    WalkCounter = 0;
    m.U8(2);
  }
  if (hooks.OwnManMap() != kRaceMap) {
    Send(m);
    return;
  }

  // On the race map the walk goes out as the race move report, and the checkpoints are tested.
  TRequestWriter report;
  RaceMoveReport(report, ownX, ownY, targetX, targetY);
  Send(report);
  int route = hooks.RaceRoute();
  int point = hooks.RaceNextPoint();
  const TRacePoint* p = RacePointOf(route, point);
  if (!p) return;
  curX = hooks.OwnManX();
  curY = hooks.OwnManY();
  if (p->kind == 0) {
    if (InRect(p->x - 80, p->y - 60, p->x + 242, p->y + 155, curX, curY) && hooks.RaceRunning()) {
      TRequestWriter again;
      RaceMoveReport(again, curX, curY, targetX, targetY);
      Send(again);
      Send(TRequestWriter().U8(0x9B).U8('+'));
      hooks.SetRaceRunning(false);
      hooks.AddNotice("已到达终点", 0);
    }
  } else if (p->kind <= 12) {
    if (InRect(p->x - 80, p->y - 60, p->x + 182, p->y + 128, curX, curY)) {
      TRequestWriter again;
      RaceMoveReport(again, curX, curY, targetX, targetY);
      Send(again);
      Send(TRequestWriter().U8(0x9B).U8(',').U16(static_cast<uint32_t>(point)));
      hooks.AddNotice("请前往下一点", 0);
      hooks.SetRaceNextPoint((point + 1) & 0xFF);
    }
  }
}

void Tqe_MsgSender::SendWalkTo(int x, int y, int flag) {
  if (x == LastWalkTargetX && y == LastWalkTargetY) return;
  SendHooks().ClearPendingWalk();
  LastWalkTargetX = WalkPosX = x;
  LastWalkTargetY = WalkPosY = y;
  TRequestWriter m;
  m.U8(7).U8(1).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(static_cast<uint32_t>(flag));
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}

void Tqe_MsgSender::SendLeap(int ownX, int ownY, int targetX, int targetY) {
  TRequestWriter m;
  m.U8(0x9F).U8(7).U16(static_cast<uint32_t>(ownX)).U16(static_cast<uint32_t>(ownY));
  m.U16(static_cast<uint32_t>(targetX)).U16(static_cast<uint32_t>(targetY));
  Send(m);
}

void Tqe_MsgSender::SendGroupJump(int x, int y, int flag, const std::vector<TGroupMember>& members) {
  TRequestWriter m;
  m.U8(7).U8(2).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(static_cast<uint32_t>(flag));
  PackMembers(m, members);
  Send(m);
}

void Tqe_MsgSender::SendSceneChange(int map, int x, int y, int value) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(8).U32(stamp).U16(static_cast<uint32_t>(map)).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y));
  m.U8(static_cast<uint32_t>(value));
  m.U8(CheckByte(m.Bytes()));
  // The half-hour marker: at most once per 30 minutes since the sender began.
  if (static_cast<uint32_t>(qe_CurrentTime - MarkerTime) > 1800000u) {
    MarkerTime = qe_CurrentTime;
    m.U8(1);
  }
  Send(m);
}

void Tqe_MsgSender::SendGroupSceneChange(int map, int value, const std::vector<TGroupMember>& members) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(47).U32(stamp).U16(static_cast<uint32_t>(map)).U8(static_cast<uint32_t>(value));
  m.U8(CheckByte(m.Bytes()));
  PackMembers(m, members);
  Send(m);
}

void Tqe_MsgSender::SendGroupPositions(const std::vector<TGroupMember>& records) {
  TRequestWriter m;
  m.U8(46);
  PackMembers(m, records);
  Send(m);
}

void Tqe_MsgSender::SendMiniGameResult(int game, int result) {
  TSendHooks& hooks = SendHooks();
  if (hooks.FightExists() || hooks.SceneKind() == 2) return;
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(110).U32(stamp).U8(static_cast<uint32_t>(game)).U8(static_cast<uint32_t>(result));
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}
