#include "features/housing/decor_grid.h"

#include <algorithm>
#include <cstdlib>

#include "fight/RV_Geometry.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

TDecorGrid::TDecorGrid(int32_t setColumns, int32_t setRows)
    : Bitmap(static_cast<size_t>(kGridByteColumns) * kGridRows, 0xFF), setColumns_(setColumns), setRows_(setRows) {}

bool TDecorGrid::IsCellBlocked(int32_t col, int32_t row) const {
  if (col < 0 || row < 0 || col >= kGridCells || row >= kGridCells) return true;
  return (Bitmap[static_cast<size_t>(col / 8) * kGridRows + static_cast<size_t>(row)] & (0x80 >> (col % 8))) != 0;
}

void TDecorGrid::SetCellBlocked(int32_t col, int32_t row, bool blocked) {
  if (col < 0 || row < 0 || col >= setColumns_ || row >= setRows_) return;
  uint8_t& b = Bitmap[static_cast<size_t>(col / 8) * kGridRows + static_cast<size_t>(row)];
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (col % 8));
  b = blocked ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

void TDecorGrid::CellCentre(int32_t col, int32_t row, int32_t& x, int32_t& y) const {
  const TFightPoint p = FightCellToScreen(H, W, 0, 0, row, col);
  x = p.X;
  y = p.Y;
}

void TDecorGrid::WorldToCellRC(int32_t x, int32_t y, int32_t& col, int32_t& row) const {
  ScreenToFightCell(H, W, 0, 0, y, x, col, row);
}

void TDecorGrid::ScreenToCell(int32_t sx, int32_t sy, int32_t& col, int32_t& row) const {
  WorldToCellRC(sx + ViewX, sy + ViewY, col, row);
}

TCell TDecorGrid::WorldToCell(int32_t x, int32_t y) const {
  int32_t col = 0, row = 0;
  WorldToCellRC(x, y, col, row);
  return {col, row};
}

void TDecorGrid::CellToWorld(TCell cell, int32_t& x, int32_t& y) const { CellCentre(cell.Column, cell.Row, x, y); }

bool TDecorGrid::IsBlockedAt(int32_t x, int32_t y) const {
  int32_t col = 0, row = 0;
  WorldToCellRC(x, y, col, row);
  return IsCellBlocked(col, row);
}

void TDecorGrid::SnapToCell(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const {
  int32_t col = 0, row = 0;
  WorldToCellRC(x, y, col, row);
  CellCentre(col, row, outX, outY);
}

void SettleOnGrid(const TDecorGrid& d, int32_t rings) {
  if (!qe_MapCtrl) return;
  qe_MapCtrl->SetMapSize(d.W, d.H);
  Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own) return;
  if (d.IsBlockedAt(own->GetX(), own->GetY())) {
    int32_t col = 0, row = 0;
    d.WorldToCellRC(own->GetX(), own->GetY(), col, row);
    bool found = false;
    for (int32_t ring = 1; ring < rings && !found; ++ring)
      for (int32_t c = col - ring; c <= col + ring && !found; ++c)
        for (int32_t r = row - ring; r <= row + ring && !found; ++r) {
          if (std::max(std::abs(c - col), std::abs(r - row)) != ring || d.IsCellBlocked(c, r)) continue;
          int32_t x = 0, y = 0;
          d.CellCentre(c, r, x, y);
          own->X = x;
          own->Y = y;
          found = true;
        }
  }
  qe_MapCtrl->CenterViewOn(own->GetX(), own->GetY());
}

void ScrollByDirection(int direction, int32_t& viewX, int32_t& viewY) {
  if (direction == 1) viewY -= 32;
  else if (direction == 2) viewY += 32;
  else if (direction == 3) viewX -= 96;
  else if (direction == 4) viewX += 96;
}

void ScrollAtViewEdge(int32_t mx, int32_t my, int32_t& viewX, int32_t& viewY, TEdgeScrollPace& pace, uint32_t nowMs) {
  const bool onEdge = mx >= 0 && (mx <= 5 || mx > 794 || my <= 5 || my > 506);
  if (!onEdge) {
    pace.resting = false;
    return;
  }
  if (!pace.resting) {
    pace.resting = true;
    pace.since = nowMs;
    return;
  }
  if (nowMs - pace.since < kEdgeScrollStepMs) return;
  pace.since = nowMs;
  if (mx <= 5) viewX -= 96;
  else if (mx > 794) viewX += 96;
  if (my <= 5) viewY -= 32;
  else if (my > 506) viewY += 32;
}
