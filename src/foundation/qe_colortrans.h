// Colour-transform tables: 40 tables (tint numbers 1..40) of 65,536 RGB565 entries each, mapping any colour
// to its grey level re-tinted. Only tables 1..9 and 21..28 are filled; the others map every colour to 0 (the
// key colour), so a frame drawn through them is fully transparent. The sprite store fills them once, before
// any figure is drawn; the frame expander reads them.
#pragma once

#include <cstdint>

constexpr int kTintTableCount = 40;

extern uint16_t TintTables[kTintTableCount][65536];

// Fills the tables (the work is done once; later calls return at once).
void FillTintTables();
// Table t (1..40), or nullptr for 0 and numbers outside 1..40.
const uint16_t* TintTable(int t);
