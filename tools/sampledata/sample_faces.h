// The faces of the generated game pieces: card ranks and suits, tile and piece characters, dice pips and
// numbers, drawn with GNU Unifont's glyphs (as the font maker uses them) into 16-bit pictures, and the
// paletted entry the games read their sheets from. Without the Unifont file the characters stay blank (the
// shapes and colours are still drawn).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sampledata.h"

namespace sampledata {

// True when the Unifont file could be read (the characters are drawn).
bool FaceGlyphsAvailable();
// The width of a text in pixels at scale 1 (8 a half-width glyph, 16 a full-width one).
int FaceTextWidth(const std::u32string& text);
// Draws a text with its top-left at (x, y), each glyph pixel a scale x scale block, clipped to the picture.
void DrawFaceText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink, int scale = 1);
// The same, centred on (cx, cy).
void DrawFaceTextCentred(SamplePicture& p, int cx, int cy, const std::u32string& text, uint16_t ink, int scale = 1);
// Draws a text turned a quarter to the right (read from top to bottom), its top-left at (x, y).
void DrawFaceTextTurned(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink);

// A blank picture of w x h in one colour (0 is the transparent key).
SamplePicture FacePicture(int w, int h, uint16_t colour = 0);
void FillFaceRect(SamplePicture& p, int left, int top, int right, int bottom, uint16_t colour);
// A one-pixel (or thicker) frame just inside the rectangle.
void FrameFaceRect(SamplePicture& p, int left, int top, int right, int bottom, uint16_t colour, int thickness = 1);
void FillFaceDisc(SamplePicture& p, int cx, int cy, int radius, uint16_t colour);
// The triangle with corners a, b and c, filled (its edges included).
void FillFaceTriangle(SamplePicture& p, int ax, int ay, int bx, int by, int cx, int cy, uint16_t colour);
// The pips of a die face n (1..6) in the square (x, y, size), as on a real die.
void DrawDiePips(SamplePicture& p, int x, int y, int size, int n, uint16_t colour);
// A die face: white with a grey edge and its pips (the one red, the others dark), size x size at (x, y).
void DrawDieFace(SamplePicture& p, int x, int y, int size, int n);
// A round chess piece of kind 1..14 (1..7 the red set 帥 仕 相 俥 傌 炮 兵, 8..14 the black set 將 士 象 車 馬
// 砲 卒) centred in the box (x, y, w, h): a rim of the set's colour (0xB000 red, 0x0010 dark blue), a cream
// face and the character in the set's ink, `scale` times the glyph size.
void DrawChessPiece(SamplePicture& p, int x, int y, int w, int h, int kind, int scale = 1);
inline constexpr uint16_t kChessRedRim = 0xB000, kChessDarkRim = 0x0010, kChessFace = 0xF79B;

// The picture as a paletted entry (0 stays the transparent key); a picture of more than 255 colours is
// reduced to fewer shades first.
std::string PalettedFaceEntry(const SamplePicture& p);
// The picture as a JPEG entry (no key: black stays black).
std::string FaceJpeg(const SamplePicture& p, int quality = 90);
// A rectangle (x, y, w, h) of a picture as a picture of its own.
SamplePicture FaceCut(const SamplePicture& p, int x, int y, int w, int h);
// The coloured block in a game background's top-left corner (side x side pixels of an RGB picture w pixels
// wide) made the game's sign: its name written across the block's lower half in dark ink, so that a player
// reads what the block is (the upper half keeps the block's plain colour).
void LabelCornerBlock(std::vector<uint8_t>& rgb, int w, int side, const std::u32string& name);

}  // namespace sampledata
