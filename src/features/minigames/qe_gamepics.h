// What the poison, jigsaw, eagle, fishing, healing, fruit, bee and spot-the-difference games share: JPEG
// pictures of any archive and size, sprite sheets of a named archive, the system's millisecond counter
// (the injectable monotonic clock, read at each call), the screen cursor states the games switch between,
// their two text styles and the border of the game area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/qe_graph.h"

class Tqe_MrgFile;

// Decodes the JPEG entry into a w x h picture; a missing or damaged entry leaves the picture black and
// writes one warning line.
void LoadJpegPicture(Tqe_MrgFile& mrg, std::string_view name, int32_t w, int32_t h, Tqe_PlainPic& picture);
void LoadJpegPicture(std::string_view archive, std::string_view name, int32_t w, int32_t h, Tqe_PlainPic& picture);
// A sprite sheet (black transparent) of the named archive; a missing entry leaves the picture empty.
void LoadArchiveSprite(std::string_view archive, std::string_view name, Tqe_Mem8bit& picture);

// The system's millisecond counter.
uint32_t SystemCounterMs();

// The screen cursor: -1 hidden, -2 (and 0) the arrow, other kinds a slot of the cursor table.
inline constexpr int kHiddenCursor = -1, kArrowCursor = -2;
void ShowGameCursor(int kind);
int ShownGameCursor();
// Loads an animated cursor file (a name under the program folder) into a slot of the cursor table.
void LoadGameCursor(int kind, const std::string& file);

// Texts into the scene picture (transparent): the small and the large font.
void DrawGameText(int32_t x, int32_t y, uint8_t style, uint16_t colour, int32_t wrap, int32_t lineHeight, std::string_view text);
void DrawGameTextLarge(int32_t x, int32_t y, uint8_t style, uint16_t colour, int32_t wrap, int32_t lineHeight,
                       std::string_view text);
// The same with a back colour drawn behind the glyphs.
void DrawGameTextLargeOn(int32_t x, int32_t y, uint16_t fore, uint16_t back, int32_t wrap, int32_t lineHeight,
                         std::string_view text);
void DrawGameTextOn(int32_t x, int32_t y, uint16_t fore, uint16_t back, int32_t wrap, int32_t lineHeight, std::string_view text);

// The border of the game area: "UDframe" (two rows of 618 x 11) and "LRframe" (two columns of 11 x 480) of
// "pic\VorGame.mrg".
struct TGameBorder {
  Tqe_Mem8bit topBottom, leftRight;
  void Load();
  void Draw() const;
};

// How long the fruit and bee games keep their last picture (the score) on screen before they leave.
inline constexpr uint32_t kScoreHoldMs = 3000;

// Whether (x, y) lies in the half-open rectangle.
inline bool InBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}
