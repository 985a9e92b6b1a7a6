// The placement searches of the map controller on its 101 x 101 occupancy grid, the reach test on the
// diamond grids and the snaps of a stopped figure to walkable ground.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "map/qe_ground.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

namespace {

constexpr int32_t kReachSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Calls mark(column offset, row offset) for the target cell of every man on the own man's map (but skip)
// whose target lies on the grid of kGridSize cells of size pixels from (originColumn, originRow).
template <typename Mark>
void ForEachManCell(const void* skip, int32_t originColumn, int32_t originRow, int32_t size, Mark mark) {
  if (!qe_Mans || !qe_Mans->MyRole) return;
  constexpr int32_t n = Tqe_MapCtrl::kGridSize;
  const int32_t left = originColumn * size, top = originRow * size;
  const int32_t right = (originColumn + n) * size, bottom = (originRow + n) * size;
  const uint16_t map = qe_Mans->MyRole->NowMap;
  for (int32_t i = 0; i < qe_Mans->UsedCount; ++i) {
    const Tqe_Man* m = qe_Mans->GetMan(i);
    if (!m || m == skip || m->NowMap != map) continue;
    if (m->TargetX < left || m->TargetX >= right || m->TargetY < top || m->TargetY >= bottom) continue;
    mark(static_cast<size_t>(m->TargetX / size - originColumn), static_cast<size_t>(m->TargetY / size - originRow));
  }
}

// The walk grid's test of scene kinds 0 and 1: cells outside the map (or every cell without a map) are blocked.
struct WalkGround {
  explicit WalkGround(int kind) : tiles(kind == 0) {
    columns = tiles ? (qe_DornDraw ? qe_DornDraw->Columns() : 0) : (qe_SceneHandle ? qe_SceneHandle->Columns() : 0);
    rows = tiles ? (qe_DornDraw ? qe_DornDraw->Rows() : 0) : (qe_SceneHandle ? qe_SceneHandle->Rows() : 0);
  }
  // How many rings out from the cell the map's nearest cell lies (0 on the map; INT32_MAX without a map).
  int32_t RingsToMap(int32_t column, int32_t row) const {
    if (columns <= 0 || rows <= 0) return INT32_MAX;
    const int32_t dc = column < 0 ? -column : column >= columns ? column - (columns - 1) : 0;
    const int32_t dr = row < 0 ? -row : row >= rows ? row - (rows - 1) : 0;
    return std::max(dc, dr);
  }
  const uint8_t* Row(int32_t row) const {
    return tiles ? (qe_DornDraw ? qe_DornDraw->BlockedRow(row) : nullptr)
                 : (qe_SceneHandle ? qe_SceneHandle->BlockedRow(row) : nullptr);
  }
  bool Blocked(const uint8_t* cells, int32_t column) const {
    return !cells || column < 0 || column >= columns || cells[column] != 0;
  }
  bool tiles;
  int32_t columns = 0, rows = 0;
};

// The ring of radius r around (cx, cy) in the search order: the top side from the left, the left side
// downwards, the bottom side from the right, the right side upwards. Calls free(column offset, row offset)
// for each cell on the grid from (originColumn, originRow) and stops at the first free one, answering it.
template <typename Free>
bool FirstOnRing(int32_t originColumn, int32_t originRow, int32_t cx, int32_t cy, int32_t r, Free free,
                 int32_t& foundColumn, int32_t& foundRow) {
  auto test = [&](int32_t c, int32_t rr) {
    const int32_t i = c - originColumn, j = rr - originRow;
    if (i < 0 || j < 0 || i >= Tqe_MapCtrl::kGridSize || j >= Tqe_MapCtrl::kGridSize) return false;
    if (!free(i, j)) return false;
    foundColumn = i;
    foundRow = j;
    return true;
  };
  for (int32_t c = cx - r; c <= cx + r - 1; ++c)
    if (test(c, cy - r)) return true;
  for (int32_t rr = cy - r + 1; rr <= cy + r; ++rr)
    if (test(cx - r, rr)) return true;
  for (int32_t c = cx + r; c >= cx - r + 1; --c)
    if (test(c, cy + r)) return true;
  for (int32_t rr = cy + r - 1; rr >= cy - r; --rr)
    if (test(cx + r, rr)) return true;
  return false;
}

}  // namespace

void Tqe_MapCtrl::MarkMenAndGround(const void* skip) {
  const int kind = CurrentSceneKind();
  ForEachManCell(skip, GridOriginColumn, GridOriginRow, cellSize_, [this](size_t i, size_t j) { Grid[i][j] = -2; });
  if (kind != 0 && kind != 1) return;
  const WalkGround ground(kind);
  for (int32_t r = 0; r < kGridSize; ++r) {
    const uint8_t* cells = ground.Row(GridOriginRow + r);
    for (int32_t c = 0; c < kGridSize; ++c)
      if (ground.Blocked(cells, GridOriginColumn + c)) Grid[static_cast<size_t>(c)][static_cast<size_t>(r)] = -1;
  }
}

