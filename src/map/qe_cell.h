// A cell of a walk grid, named by its column and its row so that the different argument orders of the grid
// operations cannot swap the two.
#pragma once

#include <cstdint>

struct TCell {
  int32_t Column = 0;
  int32_t Row = 0;

  friend bool operator==(const TCell&, const TCell&) = default;
};

// The cell of a map point on a grid of square cells of `size` pixels (division toward zero).
inline TCell CellOfPoint(int32_t x, int32_t y, int32_t size) { return TCell{x / size, y / size}; }
