// Texts read off the drawn frame: the data folder's font gives every glyph a fixed pattern of its own, so the
// ink of a text's glyphs in one colour at a place shows that this text, in that colour, was drawn there.
// Only the small font (8 px half-width, 16 px full-width glyphs, 15 rows) drawn plain is read.
#pragma once

#include <algorithm>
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

  // The ink points of a text drawn from (0, 0), glyph after glyph as the text drawing places them.
  static std::vector<std::pair<int, int>> Ink(std::string_view text) {
    std::vector<std::pair<int, int>> ink;
    const std::vector<uint8_t>& small = Font().Small();
    int x = 0;
    for (size_t p = 0; p < text.size();) {
      const int32_t index = p + 1 < text.size() ? FullGlyphIndex(text[p], text[p + 1]) : -1;
      if (index >= 0) {
        const size_t base = kSmallFullBase + kSmallFullBytes * static_cast<size_t>(index);
        for (int y = 0; y < 15; ++y)
          for (int c = 0; c < 16; ++c)
            if (small[base + 2 * static_cast<size_t>(y) + static_cast<size_t>(c / 8)] & (0x80 >> (c % 8)))
              ink.emplace_back(x + c, y);
        x += 16;
        p += 2;
      } else {
        const size_t base = kSmallHalfBytes * static_cast<uint8_t>(text[p]);
        for (int y = 0; y < 15; ++y)
          for (int c = 0; c < 8; ++c)
            if (small[base + static_cast<size_t>(y)] & (0x80 >> c)) ink.emplace_back(x + c, y);
        x += 8;
        p += 1;
      }
    }
    return ink;
  }

  // Whether every ink point of the text drawn from (x, y) shows the colour.
  static bool At(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour) {
    const auto ink = Ink(text);
    return !ink.empty() && InkAt(frame, ink, x, y, colour);
  }

  // Where on the frame the whole text shows in the colour (the first place in reading order); false when
  // nowhere.
  static bool Find(const plat::Surface& frame, std::string_view text, uint16_t colour, int& x, int& y) {
    return FindInRows(frame, text, colour, 0, frame.Height(), x, y);
  }
  // The same within the rows [first, last) (the whole text's rows inside them).
  static bool FindInRows(const plat::Surface& frame, std::string_view text, uint16_t colour, int first, int last,
                         int& x, int& y) {
    const auto ink = Ink(text);
    if (ink.empty()) return false;
    for (int top = std::max(first, 0); top + 15 <= std::min(last, frame.Height()); ++top)
      for (int left = 0; left < frame.Width(); ++left)
        if (InkAt(frame, ink, left, top, colour)) {
          x = left;
          y = top;
          return true;
        }
    return false;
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

 private:
  static bool InkAt(const plat::Surface& frame, const std::vector<std::pair<int, int>>& ink, int x, int y,
                    uint16_t colour) {
    for (const auto& [dx, dy] : ink) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= frame.Width() || py >= frame.Height() || *frame.View().At(px, py) != colour)
        return false;
    }
    return true;
  }
};

}  // namespace e2e
