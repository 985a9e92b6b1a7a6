// TMyImage: a picture element of the fight screen. It holds a paletted picture cut into a regular grid of
// cells (the grid is passed with every call and the last one kept) and draws one cell at a time into the
// scene picture, plain, tinted, blended or added, or a cell of its window-store picture onto the back
// surface. Cell drawing computes a rectangle and hands the pixel work to the picture operations; nothing is
// allocated per call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"

class Tqe_Mem8bit;
class Tqe_PlainPic;
class Tqe_MrgFile;

class TMyImage {
 public:
  TMyImage() = default;
  ~TMyImage();
  TMyImage(const TMyImage&) = delete;
  TMyImage& operator=(const TMyImage&) = delete;

  plat::Rect SourceRect{};
  std::unique_ptr<Tqe_Mem8bit> Picture;
  int32_t StoreIndex = -1;
  uint16_t Frame = 0;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  int32_t Column = 0;
  int32_t Row = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  std::string Name;

  void SetGrid(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight);
  plat::Rect CellRect() const {
    const int32_t left = Column * CellWidth + OriginX;
    const int32_t top = Row * CellHeight + OriginY;
    return plat::Rect{left, top, left + CellWidth, top + CellHeight};
  }
  // Type 0 plain (black left out when useKey), 1..9 tinted, 11 added, 10 and 12..255 nothing.
  void DrawCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                int32_t cellHeight, int32_t x, int32_t y, uint8_t useKey, uint8_t type);
  void DrawCellBlended(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                       int32_t cellHeight, int32_t x, int32_t y, uint16_t alpha);
  void DrawCellAdditive(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                        int32_t cellHeight, int32_t x, int32_t y);
  // A cell of the element's window-store picture onto the back surface (the panels' drawing).
  void DrawStoreCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                     int32_t cellHeight, int32_t x, int32_t y);

  // The tint of a DrawCell type (0 for the types that do not tint).
  static uint16_t TintOfType(uint8_t type);
  // Where the cell drawing goes (the scene picture; tests may point it elsewhere).
  static Tqe_PlainPic* Target;
};
