// Where the map places the frames of the sample figures it draws whole at full size (the vehicles of the
// transport lines, the boats of the sea), so that their generators stand the frames on the figure's point.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qe_figrules.h"
#include "sampledata.h"
#include "testsupport/figure_builder.h"

namespace sampledata {

// How far below its point (negative: above) the frames of a figure drawn whole at full size are placed: the
// figure's own placement offset, less the 52 pixels every whole figure is lifted by.
inline int32_t WholeFigureFrameBase(int32_t figure) {
  int32_t x = 0, y = 0, action = 2, direction = 0;
  PlaceFigureBeforeDrawing(x, y, figure, action, direction, true);
  return y - 52;
}

// A figure file whose every frame, `frames` to each of the eight directions, is the picture: each colour gets
// a palette index, black stays see-through; (dx, dy) is the frame's top-left from the point it is placed at.
inline std::string PictureFigure(const SamplePicture& p, int dx, int dy, int frames = 1) {
  testkit::FigureFileBuilder b;
  std::vector<uint16_t> colours;
  testkit::FigureFrame f;
  f.width = static_cast<uint16_t>(p.width);
  f.height = static_cast<uint16_t>(p.height);
  f.offsetX = static_cast<int16_t>(dx);
  f.offsetY = static_cast<int16_t>(dy);
  f.indices.assign(p.pixels.size(), 0);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    if (p.pixels[i] == 0) continue;
    auto it = std::find(colours.begin(), colours.end(), p.pixels[i]);
    if (it == colours.end() && colours.size() < 254) it = colours.insert(colours.end(), p.pixels[i]);
    if (it != colours.end()) f.indices[i] = static_cast<uint8_t>(1 + (it - colours.begin()));
  }
  for (size_t i = 0; i < colours.size(); ++i) b.Colour(static_cast<uint8_t>(i + 1), colours[i]);
  b.Directions(frames, [&](int, int) { return f; });
  return b.Build();
}

}  // namespace sampledata
