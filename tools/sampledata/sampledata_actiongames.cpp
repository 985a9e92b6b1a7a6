// Sample pictures of the action mini-games: acupoint hitting, needle carving and its creatures, the magic
// ball duel, the dodging fight, the light jump, bird grabbing, paper cutting, cake grabbing and catch the
// man. Every entry they name, in the frame layout they draw from, each cell in a colour of its own (black
// is transparent in the sheets); the pieces a player looks for have faces: the lit points and their order
// numbers, the needle (its white point, its red grip) and its lane, the striped bees and the word's pieces,
// the duel's shining balls and grey stones in their two wells, the archers and their arrows (the head's
// point is where an arrow hits) and the figure whose coat is what an arrow must reach, the logs, the spiked
// rocks and the ceiling's spikes hanging down to where they hurt, the jumping man (我 on his body), the
// sparrows and the open basket (放这里), the outcome plates of paper cutting (成功, 失败), the token (令), the
// catcher with his net and the falling men. Where a game's own texts do not say what to do, its background
// says it in a line. The JPEG backgrounds carry a coloured block in their top-left corner:
// "HitBG" orange, "Dodge" grey-blue, "LightJump" sky blue, "GrabBird" green, "CutPaper" brown, "BeeBg"
// gold, "MB000" purple, "cakebg" pink, "CatchMan" teal. The bird cursors "cursor\Cur80_01.ani",
// "Cur80_03.ani" and "Cur80_04.ani" are an open hand, a closing hand and a hand holding a sparrow.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata_people.h"
#include "sampledata.h"
#include "sampledata_actiongames.h"
#include "platform/surface.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_input_cursors.h"

namespace sampledata {
namespace sampledata_actiongames {

std::string ActCells(int cellW, int cellH, int cols, int rows, uint16_t base, int margin = 2) {
  return CellGrid(cellW, cellH, cols, rows, [=](int i) { return static_cast<uint16_t>(base + 0x0841 * i); }, margin);
}

std::string ActSolid(int w, int h, uint16_t colour) { return CellGrid(w, h, 1, 1, [=](int) { return colour; }, 0); }

// A sheet of w x h with the rectangles (left, top, right, bottom, colour) filled.
struct ActRect {
  int l, t, r, b;
  uint16_t colour;
};
std::string ActSheet(int w, int h, const std::vector<ActRect>& rects) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const ActRect& r : rects) {
    palette.push_back(r.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = r.t; y < r.b && y < h; ++y)
      for (int x = r.l; x < r.r && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A JPEG of w x h: a shaded ground and the 48 x 48 corner block in (r, g, b).
std::string ActBackground(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (x < 48 && y < 48) p[0] = r, p[1] = g, p[2] = b;
      else p[0] = static_cast<uint8_t>(30 + y * 50 / h), p[1] = static_cast<uint8_t>(50 + x * 50 / w), p[2] = 70;
    }
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

// Acupoint hitting's background: a light wall with a standing figure in outline and a ring around each of
// its twenty acupoints (the points' 22 x 22 frames, game coordinates), so that a player sees where the lit
// points lie, a white band across the chest under the game's texts; the corner block in orange.
std::string HitBackground() {
  constexpr int w = 640, h = 480;
  static constexpr int kPoints[20][2] = {{307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214},
                                         {271, 250}, {347, 214}, {347, 250}, {259, 316}, {244, 370},
                                         {231, 421}, {357, 316}, {372, 370}, {385, 421}, {163, 193},
                                         {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}};
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = r, p[1] = g, p[2] = b;
  };
  // The figure: a head, a trunk, two arms held out and two legs, in a tan over the light wall.
  const auto inFigure = [](int x, int y) {
    const int dx = x - 318, dy = y - 60;
    if (dx * dx + dy * dy <= 34 * 34) return true;                        // head
    if (y >= 94 && y < 300 && x >= 250 && x < 388) return true;          // trunk
    if (y >= 130 && y < 215 && x >= 150 && x < 490 && y - 130 < 40 + (x < 318 ? 250 - x : x - 388) / 2) return true;
    if (y >= 300 && y < 450 && ((x >= 232 && x < 300) || (x >= 338 && x < 406))) return true;  // legs
    return false;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x < 48 && y < 48) put(x, y, 250, 150, 30);
      else if (inFigure(x, y)) put(x, y, 214, 184, 140);
      else put(x, y, 236, 228, 204);
    }
  // A white band across the chest where the game writes its calls (即将开穴... and the stage and end texts).
  for (int y = 196; y < 222; ++y)
    for (int x = 236; x < 430; ++x) put(x, y, 255, 255, 255);
  for (const auto& pt : kPoints)
    for (int y = pt[1] - 2; y < pt[1] + 24; ++y)
      for (int x = pt[0] - 2; x < pt[0] + 24; ++x) {
        const bool ring = x < pt[0] + 1 || x >= pt[0] + 21 || y < pt[1] + 1 || y >= pt[1] + 21;
        if (ring) put(x, y, 120, 70, 40);
      }
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}


// The needle carving board: the shaded ground with the winding lane the needle's point follows, a light
// path with a darker edge (the lane's rectangles in window coordinates; the board is drawn 10 pixels right
// of the window's left edge), the corner block in gold.
std::string BeeBackground() {
  static constexpr int kLane[][4] = {{-30,244,24,255}, {15,249,23,315}, {19,305,73,314}, {63,310,73,375}, {71,365,107,374}, {98,191,107,370}, {97,192,138,201}, {129,146,138,200}, {128,148,173,158}, {164,152,173,248}, {124,241,172,250}, {125,240,134,298}, {129,289,203,297}, {195,292,203,333}, {126,324,203,333}, {127,324,136,372}, {132,363,263,372}, {253,322,262,368}, {251,323,321,332}, {311,326,320,359}, {277,353,321,362}, {279,357,288,428}, {284,418,452,427}, {443,333,452,422}, {399,334,449,342}, {400,332,409,387}, {347,380,410,388}, {347,274,356,388}, {235,275,353,284}, {236,239,245,282}, {195,240,244,248}, {195,196,204,248}, {192,198,277,207}, {269,152,277,204}, {227,154,277,162}, {228,112,237,161}, {227,114,340,123}, {331,116,339,220}, {288,214,339,223}, {289,212,298,257}, {292,248,395,257}, {386,251,395,311}, {390,304,455,313}, {444,213,453,308}, {379,212,454,221}, {380,110,389,215}, {379,112,494,121}, {485,115,494,154}, {415,148,493,157}, {416,147,425,186}, {419,178,516,187}, {508,182,517,228}, {480,223,516,232}, {480,223,489,361}, {485,353,520,362}, {511,323,520,358}, {510,324,574,333}, {566,295,575,328}, {509,297,574,306}, {509,263,519,303}, {509,264,593,273}, {587,233,596,268}, {533,232,594,241}, {533,114,542,237}, {534,114,675,123}, {666,117,675,167}, {575,162,673,171}, {574,162,583,209}, {577,201,653,210}};
  SamplePicture p = FacePicture(800, 600, 0);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      p.pixels[static_cast<size_t>(y) * 800 + x] = static_cast<uint16_t>(((6 + y * 6 / 600) << 11) | ((12 + x * 12 / 800) << 5) | 9);
  for (const auto& r : kLane) FillFaceRect(p, r[0] - 12, r[1] - 2, r[2] - 8, r[3] + 2, 0x4A00);
  for (const auto& r : kLane) FillFaceRect(p, r[0] - 10, r[1], r[2] - 10, r[3], 0xFF9A);
  FillFaceRect(p, 0, 0, 48, 48, 0xE5E3);
  return FaceJpeg(p, 92);
}

// The golden needle: a thin shaft from its white point (the picture's top-left corner, the point that must
// keep to the lane) down to the right, and in its middle the red grip, just the box the player takes it by,
// ringed in dark.
std::string NeedlePicture() {
  SamplePicture p = FacePicture(110, 82);
  for (int t = 0; t <= 100; ++t) {
    const int x = t * 104 / 100, y = t * 78 / 100;
    FillFaceRect(p, x, y, x + 3, y + 3, t < 10 ? kCarvePoint : 0xFEA0);
  }
  FrameFaceRect(p, kCarveGripLeft - 2, kCarveGripTop - 2, kCarveGripRight + 2, kCarveGripBottom + 2, 0x2104, 2);
  FillFaceRect(p, kCarveGripLeft, kCarveGripTop, kCarveGripRight, kCarveGripBottom, kCarveGrip);
  return PalettedFaceEntry(p);
}

// The light jump's figure: a man of 72 x 84 in each cell, head, body and legs, facing his way; his body in
// the cell's colour with 我 on it, so that the player finds him among the platforms.
std::string JumpFigure() {
  SamplePicture p = FacePicture(432, 252);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 6; ++k) {
      const int x0 = k * 72, y0 = row * 84;
      const uint16_t body = static_cast<uint16_t>((row == 0 ? 0xFB00 : row == 1 ? 0xFC00 : 0xFD00) + k);
      FillFaceDisc(p, x0 + 36, y0 + 14, 11, 0xFE6C);  // head
      FillFaceRect(p, x0 + 26, y0 + 2, x0 + 46, y0 + 7, 0x2104);  // hair
      const int eye = row == 0 ? 5 : row == 1 ? -5 : 0;
      FillFaceRect(p, x0 + 31 + eye, y0 + 12, x0 + 34 + eye, y0 + 15, 0x2104);
      FillFaceRect(p, x0 + 39 + eye, y0 + 12, x0 + 42 + eye, y0 + 15, 0x2104);
      FillFaceRect(p, x0 + 18, y0 + 26, x0 + 54, y0 + 66, body);  // body
      const int stride = row < 2 ? (k % 2 == 0 ? 4 : -4) : 0;
      FillFaceRect(p, x0 + 22 + stride, y0 + 66, x0 + 34 + stride, y0 + 84, body);  // legs
      FillFaceRect(p, x0 + 38 - stride, y0 + 66, x0 + 50 - stride, y0 + 84, body);
      DrawFaceTextCentred(p, x0 + 36, y0 + 46, U"我", 0xFFFF);
    }
  return PalettedFaceEntry(p);
}

