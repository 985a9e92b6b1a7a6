// What a player reads on the screen while playing a demo account's row: a word standing on its own (a label or
// a button's caption, not the same letters inside a longer sentence), wherever and in whatever colour the
// client writes it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "e2e_text_probe.h"
#include "platform/surface.h"

namespace e2e {

// Whether the text's ink shows in one colour from (x, y), each glyph's box showing another colour off its ink.
inline bool PlayInkAt(const plat::SurfaceView& frame, const ScreenText::Shape& shape, int x, int y, uint16_t colour) {
  const auto at = [&](const std::pair<int, int>& p) { return *frame.At(x + p.first, y + p.second); };
  if (at(shape.ink.front()) != colour) return false;
  for (size_t g = 0; g + 1 < shape.glyphGaps.size(); ++g) {
    bool off = shape.glyphGaps[g] == shape.glyphGaps[g + 1];
    for (size_t i = shape.glyphGaps[g]; i < shape.glyphGaps[g + 1] && !off; ++i) off = at(shape.gaps[i]) != colour;
    if (!off) return false;
  }
  return std::all_of(shape.ink.begin(), shape.ink.end(), [&](const auto& p) { return at(p) == colour; });
}

// Where the text shows as a word of its own inside the rectangle: no ink of its colour in the 6 columns
// before and after it on its rows. The first such place in reading order.
bool PlayWordIn(const plat::Surface& frame, std::string_view text, int left, int top, int right, int bottom, int& x,
                int& y);

inline bool PlayWord(const plat::Surface& frame, std::string_view text, int& x, int& y) {
  return PlayWordIn(frame, text, 0, 0, frame.Width(), frame.Height(), x, y);
}

// The field right of a label on its row (labelEnd: the x just past the label): where the window's colour beside
// the label gives way to another (the field's picture), a few pixels into it.
inline bool PlayFieldRightOf(const plat::Surface& frame, int labelEnd, int row, int& x, int& y) {
  const plat::SurfaceView view = frame.View();
  const uint16_t window = *view.At(labelEnd + 2, row);
  for (int px = labelEnd + 2; px < std::min(labelEnd + 120, frame.Width()); ++px)
    if (*view.At(px, row) != window) {
      x = px + 8;
      y = row;
      return true;
    }
  return false;
}

// The field under a label (the label's text box: top-left, width and height): down the label's middle from just
// below it, where the window's colour (left of the label, on its middle row) gives way to another within
// `reach` rows, the box that other colour opens (as far as the window's colour is not met down, left and right
// from there, at least 8 rows by 24 columns); its middle.
bool PlayFieldUnder(const plat::Surface& frame, int labelX, int labelY, int labelW, int labelH, int& x, int& y,
                    int reach = 40);

// The same under a label the client writes in the colour, read off the frame.
inline bool PlayFieldUnderText(const plat::Surface& frame, std::string_view label, uint16_t colour, int& x, int& y) {
  int lx = 0, ly = 0;
  return ScreenText::Find(frame, label, colour, lx, ly) &&
         PlayFieldUnder(frame, lx, ly, ScreenText::Width(label), 15, x, y);
}

}  // namespace e2e
