// Shapes the scenery pictures are drawn from (ellipses, shading, an outline round what is drawn) and the
// step that turns drawn pictures into the frames of a figure file with one shared palette.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "sampledata.h"
#include "testsupport/figure_builder.h"

namespace sampledata {

inline void PutShape(SamplePicture& p, int x, int y, uint16_t colour) {
  if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = colour;
}

inline uint16_t ShapeAt(const SamplePicture& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}

// The filled ellipse of radii rx, ry round (cx, cy).
inline void FillShapeEllipse(SamplePicture& p, int cx, int cy, int rx, int ry, uint16_t colour) {
  rx = std::max(rx, 1);
  ry = std::max(ry, 1);
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) PutShape(p, x, y, colour);
    }
}

// The same ellipse, but only its points that are drawn already take the colour (a shade laid over a shape).
inline void ShadeShapeEllipse(SamplePicture& p, int cx, int cy, int rx, int ry, uint16_t colour) {
  rx = std::max(rx, 1);
  ry = std::max(ry, 1);
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0 && ShapeAt(p, x, y) != 0) PutShape(p, x, y, colour);
    }
}

// The filled polygon of the points (xs[i], ys[i]) (even-odd rule, by rows).
inline void FillShapePolygon(SamplePicture& p, const std::vector<int>& xs, const std::vector<int>& ys, uint16_t colour) {
  if (xs.size() < 3 || xs.size() != ys.size()) return;
  const int top = *std::min_element(ys.begin(), ys.end()), bottom = *std::max_element(ys.begin(), ys.end());
  for (int y = top; y <= bottom; ++y) {
    std::vector<double> cuts;
    const double fy = y + 0.5;
    for (size_t i = 0; i < xs.size(); ++i) {
      const size_t j = (i + 1) % xs.size();
      const double y0 = ys[i], y1 = ys[j];
      if ((fy >= y0 && fy < y1) || (fy >= y1 && fy < y0)) cuts.push_back(xs[i] + (fy - y0) * (xs[j] - xs[i]) / (y1 - y0));
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); k += 2)
      for (int x = static_cast<int>(cuts[k] + 0.5); x < static_cast<int>(cuts[k + 1] + 0.5); ++x) PutShape(p, x, y, colour);
  }
}

// Every see-through point beside a drawn one (not itself of the outline colour) takes the outline colour, so
// that the shape stands out on any ground.
inline void OutlineShape(SamplePicture& p, uint16_t outline) {
  const std::vector<uint16_t> before = p.pixels;
  const auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= p.width || y >= p.height ? uint16_t{0} : before[static_cast<size_t>(y) * p.width + x];
  };
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (at(x, y) != 0) continue;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const uint16_t n = at(x + dx, y + dy);
        if (n != 0 && n != outline) {
          p.pixels[static_cast<size_t>(y) * p.width + x] = outline;
          break;
        }
      }
    }
}

// Turns drawn pictures into figure frames sharing one palette: each colour takes the next free palette index
// (colour 0 stays see-through); colours past the 255th are drawn with the nearest one already taken.
class ShapeFramePalette {
 public:
  testkit::FigureFrame Frame(const SamplePicture& p, int offsetX, int offsetY) {
    testkit::FigureFrame f;
    f.width = static_cast<uint16_t>(p.width);
    f.height = static_cast<uint16_t>(p.height);
    f.offsetX = static_cast<int16_t>(offsetX);
    f.offsetY = static_cast<int16_t>(offsetY);
    f.indices.assign(p.pixels.size(), 0);
    for (size_t i = 0; i < p.pixels.size(); ++i)
      if (p.pixels[i] != 0) f.indices[i] = IndexOf(p.pixels[i]);
    return f;
  }
  // Writes the palette into the builder (after every frame is made).
  void Apply(testkit::FigureFileBuilder& b) const {
    for (size_t i = 0; i < colours_.size(); ++i) b.Colour(static_cast<uint8_t>(i + 1), colours_[i]);
  }

 private:
  uint8_t IndexOf(uint16_t c) {
    const auto it = std::find(colours_.begin(), colours_.end(), c);
    if (it != colours_.end()) return static_cast<uint8_t>(1 + (it - colours_.begin()));
    if (colours_.size() < 255) {
      colours_.push_back(c);
      return static_cast<uint8_t>(colours_.size());
    }
    size_t best = 0;
    int bestD = 1 << 30;
    for (size_t i = 0; i < colours_.size(); ++i) {
      const int dr = (c >> 11) - (colours_[i] >> 11), dg = ((c >> 5) & 63) - ((colours_[i] >> 5) & 63),
                db = (c & 31) - (colours_[i] & 31);
      const int d = dr * dr * 4 + dg * dg + db * db * 4;
      if (d < bestD) bestD = d, best = i;
    }
    return static_cast<uint8_t>(best + 1);
  }
  std::vector<uint16_t> colours_;
};

// A colour made lighter (toward white) or darker (toward black) by a share of 0..1, never the key colour 0.
inline uint16_t ShapeTone(uint16_t c, double share, bool lighter) {
  int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  if (lighter) {
    r += static_cast<int>((31 - r) * share), g += static_cast<int>((63 - g) * share), b += static_cast<int>((31 - b) * share);
  } else {
    r -= static_cast<int>(r * share), g -= static_cast<int>(g * share), b -= static_cast<int>(b * share);
  }
  const auto out = static_cast<uint16_t>(r << 11 | g << 5 | b);
  return out == 0 ? uint16_t{0x0841} : out;
}

}  // namespace sampledata
