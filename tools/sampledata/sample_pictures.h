// Picture makers the sample content files share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sampledata.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_input_cursors.h"

namespace sampledata {

// A paletted sheet of cols x rows cells of cellW x cellH, cell i in colour(i), with a black margin.
inline std::string CellGrid(int cellW, int cellH, int cols, int rows, const std::function<uint16_t(int)>& colour,
                            int margin = 2) {
  const int w = cellW * cols, h = cellH * rows;
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (int i = 0; i < cols * rows && palette.size() < 256; ++i) {
    palette.push_back(colour(i));
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    const int cx = (i % cols) * cellW, cy = (i / cols) * cellH;
    for (int y = cy + margin; y < cy + cellH - margin; ++y)
      for (int x = cx + margin; x < cx + cellW - margin; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A one-frame animated cursor: a 17 x 17 square of the colour with a black edge, hot spot (8, 8).
inline std::string HandCursor(uint8_t r, uint8_t g, uint8_t b) {
  testkit::CurSpec spec;
  spec.hotX = spec.hotY = 8;
  spec.pixel = [=](int x, int y) {
    if (x < 2 || y < 2 || x > 18 || y > 18) return testkit::CursorPixel{0, 0, 0, false};
    if (x == 2 || y == 2 || x == 18 || y == 18) return testkit::CursorPixel{0, 0, 0, true};
    return testkit::CursorPixel{r, g, b, true};
  };
  testkit::AniSpec ani;
  ani.frames = {testkit::BuildCurFile(spec)};
  return testkit::BuildAniFile(ani);
}

// A framed panel: body, a two-pixel light top-left edge and a dark bottom-right edge (0 is the key).
inline SamplePicture FramedPanelPicture(int w, int h, uint16_t body, uint16_t light, uint16_t dark) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x < 2 || y < 2) px[static_cast<size_t>(y) * w + x] = light;
      if (x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y) * w + x] = dark;
    }
  return SamplePicture{w, h, std::move(px)};
}

// The light paper the windows' dark texts are written on (a window whose texts are mostly light keeps a dark
// body and carries this paper only where its dark texts go).
inline constexpr uint16_t kPaperColour = 0xEEF7, kPaperEdgeColour = 0x9CD3;

// Lays a patch of paper with a one-pixel edge over [x, x + w) x [y, y + h) of a picture.
inline void PaperPatch(SamplePicture& p, int x, int y, int w, int h) {
  for (int py = y; py < y + h && py < p.height; ++py)
    for (int px = x; px < x + w && px < p.width; ++px) {
      const bool edge = py == y || px == x || py == y + h - 1 || px == x + w - 1;
      p.pixels[static_cast<size_t>(py) * p.width + px] = edge ? kPaperEdgeColour : kPaperColour;
    }
}

// Fills [left, right) x [top, bottom) of a picture with a colour (clipped to the picture).
inline void FillPictureRect(SamplePicture& p, int left, int top, int right, int bottom, uint16_t c) {
  for (int y = top < 0 ? 0 : top; y < bottom && y < p.height; ++y)
    for (int x = left < 0 ? 0 : left; x < right && x < p.width; ++x) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
}

// An item grid's ground painted into a window's picture: rows x columns cells of 42 x 42, `step` apart, from
// (x, y), each a two-pixel edge round its well.
inline void PaintCellWells(SamplePicture& p, int x, int y, int rows, int columns, int step, uint16_t edge, uint16_t well) {
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int cx = x + step * column, cy = y + step * row;
      FillPictureRect(p, cx, cy, cx + 42, cy + 42, edge);
      FillPictureRect(p, cx + 2, cy + 2, cx + 40, cy + 40, well);
    }
}

// A vertical scroll bar draws only its thumb (and an arrow while pressed): its resting face belongs to the
// window's picture. Paints that face for a bar of 26 x h at (x, y) of a picture: the up and down buttons
// (18 x 20, 4 in from the bar's corners) with their white heads and the dark groove the thumb runs along.
inline constexpr uint16_t kScrollFaceButtonColour = 0x8C51, kScrollFaceGrooveColour = 0x2104;
inline void PaintScrollBarFace(SamplePicture& p, int x, int y, int h) {
  const auto put = [&p](int px, int py, uint16_t c) {
    if (px >= 0 && py >= 0 && px < p.width && py < p.height) p.pixels[static_cast<size_t>(py) * p.width + px] = c;
  };
  for (int py = y + 28; py < y + h - 28; ++py)
    for (int px = x + 8; px < x + 18; ++px) put(px, py, kScrollFaceGrooveColour);
  for (const int top : {y + 4, y + h - 24}) {
    const bool up = top == y + 4;
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 18; ++px) {
        const bool edge = px == 0 || py == 0 || px == 17 || py == 19;
        // The head: a triangle 12 wide and 7 high, its point up or down.
        const int row = up ? py - 6 : 13 - py, half = row;
        const bool head = row >= 0 && row < 7 && px >= 9 - half - 1 && px <= 8 + half + 1 && half >= 0;
        put(x + 4 + px, top + py, edge ? kScrollFaceGrooveColour : head ? 0xFFFF : kScrollFaceButtonColour);
      }
  }
}

// The item windows' page tabs (two frames of 56 x 20, up and selected, both editions). The windows set them
// 50 pixels apart, each over the last 6 columns of the one before, and each tab's word (three full-width
// glyphs, 48 wide) stands on the first 48 columns: so the face is those 48 columns with its top corners cut,
// and the 8 columns after it are clear, which leaves 2 columns of the window between two tabs. The tab that is
// up is a dark, dull face under a thin light edge; the selected one a red face under a broad cream band.
inline constexpr int kTabFaceWidth = 48;
inline constexpr uint16_t kTabUpFaceColour = 0x41C5, kTabSelectedFaceColour = 0xA183;  // (70, 58, 42), (160, 50, 30)
inline SamplePicture PageTabStrip() {
  constexpr uint16_t upEdge = 0x7B29, upShade = 0x18C2, band = 0xF6F4;  // (120, 100, 74), (30, 24, 16), (240, 220, 160)
  SamplePicture p;
  p.width = 56 * 2;
  p.height = 20;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < kTabFaceWidth; ++x) {
        const bool corner = (y == 0 && (x < 2 || x >= kTabFaceWidth - 2)) || (y == 1 && (x == 0 || x == kTabFaceWidth - 1));
        if (corner) continue;
        uint16_t c = f == 0 ? kTabUpFaceColour : kTabSelectedFaceColour;
        if (f == 0 && y <= 1) c = upEdge;
        if (f == 0 && y == 19) c = upShade;
        if (f == 1 && y <= 1) c = band;
        p.pixels[static_cast<size_t>(y) * p.width + 56 * f + x] = c;
      }
  return p;
}

inline std::string FramedPanel(int w, int h, uint16_t body, uint16_t light, uint16_t dark) {
  const SamplePicture p = FramedPanelPicture(w, h, body, light, dark);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

}  // namespace sampledata
