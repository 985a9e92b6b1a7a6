// A well: the sunken field an edit box, a list or an item slot lies in, so that a player sees where to type or
// what to drop on even where the window's picture shows nothing there. Dark shadow along the top and left,
// light along the bottom and right, the face inside.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/surface.h"

class Tqe_GrBasic;

inline constexpr uint16_t kWellFace = 0x20E3;    // dark brown, under light text
inline constexpr uint16_t kWellGrey = 0x4A49;    // middle grey, under texts that may be black, red or white
inline constexpr uint16_t kWellPaper = 0xEF7D;   // light paper, under blue and dark text
inline constexpr int kWellEdge = 2;              // the sunken edge's width

// The well filling the rectangle (screen pixels): its edge inside the rectangle, the face within.
void DrawWell(plat::SurfaceView dst, const plat::Rect& r, uint16_t face = kWellFace);
// The well of a widget on the back surface: over the widget's rectangle grown by `margin` on every side (0: the
// edge inside the widget, under what the widget draws of its own; kWellEdge: the edge just outside it).
void DrawWidgetWell(const Tqe_GrBasic& widget, int margin = 0, uint16_t face = kWellFace);
// The well under a text about to be drawn at (x, y) in the font type (0, 1, 2): its glyphs' box and a margin
// round it, so that a text whose colour does not read on the window's picture stands on a ground of its own.
void DrawTextWell(plat::SurfaceView dst, int fontType, int x, int y, std::string_view text, uint16_t face = kWellPaper);
