#include "world/qe_diamondwalk.h"

#include <cstdlib>

#include "foundation/qe_bytes.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_pathfind.h"

namespace {

// Visits the points of the line from (x1, y1) to (x2, y2) taken 6 pixels apart along its longer axis (the
// start left out) until `visit` answers false; false when it did.
template <class Visit>
bool EachLinePoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Visit&& visit) {
  const int32_t dx = x2 - x1, dy = y2 - y1;
  const bool alongY = std::abs(dx) < std::abs(dy);
  const int32_t n = (alongY ? std::abs(dy) : std::abs(dx)) / 6;
  const int32_t sx = alongY ? 0 : (dx > 0 ? 6 : -6), sy = alongY ? (dy > 0 ? 6 : -6) : 0;
  for (int32_t k = 1; k <= n; ++k) {
    QePoint p;
    PointOnLine(x1, y1, x2, y2, sx, sy, k, p);
    if (!visit(p)) return false;
  }
  return true;
}

}  // namespace

bool DiamondLineClear(int sceneKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TDiamondGrid* grid = DiamondGridOf(sceneKind);
  if (!grid) return false;
  if (x1 == x2 && y1 == y2) return true;
  return EachLinePoint(x1, y1, x2, y2, [&](const QePoint& p) { return !grid->IsBlockedAt(p.x, p.y); });
}

void DiamondPathWaypoints(int sceneKind, Tqe_FindDiamondPath& f, TCell origin, int32_t fromX, int32_t fromY,
                          int32_t x, int32_t y) {
  const TDiamondGrid* grid = DiamondGridOf(sceneKind);
  f.PointCount = 0;
  if (!grid) return;
  int32_t ax = fromX, ay = fromY;
  int32_t px = 0, py = 0;
  grid->SnapToCell(ax, ay, px, py);
  for (int32_t k = f.TurnCount - 1; k >= 1; --k) {
    const TDiamondTurn& t = f.Turns[static_cast<size_t>(k)];
    int32_t qx = 0, qy = 0;
    grid->CellToWorld({origin.Column + t.Row, origin.Row + t.Column}, qx, qy);
    if (DiamondLineClear(sceneKind, ax, ay, qx, qy)) {
      px = qx;
      py = qy;
    } else {
      f.AddPoint(px, py);
      ax = px;
      ay = py;
      px = qx;
      py = qy;
    }
  }
  if (!DiamondLineClear(sceneKind, ax, ay, x, y)) f.AddPoint(px, py);
  f.AddPoint(x, y);
}

void DiamondStraightWaypoint(int sceneKind, Tqe_FindDiamondPath& f, int32_t fromX, int32_t fromY, int32_t x,
                             int32_t y) {
  const TDiamondGrid* grid = DiamondGridOf(sceneKind);
  f.PointCount = 0;
  if (!grid || f.Points.empty()) return;
  EachLinePoint(fromX, fromY, x, y, [&](const QePoint& p) {
    if (grid->IsBlockedAt(p.x, p.y)) return false;
    f.Points[0] = {p.x, p.y};
    f.PointCount = 1;
    return true;
  });
}

int32_t FindDiamondWaypoints(int sceneKind, Tqe_FindDiamondPath& f, int32_t viewX, int32_t viewY, int32_t fromX,
                             int32_t fromY, int32_t x, int32_t y) {
  const TDiamondGrid* grid = DiamondGridOf(sceneKind);
  f.PointCount = 0;
  if (!grid) return 0;
  const TCell own = grid->WorldToCell(fromX, fromY), target = grid->WorldToCell(x, y);
  TCell origin = grid->WorldToCell(viewX, viewY);
  origin.Row -= 9;
  f.ResetSearch();
  // Finder rows run along the cells' first coordinate (u), finder columns along the second (v).
  for (int32_t i = 0; i < f.Columns; ++i)
    for (int32_t j = 0; j < f.Rows; ++j)
      f.SetCell(j, i, grid->IsCellBlocked({origin.Column + j, origin.Row + i}) ? 1 : 0);
  const int32_t sr = own.Column - origin.Column, sc = own.Row - origin.Row;
  const int32_t gr = target.Column - origin.Column, gc = target.Row - origin.Row;
  if (f.Contains(sr, sc) && f.Contains(gr, gc) && f.FindPath(sr, sc, gr, gc))
    DiamondPathWaypoints(sceneKind, f, origin, fromX, fromY, x, y);
  else
    DiamondStraightWaypoint(sceneKind, f, fromX, fromY, x, y);
  return f.PointCount;
}
