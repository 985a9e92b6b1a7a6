// The diamond cell grid both decoration engines stand on (the home interiors and the headquarters grounds):
// the 300 x 300 cells with their blocking bitmap (38 byte columns of 301 rows, a set bit is a blocked cell),
// the scene's extents and the view origin, and the conversions between cells, world points and screen points.
#pragma once

#include <cstdint>
#include <vector>

#include "map/qe_diamondgrid.h"

// The editing views' edge scrolling goes at a pace a hand can follow: a step once the pointer has rested on
// the edge for kEdgeScrollStepMs, and another for each further kEdgeScrollStepMs it stays there. (A step every
// frame threw the view two screens in a 0.3 s touch, and nothing near an edge could be placed.)
constexpr uint32_t kEdgeScrollStepMs = 200;
struct TEdgeScrollPace {
  bool resting = false;
  uint32_t since = 0;  // when the pointer came to the edge, or the last step
};

class TDecorGrid : public TDiamondGrid {
 public:
  static constexpr int32_t kGridCells = 300;
  static constexpr int32_t kGridRows = 301;
  static constexpr int32_t kGridByteColumns = 38;

  int32_t Cols = 0, Rows = 0, W = 0, H = 0;
  int32_t ViewX = 0, ViewY = 0;
  TEdgeScrollPace EdgePace;
  std::vector<uint8_t> Bitmap;

  bool IsCellBlocked(int32_t col, int32_t row) const;
  // Cells from column `setColumns` or row `setRows` on are left as they are.
  void SetCellBlocked(int32_t col, int32_t row, bool blocked);
  void CellCentre(int32_t col, int32_t row, int32_t& x, int32_t& y) const;
  void WorldToCellRC(int32_t x, int32_t y, int32_t& col, int32_t& row) const;
  void ScreenToCell(int32_t sx, int32_t sy, int32_t& col, int32_t& row) const;
  // TDiamondGrid: a cell's Column is the grid column, its Row the grid row.
  TCell WorldToCell(int32_t x, int32_t y) const override;
  void CellToWorld(TCell cell, int32_t& x, int32_t& y) const override;
  bool IsCellBlocked(TCell cell) const override { return IsCellBlocked(cell.Column, cell.Row); }
  bool IsBlockedAt(int32_t x, int32_t y) const override;
  void SnapToCell(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const override;

 protected:
  // Every cell starts blocked; SetCellBlocked writes the cells below `setColumns` x `setRows`.
  TDecorGrid(int32_t setColumns, int32_t setRows);

 private:
  int32_t setColumns_, setRows_;
};

// The own man is moved off a blocked point to the nearest open cell within `rings` rings (the first found
// on the nearest ring, column by column); then the camera takes the grid's size and centres on him.
void SettleOnGrid(const TDecorGrid& grid, int32_t rings);

// The editing views' scrolling by one diamond (96 x 32 pixels): by an arrow key (1 up, 2 down, 3 left,
// 4 right; others nothing), and by a mouse point (mx, my) at the edge of the 800 x 512 view (none when
// mx is negative).
void ScrollByDirection(int direction, int32_t& viewX, int32_t& viewY);
// The edge scrolling goes at a pace a hand can follow (see TEdgeScrollPace); `nowMs` the game clock.
void ScrollAtViewEdge(int32_t mx, int32_t my, int32_t& viewX, int32_t& viewY, TEdgeScrollPace& pace, uint32_t nowMs);