// The sparrows: eight wing frames per direction (straight up or down, left, right), a brown body with a light
// breast, a round head with an eye and a yellow beak on the side it flies to, all inside the box where a press
// takes the bird (the box moves with the wing frame); the grey wings beat up and down outside it.
std::string BirdSheet() {
  SamplePicture p = FacePicture(480, 174);
  static constexpr int kBodyY[4] = {28, 37, 40, 34};  // the middle of the frame pair's grab box
  for (int row = 0; row < 3; ++row)  // row 0 straight, 1 left, 2 right
    for (int f = 0; f < 8; ++f) {
      const int x0 = f * 60, y0 = row * 58, cx = x0 + 29, cy = y0 + kBodyY[f / 2];
      const int flap = f % 4 < 2 ? -12 : 10;
      for (int side : {-1, 1}) DrawFaceLine(p, cx + side * 6, cy - 2, cx + side * 25, cy + flap, 7, 0x7BCF);
      FillFaceDisc(p, cx, cy, 11, kBirdBody);
      FillFaceDisc(p, cx, cy + 4, 6, 0xEF1B);  // the breast
      const int hx = row == 0 ? cx : row == 1 ? cx - 6 : cx + 6, hy = row == 0 ? cy - 7 : cy - 9;
      FillFaceDisc(p, hx, hy, 6, kBirdBody);
      const int eyeX = row == 1 ? hx - 3 : row == 2 ? hx + 2 : hx - 1;
      FillFaceRect(p, eyeX, hy - 2, eyeX + 2, hy, 0x2104);
      if (row == 0) FillFaceRect(p, hx - 2, hy - 8, hx + 2, hy - 4, 0xFFE0);  // the beak
      else if (row == 1) FillFaceRect(p, hx - 8, hy - 1, hx - 4, hy + 2, 0xFFE0);
      else FillFaceRect(p, hx + 4, hy - 1, hx + 8, hy + 2, 0xFFE0);
    }
  return PalettedFaceEntry(p);
}

