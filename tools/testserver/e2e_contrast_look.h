// How well a text stands out of what a player sees behind it: the luminance ratio of two 5-6-5 colours (1 to
// 21; a ratio of 3 reads, 4.5 reads easily), and the ground a text lies on, read off the frame round it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/surface.h"

namespace e2e {

inline double LookLuminance(uint16_t c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return 0.2126 * linear(r << 3 | r >> 2) + 0.7152 * linear(g << 2 | g >> 4) + 0.0722 * linear(b << 3 | b >> 2);
}

inline double LookContrast(uint16_t a, uint16_t b) {
  const double la = LookLuminance(a), lb = LookLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground a text of the colour lies on inside [left, right) x [top, bottom) of the frame: the commonest colour
// of the points that are not the text's ink and lie clear of its outline and shadow (no ink within two pixels
// up or left of them). `found` false when the rectangle shows no such point.
inline uint16_t LookGroundUnder(const plat::Surface& frame, uint16_t ink, int left, int top, int right, int bottom,
                                bool* found = nullptr) {
  std::map<uint16_t, int> counts;
  for (int y = std::max(top, 0); y < std::min(bottom, frame.Height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, frame.Width()); ++x) {
      bool clear = true;
      for (int dy = 0; dy <= 2 && clear; ++dy)
        for (int dx = 0; dx <= 2 && clear; ++dx) clear = frame.GetPixel(x - dx, y - dy) != ink;
      if (clear) ++counts[frame.GetPixel(x, y)];
    }
  const auto best = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (found) *found = best != counts.end();
  return best != counts.end() ? best->first : 0;
}

}  // namespace e2e
