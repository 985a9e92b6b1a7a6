// The path-cost field spread as the ring scan is written: every ring cell looks at every cell of the square
// (O(r^4)). The reference that the tests and the benchmark hold MarkGridAreaAround to.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"

inline void ReferenceGridArea(TRV_Fight& f, int y, int x, int side, int r, int lightness) {
  auto inField = [&](int i, int j) { return f.StartZones[i][j].InField != 0; };
  auto dist = [](int a, int b, int c, int d) { return std::abs(a - c) + std::abs(b - d); };
  const int y0 = std::max(0, y - r), y1 = std::min(y + r, int{f.GridExtent});
  const int x0 = std::max(0, x - r), x1 = std::min(x + r, int{f.GridExtent});
  f.Cell(y, x).PathCost = 1;
  for (int i = y0; i <= y1; ++i)
    for (int j = x0; j <= x1; ++j) {
      f.Cell(i, j).PathCost = 99;
      if (inField(i, j) && dist(i, j, y, x) == 1) {
        f.Cell(i, j).PathCost = lightness == 1 ? 1 : f.StartZones[i][j].Terrain;
        AddOccupancyToPathCost(f, i, j, side);
      }
    }
  for (int k = 2; k <= r; ++k)
    for (int i = y0; i <= y1; ++i)
      for (int j = x0; j <= x1; ++j) {
        if (!inField(i, j) || dist(i, j, y, x) != k) continue;
        int u = f.Cell(i, j).PathCost;
        for (int m = y0; m <= y1; ++m)
          for (int n = x0; n <= x1; ++n) {
            if (!inField(m, n) || dist(m, n, i, j) != 1) continue;
            const int c = f.Cell(m, n).PathCost;
            if (c < u || u == 99) {
              f.Cell(i, j).PathCost =
                  static_cast<uint16_t>(lightness == 1 ? 1 : std::min(65535, c + f.StartZones[i][j].Terrain));
              AddOccupancyToPathCost(f, i, j, side);
              u = c;
            }
          }
      }
}