// The bird grabbing's cursors (32 x 32, the hot spot in the middle): an open hand, the hand closing while the
// button is held, and the hand holding a sparrow (the bird carried is not drawn on the meadow: this is it).
std::string BirdHandCursor(int kind) {
  SamplePicture p = FacePicture(32, 32);
  constexpr uint16_t skin = 0xFE6C, edge = 0x8A22;
  if (kind == 2) {
    FillFaceDisc(p, 16, 14, 9, 0x0001);  // the sparrow's outline
    FillFaceDisc(p, 16, 14, 8, kBirdBody);
    FillFaceDisc(p, 22, 8, 5, kBirdBody);
    FillFaceRect(p, 26, 7, 30, 10, 0xFFE0);
    FillFaceRect(p, 22, 6, 24, 8, 0x2104);
  }
  const int palmTop = kind == 0 ? 14 : 16;
  FillFaceRect(p, 8, palmTop, 24, 30, edge);
  FillFaceRect(p, 9, palmTop + 1, 23, 29, skin);
  for (int k = 0; k < 4; ++k) {
    const int x = 9 + k * 4, top = kind == 0 ? 3 + (k == 0 || k == 3 ? 3 : 0) : palmTop - 3;
    FillFaceRect(p, x, top, x + 4, palmTop + 2, edge);
    FillFaceRect(p, x + 1, top + 1, x + 3, palmTop + 2, skin);
  }
  testkit::CurSpec spec;
  spec.hotX = spec.hotY = 16;
  spec.pixel = [p](int x, int y) {
    const uint16_t c = p.pixels[static_cast<size_t>(y) * 32 + x];
    if (c == 0) return testkit::CursorPixel{0, 0, 0, false};
    return testkit::CursorPixel{static_cast<uint8_t>((c >> 11) << 3), static_cast<uint8_t>(((c >> 5) & 63) << 2),
                                static_cast<uint8_t>((c & 31) << 3), true};
  };
  testkit::AniSpec ani;
  ani.frames = {testkit::BuildCurFile(spec)};
  return testkit::BuildAniFile(ani);
}

// The baskets, one row each: closed (a brown woven basket under its lid) and open (no lid, a dark opening
// and 放这里 on a red board above it).
std::string BasketSheet() {
  SamplePicture p = FacePicture(220, 464);
  for (int b = 0; b < 4; ++b)
    for (int open = 0; open < 2; ++open) {
      const int x0 = open * 110, y0 = b * 116;
      FillFaceRect(p, x0 + 12, y0 + 52, x0 + 98, y0 + 110, 0x9A60);
      for (int y = y0 + 58; y < y0 + 110; y += 8) FillFaceRect(p, x0 + 12, y, x0 + 98, y + 2, 0x6180);
      if (open) {
        FillFaceRect(p, x0 + 14, y0 + 44, x0 + 96, y0 + 56, 0x3000);
        FillFaceRect(p, x0 + 10, y0 + 6, x0 + 100, y0 + 32, 0xF800);
        DrawFaceTextCentred(p, x0 + 55, y0 + 19, U"放这里", 0xFFE0);
      } else {
        FillFaceRect(p, x0 + 6, y0 + 40, x0 + 104, y0 + 54, 0x7A20);
        FillFaceRect(p, x0 + 48, y0 + 32, x0 + 62, y0 + 40, 0x7A20);
      }
    }
  return PalettedFaceEntry(p);
}

// A plate of w x h in one colour with a big word and a small line under it.
std::string WordPlate(int w, int h, uint16_t ground, const std::u32string& big, const std::u32string& small, uint16_t ink) {
  SamplePicture p = FacePicture(w, h, ground);
  FrameFaceRect(p, 0, 0, w, h, 0xFFE0, 3);
  DrawFaceTextCentred(p, w / 2, small.empty() ? h / 2 : h / 2 - 12, big, ink, small.empty() ? 2 : 3);
  if (!small.empty()) DrawFaceTextCentred(p, w / 2, h - 20, small, ink);
  return PalettedFaceEntry(p);
}

// The acupoints' frames: a lit point swells from a small disc to a full one (orange while shown, green once
// hit, red for a wrong click), with a dark rim; and the order markers, the number on a cream tag (the due one
// on red).
std::string HitFrames() {
  SamplePicture p = FacePicture(132, 66);
  for (int row = 0; row < 3; ++row)
    for (int f = 0; f < 6; ++f) {
      const int r = 5 + f;
      FillFaceDisc(p, f * 22 + 11, row * 22 + 11, r, 0x2000);
      FillFaceDisc(p, f * 22 + 11, row * 22 + 11, r - 1, ActHitFrameColour(row, f));
    }
  return PalettedFaceEntry(p);
}
std::string HitNumbers() {
  SamplePicture p = FacePicture(198, 36);
  for (int row = 0; row < 2; ++row)
    for (int n = 1; n <= 11; ++n) {
      const int x0 = (n - 1) * 18, y0 = row * 18;
      FillFaceRect(p, x0, y0, x0 + 18, y0 + 18, row == 0 ? kHitTagPlain : kHitTagDue);
      FrameFaceRect(p, x0, y0, x0 + 18, y0 + 18, 0x2104);
      const std::u32string text = n < 10 ? std::u32string(1, U'0' + n) : std::u32string(U"1") + static_cast<char32_t>(U'0' + n - 10);
      DrawFaceTextCentred(p, x0 + 9, y0 + 9, text, row == 0 ? 0x2104 : 0xFFFF);
    }
  return PalettedFaceEntry(p);
}


// A straight stroke of the given half width from (x0, y0) to (x1, y1).
void ActStroke(SamplePicture& p, int x0, int y0, int x1, int y1, int half, uint16_t colour) {
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    FillFaceRect(p, x - half, y - half, x + half + 1, y + half + 1, colour);
  }
}

// ---- the dodging fight

