// Texts read off the drawn frame: the data folder's font gives every glyph a fixed pattern of its own, so the
// ink of a text's glyphs in one colour at a place, with each glyph's box showing some other colour off its ink,
// shows that this text, in that colour, was drawn there.
// Only the small font (8 px half-width, 16 px full-width glyphs, 15 rows) drawn plain is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "testsupport/font_builder.h"
#include "text/qe_charset.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace e2e {

class ScreenText {
 public:
  // The font every text probe reads (a fixed pseudo-random pattern per glyph).
  static const testkit::FontBuilder& Font() {
    static const testkit::FontBuilder font = [] {
      testkit::FontBuilder b;
      b.FillPattern(7);
      return b;
    }();
    return font;
  }
  // Writes the font into the data folder's share root.
  static bool WriteFont(const std::filesystem::path& share) { return Font().WriteTo(share, false); }

  // The full-width glyph a double-byte character is drawn with, -1 for a half-width one.
  static int32_t FullGlyphIndex(char lead, char trail) {
    const uint16_t big5 = GbSliceToBig5(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
    const int32_t index = Tqe_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
    return index >= 0 && index < kSmallFullGlyphs ? index : -1;
  }
  static bool FullGlyph(char lead, char trail) { return FullGlyphIndex(lead, trail) >= 0; }

  // A text's look drawn from (0, 0), glyph after glyph as the text drawing places them: the ink points of its
  // glyphs, and per glyph a few spread points of its box that carry no ink (a text shows only where at least one
  // of each glyph's points is in another colour, so a solid area of the colour, or a text drawn with blank
  // glyphs on a back of that colour, shows no text).
  struct Shape {
    std::vector<std::pair<int, int>> ink;
    std::vector<std::pair<int, int>> gaps;
    std::vector<size_t> glyphGaps;  // where each glyph's gaps start in `gaps`, with the end after the last
  };
  static constexpr int kGapsPerGlyph = 4;

  static Shape Look(std::string_view text) { return LookWith(text, 15, 8, nullptr, nullptr, nullptr); }
  // Whether every ink point of the text drawn from (x, y) shows the colour, and each glyph's box shows some
  // other colour off its ink.
  static bool At(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour);

  // Where on the frame the whole text shows in the colour (the first place in reading order); false when
  // nowhere.
  static bool Find(const plat::Surface& frame, std::string_view text, uint16_t colour, int& x, int& y) {
    return FindInRows(frame, text, colour, 0, frame.Height(), x, y);
  }
  // The same within the rows [first, last) (the whole text's rows inside them).
  static bool FindInRows(const plat::Surface& frame, std::string_view text, uint16_t colour, int first, int last,
                         int& x, int& y);
  // The same in whatever colour the text shows (a player reads the words, not the colour).
  static bool FindAnyColour(const plat::Surface& frame, std::string_view text, int& x, int& y);
  // The same with the whole text inside the rectangle [left, right) x [top, bottom).
  static bool FindAnyColourIn(const plat::Surface& frame, std::string_view text, int left, int top, int right,
                              int bottom, int& x, int& y);
  // A text's look in the medium font (19 rows, 10 px a half-width and 20 a full-width glyph), which the
  // renderer makes from the small font's glyphs by picking their rows and columns.
  static constexpr int kMediumRows = 19;
  static Shape MediumLook(std::string_view text) {
    return LookWith(text, kMediumRows, 10, kMediumRowMap, kMediumHalfColumnMap, kMediumFullColumnMap);
  }
  // Where on the frame the whole text shows drawn plain in the medium font, in whatever colour (the first
  // place in reading order); false when nowhere.
  static bool FindMediumAnyColour(const plat::Surface& frame, std::string_view text, int& x, int& y);
  // A text drawn outlined in an ink that is its own outline colour (the dark ink 0x0841 has none of its own):
  // each glyph's ink spreads one pixel right and one down inside its box (9 columns a half-width glyph, 17 a
  // full-width one, 15 rows), the glyphs standing 9 and 18 pixels apart. Each glyph's gaps are points of its box
  // off the spread ink (the dark shadow beside it or what lies under the text).
  static Shape SelfOutlinedLook(std::string_view text) { return OutlinedStepLook(text, true); }
  // A text drawn outlined in a colour of its own: the glyphs stand 9 and 18 pixels apart as above, their ink
  // unspread (the outline round it is off the ink).
  static Shape OutlinedLook(std::string_view text) { return OutlinedStepLook(text, false); }
  static Shape OutlinedStepLook(std::string_view text, bool spread) {
    Shape shape;
    std::vector<std::pair<int, int>> blank;
    int x = 0;
    for (size_t p = 0; p < text.size();) {
      const bool full = p + 1 < text.size() && FullGlyph(text[p], text[p + 1]);
      const size_t n = full ? 2 : 1;
      const int w = full ? 17 : 9;
      std::vector<uint8_t> on(static_cast<size_t>(w) * 15, 0);
      for (const auto& [gx, gy] : Look(text.substr(p, n)).ink)
        for (int dy = 0; dy <= (spread ? 1 : 0); ++dy)
          for (int dx = 0; dx <= (spread ? 1 : 0); ++dx)
            if (gx + dx < w && gy + dy < 15) on[static_cast<size_t>(gy + dy) * w + gx + dx] = 1;
      blank.clear();
      for (int y = 0; y < 15; ++y)
        for (int c = 0; c < w; ++c)
          if (on[static_cast<size_t>(y) * w + c]) shape.ink.emplace_back(x + c, y);
          else blank.emplace_back(x + c, y);
      shape.glyphGaps.push_back(shape.gaps.size());
      const size_t take = std::min(blank.size(), static_cast<size_t>(kGapsPerGlyph));
      for (size_t i = 0; i < take; ++i) shape.gaps.push_back(blank[(2 * i + 1) * blank.size() / (2 * take)]);
      x += full ? 18 : 9;
      p += n;
    }
    shape.glyphGaps.push_back(shape.gaps.size());
    return shape;
  }
  // Whether a look shows from (x, y) in the colour: every ink point in it, each glyph's box some other colour at
  // one of its gaps.
  static bool ShapeAt(const plat::Surface& frame, const Shape& shape, int x, int y, uint16_t colour) {
    return !shape.ink.empty() && InkAt(frame, shape, x, y, colour);
  }
  // Where a look shows in the colour with its top-left inside the rectangle [left, right) x [top, bottom), the
  // first place in reading order; false when nowhere.
  static bool FindShapeIn(const plat::Surface& frame, const Shape& shape, uint16_t colour, int left, int top, int right,
                          int bottom, int& x, int& y);
  // The drawn width of a text (8 px a half-width, 16 a full-width glyph).
  static int Width(std::string_view text) {
    int w = 0;
    for (size_t p = 0; p < text.size();) {
      const bool full = p + 1 < text.size() && FullGlyph(text[p], text[p + 1]);
      w += full ? 16 : 8;
      p += full ? 2 : 1;
    }
    return w;
  }
  static bool Shown(const plat::Surface& frame, std::string_view text, uint16_t colour) {
    int x = 0, y = 0;
    return Find(frame, text, colour, x, y);
  }

  // The lines of a text drawn with a wrap width: a glyph that would pass the width from the left edge starts
  // the next line.
  static std::vector<std::string_view> Lines(std::string_view text, int wrapWidth) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    int x = 0;
    for (size_t p = 0; p < text.size();) {
      const bool full = p + 1 < text.size() && FullGlyph(text[p], text[p + 1]);
      const int step = full ? 16 : 8;
      if (x + step > wrapWidth) {
        lines.push_back(text.substr(start, p - start));
        start = p;
        x = 0;
      }
      x += step;
      p += full ? 2 : 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
  }
  // Whether the whole wrapped text shows from (x, y) in the colour, line under line.
  static bool WrappedAt(const plat::Surface& frame, std::string_view text, int x, int y, int wrapWidth,
                        int lineHeight, uint16_t colour) {
    const auto lines = Lines(text, wrapWidth);
    for (size_t i = 0; i < lines.size(); ++i)
      if (!At(frame, lines[i], x, y + lineHeight * static_cast<int>(i), colour)) return false;
    return !lines.empty();
  }
  // Whether the shape (a Look) shows from (x, y) in the colour, as At judges a text: the first ink point turns
  // most places down at once; each glyph's gaps come next (over a solid area of the colour the first glyph's few
  // gaps end it), the rest of the ink last.
  static bool InkAt(const plat::Surface& frame, const Shape& shape, int x, int y, uint16_t colour);

 private:
  // A text's look drawn glyph after glyph with `rows` rows, `half` columns a half-width glyph and twice that a
  // full-width one; each glyph point taken from the small glyph's row and column of the maps (none: the same).
  static Shape LookWith(std::string_view text, int rows, int half, const uint8_t* rowMap, const uint8_t* halfColumns,
                        const uint8_t* fullColumns);
  // A shape's points as offsets into the frame's pixels, for searches that try it at every place: where its
  // box lies wholly in the frame (rows are checked by the searches), the checks of InkAt read the pixels
  // without a bounds test or a call per point.
  class Flat;

  static bool Inside(const plat::Surface& frame, int px, int py) {
    return px >= 0 && py >= 0 && px < frame.Width() && py < frame.Height();
  }
  static bool InkPoint(const plat::Surface& frame, const std::pair<int, int>& at, int x, int y, uint16_t colour);
};

}  // namespace e2e
