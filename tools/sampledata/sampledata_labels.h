// The words drawn into the generated window pictures (field labels, titles, the action of each button, the
// refusal notes, the names of the command icons), with GNU Unifont's glyphs as the font maker uses them.
// Without the Unifont file the pictures stay blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

struct SamplePicture;
struct SampleFolder;

struct TWindowLabel {
  std::string picture;  // the menu archive entry
  std::u32string text;
  int x = 0, y = 0;     // top-left of the text in the picture (in each frame of a button strip)
  int width = 0;        // of the text, 8 pixels a half-width and 16 a full-width glyph; 16 rows high
  uint16_t colour = 0;  // RGB565
  bool button = false;  // a strip of frames: the text is drawn at (x, y) of each frame
  int frameWidth = 0;   // of one frame of a button strip
};

// Every label of the login road's pictures, both the plain and the simplified ("s") names; empty without
// the Unifont file.
const std::vector<TWindowLabel>& LoginRoadLabels();
// Every label of the game's window pictures: the system buttons and menu, the shared dialogs' buttons, the
// money buttons, the page arrows, the command bar with its tabs and command icons.
const std::vector<TWindowLabel>& GameWindowLabels();
// The title drawn on each help page, by the help topic (the page names as the help window reads them).
std::u32string HelpPageTitle(int topic);
// The lines under a help page's title, by topic and page (topic 2 has the pages 0, 1 and 2, the others 0); they
// are drawn in light ink from the body's top-left, one line every kHelpBodyLineStep rows, on a dark box.
std::vector<std::u32string> HelpPageBody(int topic, int page);
inline constexpr int kHelpBodyLeft = 120, kHelpBodyTop = 90, kHelpBodyLineStep = 30;
// The line on the opening picture's band, and where the band lies in the 800 x 600 picture.
const std::u32string& OpeningPrompt();
inline constexpr int kOpeningBandTop = 516, kOpeningBandBottom = 558;
// The top of a help page's title, drawn twice the glyph size (32 rows) and centred.
inline constexpr int kHelpTitleTop = 6;
// Draws a text into 24-bit pixels (r, g, b per pixel, w per row), each glyph pixel as a scale x scale block;
// the width of the text in pixels at scale 1.
void DrawLabelRgb(std::vector<uint8_t>& rgb, int w, int h, int x, int y, const std::u32string& text,
                  const uint8_t colour[3], int scale);
int LabelWidth(const std::u32string& text);
// Draws a text into a picture in Unifont's glyphs (those of the labels' and the button faces' texts), clipped
// to [left, right) x [top, bottom).
void DrawLabelText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink, int left, int top,
                   int right, int bottom);
// Draws every label into the folder's unencoded menu pictures (see DrawButtonFaces, which calls it).
void DrawWindowLabels(SampleFolder& folder);
// A GBK text of the client (a command name, a help topic, a caption) as code points.
std::u32string FromGbk(const std::string& gbk);
// The prize names the slot machine's cells show (their glyphs are loaded with the labels').
std::vector<std::u32string> SlotCellWords();
// The number of ink pixels of a text in Unifont (what a label draws in its colour).
int LabelInkPixels(const std::u32string& text);

}  // namespace sampledata