// The archers' sheet: six walking frames (a bowman in a red tunic, his bow at his side, the legs by the step),
// two drawing frames (the bow raised and aimed down to the right), and the arrow: a wooden shaft flying down
// to the right, red feathers at its tail and a bright head whose point is the arrow's hitting point.
std::string DodgeArcherSheet() {
  SamplePicture p = FacePicture(648, 216);
  const auto archer = [&](int x0, int y0, uint16_t tunic, int stride, bool aiming) {
    FillFaceDisc(p, x0 + 46, y0 + 22, 11, 0xFE6C);                    // head
    FillFaceRect(p, x0 + 34, y0 + 8, x0 + 58, y0 + 15, 0x2104);        // cap
    FillFaceRect(p, x0 + 49, y0 + 19, x0 + 52, y0 + 22, 0x2104);       // eye, looking right
    FillFaceRect(p, x0 + 34, y0 + 34, x0 + 58, y0 + 74, tunic);        // tunic
    FillFaceRect(p, x0 + 34, y0 + 52, x0 + 58, y0 + 56, 0x6180);       // belt
    FillFaceRect(p, x0 + 36 + stride, y0 + 74, x0 + 45 + stride, y0 + 100, 0x4208);  // legs
    FillFaceRect(p, x0 + 47 - stride, y0 + 74, x0 + 56 - stride, y0 + 100, 0x4208);
    if (aiming) {
      // The bow held out to the lower right, drawn, an arrow on its string pointing the way it flies.
      ActStroke(p, x0 + 58, y0 + 40, x0 + 84, y0 + 56, 2, tunic);     // arm
      ActStroke(p, x0 + 70, y0 + 34, x0 + 100, y0 + 52, 2, 0x9A60);   // bow
      ActStroke(p, x0 + 100, y0 + 52, x0 + 82, y0 + 82, 2, 0x9A60);
      ActStroke(p, x0 + 70, y0 + 34, x0 + 82, y0 + 82, 0, 0xFFFF);     // string
      ActStroke(p, x0 + 76, y0 + 58, x0 + 118, y0 + 80, 1, 0xCE59);   // arrow
      FillFaceTriangle(p, x0 + 126, y0 + 84, x0 + 114, y0 + 74, x0 + 110, y0 + 84, kDodgeArrowHead + 1);
    } else {
      ActStroke(p, x0 + 66, y0 + 30, x0 + 72, y0 + 52, 1, 0x9A60);    // bow at his side
      ActStroke(p, x0 + 72, y0 + 52, x0 + 66, y0 + 74, 1, 0x9A60);
      ActStroke(p, x0 + 66, y0 + 30, x0 + 66, y0 + 74, 0, 0xFFFF);
    }
  };
  for (int k = 0; k < 6; ++k) archer(k * 108 + 10, 0, static_cast<uint16_t>(kDodgeArcher + k), k % 2 == 0 ? 4 : -4, false);
  for (int k = 0; k < 2; ++k) archer(k * 144 + 10, 108, static_cast<uint16_t>(kDodgeArcher + 8 + k), 0, true);
  // The arrow (295, 140)-(383, 185): the shaft from its tail at the top left to the head at the lower right.
  constexpr int ax = 295, ay = 140;
  ActStroke(p, ax + 6, ay + 3, ax + 74, ay + 38, 1, 0xCE59);
  FillFaceRect(p, ax, ay, ax + 10, ay + 3, 0xF800);  // feathers
  FillFaceRect(p, ax + 2, ay + 4, ax + 12, ay + 7, 0xF800);
  FillFaceTriangle(p, ax + kDodgeArrowTipX, ay + kDodgeArrowTipY, ax + 70, ay + 30, ax + 66, ay + 42, kDodgeArrowHead);
  return PalettedFaceEntry(p);
}

// The player's figure: six walking frames, a man whose blue coat (我 on it) fills just the box an arrow's
// point must reach to hit him, a head above it and the legs below; and three falling frames, the man
// thrown down with the arrow in him.
std::string DodgeFigureSheet() {
  SamplePicture p = FacePicture(648, 360);
  for (int k = 0; k < 6; ++k) {
    const int x0 = k * 108;
    const int stride = k % 2 == 0 ? 4 : -4;
    FillFaceDisc(p, x0 + 51, 23, 12, 0xFE6C);                 // head
    FillFaceRect(p, x0 + 40, 9, x0 + 63, 15, 0x2104);  // hair
    FillFaceRect(p, x0 + 45, 21, x0 + 48, 24, 0x2104);
    FillFaceRect(p, x0 + 54, 21, x0 + 57, 24, 0x2104);
    const plat::Rect b{x0 + kDodgeBodyLeft, kDodgeBodyTop, x0 + kDodgeBodyRight, kDodgeBodyBottom};
    FillFaceRect(p, b.left, b.top, b.right, b.bottom, static_cast<uint16_t>(kDodgeBody + k));
    FrameFaceRect(p, b.left, b.top, b.right, b.bottom, 0x0010);
    DrawFaceTextCentred(p, x0 + 51, 58, U"我", 0xFFFF);
    FillFaceRect(p, x0 + 40 + stride, kDodgeBodyBottom, x0 + 49 + stride, 104, 0x18A6);  // legs
    FillFaceRect(p, x0 + 54 - stride, kDodgeBodyBottom, x0 + 63 - stride, 104, 0x18A6);
  }
  for (int k = 0; k < 3; ++k) {
    const int x0 = k * 144, y0 = 216;
    const int lean = 20 * k;  // he goes down from one frame to the next
    ActStroke(p, x0 + 50 + lean, y0 + 40 + lean / 2, x0 + 70 + lean, y0 + 110, 10, static_cast<uint16_t>(kDodgeFall + k));
    FillFaceDisc(p, x0 + 42 + lean, y0 + 32 + lean / 2, 11, 0xFE6C);
    ActStroke(p, x0 + 36 + lean, y0 + 26 + lean / 2, x0 + 48 + lean, y0 + 38 + lean / 2, 1, 0x2104);  // eyes shut
    ActStroke(p, x0 + 60 + lean, y0 + 60, x0 + 90 + lean, y0 + 80, 1, 0xCE59);                     // the arrow in him
    FillFaceRect(p, x0 + 88 + lean, y0 + 78, x0 + 96 + lean, y0 + 84, 0xF800);
  }
  return PalettedFaceEntry(p);
}

