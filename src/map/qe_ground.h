// The walk grids of the two map kinds that the scene subsystem loads: the tile-map ground engine
// (`TDorn_Draw`, 16-pixel walk sub-cells, three to a 48-pixel tile, with the sea bits of the tiles) and the
// scene-map handler (`ZQW_SceneHandle`, 20-pixel cells). The map loaders fill them; tests fill them by hand.
// Everything outside the map is blocked.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "map/qe_cell.h"
#include "platform/large_block.h"
#include "platform/surface.h"

class Tqe_MrgFile;
class Tqe_PlainPic;
struct TTileMapFile;
struct TSceneMapFile;

// Pictures of one archive by entry name, loaded on first use (a missing entry is remembered as empty).
class TMapPictureCache {
 public:
  explicit TMapPictureCache(std::string archive);
  ~TMapPictureCache();
  // nullptr when the archive or the entry is missing.
  const Tqe_PlainPic* Get(const std::string& entry);
  // The ground tile picture "g<number>" (as Get), found by its number after the first look.
  const Tqe_PlainPic* GetGround(uint16_t number);
  void Clear();
  // Counts the clears: a picture handed out before a change of the count may be gone.
  uint64_t Generation() const { return generation_; }

 private:
  std::string archiveName_;
  uint64_t generation_ = 0;
  std::unique_ptr<Tqe_MrgFile> archive_;
  std::map<std::string, std::unique_ptr<Tqe_PlainPic>> pictures_;
  std::vector<const Tqe_PlainPic*> ground_;  // by number; valid where groundLooked_ is set
  std::vector<bool> groundLooked_;
};

// The walk grid of a map: columns x rows square cells of CellSize pixels, each free or blocked.
template <int32_t CellSize>
class TWalkGrid {
 public:
  static constexpr int32_t kCellSize = CellSize;

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t WidthPixels() const { return columns_ * kCellSize; }
  int32_t HeightPixels() const { return rows_ * kCellSize; }

  void SetCellBlocked(TCell cell, bool blocked) {
    if (Inside(cell)) blocked_[Offset(cell)] = blocked ? 1 : 0;
  }
  // True when the cell is blocked or outside the map.
  bool IsCellBlocked(TCell cell) const { return !Inside(cell) || blocked_[Offset(cell)] != 0; }
  // The blocked bytes of one row of cells (Columns() of them, not 0 = blocked); nullptr outside the map.
  const uint8_t* BlockedRow(int32_t row) const {
    return row >= 0 && row < rows_ ? blocked_.data() + static_cast<size_t>(row) * columns_ : nullptr;
  }

 protected:
  // Sizes the grid, every cell free (a negative size is 0).
  void SizeGrid(int32_t columns, int32_t rows) {
    columns_ = columns > 0 ? columns : 0;
    rows_ = rows > 0 ? rows : 0;
    blocked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  }
  // A map file's blocked bytes, row by row; the cells past a short list are blocked.
  void TakeBlocked(const std::vector<uint8_t>& blocked) {
    blocked_ = blocked;
    blocked_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1);
  }

 private:
  bool Inside(TCell c) const { return c.Column >= 0 && c.Row >= 0 && c.Column < columns_ && c.Row < rows_; }
  size_t Offset(TCell c) const { return static_cast<size_t>(c.Row) * columns_ + c.Column; }

  int32_t columns_ = 0, rows_ = 0;
  std::vector<uint8_t> blocked_;
};

// The ground of the scene picture as last drawn for a view that stood still, kept so that the frames after
// it at the same view put back only what was drawn over it since (or, when the picture's record of changes
// ended, copy it whole in one go) instead of drawing the ground again. Kept only where the ground covers
// the whole picture, so that nothing under it shows through. While the picture is drawn straight onto the
// display's surfaces (a fight), the record is each surface's and sees the windows drawn over the frame too.
class TKeptGround {
 public:
  // Puts the ground back into the scene picture when it was kept for this view and key (what the ground is
  // drawn from) at the picture's present size; false, with nothing done, otherwise.
  bool PutBack(int32_t vx, int32_t vy, uint64_t key);
  // After the ground was drawn: keeps the scene picture as it is now when `keep`, else forgets what it held.
  void Keep(bool keep, int32_t vx, int32_t vy, uint64_t key);
  void Forget() { valid_ = false; }
  // What was drawn over the kept pixels since they were last put down; nullptr (anything may have changed)
  // unless they are kept for this view and the picture's record of changes goes on.
  const plat::ChangeRecord* ChangesSince(int32_t vx, int32_t vy) const;

