// Texts in the large font read off the drawn frame, with the text probe's font (its fixed pseudo-random glyph
// patterns): glyphs of 24 rows, half-width ones 16 columns wide on a 12-pixel step (13 in the outlined style),
// full-width ones 24 wide on twice that step, drawn without a back colour, so that a glyph's ink may reach
// into its neighbour's box (the outline, drawn beside the ink, is not read). A text shows where every ink point
// of its glyphs has the colour and each glyph's box shows some other colour off the ink.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_text_probe.h"
#include "platform/surface.h"
#include "testsupport/font_builder.h"
#include "text/qe_tpu_chin_fonts.h"

namespace e2e {

class LargeScreenText {
 public:
  static constexpr int kRows = 24;

  // The text's ink points and per-glyph gap points drawn from (0, 0); its width in `width`.
  // `font`: the font the frame was drawn with (none: the text probe's).
  static ScreenText::Shape Look(std::string_view text, int& width, bool outlined = false,
                                const testkit::FontBuilder* font = nullptr);

  // The text's width as drawn (the glyphs' steps and what the last one's ink and outline reach past its step).
  static int Width(std::string_view text, bool outlined = false) {
    int width = 0;
    Look(text, width, outlined);
    return width;
  }

  // Where the whole text shows in the colour inside the rectangle (the first place in reading order).
  static bool FindIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top, int right,
                     int bottom, int& x, int& y, bool outlined = false, const testkit::FontBuilder* font = nullptr);
  static bool Find(const plat::Surface& frame, std::string_view text, uint16_t colour, int& x, int& y,
                   bool outlined = false) {
    return FindIn(frame, text, colour, 0, 0, frame.Width(), frame.Height(), x, y, outlined);
  }
  // The greatest number from `most` down to 0 shown outlined in the colour inside the rectangle and beginning
  // left of `beginsBefore` (a game's seconds, read where they begin); -1 when none shows.
  static int NumberIn(const plat::Surface& frame, int most, uint16_t colour, int left, int top, int right, int bottom,
                      int beginsBefore) {
    for (int n = most; n >= 0; --n) {
      int x = 0, y = 0;
      if (FindIn(frame, std::to_string(n), colour, left, top, right, bottom, x, y, true) && x < beginsBefore) return n;
    }
    return -1;
  }
};

}  // namespace e2e