// The dodging field: dark woods at the top left where the archers walk, the open ground the figure may cross
// (the lighter triangle down to the right), a dark plate under the outcome's yellow text and the line that
// says what to do; the corner block in grey-blue.
std::string DodgeBackground() {
  SamplePicture p = FacePicture(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool ground = y >= 570 - 3 * (x + 17) / 4 - 36 && y < 456 && x >= 118 && x < 625;
      const int shade = (x * 7 + y * 13) % 23;
      p.pixels[static_cast<size_t>(y) * 640 + x] =
          ground ? plat::Rgb565(120 + shade, 98 + shade, 60) : plat::Rgb565(30, 66 + shade, 40);
    }
  FillFaceRect(p, 270, 392, 410, 428, plat::Rgb565(50, 36, 24));  // under "Winner!" / "Loser!"
  DrawFaceTextCentred(p, 420, 444, U"移动滑鼠带着人物躲开飞箭，撑过倒数就赢了", 0xFFF0);
  FillFaceRect(p, 0, 0, 48, 48, plat::Rgb565(90, 110, 160));
  return FaceJpeg(p, 90);
}

// ---- the light jump

// A log of w x h at (x0, y0): bark on top where the feet stand, grain along it and its cut ends; `cracked`
// gives it pale wood split across (the log that breaks under the man).
void JumpLog(SamplePicture& p, int x0, int y0, int w, int h, bool cracked) {
  const uint16_t bark = cracked ? 0xB5A8 : kJumpLogColour;
  FillFaceRect(p, x0 + 2, y0 + 3, x0 + w - 2, y0 + h - 2, bark);
  for (int gy = y0 + 9; gy < y0 + h - 4; gy += 7) FillFaceRect(p, x0 + 8, gy, x0 + w - 10, gy + 1, cracked ? 0x8C61 : 0x6180);
  for (int end : {x0 + 2, x0 + w - 12}) {
    FillFaceRect(p, end, y0 + 3, end + 10, y0 + h - 2, 0xC4A8);
    FillFaceRect(p, end + 3, y0 + h / 2 - 2, end + 7, y0 + h / 2 + 2, 0x6180);
  }
  if (cracked)
    for (int cx : {x0 + w / 3, x0 + 2 * w / 3}) {
      ActStroke(p, cx, y0 + 3, cx + 6, y0 + h / 2, 0, 0x3000);
      ActStroke(p, cx + 6, y0 + h / 2, cx - 2, y0 + h - 3, 0, 0x3000);
    }
}

// A grey rock of w x h at (x0, y0) with a row of red spikes along its top (shifted by `phase`).
void JumpSpikedRock(SamplePicture& p, int x0, int y0, int w, int h, int spikeH, int phase, uint16_t rock) {
  FillFaceRect(p, x0 + 4, y0 + spikeH, x0 + w - 4, y0 + h - 2, rock);
  for (int sy = y0 + spikeH + 10; sy < y0 + h - 6; sy += 14) FillFaceRect(p, x0 + 14, sy, x0 + w - 14, sy + 2, 0x4208);
  for (int sx = x0 + 6 + phase; sx + 14 <= x0 + w - 4; sx += 18)
    FillFaceTriangle(p, sx, y0 + spikeH, sx + 14, y0 + spikeH, sx + 7, y0 + 1, 0xF800);
}

// The ceiling ("rock_03", drawn at game point (11, 10)): a dark rock band with a white spike hanging from it
// down to each of the game's seventeen spike points (alternately at y 49 and 74 of the game area).
std::string JumpCeiling() {
  SamplePicture p = FacePicture(617, 74);
  FillFaceRect(p, 0, 0, 617, 26, kJumpCeiling);
  constexpr int kSpikeX[17] = {12, 47, 87, 123, 159, 195, 235, 271, 308, 344, 383, 419, 456, 492, 531, 568, 605};
  for (int i = 0; i < 17; ++i) {
    const int tipX = kSpikeX[i] - 11, tipY = (i % 2 == 0 ? 49 : 74) - 10;
    FillFaceTriangle(p, tipX - 9, 26, tipX + 9, 26, tipX, tipY, kJumpSpike);
  }
  return PalettedFaceEntry(p);
}

