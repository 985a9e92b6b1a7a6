// The words drawn into the generated window pictures of the login road (field labels, titles, the action of
// each button, the refusal notes), with GNU Unifont's glyphs as the font maker uses them. Without the
// Unifont file the pictures stay blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

struct TWindowLabel {
  std::string picture;  // the menu archive entry
  std::u32string text;
  int x = 0, y = 0;     // top-left of the text in the picture (in each frame of a button strip)
  int width = 0;        // of the text, 8 pixels a half-width and 16 a full-width glyph; 16 rows high
  uint16_t colour = 0;  // RGB565
  bool button = false;  // a strip of three frames: the text is centred in each frame
};

// Every label of the login road's pictures, both the plain and the simplified ("s") names; empty without
// the Unifont file.
const std::vector<TWindowLabel>& LoginRoadLabels();
// The number of ink pixels of a text in Unifont (what a label draws in its colour).
int LabelInkPixels(const std::u32string& text);

}  // namespace sampledata
