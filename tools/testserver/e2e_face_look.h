// The faces of table-game pieces as a player knows them (a 3 of clubs, the tile 三萬, a red chariot): a cell of
// a picture sheet of the game's data folder, read with the client's own loader, found on the drawn frame where
// its opaque points show in their colours (optionally only a band of its rows, where something else may cover
// the rest: a pointer above a tile, the next card over a hand's card).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"

namespace e2e {

class FaceSheet {
 public:
  FaceSheet(const std::string& archive, const std::string& entry) {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(entry);
    if (index < 0) return;
    mrg.Seek(index, 0);
    sheet_.LoadFromMrg(mrg, index);
  }
  bool Loaded() const { return sheet_.Width() > 0; }
  // The whole sheet as one cell (a single face: a die, a chip).
  int Width() const { return sheet_.Width(); }
  int Height() const { return sheet_.Height(); }

  // A cell of the sheet: its rectangle and the band of rows [firstRow, lastRow) that must show.
  struct Cell {
    int x, y, w, h;
    int firstRow = 0, lastRow = -1;
  };

  // Whether the cell shows with its top-left at (x, y).
  bool ShownAt(const plat::Surface& frame, const Cell& c, int x, int y) const;

  // Every top-left in the box [left, right) x [top, bottom) where the cell shows.
  std::vector<std::pair<int, int>> Find(const plat::Surface& frame, const Cell& c, int left, int top, int right,
                                        int bottom) const;
  // The first place where it shows, false when it shows nowhere in the box.
  bool FindOne(const plat::Surface& frame, const Cell& c, int& x, int& y, int left = 0, int top = 0, int right = 800,
               int bottom = 600) const {
    const auto all = Find(frame, c, left, top, right, bottom);
    if (all.empty()) return false;
    x = all.front().first, y = all.front().second;
    return true;
  }

 private:
  Tqe_Mem8bit sheet_;
};

}  // namespace e2e