// The light jump's sky: pale above, the blue outcome text reads on it; at the bottom the line that says what
// to do; the corner block in sky blue.
std::string JumpBackground() {
  SamplePicture p = FacePicture(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      p.pixels[static_cast<size_t>(y) * 640 + x] = plat::Rgb565(205 + y * 30 / 480, 225 + y * 20 / 480, 250);
  DrawFaceTextCentred(p, 330, 452, U"指针跟着脚下木头的中间走；左键、右键向那边跳到低处的木头上", 0x0010);
  FillFaceRect(p, 0, 0, 48, 48, plat::Rgb565(120, 190, 250));
  return FaceJpeg(p, 90);
}

std::string JumpTrunks() {
  SamplePicture p = FacePicture(172, 68);
  JumpLog(p, 0, 0, 168, 34, false);
  JumpLog(p, 0, 34, 172, 34, true);
  return PalettedFaceEntry(p);
}

// "rock_01": the throwing rock in three frames (its spikes move) and, at (187, 0), the splinters a breaking
// log falls as; "rock_02" the plain spiked rock.
std::string JumpRocks() {
  SamplePicture p = FacePicture(221, 282);
  for (int f = 0; f < 3; ++f) JumpSpikedRock(p, 0, f * 94, 188, 94, 18, f * 6, static_cast<uint16_t>(0x7BEF - f * 0x0821));
  for (int k = 0; k < 6; ++k) FillFaceRect(p, 190 + (k % 2) * 12, 6 + k * 28, 204 + (k % 2) * 12, 22 + k * 28, 0xB5A8);
  return PalettedFaceEntry(p);
}
std::string JumpRock() {
  SamplePicture p = FacePicture(186, 83);
  JumpSpikedRock(p, 0, 0, 186, 83, 22, 0, 0x5AEB);
  return PalettedFaceEntry(p);
}

// ---- needle carving

// The bees' sheet (8 columns x 2 rows of 80 x 80): a striped bee in the left part of each cell, where the
// game finds its sting (the needle's point is stung when it lies 22 to 72 pixels left of the cell and 18 to
// 64 pixels down), the wings up or down by the column.
std::string CarveBees() {
  SamplePicture p = FacePicture(640, 160);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 8; ++col) {
      const int x0 = col * 80, y0 = row * 80;
      const bool up = col % 2 == 0;
      FillFaceDisc(p, x0 + 14, y0 + (up ? 22 : 50), 10, 0xCF7F);  // wings
      FillFaceDisc(p, x0 + 30, y0 + (up ? 22 : 50), 10, 0xCF7F);
      FillFaceDisc(p, x0 + 22, y0 + 38, 16, static_cast<uint16_t>(kCarveBee + row * 8 + col));
      for (int sx = x0 + 12; sx < x0 + 34; sx += 8) FillFaceRect(p, sx, y0 + 24, sx + 3, y0 + 52, 0x2104);  // stripes
      FillFaceDisc(p, x0 + 40, y0 + 38, 6, 0x2104);  // head
      FillFaceTriangle(p, x0 + 2, y0 + 38, x0 + 8, y0 + 34, x0 + 8, y0 + 42, 0x2104);  // sting
    }
  return PalettedFaceEntry(p);
}
// One bee of w x h (the side panel's four frames, the lost bee greyed).
std::string CarveSideBees(int frames, bool lost) {
  SamplePicture p = FacePicture(40 * frames, 40);
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * 40;
    FillFaceDisc(p, x0 + 14, f % 2 == 0 ? 10 : 28, 7, lost ? 0x8410 : 0xCF7F);
    FillFaceDisc(p, x0 + 26, f % 2 == 0 ? 10 : 28, 7, lost ? 0x8410 : 0xCF7F);
    FillFaceDisc(p, x0 + 20, 22, 11, lost ? 0x6B4D : 0xFEA0);
    for (int sx = x0 + 13; sx < x0 + 28; sx += 6) FillFaceRect(p, sx, 13, sx + 2, 31, 0x2104);
  }
  return PalettedFaceEntry(p);
}
// The six pieces of the carved word, one character each.
std::string CarveWord() {
  SamplePicture p = FacePicture(300, 50);
  const std::u32string word = U"刺绣神针第一";
  for (int i = 0; i < 6; ++i) {
    FillFaceDisc(p, i * 50 + 25, 24, 22, 0x8010);
    DrawFaceTextCentred(p, i * 50 + 25, 24, word.substr(static_cast<size_t>(i), 1), 0xFFE0, 2);
  }
  return PalettedFaceEntry(p);
}
// A fault mark over the needle: a plate with its word.
std::string CarveMark(uint16_t ground, const std::u32string& word) {
  SamplePicture p = FacePicture(60, 30, ground);
  FrameFaceRect(p, 0, 0, 60, 30, 0xFFFF);
  DrawFaceTextCentred(p, 30, 15, word, 0xFFFF);
  return PalettedFaceEntry(p);
}

// ---- the magic ball duel

// A ball of one colour: a shining disc in its top half (settled), a duller one in its bottom half (fresh).
std::string BallPicture(uint16_t colour) {
  SamplePicture p = FacePicture(25, 50);
  for (int half = 0; half < 2; ++half) {
    const uint16_t c = half == 0 ? colour : static_cast<uint16_t>(colour & 0xBDF7);
    FillFaceDisc(p, 12, half * 25 + 12, 11, c);
    FillFaceDisc(p, 8, half * 25 + 8, 3, half == 0 ? 0xFFFF : 0xC618);
  }
  return PalettedFaceEntry(p);
}
// The stone: a grey block with cracks that never matches.
std::string BallStone() {
  SamplePicture p = FacePicture(25, 50);
  for (int half = 0; half < 2; ++half) {
    FillFaceRect(p, 1, half * 25 + 1, 24, half * 25 + 24, kBallStone);
    ActStroke(p, 4, half * 25 + 6, 12, half * 25 + 14, 0, 0x4208);
    ActStroke(p, 12, half * 25 + 14, 20, half * 25 + 10, 0, 0x4208);
  }
  return PalettedFaceEntry(p);
}
// A burst of six frames stacked: a ring that widens and fades.
std::string BallBurst(uint16_t colour) {
  SamplePicture p = FacePicture(140, 600);
  for (int f = 0; f < 6; ++f) {
    const int r = 10 + f * 8;
    FillFaceDisc(p, 70, f * 100 + 50, r, static_cast<uint16_t>(colour >> (f / 2)));
    FillFaceDisc(p, 70, f * 100 + 50, std::max(r - 6, 0), 0);
  }
  return PalettedFaceEntry(p);
}
// The duel's background: two dark wells of 8 x 15 cells (the player's on the left, 你 over it; the
// computer's on the right, 电脑 over it), the boxes of the next balls and a line on the keys; the corner block
// in purple.
std::string BallBackground() {
  SamplePicture p = FacePicture(640, 480, plat::Rgb565(40, 30, 70));
  for (int b = 0; b < 2; ++b) {
    const int left = b == 0 ? 70 : 367, top = 38;
    FillFaceRect(p, left - 3, top - 3, left + 203, top + 378, plat::Rgb565(200, 180, 90));
    FillFaceRect(p, left, top, left + 200, top + 375, plat::Rgb565(14, 14, 34));
    for (int c = 1; c < 8; ++c) FillFaceRect(p, left + 25 * c, top, left + 25 * c + 1, top + 375, plat::Rgb565(34, 34, 60));
    FillFaceRect(p, left, top + 25, left + 200, top + 26, plat::Rgb565(120, 40, 40));  // the top row: a ball there loses
    DrawFaceTextCentred(p, left + 100, 24, b == 0 ? U"你" : U"电脑", 0xFFE0);
    const int nx = b == 0 ? 12 : 601;
    FrameFaceRect(p, nx - 3, 64, nx + 28, 95, 0xFFE0);
  }
  // The key line between the wells' foot and the scores and seconds the game writes under them.
  DrawFaceTextCentred(p, 320, kBallKeyLineTop + 8, U"← → 移动　↓ 加速　球碰到顶行就输", 0xFFFF);
  FillFaceRect(p, 0, 0, 48, 48, plat::Rgb565(140, 60, 170));
  return FaceJpeg(p, 90);
}

