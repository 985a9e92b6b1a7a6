#include "fight/RV_Path.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Step.h"

namespace {

constexpr int kUnreached = 99;

uint16_t Saturate(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535)); }

Human* PathRecord(TRV_Fight& f, int table, int index) {
  if (index < 0 || index >= 250) return nullptr;
  if (table == 1) return &f.Players[index];
  if (table == 2) return &f.Npcs[index];
  return nullptr;
}

struct Square {
  int y0, y1, x0, x1;
};

Square SquareAround(const TRV_Fight& f, int y, int x, int r) {
  return {std::max(0, y - r), std::min(y + r, int{f.GridExtent}), std::max(0, x - r), std::min(x + r, int{f.GridExtent})};
}

bool InSquare(const Square& s, int y, int x) { return y >= s.y0 && y <= s.y1 && x >= s.x0 && x <= s.x1; }

// The ring cells of one distance around (y, x) inside the square, in any order (rings only read the rings
// next to them).
template <typename F>
void ForRing(const Square& s, int y, int x, int k, F&& visit) {
  for (int i = std::max(s.y0, y - k); i <= std::min(s.y1, y + k); ++i) {
    const int rest = k - std::abs(i - y);
    visit(i, x - rest);
    if (rest != 0) visit(i, x + rest);
  }
}

// The four neighbours of (i, j) in the order a row-major scan of the square meets them.
constexpr int kScanNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

bool IsGridCellInField(const TRV_Fight& f, int y, int x) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent || y > kGridMax || x > kGridMax) return false;
  return f.StartZones[y][x].InField != 0;
}

namespace {

// The square's cells copied out with a border of one cell on every side: whether each can be read (inside the
// square and in the field) and its path cost. The ring spread reads its neighbours here, without bounds
// checks or trips to the grid; the grid keeps what is written.
struct SquareScratch {
  int stride = 0;
  std::vector<uint8_t> usable;
  std::vector<uint16_t> cost;

  void Open(const Square& s) {
    stride = s.x1 - s.x0 + 3;
    const size_t n = static_cast<size_t>(stride) * static_cast<size_t>(s.y1 - s.y0 + 3);
    if (usable.size() < n) {
      usable.resize(n);
      cost.resize(n);
    }
    std::fill_n(usable.begin(), n, uint8_t{0});
  }
  size_t At(const Square& s, int i, int j) const {
    return static_cast<size_t>(i - s.y0 + 1) * static_cast<size_t>(stride) + static_cast<size_t>(j - s.x0 + 1);
  }
};

}  // namespace

void MarkGridAreaAround(TRV_Fight& f, int y, int x, int side, int radius, int lightness) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent) return;
  const int r = lightness == 1 ? f.Players[0].LightnessRange : (f.FightKind == 19 ? radius : 13);
  const Square sq = SquareAround(f, y, x, r);
  if (sq.y0 > sq.y1 || sq.x0 > sq.x1) return;  // a negative radius marks nothing
  thread_local SquareScratch scratch;
  scratch.Open(sq);
  // The centre is set to 1 and then, as a cell of the square, to 99.
  for (int i = sq.y0; i <= sq.y1; ++i)
    for (int j = sq.x0; j <= sq.x1; ++j) {
      BattleCell& c = f.Cell(i, j);
      c.PathCost = kUnreached;
      const bool inField = IsGridCellInField(f, i, j);
      if (inField && std::abs(i - y) + std::abs(j - x) == 1) {
        c.PathCost = lightness == 1 ? 1 : f.StartZones[i][j].Terrain;
        AddOccupancyToPathCost(f, i, j, side);
      }
      const size_t at = scratch.At(sq, i, j);
      scratch.usable[at] = inField ? 1 : 0;
      scratch.cost[at] = c.PathCost;
    }
  // Ring k takes its cost from the neighbours (ring k - 1 final, ring k + 1 still 99) met in scan order: a
  // neighbour is taken when it is cheaper than the last one taken, or while that one is 99; the last taken
  // decides. A ring cell outside the square lies beyond the grid, so it is never in the field.
  const ptrdiff_t stride = scratch.stride;
  const ptrdiff_t neighbours[4] = {-stride, -1, 1, stride};  // the scan order of kScanNeighbours
  for (int k = 2; k <= r; ++k)
    ForRing(sq, y, x, k, [&](int i, int j) {
      if (j < sq.x0 || j > sq.x1) return;
      const size_t at = scratch.At(sq, i, j);
      if (!scratch.usable[at]) return;
      int u = kUnreached;
      bool taken = false;
      for (const ptrdiff_t d : neighbours) {
        const size_t m = static_cast<size_t>(static_cast<ptrdiff_t>(at) + d);
        if (!scratch.usable[m]) continue;
        const int c = scratch.cost[m];
        if (c < u || u == kUnreached) {
          u = c;
          taken = true;
        }
      }
      if (!taken) return;
      BattleCell& cell = f.Cell(i, j);
      cell.PathCost = lightness == 1 ? 1 : Saturate(int64_t{u} + f.StartZones[i][j].Terrain);
      AddOccupancyToPathCost(f, i, j, side);
      scratch.cost[at] = cell.PathCost;
    });
}

