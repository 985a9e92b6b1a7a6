// The path finders of the walk grids. `Tqe_FindPath` searches a small window of square cells (tile and scene
// maps) with a breadth-first wave over eight neighbours, traces straight lines and reduces a path to the
// indexes where its direction changes. `Tqe_FindDiamondPath` searches the 28 x 28 windows of the diamond
// grids (headquarters and homes) best first and gives the path's turning points, goal first; its open cells
// wait in a binary heap ordered by estimate and then by the order in which they were first reached.
//
// Both know nothing of maps or pixels: cells are window cells, and the callers convert. Every buffer is
// sized once (Init, SetCapacity) and reused, so no search allocates. Every operation refuses cells outside
// the window instead of reading past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/qe_cell.h"

// Direction codes of a step of (column change, row change), rows growing southward: 0 N (0, -1), 1 NW,
// 2 W, 3 SW, 4 S, 5 SE, 6 E, 7 NE; -1 for a step that is none of the eight.
int StepDirection(int32_t dc, int32_t dr);

class Tqe_FindPath {
 public:
  static constexpr int16_t kBlocked = -1;

  // Sizes the grid and the two wave fronts (a front never holds more cells than the window).
  void Init(int32_t columns, int32_t rows);
  // The longest path in cells: sizes the path list and the turn list.
  void SetCapacity(int32_t n);
  void SetCell(TCell cell, int16_t value);
  // The cell's value; -1 (blocked) outside the window.
  int16_t GetCell(TCell cell) const;
  bool Contains(TCell cell) const {
    return cell.Column >= 0 && cell.Row >= 0 && cell.Column < Columns && cell.Row < Rows;
  }
  // The wave search from the destination back to the origin; true with the path (origin first) in the path
  // list. False, with an empty path, for a blocked or unreachable destination or a cell outside the window.
  bool FindPath(TCell from, TCell to);
  // The cells of the straight line from `from` toward `to`, stopping before the first blocked cell or the
  // window's edge.
  void TraceLine(TCell from, TCell to);
  // The path indexes at which a straight run begins.
  void MakeTurnList();

  int32_t Columns = 0, Rows = 0;
  int32_t Capacity = 0;
  int32_t PathCount = 0;
  std::vector<TCell> Path;
  int32_t TurnCount = 0;
  std::vector<uint16_t> Turns;

 private:
  int16_t& At(TCell c) { return grid_[static_cast<size_t>(c.Row) * Columns + c.Column]; }
  int16_t At(TCell c) const { return grid_[static_cast<size_t>(c.Row) * Columns + c.Column]; }
  bool Take(TCell c);

  std::vector<int16_t> grid_;
  std::vector<TCell> frontA_, frontB_;
};

// A turning point of a diamond path: a cell of the finder's window as (row, column).
struct TDiamondTurn {
  int32_t Row = 0;
  int32_t Column = 0;
};

struct TWorldPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

class Tqe_FindDiamondPath {
 public:
  void Init(int32_t columns, int32_t rows);
  // Capacity of the turn list; the point list holds two more (the walker may add the last point and the
  // target behind the turns).
  void SetCapacity(int32_t n);
  // Every cell unreached and open (blocked marks kept).
  void ResetSearch();
  void SetCell(int32_t row, int32_t column, uint8_t value);
  bool Contains(int32_t row, int32_t column) const {
    return row >= 0 && column >= 0 && row < Rows && column < Columns;
  }
  // True with the turn list filled. A cell outside the window, a blocked or unreachable goal, or a path with
  // more turns than the turn list holds, gives false.
  bool FindPath(int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn);

  int32_t Columns = 0, Rows = 0;
  int32_t Capacity = 0;
  int32_t TurnCount = 0;
  std::vector<TDiamondTurn> Turns;
  // World points written by the walker from the turn list.
  int32_t PointCount = 0;
  std::vector<TWorldPoint> Points;

  // Appends a world point when the list has room.
  bool AddPoint(int32_t x, int32_t y);

 private:
  struct DiamondCell {
    uint8_t blocked = 0;
    int32_t g = 0, f = 0;
    int16_t parentRow = -1, parentColumn = -1;
    uint8_t open = 1;
    uint32_t reached = 0;  // order in which the search first reached the cell: the tie-break of equal estimates
    int32_t heapSlot = -1;  // place in heap_ while the cell waits there
  };
  DiamondCell& Cell(int32_t r, int32_t c) { return cells_[static_cast<size_t>(r) * Columns + c]; }
  int32_t Estimate(int32_t r, int32_t c) const;
  void Expand(int32_t r, int32_t c);
  bool BuildTurnList();
  // The open list: cell indexes in a binary heap, least (f, reached) on top.
  bool Before(int32_t a, int32_t b) const;
  void HeapUp(int32_t slot);
  void HeapDown(int32_t slot);
  void HeapPlace(int32_t slot, int32_t cell);
  int32_t HeapPop();

  std::vector<DiamondCell> cells_;
  std::vector<int32_t> heap_;
  uint32_t reachedCount_ = 0;
  int32_t startRow_ = 0, startColumn_ = 0, goalRow_ = 0, goalColumn_ = 0;
};

// The finders of the world set-up, one set each for the own man, his pets, the children and the hunters, so
// that a search of one never overwrites the way points another is following. Tile maps: 51 x 39 cells, paths
// up to 360 cells; scene maps: 41 x 31, 288; diamond grids: 28 x 28, 224.
struct TPathFinders {
  Tqe_FindPath OwnTile, OwnScene, PetTile, PetScene, ChildTile, ChildScene, HunterTile, HunterScene;
  Tqe_FindDiamondPath OwnDiamond, ChildDiamond;
  TPathFinders();
};
extern TPathFinders* qe_PathFinders;
void CreatePathFinders();
void FreePathFinders();
