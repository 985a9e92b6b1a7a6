// A square diamond-grid stand-in for tests: cells of 10 x 10 pixels (a cell's reference point is its middle),
// 300 x 300 cells, blocked cells from a list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "map/qe_diamondgrid.h"

namespace testkit {

class FakeDiamondGrid : public TDiamondGrid {
 public:
  std::vector<TCell> blocked;
  TCell WorldToCell(int32_t x, int32_t y) const override { return {x / 10, y / 10}; }
  void CellToWorld(TCell c, int32_t& x, int32_t& y) const override {
    x = c.Column * 10 + 5;
    y = c.Row * 10 + 5;
  }
  bool IsCellBlocked(TCell c) const override {
    if (c.Column < 0 || c.Row < 0 || c.Column >= 300 || c.Row >= 300) return true;
    return std::find(blocked.begin(), blocked.end(), c) != blocked.end();
  }
  bool IsBlockedAt(int32_t x, int32_t y) const override { return IsCellBlocked(WorldToCell(x, y)); }
  void SnapToCell(int32_t x, int32_t y, int32_t& ox, int32_t& oy) const override { CellToWorld(WorldToCell(x, y), ox, oy); }
};

}  // namespace testkit
