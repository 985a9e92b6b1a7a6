// The diamond-shaped (isometric) cell grids of the headquarters (scene kind 6, `TDorn_KDraw`) and home
// (scene kind 8, `TSOV_KDraw`) maps. The housing subsystem owns them and installs them here; while a grid is
// absent the world model treats those maps as having no grid (nothing walks there, nothing is reachable).
//
// A cell's Column is the first coordinate the grid's WorldToCell gives (u), its Row the second (v); every
// operation takes the cell in that same form.
#pragma once

#include <cstdint>

#include "map/qe_cell.h"

class TDiamondGrid {
 public:
  virtual ~TDiamondGrid() = default;
  virtual TCell WorldToCell(int32_t x, int32_t y) const = 0;
  // The world point of a cell (the grid origin added).
  virtual void CellToWorld(TCell cell, int32_t& x, int32_t& y) const = 0;
  // True for a blocked cell or one outside 0..299.
  virtual bool IsCellBlocked(TCell cell) const = 0;
  // True when the world point lies outside the grid or on a blocked cell.
  virtual bool IsBlockedAt(int32_t x, int32_t y) const = 0;
  // Moves a world point to the reference point of its cell.
  virtual void SnapToCell(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const = 0;
};

// The headquarters grid (`TDorn_KDraw`) and the home grid (`TSOV_KDraw`); nullptr while absent.
extern TDiamondGrid* qe_HqGrid;
extern TDiamondGrid* qe_HomeGrid;

// The grid of a scene kind: the home grid for kind 8, the headquarters grid for every other kind.
inline TDiamondGrid* DiamondGridOf(int sceneKind) { return sceneKind == 8 ? qe_HomeGrid : qe_HqGrid; }
