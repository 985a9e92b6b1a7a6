// A small tile map of the map tests: 4 x 3 tiles, start tile (1, 2), a standing object, a blocked cell
// (7, 3) and a tile blocked for ships.
#pragma once

#include "map/qe_mapfile.h"

namespace testkit {

inline TTileMapFile SmallTileMap() {
  TTileMapFile m;
  m.Columns = 4;
  m.Rows = 3;
  m.StartColumn = 1;
  m.StartRow = 2;
  m.Ground.assign(12, 1);
  m.Ground[5] = 2;
  m.Layers[1] = {{1, 2, 1}};  // a standing object on tile (2, 1)
  m.Layers[2] = {{1, 3, 0}};
  m.Blocked.assign(12 * 9, 0);
  m.Blocked[3 * 4 * 3 + 7] = 1;  // cell (7, 3)
  m.SeaBits.assign(kSeaBitmapBytes, 0);
  m.SeaBits[480 * 0 + 1] = 1 << 2;  // tile (2, 1) blocked for ships
  return m;
}

}  // namespace testkit