void MarkStepField(TRV_Fight& f, int y, int x, int /*side*/, int radius, int /*command*/) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent) return;
  const Square sq = SquareAround(f, y, x, radius);
  f.Cell(y, x).RangeCost = 1;
  for (int i = sq.y0; i <= sq.y1; ++i)
    for (int j = sq.x0; j <= sq.x1; ++j) {
      if (!IsGridCellInField(f, i, j)) continue;
      f.Cell(i, j).RangeCost = std::abs(i - y) + std::abs(j - x) == 1 ? 1 : kUnreached;
    }
  for (int k = 2; k <= radius; ++k)
    ForRing(sq, y, x, k, [&](int i, int j) {
      if (!IsGridCellInField(f, i, j)) return;
      int u = kUnreached;
      bool taken = false;
      for (const auto& d : kScanNeighbours) {
        const int m = i + d[0], n = j + d[1];
        if (!InSquare(sq, m, n) || !IsGridCellInField(f, m, n)) continue;
        const int c = f.Cell(m, n).RangeCost;
        if (c < u || u == kUnreached) {
          u = c;
          taken = true;
        }
      }
      if (taken) f.Cell(i, j).RangeCost = Saturate(int64_t{u} + 1);
    });
}

void MarkRangeField(TRV_Fight& f, int y, int x, int side, int radius, int command) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent) return;
  const int r = command == 3 ? radius * 2 : radius;
  const Square sq = SquareAround(f, y, x, r);
  f.Cell(y, x).RangeCost = 1;
  // Ring 1 takes the terrain; a standing building of the side on it costs 100 in the large battles.
  const bool large = f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15;
  for (int i = sq.y0; i <= sq.y1; ++i)
    for (int j = sq.x0; j <= sq.x1; ++j) {
      if (!IsGridCellInField(f, i, j)) continue;
      const bool ring1 = std::abs(i - y) + std::abs(j - x) == 1;
      f.Cell(i, j).RangeCost = !ring1 ? kUnreached : large && HasOwnStructureAt(f, i, j, side) ? 100
                                                                                           : f.StartZones[i][j].Terrain;
    }
  // The cells a ring cell reads, in scan order: the diagonal cell two steps back, the four neighbours, the
  // diagonal cell two steps on.
  static constexpr int kReads[6][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
  for (int k = 2; k <= r; ++k)
    ForRing(sq, y, x, k, [&](int i, int j) {
      if (!IsGridCellInField(f, i, j)) return;
      BattleCell& cell = f.Cell(i, j);
      const int terrain = f.StartZones[i][j].Terrain;
      const bool onMainDiagonal = (y - i) == (x - j);
      int w = cell.RangeCost;
      for (const auto& d : kReads) {
        const int m = i + d[0], n = j + d[1];
        if (!InSquare(sq, m, n) || !IsGridCellInField(f, m, n)) continue;
        const int c = f.Cell(m, n).RangeCost;
        if (d[0] != 0 && d[1] != 0) {
          const int dm = std::abs(m - y) + std::abs(n - x);
          if (dm < k && m != y && n != x) {
            cell.RangeCost = Saturate(int64_t{c} + terrain);
            w = c;
          }
          continue;
        }
        if ((w <= kUnreached || !onMainDiagonal) && (c < w || w == kUnreached)) {
          cell.RangeCost = Saturate(int64_t{c} + terrain);
          w = c;
        }
      }
    });
}

