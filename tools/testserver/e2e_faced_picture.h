// One-colour window pictures of the plain fixtures with the faces the sample data gives the same pictures:
// the words of a window's labels and buttons (确定, 月卡, 创建 ...) and the icons of the icon buttons (a cross
// that closes, a plus), so that a case on its own pictures finds a control by what it shows, as a player does.
// Plus and down arrow: icons of buttons found by their strokes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_buttons.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace e2e {

// The picture `name` drawn as the sample data draws it on the given base (its frames and faces), with the
// sample data's labels and face on.
inline std::string FacedPictureOn(const std::string& name, sampledata::SamplePicture p) {
  const int w = p.width, h = p.height;
  for (const auto* labels : {&sampledata::LoginRoadLabels(), &sampledata::GameWindowLabels()})
    for (const sampledata::TWindowLabel& l : *labels) {
      if (l.picture != name) continue;
      if (!l.button) {
        sampledata::DrawLabelText(p, l.x, l.y, l.text, l.colour, 0, 0, w, h);
        continue;
      }
      for (int x = 0; l.frameWidth > 0 && x + l.frameWidth <= w; x += l.frameWidth)
        sampledata::DrawLabelText(p, x + l.x, l.y, l.text, l.colour, x, 0, x + l.frameWidth, h);
    }
  sampledata::DrawButtonFacesOn("pic/menu.mrg", name, p);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

// The picture `name` of the window archive, w x h in one colour, with the sample data's labels and face drawn on.
// With `frame` > 0 the picture is a strip of frames that wide, each clear (the key colour 0) from column `face`
// on.
inline std::string FacedPicture(const std::string& name, int w, int h, uint16_t colour, int frame = 0, int face = 0) {
  sampledata::SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * static_cast<size_t>(h), colour)};
  if (frame > 0)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x % frame >= face) p.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 0;
  return FacedPictureOn(name, std::move(p));
}

// The landed mail bird ("yu058", 132 x 158) in one colour with its letter under its body, as the sample data
// draws it: the letter lies where the bird takes clicks (42 x 23 from (12, 117) of its picture).
inline std::string RestingBirdWithLetter(uint16_t body, uint16_t letter) {
  std::vector<uint16_t> pixels(132 * 158, body);
  for (int y = 117; y < 117 + 23; ++y)
    for (int x = 12; x < 12 + 42; ++x) pixels[static_cast<size_t>(y) * 132 + x] = letter;
  return testkit::PlainPicEntryBytes(132, 158, pixels);
}

// The plus icons inside the rectangle in reading order: the middles of two crossing strokes of one ink, `arm`
// pixels each way from the middle and no further (four on a 15-pixel button, three on an 11-pixel one), with
// another colour on the diagonals between them.
std::vector<std::pair<int, int>> PlusIconsIn(const plat::Surface& frame, int left, int top, int right, int bottom,
                                             int arm = 4);

// The arrow heads of buttons inside the rectangle in reading order, pointing down or up: a point of ink two
// pixels high at the tip of a triangle that widens by one pixel each side every two rows away from it; the middle
// of each head.
std::vector<std::pair<int, int>> ArrowIconsIn(const plat::Surface& frame, int left, int top, int right, int bottom,
                                              bool down);

inline std::vector<std::pair<int, int>> DownArrowIconsIn(const plat::Surface& frame, int left, int top, int right,
                                                         int bottom) {
  return ArrowIconsIn(frame, left, top, right, bottom, true);
}

// A page arrow pointing right: a vertical run of ink (of at least 7 pixels), with runs of the same ink, centred on
// the same line, column after column to the right, each as long as the one before or up to three pixels shorter,
// down to a tip of at most three pixels (a rimmed head is found by the ink inside its rim). Its middle, the
// first in reading order in the rectangle.
bool RightArrowHeadIn(const plat::Surface& frame, int left, int top, int right, int bottom, int& x, int& y);

// The small down arrow heads (a triangle one pixel wider each side every row upwards, as on the 12-pixel
// scroll buttons) inside the rectangle in reading order: the tip of each, with `rows` rows of the triangle above
// it.
std::vector<std::pair<int, int>> SmallDownArrowsIn(const plat::Surface& frame, int left, int top, int right,
                                                   int bottom, int rows = 3);

inline std::vector<std::pair<int, int>> UpArrowIconsIn(const plat::Surface& frame, int left, int top, int right,
                                                       int bottom) {
  return ArrowIconsIn(frame, left, top, right, bottom, false);
}

}  // namespace e2e
