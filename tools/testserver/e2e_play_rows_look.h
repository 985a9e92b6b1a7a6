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
inline bool PlayWordIn(const plat::Surface& frame, std::string_view text, int left, int top, int right, int bottom,
                       int& x, int& y) {
  const ScreenText::Shape shape = ScreenText::Look(text);
  if (shape.ink.empty()) return false;
  const int width = ScreenText::Width(text);
  const plat::SurfaceView view = frame.View();
  const auto alone = [&](int l, int t, uint16_t colour) {
    for (int row = t; row < t + 15; ++row)
      for (int d = 1; d <= 6; ++d) {
        if (l - d >= 0 && *view.At(l - d, row) == colour) return false;
        if (l + width - 1 + d < frame.Width() && *view.At(l + width - 1 + d, row) == colour) return false;
      }
    return true;
  };
  const auto [fx, fy] = shape.ink.front();
  for (int t = std::max(top, 0); t + 15 <= std::min(bottom, frame.Height()); ++t)
    for (int l = std::max(left, 0); l + width <= std::min(right, frame.Width()); ++l) {
      const uint16_t colour = *view.At(l + fx, t + fy);
      if (PlayInkAt(view, shape, l, t, colour) && alone(l, t, colour)) {
        x = l;
        y = t;
        return true;
      }
    }
  return false;
}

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

}  // namespace e2e
