#include "fight/RV_Image.h"

#include "fight/RV_Fight.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_graph.h"
#include "ui/qe_uiservices.h"

Tqe_PlainPic* TMyImage::Target = &qe_ScreenPic;

TMyImage::~TMyImage() = default;

void TMyImage::SetGrid(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                       int32_t cellHeight) {
  Row = row;
  Column = column;
  OriginX = originX;
  OriginY = originY;
  CellWidth = cellWidth;
  CellHeight = cellHeight;
}

uint16_t TMyImage::TintOfType(uint8_t type) {
  switch (type) {
    case 1:
    case 8: return 0x5000;
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0;
  }
}

void TMyImage::DrawCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                        int32_t cellHeight, int32_t x, int32_t y, uint8_t useKey, uint8_t type) {
  if (ActiveFight && ActiveFight->FightKind == 28 && column == 9) return;
  SetGrid(row, column, originX, originY, cellWidth, cellHeight);
  SourceRect = CellRect();
  TraceFightScreen('c', x, y, Name, column, row);
  if (!Picture) return;
  Picture->SetUseKey(useKey != 0);
  Picture->SetKeyColour(0);
  if (!Target || !Picture->Pixels() || !Target->Loaded()) return;
  if (type == 0) {
    Target->DrawPartFrom(x, y, *Picture, SourceRect, useKey != 0);
  } else if (type <= 9) {
    Target->DrawPartTinted(x, y, TintOfType(type), SourceRect, *Picture);
  } else if (type == 11) {
    Target->DrawPartAdditive(x, y, *Picture, SourceRect, true);
  }
}

void TMyImage::DrawCellBlended(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                               int32_t cellHeight, int32_t x, int32_t y, uint16_t alpha) {
  SetGrid(row, column, originX, originY, cellWidth, cellHeight);
  SourceRect = CellRect();
  if (!Picture || !Target || !Picture->Pixels() || !Target->Loaded()) return;
  Target->DrawPartBlended(x, y, true, SourceRect, alpha, *Picture);
}

void TMyImage::DrawCellAdditive(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                                int32_t cellHeight, int32_t x, int32_t y) {
  SetGrid(row, column, originX, originY, cellWidth, cellHeight);
  SourceRect = CellRect();
  if (!Picture || !Target || !Picture->Pixels() || !Target->Loaded()) return;
  Target->DrawPartAdditive(x, y, *Picture, SourceRect, true);
}

void TMyImage::DrawStoreCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                             int32_t cellHeight, int32_t x, int32_t y) {
  SetGrid(row, column, originX, originY, cellWidth, cellHeight);
  SourceRect = CellRect();
  plat::Surface* back = UiBackSurfaceObject();
  if (!qe_CachePicDB || !back || StoreIndex < 0) return;
  qe_CachePicDB->DrawPicturePart(StoreIndex, *back, x, y, SourceRect, true);
}