bool IsStraightPathFree(TRV_Fight& f, int ty, int tx, int sy, int sx, int& py, int& px) {
  py = px = 0;
  if (sy < 0 || sx < 0 || ty < 0 || tx < 0 || sy > kGridMax || sx > kGridMax || ty > kGridMax || tx > kGridMax)
    return false;
  int p_x = f.Cell(sy, sx).PixelX, p_y = f.Cell(sy, sx).PixelY;
  const int q_x = f.Cell(ty, tx).PixelX, q_y = f.Cell(ty, tx).PixelY;
  int probeY = 0, probeX = 0;
  for (int steps = 0;;) {
    const int dx = std::abs(q_x - p_x), dy = std::abs(q_y - p_y);
    int kx = 0, ky = 0;
    if (dx < dy) kx = dy / (dx + 1);
    if (dy < dx) ky = dx / (dy + 1);
    const int stepX = 8 / (kx + 1) + 1, stepY = 8 / (ky + 1) + 1;
    if (p_x < q_x) p_x += stepX;
    if (p_x > q_x) p_x -= stepX;
    if (p_y < q_y) p_y += stepY;
    if (p_y > q_y) p_y -= stepY;
    for (int o : {-8, 0, 8}) {
      py = probeY;
      px = probeX;
      ScreenToFightCell(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX, p_y + 16 + o, p_x + 48 + o,
                        probeY, probeX);
      const bool isEnd = (probeY == ty && probeX == tx) || (probeY == sy && probeX == sx);
      if (isEnd) continue;
      // A point beyond the grid blocks the line like a cell outside the field.
      if (probeY > f.GridExtent || probeX > f.GridExtent || f.Cell(probeY, probeX).PathCost > 10) return false;
    }
    ++steps;
    if (steps > 800 || (std::abs(p_x - q_x) <= 10 && std::abs(p_y - q_y) <= 10)) break;
  }
  py = probeY;
  px = probeX;
  return true;
}