// Catch the man's cliff: the sky the men fall through, the words of what to do at the top (above where the
// chat rows may lie), and the grass at the bottom where a click sends the catcher; the corner block in teal.
std::string CatchBackground() {
  SamplePicture p = FacePicture(640, 480, 0);
  for (int y = 0; y < 480; ++y)
    FillFaceRect(p, 0, y, 640, y + 1, static_cast<uint16_t>(((8 + y * 6 / 480) << 11) | ((30 + y * 12 / 480) << 5) | 26));
  FillFaceRect(p, 0, 0, 60, 480, 0x5269);  // the cliff's face on the left
  FillFaceRect(p, 0, 340, 640, 480, 0x3C87);  // the grass
  for (int x = 0; x < 640; x += 12) FillFaceRect(p, x, 336, x + 4, 340, 0x3C87);
  FillFaceRect(p, 0, 0, 48, 48, 0x2514);  // the corner block
  FillFaceRect(p, 150, 2, 560, 44, 0x2104);
  DrawFaceTextCentred(p, 355, 13, U"点下方草地或按左右方向键，移动接人的人", 0xFFFF);
  DrawFaceTextCentred(p, 355, 33, U"接住落下的人：漏接三个就输，接住二十八个就赢", 0xFFE0);
  DrawFaceTextCentred(p, 320, 428, U"点这里移动", 0xC7F8);  // above the control panel
  return FaceJpeg(p, 90);
}

// The catcher, 90 x 90: a man holding a wide net over his head, standing (pictures 0, 1), walking right (2..5)
// and left (6..9), and bending as he catches (10).
std::string CatcherPicture(int k) {
  SamplePicture p = FacePicture(90, 90);
  FaceFigure f;
  f.cx = 45;
  f.top = k == 10 ? 24 : 20;
  f.height = k == 10 ? 64 : 68;
  f.robe = 0x0398;
  f.legs = 0x2945;
  f.look = k >= 2 && k <= 5 ? 1 : k >= 6 && k <= 9 ? -1 : 0;
  f.legSpread = k >= 2 && k <= 9 ? (k % 2 == 0 ? 9 : 2) : (k == 10 ? 12 : 4);
  f.leftHandX = 12, f.leftHandY = 12;
  f.rightHandX = 78, f.rightHandY = 12;
  f.smile = k == 10;
  DrawFaceFigure(p, f);
  // The net: a brown rim and its mesh between his hands.
  FillFaceRect(p, 4, 4, 86, 8, 0x8A22);
  for (int x = 6; x < 86; x += 6) DrawFaceLine(p, x, 8, x + 3, 16, 1, 0xDEFB);
  DrawFaceLine(p, 6, 16, 84, 16, 1, 0xDEFB);
  return PalettedFaceEntry(p);
}

// A falling man, 40 x 50 (frames 0..3: arms and legs flailing), the man caught (4: smiling, arms up) and the
// man fallen on the ground (5, 40 x 20, lying flat).
std::string FallingManPicture(int k) {
  if (k == 5) {
    SamplePicture p = FacePicture(40, 20);
    FillFaceRect(p, 8, 8, 32, 16, kCatchManRobe);
    FillFaceDisc(p, 5, 11, 4, 0xFE6C);
    DrawFaceLine(p, 32, 10, 38, 8, 3, 0x2945);
    DrawFaceLine(p, 32, 14, 38, 17, 3, 0x2945);
    FillFaceRect(p, 2, 8, 5, 9, 0x2104);
    return PalettedFaceEntry(p);
  }
  SamplePicture p = FacePicture(40, 50);
  FaceFigure f;
  f.cx = 20;
  f.top = 2;
  f.height = 46;
  f.robe = k == 4 ? 0x07E0 : kCatchManRobe;
  f.smile = k == 4;
  static constexpr int kHands[5][4] = {{3, 4, 37, 4}, {2, 14, 38, 10}, {4, 8, 36, 14}, {2, 20, 38, 20}, {6, 2, 34, 2}};
  f.leftHandX = kHands[k][0], f.leftHandY = kHands[k][1];
  f.rightHandX = kHands[k][2], f.rightHandY = kHands[k][3];
  f.legSpread = k % 2 == 0 ? 8 : 3;
  DrawFaceFigure(p, f);
  return PalettedFaceEntry(p);
}

