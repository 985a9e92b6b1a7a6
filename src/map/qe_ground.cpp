#include "map/qe_ground.h"

#include "map/qe_diamondgrid.h"

TDorn_Draw* qe_DornDraw = nullptr;
ZQW_SceneHandle* qe_SceneHandle = nullptr;
TDiamondGrid* qe_HqGrid = nullptr;
TDiamondGrid* qe_HomeGrid = nullptr;

const TCellOffset kSnapOffsets[28] = {
    {1, 0},  {0, -1}, {-1, 0}, {0, 1},  {1, 1},   {1, -1},  {-1, 1}, {-1, -1}, {2, 0},  {0, -2},
    {-2, 0}, {0, 2},  {2, 1},  {2, -1}, {1, -2},  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
    {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},  {0, -3},  {-3, 0}, {0, 3},
};

void TDorn_Draw::SetSize(int32_t columns, int32_t rows) {
  composed_.Forget();
  coversKnown_ = false;
  SizeGrid(columns, rows);
  tileColumns_ = (Columns() + 2) / 3;
  tileRows_ = (Rows() + 2) / 3;
  sea_.assign(38400, 0xFF);
}

// The sea bitmap covers 640 x 480 tiles: byte 480 x (x div 8) + y, bit x mod 8.
void TDorn_Draw::SetTileSeaBlocked(int32_t tileColumn, int32_t tileRow, bool blocked) {
  if (tileColumn < 0 || tileRow < 0 || tileColumn >= 640 || tileRow >= 480 || sea_.size() != 38400) return;
  uint8_t& b = sea_[static_cast<size_t>(480 * (tileColumn / 8) + tileRow)];
  const uint8_t bit = static_cast<uint8_t>(1u << (tileColumn % 8));
  b = blocked ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

bool TDorn_Draw::IsSeaBlocked(int32_t x, int32_t y) const {
  if (x < 0 || y < 0) return true;
  const int32_t tc = x / kTileSize, tr = y / kTileSize;
  if (tc >= tileColumns_ || tr >= tileRows_ || tc >= 640 || tr >= 480 || sea_.size() != 38400) return true;
  return (sea_[static_cast<size_t>(480 * (tc / 8) + tr)] >> (tc % 8)) & 1;
}

void ZQW_SceneHandle::Snap(int32_t& x, int32_t& y) const {
  const TCell c = CellOfPoint(x, y, kCellSize);
  if (!IsCellBlocked(c)) return;
  for (const TCellOffset& o : kSnapOffsets) {
    const TCell n{c.Column + o.dc, c.Row + o.dr};
    if (IsCellBlocked(n)) continue;
    x = n.Column * kCellSize + kCellSize / 2;
    y = n.Row * kCellSize + kCellSize / 2;
    return;
  }
}