 private:
  plat::LargeBuffer<uint16_t> pixels_;
  int32_t vx_ = 0, vy_ = 0, width_ = 0, height_ = 0;
  uint64_t key_ = 0;
  uint64_t state_ = 0;  // names the kept pixels in the records of changes
  bool valid_ = false;
};

class TDorn_Draw : public TWalkGrid<16> {
 public:
  static constexpr int32_t kTileSize = 48;

  // Sizes the map in 16-pixel walk sub-cells: every cell free, no sailable tile.
  void SetSize(int32_t columns, int32_t rows);
  // The sea bit of the 48-pixel tile holding the map point: true (blocked for ships) where the bit is set,
  // for negative coordinates and beyond the map. `IsSailable` is the name the sea code uses.
  bool IsSeaBlocked(int32_t x, int32_t y) const;
  bool IsSailable(int32_t x, int32_t y) const { return IsSeaBlocked(x, y); }
  void SetTileSeaBlocked(int32_t tileColumn, int32_t tileRow, bool blocked);
  void SetTileSailable(int32_t tileColumn, int32_t tileRow, bool blocked) { SetTileSeaBlocked(tileColumn, tileRow, blocked); }
  // Replaces the sea bitmap with the 38,400 bytes of "dat\9857.sbk" and clears bytes 8736 and 9216..9219;
  // a missing or short file leaves the bitmap as it was (logged).
  void LoadSeaZoneBits();
  void LoadHeadquartersBlocks() { LoadSeaZoneBits(); }

  // ---- the map: "map\<id>.map" (see qe_mapfile.h). A missing or damaged file logs a warning and leaves an
  // empty, blocked map; false then.
  bool LoadMap(int32_t mapId);
  bool LoadMap(const std::string& mapIdText);
  void SetMap(const TTileMapFile& map);
  int32_t MapId = 0;
  int32_t StartColumn = 0, StartRow = 0;  // the start cell in 48-pixel tiles
  int32_t TileColumns() const { return tileColumns_; }
  int32_t TileRows() const { return tileRows_; }

  // ---- drawing into the scene picture (view origin vx, vy)
  struct TListedObject {
    int32_t Index = 0;  // object number 0..3599 (all layers in file order)
    int32_t Column = 0, Row = 0;
  };
  // Draws the ground tiles and the flat objects (layer 1) in view, and lists the standing objects (layer 2)
  // that may reach into the view.
  void DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<TListedObject>& out);
  // The same for a frame that then draws the listed objects in their depth order (by foot row, then column)
  // among the figures, and the layers 3 and 4 after them: while the view stands still the kept ground holds
  // those objects too, drawn in that order, and DrawMapObject and the layers skip each kept object that no
  // draw since the ground was put down came near; any other draw of a kept object puts it in front again.
  void DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<TListedObject>& out, bool keepStanding);
  // Draws the ground again without the standing objects kept in it (a frame whose draw list left some out).
  void DropKeptObjects(int32_t vx, int32_t vy);
  // True when the ground tiles drawn for the view origin cover the whole scene picture: the view lies inside
  // the map and every tile in it has a picture at least a tile large (tiles are drawn opaque).
  bool GroundCoversView(int32_t vx, int32_t vy);
  void DrawMapObject(int32_t vx, int32_t vy, int32_t entry, int32_t objectIndex);
  // The objects of layers 3 and 4 in view, over the figures.
  void DrawThirdLayer(int32_t vx, int32_t vy);
  void DrawFourthLayer(int32_t vx, int32_t vy);
  // The pictures of ground and objects ("map\tiles.mrg").
  TMapPictureCache& Pictures();

  // Work mark, zone index and the two child-work flags other subsystems read and clear.
  uint8_t WorkMark = 0;
  int32_t ZoneIndex = 0;
  uint8_t ChildWorkFlag1 = 0, ChildWorkFlag2 = 0;
  // The work zone kind of the map object last picked (1 trees: objects 3545..3549, 2 water: 3558..3571,
  // 3 ore: 3555..3557, 4 field: 3544; -1 none); ZoneIndex is then its 1-based object number, on the field
  // objects the number of the field among them (the farm spot).
  int32_t WorkZoneKind = -1;
  static int32_t WorkObjectKind(uint16_t picture);
  // Picks the work object whose picture holds the map point (the one drawn last wins).
  void PickWorkObject(int32_t x, int32_t y);

  TDorn_Draw();
  ~TDorn_Draw();

 private:
  struct TObject {
    uint16_t Picture;
    uint16_t Column, Row;
    uint8_t Layer;
  };
  void DrawObject(int32_t vx, int32_t vy, const TObject& o);
  void KeepObject(int32_t vx, int32_t vy, size_t index);
  void DrawLayer(int32_t vx, int32_t vy, uint8_t layer);
  void DrawGround(int32_t vx, int32_t vy);
  // True when the object's pixels are kept in the ground for the view and nothing was drawn near them since.
  bool KeptAsDrawn(int32_t vx, int32_t vy, size_t index);
  // Per object: drawn into the kept ground (the standing objects of a still view, keepStanding), and where
  // its picture lies in the scene picture (empty for none).
  std::vector<uint8_t> kept_;
  std::vector<plat::Rect> keptBox_;
  bool anyKept_ = false;
  // GroundCoversView's last answer, for the view origin and picture generation it was found for.
  bool coversKnown_ = false, covers_ = false;
  int32_t coversVx_ = 0, coversVy_ = 0;
  uint64_t coversGeneration_ = 0;
  // The ground tiles and flat objects as last drawn for a view that stood still.
  TKeptGround composed_;
  int32_t lastVx_ = INT32_MIN, lastVy_ = INT32_MIN;
  int32_t tileColumns_ = 0, tileRows_ = 0;
  std::vector<uint8_t> sea_;  // the 38,400-byte sea bitmap
  std::vector<uint16_t> ground_;
  std::vector<TObject> objects_;
  std::unique_ptr<TMapPictureCache> pictures_;
};

