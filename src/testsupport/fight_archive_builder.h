// Fight picture archives of generated elements for tests, sample data and benchmarks: every element of the
// fight screen as a paletted picture laid out in the cells its drawing uses (cell sizes, origins, columns
// and rows), each cell column one flat colour of its own, so that a drawn cell can be told by its colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/mrg_builder.h"

namespace testkit {

struct FightElementLayout {
  const char* name;
  int width, height;  // the whole picture
  int cellWidth;      // the width of one colour column
};

// The layouts of the elements the fight screen loads (and of the sea-monster elements).
const std::vector<FightElementLayout>& FightElementLayouts();
// The flat colour of column c of element e (never black, distinct between neighbouring columns).
uint16_t FightElementColour(int element, int column);
// The paletted entry of element e.
std::string FightElementEntry(int element);
// The first 63 layouts are the screen's elements, the last nine the sea-monster ones.
inline constexpr size_t kFightScreenElements = 63;
// The entry of element e with the cell marks shaped as the grid's cells: the marks of "Chip2" and the
// footprint "Chip2g" are diamonds (half-width 48, half-height 16), so that each point of the grid shows the
// mark of one cell only; the pointed cell's frame (column 5, drawn over the figures), the grid and the move
// confirmation (the row at y 49) are diamond rims. Other elements as `FightElementEntry`.
std::string CellShapedMarkEntry(int element);
// Adds the screen's elements (or the sea-monster ones) to an archive, the marks shaped as the cells.
void AddFightElements(MrgBuilder& archive, bool seaMonsters = false);
// A flat paletted picture of one colour.
std::string FlatPalettedEntry(int width, int height, uint16_t colour);

// The rising figures' number pictures ("610".."623" of "pic\\FlashPic01.mrg", one per colour kind 1..14).
// A digit strip: a column of twelve 15 x 15 cells (plus, minus, 0..9), 3 x 5 glyphs drawn twice their size
// from (4, 2) of each cell, in the colour on a transparent ground.
std::string NumberStripEntry(uint16_t colour);
// Whether point (x, y) of a digit strip's cell (0 plus, 1 minus, 2..11 the digits 0..9) is ink.
bool NumberStripInk(int cell, int x, int y);
// The "Miss" picture (colour kind 13, "622"), drawn whole: the word in 4 x 5 glyphs at twice their size from
// (2, 2), kMissPictureWidth x kMissPictureHeight.
inline constexpr int kMissPictureWidth = 42, kMissPictureHeight = 15;
std::string MissPictureEntry(uint16_t colour);
// Whether the Miss picture's pixel (x, y) is ink.
bool MissPictureInk(int x, int y);

}  // namespace testkit