void Tqe_MapCtrl::BuildGrid(int32_t originColumn, int32_t originRow) {
  const int32_t size = WalkCellSize(CurrentSceneKind());
  cellSize_ = size > 0 ? size : 16;
  for (auto& col : Grid) col.fill(0);
  GridOriginColumn = originColumn;
  GridOriginRow = originRow;
  MarkMenAndGround(nullptr);
}

void Tqe_MapCtrl::BuildGridAroundOwnMan() {
  const int32_t size = WalkCellSize(CurrentSceneKind());
  cellSize_ = size > 0 ? size : 16;
  for (auto& col : Grid) col.fill(0);
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const int32_t x = own ? own->GetX() : 0, y = own ? own->GetY() : 0;
  GridOriginColumn = x / cellSize_ - 50;
  GridOriginRow = y / cellSize_ - 50;
  MarkMenAndGround(own);
}

void Tqe_MapCtrl::SearchRing(int32_t cx, int32_t cy, int32_t r) {
  FoundCount = FirstOnRing(
                   GridOriginColumn, GridOriginRow, cx, cy, r,
                   [this](int32_t i, int32_t j) { return Grid[static_cast<size_t>(i)][static_cast<size_t>(j)] >= 0; },
                   FoundColumn, FoundRow)
                   ? 1
                   : 0;
}

bool Tqe_MapCtrl::FindFreeSpot(uint16_t& x, uint16_t& y, int32_t rounds) {
  const int kind = CurrentSceneKind();
  if (kind != 0 && kind != 1) return true;
  const int32_t size = WalkCellSize(kind);
  const int32_t cc = x / size, cr = y / size;
  const int32_t originColumn = cc - 50, originRow = cr - 50;
  const WalkGround ground(kind);
  // Rings that lie wholly off the map hold no free cell: a point far off it (or any point without a map)
  // is answered without trying their cells.
  const int32_t lastRing = std::min(rounds, 50);
  const int32_t firstRing = std::max(1, ground.RingsToMap(cc, cr));
  if (firstRing > lastRing) return false;
  // The men's target cells get this search's stamp; the stamps of earlier searches are simply older.
  if (++menStamp_ == 0) {
    for (auto& col : menMarks_) col.fill(0);
    menStamp_ = 1;
  }
  ForEachManCell(nullptr, originColumn, originRow, size, [this](size_t i, size_t j) { menMarks_[i][j] = menStamp_; });
  auto free = [&](int32_t i, int32_t j) {
    if (menMarks_[static_cast<size_t>(i)][static_cast<size_t>(j)] == menStamp_) return false;
    return !ground.Blocked(ground.Row(originRow + j), originColumn + i);
  };
  for (int32_t r = firstRing; r <= lastRing; ++r) {
    int32_t i = 0, j = 0;
    if (!FirstOnRing(originColumn, originRow, cc, cr, r, free, i, j)) continue;
    x = static_cast<uint16_t>((originColumn + i) * size + x % size);
    y = static_cast<uint16_t>((originRow + j) * size + y % size);
    return true;
  }
  return false;
}

bool Tqe_MapCtrl::TakeFreeSpot(uint16_t& x, uint16_t& y, int32_t rounds) {
  const int kind = CurrentSceneKind();
  if (kind != 0 && kind != 1) return true;
  const int32_t size = cellSize_;
  const int32_t cc = x / size, cr = y / size;
  const int32_t i = cc - GridOriginColumn, j = cr - GridOriginRow;
  // A point more than 50 cells from the grid's centre lies outside the grid: it stays.
  if (i < 0 || j < 0 || i >= kGridSize || j >= kGridSize) return true;
  int16_t& own = Grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
  if (own >= 0) {
    own = -3;
    return true;
  }
  for (int32_t r = 1; r <= std::min(rounds, 50); ++r) {
    SearchRing(cc, cr, r);
    if (FoundCount == 0) continue;
    x = static_cast<uint16_t>((GridOriginColumn + FoundColumn) * size + x % size);
    y = static_cast<uint16_t>((GridOriginRow + FoundRow) * size + y % size);
    Grid[static_cast<size_t>(FoundColumn)][static_cast<size_t>(FoundRow)] = -3;
    return true;
  }
  return true;
}