namespace {

constexpr int kStep[5][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // (dy, dx) of step codes 1..4

void PutWaypoint(Human& h, int y, int x) {
  if (h.WaypointCount >= 8) return;
  h.Waypoints[h.WaypointCount].X = static_cast<uint8_t>(x);
  h.Waypoints[h.WaypointCount].Y = static_cast<uint8_t>(y);
  ++h.WaypointCount;
}

}  // namespace

void SearchGridPath(TRV_Fight& f, int step, int y, int x, int ty, int tx, int table, int index) {
  Human* h = PathRecord(f, table, index);
  if (!h || y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  for (;;) {
    const int p = step;
    int s = 0;
    bool straight = false;
    if (p == 0) {
      h->WaypointCount = 0;
      PutWaypoint(*h, y, x);
      for (int k = 1; k <= 5; ++k) h->Waypoints[k].X = h->Waypoints[k].Y = 0;
      int py = 0, px = 0;
      if (IsStraightPathFree(f, y, x, ty, tx, py, px)) {
        s = 5;
        straight = true;
      } else if (py != 0 && px != 0) {
        MarkGridAreaAround(f, py, px, h->Side, h->MoveRange, 0);
        bool near = false;
        for (int d = 1; d <= 4 && !near; ++d) {
          const int m = y + kStep[d][0], n = x + kStep[d][1];
          near = IsGridCellInField(f, m, n) && f.Cell(m, n).PathCost < kUnreached;
        }
        if (near) {
          ty = py;
          tx = px;
        } else {
          MarkGridAreaAround(f, ty, tx, h->Side, h->MoveRange, 0);
        }
      }
    }
    int ny = y, nx = x;
    if (!straight) {
      static constexpr int kArrivals[5][4] = {{5, 6, 7, 8}, {5, 6, 7, 8}, {6, 5, 7, 8}, {7, 5, 6, 8}, {8, 5, 6, 7}};
      static constexpr int kDirections[5][4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {2, 1, 3, 4}, {3, 1, 2, 4}, {4, 1, 2, 3}};
      const int row = p >= 0 && p <= 4 ? p : 0;
      for (int a : kArrivals[row]) {
        const int m = y + kStep[a - 4][0], n = x + kStep[a - 4][1];
        if (m == ty && n == tx) {
          s = a;
          break;
        }
      }
      if (s == 0) {
        const int here = f.Cell(y, x).PathCost;
        for (int d : kDirections[row]) {
          const int m = y + kStep[d][0], n = x + kStep[d][1];
          if (!IsGridCellInField(f, m, n)) continue;
          const int c = f.Cell(m, n).PathCost;
          if (c < here && c < kUnreached) {
            s = d;
            ny = m;
            nx = n;
            break;
          }
        }
      }
    }
    if (s <= 4) {
      if (s != p) PutWaypoint(*h, y, x);
    } else {
      if (s != p + 4) PutWaypoint(*h, y, x);
      if (h->WaypointCount < 8) {
        h->CurrentWaypoint = h->WaypointCount;
        PutWaypoint(*h, ty, tx);
      }
    }
    if (s < 1 || s > 4 || h->WaypointCount >= 7) return;
    step = s;
    y = ny;
    x = nx;
  }
}

void StepAlongPath(TRV_Fight& f, int table, int index) {
  Human* h = PathRecord(f, table, index);
  if (!h) return;
  int c = h->CurrentWaypoint < 8 ? h->CurrentWaypoint : 0;
  const Waypoint& w = h->Waypoints[c];
  if (!IsGridCellInField(f, w.Y, w.X) || (w.X == 0 && w.Y == 0)) {
    if (h->CellY > kGridMax || h->CellX > kGridMax) return;
    c = 0;
    h->CurrentWaypoint = 0;
    h->Waypoints[0].X = h->CellX;
    h->Waypoints[0].Y = h->CellY;
  }
  const BattleCell& cell = f.Cell(h->Waypoints[c].Y, h->Waypoints[c].X);
  h->WaypointPixelX = cell.BaseX - 81;  // the map position (the screen position less the origin)
  h->WaypointPixelY = cell.BaseY - 91;
  if (std::abs(h->PixelOffsetX - h->WaypointPixelX) > 10 || std::abs(h->PixelOffsetY - h->WaypointPixelY) > 10) return;
  if (c == 0) return;
  const BattleCell& from = f.Cell(h->Waypoints[c - 1].Y, h->Waypoints[c - 1].X);
  h->Facing = DirectionBetweenPoints(f, from.PixelX, from.PixelY, cell.PixelX, cell.PixelY, h->Facing);
  h->CurrentWaypoint = static_cast<uint8_t>(c - 1);
}

void StepTowardFree(TRV_Fight& f, int direction, int& y, int& x) {
  static constexpr int kOffsets[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  if (direction < 0 || direction > 7) {
    y = x = 0;
    return;
  }
  const int dy = kOffsets[direction][0], dx = kOffsets[direction][1];
  const int ry = std::max(0, y + dy), rx = std::max(0, x + dx);
  if (IsGridCellInField(f, ry, rx)) {
    y = ry;
    x = rx;
  } else {
    y -= dy;
    x -= dx;
  }
}

void ChooseBossDestination(TRV_Fight& f, int npc, int& y, int& x) {
  y = x = 0;
  if (npc < 0 || npc >= 250) return;
  const Human& n = f.Npcs[npc];
  const int r = n.MoveRange;
  int best = kUnreached;
  for (int i = std::max(0, n.CellY - r); i <= std::min(n.CellY + r, int{f.GridExtent}); ++i)
    for (int j = std::max(0, n.CellX - r); j <= std::min(n.CellX + r, int{f.GridExtent}); ++j) {
      if (!IsGridCellInField(f, i, j) || f.Cell(i, j).PathCost > best) continue;
      bool clear = true;
      for (int a = -1; a <= 1 && clear; ++a)
        for (int b = -1; b <= 1 && clear; ++b) {
          if (a == 0 && b == 0) continue;
          const int m = i + a, q = j + b;
          if (m < 0 || q < 0 || m > f.GridExtent || q > f.GridExtent) continue;
          if (f.Cell(m, q).PathCost >= kUnreached) clear = false;
        }
      if (!clear) continue;
      best = f.Cell(i, j).PathCost;
      y = i;
      x = j;
    }
}
