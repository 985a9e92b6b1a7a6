// What the action mini-games share: the digit board that shows a count in a corner of the game area, the
// bag lookup of list 3, the clipping of a picture to the game area, and the loading of the games' pictures
// (the 640 x 480 JPEG backgrounds of "pic\VorGB.mrg" and the sprite sheets of "pic\VorGame.mrg", black
// transparent).
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/qe_graph.h"
#include "platform/surface.h"

class Tqe_MrgFile;

// The digit board: "NumBoard" (60 x 60), the small digits 0..9 of "Number" (24 x 48 cells) and the big
// digits 1..9 of "Number01" (48 x 48 cells), all of "pic\VorGame.mrg".
class TVor_Number {
 public:
  TVor_Number();
  int32_t x = 90;  // the board's top left in window coordinates
  int32_t y = 60;
  // Draws the board with the value into the frame's scene picture: 1..9 one big digit, 10 and above the
  // first two digits of its decimal text in small digits, 0 and below the board alone.
  void Draw(int32_t value) const;
  void DrawInto(Tqe_PlainPic& target, int32_t value) const;

  Tqe_Mem8bit smallDigits, bigDigits, board;
};

// The index of the first entry of bag list 3 holding the item code; -1 when none does (or no role).
int32_t FindBagItemByCode(int16_t code);

// Places the rectangle src of a picture at window point (x, y) and cuts it to the game area (74, 4)-(714,
// 484): dst is the visible part of src and (x, y) its place; nothing visible gives dst (0, 0, 0, 0) and
// leaves (x, y).
void ClipToGameArea(int32_t& x, int32_t& y, const plat::Rect& src, plat::Rect& dst);

// A sprite sheet of the archive with black transparent (a missing entry leaves the picture empty); its
// keyed draws skip the transparent parts of its rows (Tqe_MemSur::KeepOpaqueRuns).
void LoadGameSprite(Tqe_MrgFile& mrg, std::string_view name, Tqe_Mem8bit& picture);
// A 640 x 480 background decoded from a JPEG entry of "pic\VorGB.mrg" (a missing or damaged entry leaves a
// black picture and a warning line).
void LoadGameBackground(std::string_view name, Tqe_PlainPic& picture);
// Draws a rectangle of a picture (key colour skipped when asked) into the scene picture.
void DrawGamePart(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& src, bool useKey = true);
