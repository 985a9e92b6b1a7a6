// The walk grids of the two map kinds that the scene subsystem loads: the tile-map ground engine
// (`TDorn_Draw`, 16-pixel walk sub-cells, three to a 48-pixel tile, with the sea bits of the tiles) and the
// scene-map handler (`ZQW_SceneHandle`, 20-pixel cells). The map loaders fill them; tests fill them by hand.
// Everything outside the map is blocked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/qe_cell.h"

class TDorn_Draw {
 public:
  static constexpr int32_t kCellSize = 16;
  static constexpr int32_t kTileSize = 48;

  // Sizes the map in walk sub-cells: every cell free, no sailable tile.
  void SetSize(int32_t columns, int32_t rows);
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t WidthPixels() const { return columns_ * kCellSize; }
  int32_t HeightPixels() const { return rows_ * kCellSize; }

  void SetCellBlocked(TCell cell, bool blocked);
  // True when the sub-cell is blocked or outside the map.
  bool IsCellBlocked(TCell cell) const;
  // The blocked bytes of one row of sub-cells (Columns() of them, not 0 = blocked); nullptr outside the map.
  const uint8_t* BlockedRow(int32_t row) const {
    return row >= 0 && row < rows_ ? blocked_.data() + static_cast<size_t>(row) * columns_ : nullptr;
  }
  // The sea bit of the 48-pixel tile holding the map point: true for negative coordinates and beyond the map.
  bool IsSailable(int32_t x, int32_t y) const;
  void SetTileSailable(int32_t tileColumn, int32_t tileRow, bool sailable);

  // Work mark, zone index and the two child-work flags other subsystems read and clear.
  uint8_t WorkMark = 0;
  int32_t ZoneIndex = 0;
  uint8_t ChildWorkFlag1 = 0, ChildWorkFlag2 = 0;

 private:
  int32_t columns_ = 0, rows_ = 0;
  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> sea_;  // per 48-pixel tile
};

class ZQW_SceneHandle {
 public:
  static constexpr int32_t kCellSize = 20;

  // Sizes the map in 20-pixel cells, every cell free.
  void SetSize(int32_t columns, int32_t rows);
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t WidthPixels() const { return columns_ * kCellSize; }
  int32_t HeightPixels() const { return rows_ * kCellSize; }

  void SetCellBlocked(TCell cell, bool blocked);
  // True when the cell is blocked or outside the map.
  bool IsCellBlocked(TCell cell) const;
  // The blocked bytes of one row of cells (Columns() of them, not 0 = blocked); nullptr outside the map.
  const uint8_t* BlockedRow(int32_t row) const {
    return row >= 0 && row < rows_ ? blocked_.data() + static_cast<size_t>(row) * columns_ : nullptr;
  }
  // Moves a point that lies on a blocked cell to the centre of the nearest free cell around it (up to three
  // cells away); a point on a free cell, or with no free cell near, stays.
  void Snap(int32_t& x, int32_t& y) const;

 private:
  int32_t columns_ = 0, rows_ = 0;
  std::vector<uint8_t> blocked_;
};

// The 28 cell offsets, nearest first, that the snaps to walkable ground try around a blocked cell.
struct TCellOffset {
  int8_t dc, dr;
};
extern const TCellOffset kSnapOffsets[28];

// The ground engine of the current tile map and the scene handler of the current scene map; nullptr while
// none is loaded.
extern TDorn_Draw* qe_DornDraw;
extern ZQW_SceneHandle* qe_SceneHandle;
