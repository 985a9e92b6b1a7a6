// Pieces both decoration scenes draw with (the home interiors and the headquarters grounds): the picture
// cache of the decoration parts, the cell marks of the editing view and the editing view's tool cursor.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/housing/decor_grid.h"
#include "features/housing/sov_kdraw.h"
#include "foundation/qe_graph.h"

class Tqe_MrgFile;

// A ring of loaded part pictures ("t" and the five-digit picture id); the oldest slot is reused.
// It also keeps the animation phases of the parts drawn in a frame and the part drawn see-through.
class TDecorPictureCache {
 public:
  virtual ~TDecorPictureCache() = default;
  const Tqe_Mem8bit& FindOrLoad(uint16_t id);
  Tqe_Mem8bit Marks;  // the cell marks, 96 x 33 each

  // The picture drawn for part `id` of `frames` frames: a part of two or more frames takes the next phase
  // of the frame (each phase steps every other frame of `frameCounter`).
  uint16_t FrameOf(uint16_t id, uint8_t frames, int32_t frameCounter);
  // A part of another object than the see-through one ends the see-through run.
  void StartPart(int32_t object) {
    if (object != SeeThroughObject) SeeThrough = false;
  }
  // True when the part is drawn checkered: its object is the see-through one, or (when `mayHide`) the own
  // man stands behind the picture at screen box (left, top) (its lowest `lift` + 10 rows not counted).
  bool SeeThroughPart(const TDecorGrid& grid, int32_t object, bool mayHide, int32_t left, int32_t top, const Tqe_Mem8bit& pic,
                      int32_t lift);
  std::vector<uint8_t> Phases;  // seeded 0..99
  int32_t PhaseCursor = 0;
  int32_t SeeThroughObject = -1;
  bool SeeThrough = false;

 protected:
  TDecorPictureCache(int slots, size_t phases, uint32_t seed);
  // Fills `pic` from whichever archive holds `name` (left empty when none does).
  virtual void LoadPart(const char* name, Tqe_Mem8bit& pic) = 0;
  // One named picture of an archive, keyed (nothing when the archive lacks it).
  static void Load(Tqe_MrgFile& mrg, const char* name, Tqe_Mem8bit& pic);

 private:
  std::vector<Tqe_Mem8bit> slots_;
  std::vector<uint16_t> ids_;
  int32_t cursor_ = 0;
};

// The screen place of part picture `pic` (index entry `entry`) on cell (col, row): the cell's centre (x, y)
// less the view, and the picture's top left corner by the entry's anchor.
void PlacePart(const TDecorGrid& grid, int32_t col, int32_t row, const TDecorationIndexEntry& entry, const Tqe_Mem8bit& pic,
               int32_t& x, int32_t& y, int32_t& left, int32_t& top);
// A shift of the pictures (or labels) drawn for the ids `from`..`to`.
struct TDecorOffset {
  uint16_t from, to;
  int16_t dx, dy;
};
// The shift of `id` by the first row of `table` that holds it: false, and (0, 0), when none does.
bool FindDecorOffset(std::span<const TDecorOffset> table, int32_t id, int32_t& dx, int32_t& dy);
// The name of the player `id` the server says is decorating (empty for a player not known here).
std::string DecoratingPlayerName(int32_t id);
// Mark `row` of the marks picture at screen point (x, y).
void DrawCellMark(const Tqe_Mem8bit& marks, int row, int32_t x, int32_t y);
// The grid overlay of the editing view: a mark on every blocked cell, and every cell right of column
// `openUpTo`, within `reach` cells of the view's corner cell that shows on the screen.
void DrawBlockedCellMarks(const TDecorGrid& grid, const Tqe_Mem8bit& marks, int32_t reach, int32_t openUpTo);

// The editing view's cursor under mouse point (mx, my): the delete and move marks, or the selected object's
// parts as a ghost (tinted where it cannot stand; `canPlace` keeps the answer). `drawPart` draws one part:
// (column, row, picture id, object, effect, layer flag).
template <class TEngine, class TDrawPart>
void DrawToolCursor(TEngine& d, bool& canPlace, const Tqe_Mem8bit& marks, int32_t mx, int32_t my, TDrawPart drawPart) {
  int32_t col = 0, row = 0;
  d.ScreenToCell(mx, my, col, row);
  if (!d.ToolActive || mx < 0) return;
  int32_t x = 0, y = 0;
  d.CellCentre(col, row, x, y);
  x -= d.ViewX;
  y -= d.ViewY;
  if (d.ToolMode == 1) DrawCellMark(marks, 2, x - 48, y - 16);
  else if (d.ToolMode == 2) DrawCellMark(marks, 3, x - 48, y - 16);
  else if (d.SelectedKind != 0) {
    canPlace = d.CanPlaceAt(col, row);
    for (const TDecorationPart& p : d.Selected.Parts)
      drawPart(col + p.Column, row + p.Row, static_cast<uint16_t>(p.PictureId), 0, canPlace ? 0 : 1, 2);
  }
}

// Calls `f(entry, i)` for every entry i of layer `layer` (0 flat, 1 standing, 2 walls) that holds a picture.
template <class TEngine, class TEach>
void ForEachLayerPart(const TEngine& d, int layer, TEach f) {
  const auto l = static_cast<size_t>(layer);
  for (int32_t i = 0; i < d.LayerCounts[l]; ++i) {
    const TDecorationLayerEntry& e = d.Layers[l][static_cast<size_t>(i)];
    if (e.PictureId != 0) f(e, i);
  }
}

// The editing view's parts over its ground: every layer's parts in order by `drawLayerPart` (as object 0,
// untinted), then the tool cursor by `drawPart` (see DrawToolCursor).
template <class TEngine, class TDrawLayerPart, class TDrawPart>
void DrawEditParts(TEngine& d, bool& canPlace, const Tqe_Mem8bit& marks, int32_t mx, int32_t my, TDrawLayerPart drawLayerPart,
                   TDrawPart drawPart) {
  for (int layer = 0; layer < 3; ++layer)
    ForEachLayerPart(d, layer, [&](const TDecorationLayerEntry& e, int32_t) {
      drawLayerPart(e.Column, e.Row, e.PictureId, 0, 0, layer);
    });
  DrawToolCursor(d, canPlace, marks, mx, my, drawPart);
}
