// Captions read off the drawn frame where the sample data wrote them into its pictures (button faces, window
// titles): the sample-data maker draws them with GNU Unifont's glyphs in one colour, so the ink of the
// caption's glyphs in one colour at a place, with no other point of the glyphs' boxes in that colour, shows
// that caption there. A test clicks a control by its caption as a player does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "sampledata_labels.h"
#include "unifont_hex.h"

namespace e2e {

class PictureCaption {
 public:
  // Where the caption shows: its top-left and size; false when nowhere (or without the Unifont file, whose
  // absence leaves the sample pictures blank too).
  struct Box {
    int x = 0, y = 0, w = 0, h = 16;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
  };
  // The caption as the client's texts are written (GBK).
  static bool Find(const plat::Surface& frame, const std::string& gbk, Box& box) {
    return FindInRect(frame, sampledata::FromGbk(gbk), 0, 0, frame.Width(), frame.Height(), box);
  }
  // The same with the caption wholly inside the rectangle. With `partly`, a neighbouring picture may cover up
  // to an eighth of the caption's ink (overlapping tabs) and it still reads.
  static bool FindInRect(const plat::Surface& frame, const std::u32string& text, int left, int top, int right,
                         int bottom, Box& box, bool partly = false);

  // A caption drawn `scale` times enlarged into a photo-like picture (a JPEG background): each glyph pixel's
  // middle shows a colour near the caption's (every channel within `tolerance` of 255), a sixteenth of them
  // may stray, and no blank point of the glyphs' boxes is near it.
  static bool FindNear(const plat::Surface& frame, const std::string& gbk, uint16_t colour, int scale, Box& box,
                       int tolerance = 48);

  // A line drawn in light ink on a dark ground of a photograph (a full-screen JPEG page, whose decoding blurs
  // the ink's colour): where nine in ten of the line's ink points are light and nine in ten of the blank points
  // of its glyphs are dark.
  static bool FindOnPhoto(const plat::Surface& frame, const std::u32string& text, Box& box);

 private:
  // Points of a shape as offsets from its top-left pixel in a frame of the given row length.
  static std::vector<std::ptrdiff_t> Offsets(const std::vector<std::pair<int, int>>& points, int stride);
  static const unifont::HexGlyph* Glyph(char32_t c);
  // The caption's ink points and the blank points of its glyphs' boxes, drawn from (0, 0).
  static bool Shape(const std::u32string& text, std::vector<std::pair<int, int>>& ink,
                    std::vector<std::pair<int, int>>& gaps, int& width);
};

}  // namespace e2e
