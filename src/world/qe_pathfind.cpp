#include "world/qe_pathfind.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Neighbour order of the wave and of its back-trace: N, W, S, E, NW, SW, SE, NE as (column, row) steps.
constexpr int32_t kWaveSteps[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

// Neighbour order of the diamond search as (row, column) steps.
constexpr int32_t kDiamondSteps[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

int Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

int StepDirection(int32_t dc, int32_t dr) {
  if (dc == 0 && dr == -1) return 0;
  if (dc == -1 && dr == -1) return 1;
  if (dc == -1 && dr == 0) return 2;
  if (dc == -1 && dr == 1) return 3;
  if (dc == 0 && dr == 1) return 4;
  if (dc == 1 && dr == 1) return 5;
  if (dc == 1 && dr == 0) return 6;
  if (dc == 1 && dr == -1) return 7;
  return -1;
}

// ---- grid finder ----

void Tqe_FindPath::Init(int32_t columns, int32_t rows) {
  Columns = std::max(columns, 0);
  Rows = std::max(rows, 0);
  grid_.assign(static_cast<size_t>(Columns) * Rows, 0);
  frontA_.assign(static_cast<size_t>(Columns) * Rows, TCell{});
  frontB_.assign(static_cast<size_t>(Columns) * Rows, TCell{});
}

void Tqe_FindPath::SetCapacity(int32_t n) {
  Capacity = std::max(n, 0);
  Path.assign(static_cast<size_t>(Capacity), TCell{});
  Turns.assign(static_cast<size_t>(Capacity), 0);
  PathCount = TurnCount = 0;
}

void Tqe_FindPath::SetCell(TCell cell, int16_t value) {
  if (Contains(cell)) At(cell) = value;
}

int16_t Tqe_FindPath::GetCell(TCell cell) const { return Contains(cell) ? At(cell) : kBlocked; }

bool Tqe_FindPath::FindPath(TCell from, TCell to) {
  PathCount = 0;
  if (!Contains(from) || !Contains(to) || Capacity < 1) return false;
  if (At(to) == kBlocked) return false;
  At(to) = 1;
  if (from == to) {
    Path[0] = from;
    PathCount = 1;
    return true;
  }
  std::vector<TCell>* cur = &frontA_;
  std::vector<TCell>* next = &frontB_;
  size_t curCount = 1, nextCount = 0;
  (*cur)[0] = to;
  int32_t length = 0;
  int16_t wave = 1;
  for (int32_t round = 0; round < Capacity - 1 && length == 0; ++round) {
    ++wave;
    nextCount = 0;
    for (size_t k = curCount; k-- > 0;) {
      const TCell c = (*cur)[k];
      for (const auto& s : kWaveSteps) {
        const TCell n{c.Column + s[0], c.Row + s[1]};
        if (!Contains(n)) continue;
        const bool origin = n == from;
        if (At(n) != 0 && !origin) continue;
        if (origin && length != 0) continue;  // already reached in this wave
        At(n) = wave;
        if (nextCount < next->size()) (*next)[nextCount++] = n;
        if (origin) length = wave;
      }
    }
    if (length != 0 || nextCount == 0) break;
    std::swap(cur, next);
    curCount = nextCount;
  }
  if (length == 0) return false;
  Path[0] = from;
  TCell at = from;
  for (int32_t n = length - 1; n >= 1; --n) {
    bool found = false;
    for (const auto& s : kWaveSteps) {
      const TCell c{at.Column + s[0], at.Row + s[1]};
      if (Contains(c) && At(c) == n) {
        at = c;
        found = true;
        break;
      }
    }
    if (!found) return false;  // cannot happen on a grid the wave wrote
    Path[static_cast<size_t>(length - n)] = at;
  }
  PathCount = length;
  return true;
}

bool Tqe_FindPath::Take(TCell c) {
  if (!Contains(c) || At(c) == kBlocked || PathCount >= Capacity) return false;
  Path[static_cast<size_t>(PathCount++)] = c;
  return true;
}

void Tqe_FindPath::TraceLine(TCell from, TCell to) {
  PathCount = 0;
  const int32_t dx = to.Column - from.Column, dy = to.Row - from.Row;
  const int32_t sx = Sign(dx), sy = Sign(dy);
  const int32_t ax = std::abs(dx), ay = std::abs(dy);
  if (dx == 0 || dy == 0) {
    const int32_t n = std::max(ax, ay);
    for (int32_t i = 0; i <= n; ++i)
      if (!Take({from.Column + sx * i, from.Row + sy * i})) return;
    return;
  }
  int32_t x = from.Column, y = from.Row, error = 0;
  if (ax >= ay) {
    for (int32_t i = 0; i <= ax; ++i) {
      if (!Take({x, y})) return;
      x += sx;
      error += ay;
      if (error >= ax) {
        error -= ax;
        y += sy;
      }
    }
  } else {
    for (int32_t i = 0; i <= ay; ++i) {
      if (!Take({x, y})) return;
      y += sy;
      error += ax;
      if (error >= ay) {
        error -= ay;
        x += sx;
      }
    }
  }
}

void Tqe_FindPath::MakeTurnList() {
  TurnCount = 0;
  int previous = -2;
  for (int32_t i = 1; i < PathCount; ++i) {
    const int d = StepDirection(Path[i].Column - Path[i - 1].Column, Path[i].Row - Path[i - 1].Row);
    const int dir = d < 0 ? previous : d;
    if (dir != previous && TurnCount < Capacity) Turns[static_cast<size_t>(TurnCount++)] = static_cast<uint16_t>(i - 1);
    previous = dir;
  }
}

// ---- diamond finder ----

void Tqe_FindDiamondPath::Init(int32_t columns, int32_t rows) {
  Columns = std::clamp(columns, 0, 127);
  Rows = std::clamp(rows, 0, 127);
  cells_.assign(static_cast<size_t>(Columns) * Rows, DiamondCell{});
  heap_.clear();
  heap_.reserve(cells_.size());
}

void Tqe_FindDiamondPath::SetCapacity(int32_t n) {
  Capacity = std::max(n, 0);
  Turns.assign(static_cast<size_t>(Capacity), TDiamondTurn{});
  Points.assign(static_cast<size_t>(Capacity) + 2, TWorldPoint{});
  TurnCount = PointCount = 0;
}

bool Tqe_FindDiamondPath::AddPoint(int32_t x, int32_t y) {
  if (PointCount >= static_cast<int32_t>(Points.size())) return false;
  Points[static_cast<size_t>(PointCount++)] = {x, y};
  return true;
}

void Tqe_FindDiamondPath::ResetSearch() {
  for (DiamondCell& c : cells_) {
    c.parentRow = c.parentColumn = -1;
    c.open = 1;
    c.heapSlot = -1;
  }
  heap_.clear();
}

void Tqe_FindDiamondPath::SetCell(int32_t row, int32_t column, uint8_t value) {
  if (Contains(row, column)) Cell(row, column).blocked = value;
}

int32_t Tqe_FindDiamondPath::Estimate(int32_t r, int32_t c) const {
  return 10 * std::max(std::abs(goalRow_ - r), std::abs(goalColumn_ - c));
}

bool Tqe_FindDiamondPath::Before(int32_t a, int32_t b) const {
  const DiamondCell& x = cells_[static_cast<size_t>(a)];
  const DiamondCell& y = cells_[static_cast<size_t>(b)];
  return x.f != y.f ? x.f < y.f : x.reached < y.reached;
}

void Tqe_FindDiamondPath::HeapPlace(int32_t slot, int32_t cell) {
  heap_[static_cast<size_t>(slot)] = cell;
  cells_[static_cast<size_t>(cell)].heapSlot = slot;
}

void Tqe_FindDiamondPath::HeapUp(int32_t slot) {
  const int32_t cell = heap_[static_cast<size_t>(slot)];
  while (slot > 0) {
    const int32_t parent = (slot - 1) / 2;
    if (!Before(cell, heap_[static_cast<size_t>(parent)])) break;
    HeapPlace(slot, heap_[static_cast<size_t>(parent)]);
    slot = parent;
  }
  HeapPlace(slot, cell);
}

void Tqe_FindDiamondPath::HeapDown(int32_t slot) {
  const int32_t n = static_cast<int32_t>(heap_.size());
  const int32_t cell = heap_[static_cast<size_t>(slot)];
  for (;;) {
    int32_t child = 2 * slot + 1;
    if (child >= n) break;
    if (child + 1 < n && Before(heap_[static_cast<size_t>(child + 1)], heap_[static_cast<size_t>(child)])) ++child;
    if (!Before(heap_[static_cast<size_t>(child)], cell)) break;
    HeapPlace(slot, heap_[static_cast<size_t>(child)]);
    slot = child;
  }
  HeapPlace(slot, cell);
}

int32_t Tqe_FindDiamondPath::HeapPop() {
  const int32_t top = heap_.front();
  cells_[static_cast<size_t>(top)].heapSlot = -1;
  const int32_t last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) {
    heap_.front() = last;
    HeapDown(0);
  }
  return top;
}

void Tqe_FindDiamondPath::Expand(int32_t r, int32_t c) {
  const DiamondCell& here = Cell(r, c);
  const int32_t g = here.g;
  const int32_t inR = r - here.parentRow, inC = c - here.parentColumn;
  for (const auto& s : kDiamondSteps) {
    const int32_t nr = r + s[0], nc = c + s[1];
    if (!Contains(nr, nc)) continue;
    DiamondCell& n = Cell(nr, nc);
    if (n.blocked != 0 || n.open == 0) continue;
    if (n.parentRow == -1) {
      n.g = g + 10;
      n.f = n.g + Estimate(nr, nc);
      n.parentRow = static_cast<int16_t>(r);
      n.parentColumn = static_cast<int16_t>(c);
      n.reached = reachedCount_++;
      heap_.push_back(nr * Columns + nc);
      HeapUp(static_cast<int32_t>(heap_.size()) - 1);
    } else {
      const int32_t d = (s[0] == inR && s[1] == inC) ? g + 10 : g + 11;
      if (d < n.g) {
        n.g = d;
        n.f = d + Estimate(nr, nc);
        n.parentRow = static_cast<int16_t>(r);
        n.parentColumn = static_cast<int16_t>(c);
        if (n.heapSlot >= 0) HeapUp(n.heapSlot);  // a lower estimate only moves it up
      }
    }
  }
}

bool Tqe_FindDiamondPath::FindPath(int32_t sr, int32_t sc, int32_t gr, int32_t gc) {
  TurnCount = 0;
  if (!Contains(sr, sc) || !Contains(gr, gc)) return false;
  if (sr == gr && sc == gc) return true;
  startRow_ = sr;
  startColumn_ = sc;
  goalRow_ = gr;
  goalColumn_ = gc;
  // Open cells are taken by least estimate; among equal estimates the one reached first.
  for (const int32_t cell : heap_) cells_[static_cast<size_t>(cell)].heapSlot = -1;
  heap_.clear();
  reachedCount_ = 0;
  DiamondCell& start = Cell(sr, sc);
  start.g = 0;
  start.f = Estimate(sr, sc);
  Expand(sr, sc);
  start.open = 0;
  while (!heap_.empty()) {
    const int32_t best = HeapPop();
    const int32_t br = best / Columns, bc = best % Columns;
    if (br == gr && bc == gc) return BuildTurnList();
    Expand(br, bc);
    Cell(br, bc).open = 0;
  }
  return false;
}

bool Tqe_FindDiamondPath::BuildTurnList() {
  TurnCount = 0;
  int previous = -2;
  int32_t r = goalRow_, c = goalColumn_;
  for (size_t steps = 0; steps <= cells_.size(); ++steps) {
    if (r == startRow_ && c == startColumn_) return true;
    const DiamondCell& cell = Cell(r, c);
    if (cell.parentRow < 0) return false;
    const int d = StepDirection(r - cell.parentRow, c - cell.parentColumn);
    const int dir = d < 0 ? previous : d;
    if (dir != previous) {
      if (TurnCount >= Capacity) {  // more turns than the list holds: the search fails
        TurnCount = 0;
        return false;
      }
      Turns[static_cast<size_t>(TurnCount++)] = {r, c};
    }
    previous = dir;
    r = cell.parentRow;
    c = cell.parentColumn;
  }
  TurnCount = 0;
  return false;
}

// ---- the finders of the world ----

TPathFinders* qe_PathFinders = nullptr;

TPathFinders::TPathFinders() {
  for (Tqe_FindPath* f : {&OwnTile, &PetTile, &ChildTile, &HunterTile}) {
    f->Init(51, 39);
    f->SetCapacity(360);
  }
  for (Tqe_FindPath* f : {&OwnScene, &PetScene, &ChildScene, &HunterScene}) {
    f->Init(41, 31);
    f->SetCapacity(288);
  }
  for (Tqe_FindDiamondPath* f : {&OwnDiamond, &ChildDiamond}) {
    f->Init(28, 28);
    f->SetCapacity(224);
  }
}

void CreatePathFinders() {
  if (!qe_PathFinders) qe_PathFinders = new TPathFinders();
}

void FreePathFinders() {
  delete qe_PathFinders;
  qe_PathFinders = nullptr;
}
