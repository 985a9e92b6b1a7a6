// Fight states for the fight screen's tests, benchmarks and fuzz targets: a battle grid with every cell in
// play and open, combatants standing on cells, and picture elements whose cells are flat colours, so that a
// drawn frame can be probed pixel by pixel. Header-only: only the game layer's tests include it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Setup.h"
#include "foundation/qe_graph.h"

namespace testkit {

// A paletted-picture stand-in that owns its pixels.
class TestPicture : public Tqe_Mem8bit {
 public:
  TestPicture(int32_t width, int32_t height) : pixels(static_cast<size_t>(width) * height, 0) {
    Borrow(pixels.data(), width, height);
  }
  void Set(int32_t x, int32_t y, uint16_t colour) { pixels[static_cast<size_t>(y) * Width() + x] = colour; }
  std::vector<uint16_t> pixels;
};

// The flat colour of cell (column, row) of a generated element: never black (black is transparent).
inline uint16_t CellColour(int column, int row) {
  return static_cast<uint16_t>(0x0821 + ((column * 13 + row * 7) % 250) * 0x0101);
}

// A picture of columns x rows cells of w x h pixels starting at (originX, originY), each cell one flat colour.
inline std::unique_ptr<TestPicture> CellPicture(int columns, int rows, int w, int h, int originX = 0,
                                                int originY = 0) {
  auto pic = std::make_unique<TestPicture>(originX + columns * w, originY + rows * h);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic->Set(originX + c * w + x, originY + r * h + y, CellColour(c, r));
  return pic;
}

// Gives the fight screen an element of that name with a picture (replacing one of the same name).
inline TMyImage& AddElement(TRV& rv, const char* name, std::unique_ptr<Tqe_Mem8bit> picture) {
  for (auto& e : rv.Elements)
    if (e && e->Name == name) {
      e->Picture = std::move(picture);
      return *e;
    }
  for (auto& e : rv.Elements)
    if (!e) {
      e = std::make_unique<TMyImage>();
      e->Name = name;
      e->Picture = std::move(picture);
      return *e;
    }
  return *rv.Elements.back();
}

// The "Chip2" element the grid marks are drawn with: 10 columns of 96 x 33 mark cells.
inline void AddChip2(TRV& rv) { AddElement(rv, "Chip2", CellPicture(10, 2, 96, 49)); }

// Lays the fight's map out (width x height map pixels, view at (0, 0)) with every cell in play and open.
inline void LayOutOpenGrid(TRV_Fight& f, int32_t width, int32_t height) {
  f.MapPixelWidth = width;
  f.MapPixelHeight = height;
  LayOutCellPixels(f);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 1, 0};
}

// A combatant standing on cell (x, y); players take ids below 100,000,000, NPCs 100,000,000 + code.
inline Human& AddCombatant(TRV_Fight& f, bool player, int32_t codeOrId, int x, int y, int16_t figure,
                           uint8_t side) {
  Human& h = player ? f.Players[f.PlayerCount++] : f.Npcs[f.NpcCount++];
  h.InUse = 1;
  h.Code = codeOrId;
  h.Id = player ? codeOrId : 100000000 + codeOrId;
  h.Side = side;
  h.CellX = static_cast<uint8_t>(x);
  h.CellY = static_cast<uint8_t>(y);
  h.BodyLook = figure;
  h.Life = h.MaxLife = 100;
  PlaceFigureOnCell(f, h);
  return h;
}

// Finishes the state: the merged list and the scan count.
inline void FinishFightState(TRV_Fight& f) {
  f.ScanCount = static_cast<uint8_t>(f.PlayerCount + f.NpcCount);
  BuildMergedCombatantList(f);
}

}  // namespace testkit
