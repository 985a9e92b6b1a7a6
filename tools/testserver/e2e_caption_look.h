// Captions the sample data draws into its window and button pictures (GNU Unifont glyphs in the label's
// colour), found on the frame as a player reads them: the ink points of the caption show the label's colour
// (all but an eighth, which a neighbouring picture may cover) and its box is not one solid area of it. A test clicks a button by its caption's middle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "sampledata_labels.h"

namespace e2e {

struct CaptionHit {
  int x = 0, y = 0;  // the caption's top-left on the frame
  int width = 0;
  int MidX() const { return x + width / 2; }
  int MidY() const { return y + 8; }
};

// The first place (row by row, inside the rectangle) where one of the sample labels with this text is drawn.
inline bool FindCaption(const plat::Surface& frame, const std::u32string& text, CaptionHit& hit, int left = 0,
                        int top = 0, int right = 800, int bottom = 600) {
  const int w = sampledata::LabelWidth(text);
  if (w <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * 16 * 3, 0);
  const uint8_t white[3] = {255, 255, 255};
  sampledata::DrawLabelRgb(rgb, w, 16, 0, 0, text, white, 1);
  std::vector<std::pair<int, int>> ink, blank;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < w; ++x) (rgb[(static_cast<size_t>(y) * w + x) * 3] ? ink : blank).push_back({x, y});
  if (ink.empty()) return false;
  // A neighbour drawn over a few columns of it (tabs overlap) leaves the caption readable.
  const size_t allowed = ink.size() / 8;
  std::vector<uint16_t> colours;
  for (const sampledata::TWindowLabel& l : sampledata::GameWindowLabels())
    if (l.text == text && std::find(colours.begin(), colours.end(), l.colour) == colours.end()) colours.push_back(l.colour);
  right = std::min(right, frame.Width()) - w;
  bottom = std::min(bottom, frame.Height()) - 16;
  for (uint16_t colour : colours)
    for (int y = std::max(top, 0); y <= bottom; ++y)
      for (int x = std::max(left, 0); x <= right; ++x) {
        const auto at = [&](const std::pair<int, int>& p) { return frame.GetPixel(x + p.first, y + p.second) == colour; };
        size_t missing = 0;
        for (const auto& p : ink)
          if (!at(p) && ++missing > allowed) break;
        if (missing > allowed || std::all_of(blank.begin(), blank.end(), at)) continue;
        hit = {x, y, w};
        return true;
      }
  return false;
}

}  // namespace e2e