class ZQW_SceneHandle : public TWalkGrid<20> {
 public:
  // The display switch that the game master's ground transparency flips (no drawing reads it yet).
  static inline uint8_t GmDisplaySwitch = 0;

  // Sizes the map in 20-pixel cells, every cell free.
  void SetSize(int32_t columns, int32_t rows) { SizeGrid(columns, rows); }
  // Moves a point that lies on a blocked cell to the centre of the nearest free cell around it (up to three
  // cells away); a point on a free cell, or with no free cell near, stays.
  void Snap(int32_t& x, int32_t& y) const;

  ZQW_SceneHandle();
  ~ZQW_SceneHandle();

  // ---- the map: "map\<id>.scn" (see qe_mapfile.h); a missing or damaged file logs a warning and leaves an
  // empty, blocked map; false then.
  bool LoadScene(int32_t mapId);
  void SetScene(int32_t mapId, const TSceneMapFile& map);
  int32_t MapId = 0;
  struct TElement {
    uint8_t Layer = 2;
    std::string Name;
    uint8_t State = 0;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    bool Hidden = false;  // a town's plot element that shows nothing (no house, an open door, no signboard)
  };
  std::vector<TElement> Elements;
  // The town view's plot pictures: for each element up to `last` (and within the map), a value above 21001
  // and below 2200807 names its picture (the value in decimal) and shows it, 2 shows its own picture, any
  // other value hides it. A few pictures first move their element to a fixed place.
  void ApplyTownCells(const std::vector<uint32_t>& values, int32_t last);

  // ---- drawing into the scene picture (view origin vx, vy)
  // The ground picture ("s<MapId>", drawn opaque with its top-left at (-vx, -vy)); nullptr when missing.
  const Tqe_PlainPic* GroundPicture();
  // Draws the ground picture and the flat elements (layer 2) in view and lists the standing elements
  // (layer 3) near the view by index.
  void DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<int32_t>& out);
  // One element; `transform` 0 draws it as it is, other values are the ship deck's variants (drawn the
  // same); state -1 keeps the element's own state.
  void DrawElement(int32_t vx, int32_t vy, int32_t transform, int32_t state, int32_t index);
  void DrawElement(int32_t vx, int32_t vy, int32_t transform, int32_t index) { DrawElement(vx, vy, transform, -1, index); }
  void DrawTopElements(int32_t vx, int32_t vy);
  // The element's name ("0" for a bad index) and its foot point relative to (x, y).
  std::string GetElementInfo(int32_t x, int32_t y, int32_t& rx, int32_t& ry, int32_t index) const;
  std::string GetElementInfo(int32_t index) const {
    int32_t rx = 0, ry = 0;
    return GetElementInfo(0, 0, rx, ry, index);
  }
  TMapPictureCache& Pictures();

 private:
  // What the ground and flat elements in view are drawn from: the map, the pictures and every element
  // that may reach into the view, so that a change to any of them draws the ground again.
  uint64_t GroundKey(int32_t vx, int32_t vy, const Tqe_PlainPic* ground);
  std::unique_ptr<TMapPictureCache> pictures_;
  // The ground picture and flat elements as last drawn for a view that stood still.
  TKeptGround composed_;
  int32_t lastVx_ = INT32_MIN, lastVy_ = INT32_MIN;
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