void AddActionGamesContent(SampleFolder& f) {
  testkit::MrgBuilder& gb = f.Archive("pic/VorGB.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame.mrg");
  // Acupoint hitting: the lit, hit and wrong rows of six 22 x 22 frames; the numbered markers 1..11 plain
  // and highlighted.
  gb.Add("HitBG", HitBackground());
  vor.Add("Hit01", HitFrames());
  vor.Add("Hit02", HitNumbers());
  // The dodging fight: the archers' walk and attack rows and the arrow; the figure's walk and fall rows.
  gb.Add("Dodge", DodgeBackground());
  vor.Add("Dodge01", DodgeArcherSheet());
  vor.Add("Dodge02", DodgeFigureSheet());
  // The light jump: the log (plain and breaking), the spiked rocks, the ceiling and the figure.
  gb.Add("LightJump", JumpBackground());
  vor.Add("trunk", JumpTrunks());
  vor.Add("rock_01", JumpRocks());
  vor.Add("rock_02", JumpRock());
  vor.Add("rock_03", JumpCeiling());
  vor.Add("Jump01", JumpFigure());
  // Bird grabbing: the three direction rows of eight wing frames; the four baskets closed and open.
  gb.Add("GrabBird", ActBackground(640, 480, 40, 200, 60));
  vor.Add("Bird01", BirdSheet());
  vor.Add("Bird02", BasketSheet());
  f.progFiles["cursor/Cur80_01.ani"] = BirdHandCursor(0);
  f.progFiles["cursor/Cur80_03.ani"] = BirdHandCursor(1);
  f.progFiles["cursor/Cur80_04.ani"] = BirdHandCursor(2);
  // Paper cutting.
  gb.Add("CutPaper", ActBackground(640, 480, 150, 90, 40));
  vor.Add("Cut03", ActSheet(70, 236, {{2, 0, 42, 236, 0x8410}, {43, 7, 70, 236, 0xFFFF}}));
  vor.Add("Cut06", ActSolid(37, 13, 0xF800));
  vor.Add("WaitCut", ActCells(390, 260, 4, 1, 0x4A69, 60));
  vor.Add("BigCut", ActCells(360, 300, 3, 1, 0x6B6D, 80));
  vor.Add("Cut05", ActCells(192, 212, 4, 1, 0xEF5D, 50));
  vor.Add("Cut02", WordPlate(200, 120, kCutFailedPlate, U"失败", U"一刀削空了", 0xFFFF));
  vor.Add("Cut04", WordPlate(200, 120, kCutDonePlate, U"成功", U"十片全削完", 0xFFFF));
  // Needle carving: the side bee, the creatures' bee sheet, the lost bee, the word pieces and the needle;
  // the fault marks; the snake, centipede and spider sheets.
  f.Archive("pic/VorGB2.mrg").Add("BeeBg", BeeBackground());
  testkit::MrgBuilder& vor2 = f.Archive("pic/VorGame2.mrg");
  vor2.Add("Bee1", CarveSideBees(4, false));
  vor2.Add("Bee2", CarveBees());
  vor2.Add("Bee3", CarveSideBees(1, true));
  vor2.Add("BeeWord", CarveWord());
  vor2.Add("Bee4", NeedlePicture());
  testkit::MrgBuilder& catchPic = f.Archive("pic/CatchPic.mrg");
  catchPic.Add("Bee5", CarveMark(0xF800, U"被叮"));
  catchPic.Add("Bee6", CarveMark(0xFC00, U"出线"));
  testkit::MrgBuilder& vor3 = f.Archive("pic/VorGame3.mrg");
  for (int k = 1; k <= 3; ++k)
    vor3.Add("CB00" + std::to_string(k), CellGrid(80, 80, 4, 8, [k](int i) { return static_cast<uint16_t>(0x2000 * k + 0x20 * i + 0x1F); }, 14));
  // The magic ball duel: the seven colours (two states stacked), the stone and the four bursts.
  f.Archive("pic/VorGB3.mrg").Add("MB000", BallBackground());
  for (int c = 1; c <= 7; ++c) vor3.Add("MB00" + std::to_string(c < 3 ? c : c + 1), BallPicture(kBallColours[c]));
  for (int c = 1; c <= 4; ++c) vor3.Add("MB01" + std::to_string(c), BallBurst(kBallColours[c]));
  testkit::MrgBuilder& vor4 = f.Archive("pic/VorGame4.mrg");
  vor4.Add("MB010", BallStone());
  // Cake grabbing.
  f.Archive("pic/VorGB3.mrg").Add("cakebg", ActBackground(640, 480, 250, 150, 200));
  // Each cake picture is drawn 125 x 135 pixels up and left of the cake's click box: the cake (65 x 45, 饼 on
  // it) fills that box, the rest of the picture is transparent.
  for (int k = 1; k <= 6; ++k) {
    SamplePicture cake = FacePicture(190, 180);
    FillFaceRect(cake, 125, 135, 190, 180, static_cast<uint16_t>(0xC300 + 0x0830 * k));
    FrameFaceRect(cake, 125, 135, 190, 180, 0x8200, 2);
    DrawFaceTextCentred(cake, 157, 157, U"饼", 0x4100);
    vor4.Add("cake" + std::to_string(k), PalettedFaceEntry(cake));
  }
  vor4.Add("cakeopen", WordPlate(120, 80, 0xC300, U"掀开", U"", 0xFFFF));
  vor4.Add("miss", WordPlate(120, 40, 0xB000, U"没有", U"", 0xFFFF));
  vor4.Add("start", WordPlate(200, 60, 0x0400, U"开始找", U"", 0xFFFF));
  {
    // The token: a dark iron disc with a gold rim and 令 on it.
    SamplePicture token = FacePicture(60, 60);
    FillFaceDisc(token, 30, 30, 29, 0xFEA0);
    FillFaceDisc(token, 30, 30, 25, 0x39C7);
    DrawFaceTextCentred(token, 30, 30, U"令", 0xFEA0, 2);
    vor4.Add("token", PalettedFaceEntry(token));
  }
  // Catch the man: the background, the catcher's eleven pictures and the falling men's.
  f.Archive("pic/CatchMan.mrg").Add("CatchMan", CatchBackground());
  testkit::MrgBuilder& catchMp = f.Archive("pic/CatchMp.mrg");
  for (int k = 1; k <= 11; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d", k);
    catchMp.Add(name, CatcherPicture(k - 1));
  }
  for (int k = 0; k < 4; ++k) catchMp.Add("0" + std::to_string(k), FallingManPicture(k));
  catchMp.Add("Safe", FallingManPicture(4));
  catchMp.Add("Dead", FallingManPicture(5));
  testkit::MrgBuilder& npc1 = f.Archive("pic/ItemNpc1.mrg");
  npc1.Add("sdown", ActSolid(40, 40, 0x05FF));
  npc1.Add("sbubble", ActSolid(40, 40, 0xAFFF));
  npc1.Add("sbroken1", ActSolid(40, 20, 0x0210));
  testkit::MrgBuilder& npc2 = f.Archive("pic/ItemNpc2.mrg");
  npc2.Add("sdown2", ActSolid(40, 40, 0xFA1F));
  npc2.Add("sbubble", ActSolid(40, 40, 0xAFFF));
  npc2.Add("kbroken1", ActSolid(40, 20, 0x8010));
  testkit::MrgBuilder& kongfu = f.Archive("pic/KongFu9.mrg");
  kongfu.Add("951", ActSolid(40, 40, 0xFE00));
  kongfu.Add("952", ActSolid(40, 40, 0xFFF0));
  kongfu.Add("953", ActSolid(40, 20, 0x8200));
}

const TSampleRegistration kActionGames("actiongames", AddActionGamesContent);

}  // namespace sampledata_actiongames
}  // namespace sampledata