bool Tqe_MapCtrl::CanReachOnGrid(TCell a, TCell b) const {
  if (a == b) return true;
  const TDiamondGrid* grid = DiamondGridOf(CurrentSceneKind());
  if (!grid) return false;
  if (grid->IsCellBlocked(a) || grid->IsCellBlocked(b)) return false;
  const int32_t du = std::abs(a.Column - b.Column), dv = std::abs(a.Row - b.Row);
  if (du > 27 || dv > 27) return false;
  constexpr int32_t kW = 28;
  const int32_t c0 = std::min(a.Column, b.Column) - (kW - du) / 2;
  const int32_t r0 = std::min(a.Row, b.Row) - (kW - dv) / 2;
  std::array<int8_t, kW * kW> w{};
  auto at = [&w](int32_t c, int32_t r) -> int8_t& { return w[static_cast<size_t>(c * kW + r)]; };
  for (int32_t c = 0; c < kW; ++c)
    for (int32_t r = 0; r < kW; ++r)
      if (grid->IsCellBlocked({c0 + c, r0 + r})) at(c, r) = -1;
  const TCell wa{a.Column - c0, a.Row - r0}, wb{b.Column - c0, b.Row - r0};
  at(wa.Column, wa.Row) = 1;
  at(wb.Column, wb.Row) = 2;
  std::vector<TCell> front[2] = {{wa}, {wb}};
  std::vector<TCell> next;
  for (;;) {
    for (int k = 1; k <= 2; ++k) {
      next.clear();
      for (const TCell& c : front[k - 1])
        for (const auto& s : kReachSteps) {
          const int32_t nc = c.Column + s[0], nr = c.Row + s[1];
          if (nc < 0 || nr < 0 || nc >= kW || nr >= kW) continue;
          int8_t& v = at(nc, nr);
          if (v == 3 - k) return true;
          if (v == 0 && next.size() < 201) {
            v = static_cast<int8_t>(k);
            next.push_back({nc, nr});
          }
        }
      if (next.empty()) return false;
      front[k - 1].swap(next);
    }
  }
}

bool Tqe_MapCtrl::FitSpotOnGrid(uint16_t& x, uint16_t& y, int32_t ownX, int32_t ownY) const {
  const TDiamondGrid* grid = DiamondGridOf(CurrentSceneKind());
  if (!grid) return false;
  const TCell s = grid->WorldToCell(x, y), m = grid->WorldToCell(ownX, ownY);
  if (s == m) return true;
  if (std::abs(s.Column - m.Column) > 5 || std::abs(s.Row - m.Row) > 5) return false;
  constexpr int32_t kW = 6;
  const int32_t c0 = std::min(s.Column, m.Column), r0 = std::min(s.Row, m.Row);
  std::array<int32_t, kW * kW> w{};
  auto at = [&w](int32_t c, int32_t r) -> int32_t& { return w[static_cast<size_t>(c * kW + r)]; };
  at(s.Column - c0, s.Row - r0) = -2;
  at(m.Column - c0, m.Row - r0) = 1;
  for (int32_t c = 0; c < kW; ++c)
    for (int32_t r = 0; r < kW; ++r)
      if (grid->IsCellBlocked({c0 + c, r0 + r})) at(c, r) = -1;
  std::vector<TCell> front{{m.Column - c0, m.Row - r0}}, next;
  if (at(front[0].Column, front[0].Row) != 1) front.clear();  // the own cell is blocked: nothing grows
  for (int32_t step = 2; step <= 7 && !front.empty(); ++step) {
    next.clear();
    for (const TCell& c : front)
      for (const auto& d : kReachSteps) {
        const int32_t nc = c.Column + d[0], nr = c.Row + d[1];
        if (nc < 0 || nr < 0 || nc >= kW || nr >= kW) continue;
        int32_t& v = at(nc, nr);
        if (v == -2) return true;
        if (v == 0) {
          v = step;
          next.push_back({nc, nr});
        }
      }
    front.swap(next);
  }
  int32_t best = 100, bc = -1, br = -1;
  for (int32_t c = 0; c < kW; ++c)
    for (int32_t r = 0; r < kW; ++r) {
      if (at(c, r) <= 0) continue;
      const int32_t d = std::abs(c0 + c - s.Column) + std::abs(r0 + r - s.Row);
      if (d < best) {
        best = d;
        bc = c;
        br = r;
      }
    }
  if (bc < 0) return false;
  const int32_t d1 = c0 + bc - s.Column, d2 = r0 + br - s.Row;
  x = static_cast<uint16_t>(x + d1 * 48 + d2 * 16);
  y = static_cast<uint16_t>(y - d1 * 48 + d2 * 16);
  return true;
}

void Tqe_MapCtrl::SnapToWalkable(int32_t& x, int32_t& y) const {
  const TCell c = CellOfPoint(x, y, 16);
  if (!IsWalkCellBlocked(0, c)) return;
  for (const TCellOffset& o : kSnapOffsets) {
    const TCell n{c.Column + o.dc, c.Row + o.dr};
    if (IsWalkCellBlocked(0, n)) continue;
    x = n.Column * 16 + 8;
    y = n.Row * 16 + 8;
    return;
  }
}

void Tqe_MapCtrl::SnapToFreeCell(int32_t&, int32_t&) const {}
