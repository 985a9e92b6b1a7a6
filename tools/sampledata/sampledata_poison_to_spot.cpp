// Sample pictures of the poison, jigsaw, eagle, fishing, healing, fruit, bee and spot-the-difference games:
// every entry they name with the frame layout they draw from (black is transparent in the sheets). Each piece a
// player must tell apart has a face: the poison game's creatures, jar and hand; the eagles and the man who
// rides them; the fish, the net, the rod and the splashes; the patients, the angels, the graves and souls,
// the medicine jar and the needle; the fruits, the bomb and the catcher with his basket; the bees and the
// hives, the honey hive marked 蜜; the hint tokens 令 and chances 机. The JPEG backgrounds carry a coloured
// block in their top-left corner: "PoisonBG" red, "HosBack" green (a dark blue ward, so that its red and
// yellow texts read), "GMIST" blue, "FishBG" yellow, "fruit" magenta, "bee" cyan, the eagle's "m1".."m3"
// orange; the spot-the-difference pictures "GB1".."GB15" are framed in black; the jigsaw pictures
// "1Y1".."3Y5" are landscapes with a large character, their thumbnails "1S1".."3S5" the same shrunk. The bee
// game's cursors "cursor\Cur82_01.ani".."Cur82_03.ani" are the open hand, the empty fist and the fist holding a
// bee. The poison, eagle, fishing, fruit and bee backgrounds say in a line what to do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_input_cursors.h"

namespace sampledata {
namespace sampledata_poison_to_spot {

std::string PtsStrip(int cellW, int cellH, int count, uint16_t base, int margin = 2) {
  return CellGrid(cellW, cellH, 1, count, [=](int i) { return static_cast<uint16_t>(base + 0x0841 * i); }, margin);
}

std::string PtsRow(int cellW, int cellH, int count, uint16_t base, int margin = 2) {
  return CellGrid(cellW, cellH, count, 1, [=](int i) { return static_cast<uint16_t>(base + 0x0841 * i); }, margin);
}

std::string PtsSolid(int w, int h, uint16_t colour) { return CellGrid(w, h, 1, 1, [=](int) { return colour; }, 0); }

// A line of a background that says what to do: its top-left in the picture and its words.
struct PtsWords {
  int x, y;
  std::u32string text;
};

// Writes the lines into an RGB picture of width w: white letters edged in black, so that they read on any
// ground.
void PtsWriteWords(std::vector<uint8_t>& rgb, int w, int h, const std::vector<PtsWords>& lines) {
  SamplePicture ink = FacePicture(w, h);
  for (const PtsWords& l : lines) DrawFaceText(ink, l.x, l.y, l.text, 0xFFFF);
  const auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && ink.pixels[static_cast<size_t>(y) * w + x] != 0; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (inked(x, y)) {
        p[0] = p[1] = p[2] = 255;
        continue;
      }
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = inked(x + dx, y + dy);
      if (edge) p[0] = p[1] = p[2] = 0;
    }
}

// A JPEG of w x h: a shaded ground, the corner block (48 x 48) in (r, g, b) with the game's name on it, and the
// lines that say what to do.
// The block begins at row `blockTop` (a game that writes at the picture's top-left keeps its text on the ground).
std::string PtsBackground(int w, int h, uint8_t r, uint8_t g, uint8_t b, const std::u32string& sign, const std::vector<PtsWords>& lines = {},
                          int blockTop = 0) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (x < 48 && y < 48 && y >= blockTop) p[0] = r, p[1] = g, p[2] = b;
      else p[0] = static_cast<uint8_t>(40 + y * 60 / h), p[1] = static_cast<uint8_t>(60 + x * 60 / w), p[2] = 50;
    }
  LabelCornerBlock(rgb, w, 48, sign);
  PtsWriteWords(rgb, w, h, lines);
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

// The fishing pond (800 x 600): grassy banks, and blue water with light ripples where a net can be cast (the
// pool at the waterfall's foot, (234, 277)-(576, 320), and the pond, (40, 320)-(782, 500)); the yellow corner
// tells the picture; on the bank right of the pool, under the catch counts, how to cast.
std::string FishBackground() {
  const int w = 800, h = 600;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool water = (x >= 234 && x < 576 && y >= 277 && y < 320) || (x >= 40 && x < 782 && y >= 320 && y < 500);
      if (x < 48 && y < 48) p[0] = 230, p[1] = 230, p[2] = 30;
      else if (water && (x + 3 * y) % 47 < 3) p[0] = 150, p[1] = 200, p[2] = 240;  // ripples
      else if (water) p[0] = 30, p[1] = static_cast<uint8_t>(90 + (y - 277) / 4), p[2] = 200;
      else p[0] = static_cast<uint8_t>(60 + y * 40 / h), p[1] = static_cast<uint8_t>(110 + x * 40 / w), p[2] = 50;
    }
  LabelCornerBlock(rgb, w, 48, U"打鱼");
  PtsWriteWords(rgb, w, h, {{588, 222, U"按住滑鼠蓄力，"}, {588, 242, U"量表满到绿色，"}, {588, 262, U"在鱼上放开撒网"}});
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

// The picture's rows from here down are a plain band (the board shows them at window rows 454 and below).
constexpr int kJigsawPlainFrom = 450;

// A jigsaw picture (seed 0..14): a landscape of 320 x 480 to be cut into pieces: a sky shading from the top
// with small clouds, a sun, a range of mountains, a lake with ripples and a meadow, and a large character in the middle that
// names the picture; every point differs a little from its neighbours, so no two pieces look alike.
std::vector<uint8_t> PtsJigsawRgb(int seed) {
  static const std::u32string kNames = U"山水风月花鸟云松竹梅兰菊春秋雪";
  const int w = 320, h = 480;
  SamplePicture word = FacePicture(w, h);
  DrawFaceTextCentred(word, w / 2, 230, kNames.substr(static_cast<size_t>(seed % 15), 1), 0xFFFF, 10);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const int sunX = 40 + seed * 17 % 240, sunY = 60 + seed * 7 % 40;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double ridge = 200 + 40 * std::sin((x + seed * 23) / 37.0) + 20 * std::sin((x + seed * 11) / 13.0);
      int r, g, b;
      if (y < ridge) {  // the sky
        r = 90 + y / 4 + x / 16, g = 140 + y / 5, b = 230 - x / 12;
        // Small clouds strewn over it (as the meadow's flowers), large enough to show in the thumbnail, so
        // that two pieces of sky differ at a glance and not only by the faint shading.
        const int kx = x / 20, ky = y / 15, hash = (kx * 37 + ky * 101 + seed * 13) % 89;
        const int px = kx * 20 + 5 + hash % 9, py = ky * 15 + 4 + hash % 7;
        if (hash % 3 != 0 && (x - px) * (x - px) + 4 * (y - py) * (y - py) <= 30) r = 245, g = 245, b = 250 - hash % 4 * 20;
        const int dx = x - sunX, dy = y - sunY;
        if (dx * dx + dy * dy < 26 * 26) r = 250, g = 200 + dy / 2, b = 60 + dx / 2;
      } else if (y < 330) {  // the mountains
        r = 70 + (y - 200) / 3 + x / 20, g = 90 + x / 10, b = 80 + (seed * 9) % 40;
      } else if (y < 400) {  // the lake
        r = 40 + x / 20, g = 90 + (y - 330), b = 170 + ((x / 9 + y / 3) % 5) * 8;
      } else {  // the meadow, strewn with flowers of four colours, so that its pieces differ at a glance
        r = 60 + x / 8, g = 150 + (y - 400) / 2, b = 40 + ((x + y) % 7) * 4;
        const int cx = x / 16, cy = (y - 400) / 12, hash = (cx * 73 + cy * 151 + seed * 29) % 97;
        const int fx = cx * 16 + 4 + hash % 8, fy = 400 + cy * 12 + 3 + hash % 6;
        static constexpr int kFlower[4][3] = {{240, 40, 40}, {250, 230, 60}, {250, 250, 250}, {170, 60, 220}};
        if (hash % 3 != 0 && (x - fx) * (x - fx) + (y - fy) * (y - fy) <= 6) {
          const int* c = kFlower[hash % 4];
          r = c[0], g = c[1], b = c[2];
        }
      }
      if (word.pixels[static_cast<size_t>(y) * w + x]) r = 250, g = 240 - y / 8, b = 200 - x / 4;
      // The board's lowest rows lie under the HUD's bottom strip: a plain band of earth there, so that every
      // piece shows its face above the strip.
      if (y >= kJigsawPlainFrom) r = 90, g = 70, b = 50;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
    }
  return rgb;
}

// Its thumbnail (100 x 150), the same landscape shrunk.
std::string PtsJigsawThumbnail(const std::vector<uint8_t>& rgb) {
  SamplePicture t = FacePicture(100, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 100; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y * 480 / 150) * 320 + x * 320 / 100) * 3];
      t.pixels[static_cast<size_t>(y) * 100 + x] = plat::Rgb565(p[0], p[1], p[2]) | 0x0020;
    }
  return PalettedFaceEntry(t);
}

// The five creatures of the poison game ("Poison01": 92 x 60 cells, four walking frames in the columns, two
// rows per kind, left-facing first): each kind a body of its own colour with its name's character (toad 蟾,
// snake 蛇, scorpion 蝎, centipede 蜈, spider 蛛), a head on the side it faces and legs that move from
// frame to frame. The body fills the part of the cell that a press takes (the kind's hit box), so that a press
// on what shows of a creature takes it; only the thin legs reach out of it.
std::string PoisonCreatures() {
  struct PoisonLook {
    uint16_t body;
    char32_t name;
    int x, y, w, h;  // the hit box in the cell
  };
  const PoisonLook looks[5] = {{0x2E05, U'蟾', 6, 6, 55, 35},
                               {0xFC60, U'蛇', 17, 16, 54, 31},
                               {0xA81F, U'蝎', 24, 19, 34, 29},
                               {0x05FF, U'蜈', 17, 21, 57, 24},
                               {0xF8A3, U'蛛', 13, 24, 58, 19}};
  const int kindOfRow[10] = {1, 1, 0, 0, 3, 3, 2, 2, 4, 4};
  SamplePicture p = FacePicture(4 * 92, 10 * 60);
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 4; ++col) {
      const PoisonLook& look = looks[kindOfRow[row]];
      const int left = col * 92 + look.x, top = row * 60 + look.y, right = left + look.w, bottom = top + look.h;
      const bool facesLeft = row % 2 == 0;
      for (int leg = 0; leg < 4; ++leg) {  // the legs step by one frame's stride
        const int lx = left + 6 + leg * (look.w - 15) / 3 + ((col + leg) % 2) * 3;
        FillFaceRect(p, lx, top - 4, lx + 3, bottom + 4, 0x4208);
      }
      FillFaceRect(p, left, top, right, bottom, look.body);
      FrameFaceRect(p, left, top, right, bottom, 0x2104, 2);
      const int headX = facesLeft ? left + 6 : right - 7, headY = (top + bottom) / 2;
      FillFaceDisc(p, facesLeft ? headX - 2 : headX + 2, headY - 3, 2, 0xFFFF);  // the eye on the side it faces
      DrawFaceTextCentred(p, (left + right) / 2, headY, std::u32string(1, look.name), 0x0841, look.h >= 34 ? 2 : 1);
    }
  return PalettedFaceEntry(p);
}

// The jar's five opening frames (105 x 94 each, a brown jar with 罐 on it and a dark mouth that widens) and
// the wanted box at (525, 0)-(605, 80): a pale frame the wanted creature is drawn into.
std::string PoisonJar() {
  SamplePicture p = FacePicture(6 * 105, 94);
  for (int i = 0; i < 5; ++i) {
    const int x = i * 105;
    FillFaceRect(p, x + 10, 14, x + 95, 90, 0x8B20);
    FrameFaceRect(p, x + 10, 14, x + 95, 90, 0x5180, 3);
    FillFaceRect(p, x + 40 - 5 * i, 4, x + 65 + 5 * i, 16 + 2 * i, 0x2104);
    DrawFaceTextCentred(p, x + 52, 54, U"罐", 0xFF9B, 2);
  }
  FillFaceRect(p, 529, 4, 601, 76, 0xDEDB);
  FrameFaceRect(p, 525, 0, 605, 80, 0xB596, 4);
  return PalettedFaceEntry(p);
}

// A line of the given thickness from (x0, y0) to (x1, y1).
void PtsLine(SamplePicture& p, int x0, int y0, int x1, int y1, uint16_t colour, int thickness = 1) {
  const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int i = 0; i <= n; ++i) {
    const int x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
    FillFaceRect(p, x - thickness / 2, y - thickness / 2, x - thickness / 2 + thickness, y - thickness / 2 + thickness, colour);
  }
}

// The eagles ("Eagle": 160 x 160 cells, eight wing frames, row 0 flying right, row 1 flying left): a bird seen
// from the side in the cell's own colour (one per frame and direction), its head, yellow beak and eye on the
// side it flies to, the wings beating from frame to frame, talons below, and 鹰 on its body; the man lands on
// its back.
std::string EagleSheet() {
  SamplePicture p = FacePicture(8 * 160, 2 * 160);
  for (int i = 0; i < 16; ++i) {
    const uint16_t c = static_cast<uint16_t>(0x6A69 + 0x0821 * (i % 8) + 0x2000 * (i / 8));
    const int x = (i % 8) * 160, y = (i / 8) * 160, frame = i % 8;
    const bool right = i < 8;
    const int wingTip = (right ? 56 : 104) + (frame < 4 ? frame : 8 - frame) * (right ? 8 : -8);  // the wings beat
    FillFaceRect(p, x + 44, y + 58, x + 116, y + 96, c);  // the body
    FillFaceTriangle(p, x + 50, y + 62, x + 110, y + 62, x + wingTip, y + 30, c);  // the near wing
    FillFaceRect(p, x + wingTip - 8, y + 30, x + wingTip + 8, y + 36, c);  // its tip feathers, level at every beat
    FillFaceTriangle(p, right ? x + 44 : x + 116, y + 64, right ? x + 44 : x + 116, y + 90, right ? x + 30 : x + 130, y + 77, c);  // the tail
    for (int t = 0; t < 2; ++t) FillFaceRect(p, x + 66 + 22 * t, y + 96, x + 72 + 22 * t, y + 125, c);  // the talons
    const int headX = right ? x + 118 : x + 42;
    FillFaceDisc(p, headX, y + 60, 11, c);
    FillFaceTriangle(p, headX + (right ? 8 : -8), y + 56, headX + (right ? 8 : -8), y + 66, headX + (right ? 12 : -12), y + 61, 0xFFE0);
    FillFaceDisc(p, headX + (right ? 4 : -4), y + 57, 2, 0xFFFF);
    DrawFaceTextCentred(p, x + 80, y + 78, U"鹰", 0xFFFF);
  }
  return PalettedFaceEntry(p);
}

// The man of the eagle ride ("EagleMan": 62 x 62 cells in four columns and three rows, each in its own green):
// a figure with a head, a body, arms and legs, facing the way of his cell; the rising cells lift his arms, the
// falling ones turn him over; and the life icon, a small man, at (138, 98)-(155, 120).
std::string EagleManSheet() {
  SamplePicture p = FacePicture(4 * 62, 3 * 62);
  for (int i = 0; i < 12; ++i) {
    const uint16_t c = static_cast<uint16_t>(0x03E0 + 0x0801 * i);
    const int x = (i % 4) * 62, y = (i / 4) * 62;
    if (i == 6) continue;  // the life icon's cell
    const bool left = i % 2 == 1, rising = i == 4 || i == 5, falling = i >= 8;
    const int headY = falling ? y + 46 : y + 14;
    FillFaceDisc(p, x + 31, headY, 7, 0xFE90);  // the head
    FillFaceDisc(p, x + 31 + (left ? -3 : 3), headY - 1, 1, 0x0000);
    const int bodyTop = falling ? y + 20 : y + 22;
    FillFaceRect(p, x + 23, bodyTop, x + 40, bodyTop + 18, c);  // the body
    if (rising) {
      PtsLine(p, x + 24, bodyTop + 2, x + 14, bodyTop - 12, c, 4);
      PtsLine(p, x + 38, bodyTop + 2, x + 48, bodyTop - 12, c, 4);
    } else {
      PtsLine(p, x + 24, bodyTop + 2, x + 14, bodyTop + 16, c, 4);
      PtsLine(p, x + 38, bodyTop + 2, x + 48, bodyTop + 16, c, 4);
    }
    const int legFrom = falling ? bodyTop : bodyTop + 18, legTo = falling ? y + 4 : y + 58;
    FillFaceRect(p, x + 24, std::min(legFrom, legTo), x + 30, std::max(legFrom, legTo), c);
    FillFaceRect(p, x + 33, std::min(legFrom, legTo), x + 39, std::max(legFrom, legTo), c);
    DrawFaceText(p, x + 27, bodyTop + 1, U"人", 0xFFFF);
  }
  const uint16_t icon = static_cast<uint16_t>(0x03E0 + 0x0801 * 6);
  FillFaceDisc(p, 146, 102, 4, 0xFE90);
  FillFaceRect(p, 141, 106, 152, 114, icon);
  FillFaceRect(p, 141, 114, 145, 120, icon);
  FillFaceRect(p, 148, 114, 152, 120, icon);
  return PalettedFaceEntry(p);
}

// A swimming fish sheet ("FishNear", "NearFish2": 119 x 65 cells, eleven frames in the columns, one row per
// direction: right, down, left, up): the body a block in the frame's colour (one per column), a tail behind it
// that beats from frame to frame, a fin, and an eye at the head; a fish swimming down or up shows its head
// lowered or raised.
std::string SwimmingFishSheet(uint16_t base, uint16_t step, uint16_t fin) {
  SamplePicture p = FacePicture(11 * 119, 4 * 65);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 11; ++col) {
      const uint16_t c = static_cast<uint16_t>(base + step * col);
      const int x = col * 119, y = row * 65;
      const bool left = row == 2 || (row == 3 && col % 2 == 1);
      FillFaceRect(p, x + 14, y + 14, x + 105, y + 51, c);
      const int beat = col % 3 - 1;
      if (left) FillFaceTriangle(p, x + 105, y + 32, x + 118, y + 16 + beat * 4, x + 118, y + 48 + beat * 4, fin);
      else FillFaceTriangle(p, x + 14, y + 32, x + 1, y + 16 + beat * 4, x + 1, y + 48 + beat * 4, fin);
      FillFaceTriangle(p, x + 50, y + 14, x + 70, y + 14, x + 58, y + 4, fin);  // the back fin
      const int eyeX = left ? x + 26 : x + 93, eyeY = row == 1 ? y + 40 : row == 3 ? y + 22 : y + 28;
      FillFaceDisc(p, eyeX, eyeY, 5, 0xFFFF);
      FillFaceDisc(p, eyeX, eyeY, 2, 0x0000);
      FillFaceRect(p, left ? x + 14 : x + 101, y + 36, left ? x + 18 : x + 105, y + 40, 0x0000);  // the mouth
    }
  return PalettedFaceEntry(p);
}

// A fish dropping down the waterfall ("FishFar": 44 x 66 frames, stacked): head down, tail up, beating.
std::string DroppingFishSheet() {
  SamplePicture p = FacePicture(44, 10 * 66);
  for (int i = 0; i < 10; ++i) {
    const uint16_t c = static_cast<uint16_t>(0xFD20 + 0x0841 * i);
    const int y = i * 66;
    FillFaceRect(p, 10, y + 16, 34, y + 56, c);
    FillFaceTriangle(p, 22, y + 18, 6 + (i % 2) * 4, y + 2, 38 - (i % 2) * 4, y + 2, 0xC300);
    FillFaceDisc(p, 16, y + 48, 3, 0xFFFF);
    FillFaceDisc(p, 28, y + 48, 3, 0xFFFF);
  }
  return PalettedFaceEntry(p);
}

// The waterfall ("WaterFall": four frames of 238 x 410, stacked, drawn without the key from 70 rows above the
// window): dark rock on both sides and white-streaked water falling between them, the streaks a step lower in
// each frame.
std::string WaterfallSheet() {
  SamplePicture p = FacePicture(238, 4 * 410);
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < 410; ++y)
      for (int x = 0; x < 238; ++x) {
        const int edge = 24 + (y / 23 % 3) * 4;
        uint16_t c;
        if (x < edge || x >= 238 - edge) c = static_cast<uint16_t>(0x4A49 + ((x / 6 + y / 9) % 3) * 0x0841);
        else if ((x * 5 + (y - i * 12) / 3 * 7) % 41 < 4) c = 0xFFFF;
        else c = static_cast<uint16_t>(0x23DB + ((y - i * 12 + 4000) / 16 % 3) * 0x0821);
        p.pixels[static_cast<size_t>(i * 410 + y) * 238 + x] = c;
      }
  return PalettedFaceEntry(p);
}

// The fishing pointer ("Cursor" while the gauge charges, "Cursor2" once it is full: five frames of 32 x 32,
// stacked, drawn centred on the pointer): a net's hoop round a cross whose middle is the point of the cast,
// white (not yet) or green (cast now), its rim turning from frame to frame.
std::string FishPointer(uint16_t colour) {
  SamplePicture p = FacePicture(32, 5 * 32);
  for (int i = 0; i < 5; ++i) {
    const int y = i * 32;
    for (int a = 0; a < 36; ++a) {
      if ((a + i * 2) % 6 == 0) continue;  // gaps in the rim that turn
      const double t = a * 3.14159265 / 18;
      FillFaceRect(p, 16 + static_cast<int>(12 * std::cos(t)) - 1, y + 16 + static_cast<int>(12 * std::sin(t)) - 1,
                   16 + static_cast<int>(12 * std::cos(t)) + 1, y + 16 + static_cast<int>(12 * std::sin(t)) + 1, colour);
    }
    FillFaceRect(p, 15, y + 9, 17, y + 24, colour);
    FillFaceRect(p, 9, y + 15, 24, y + 17, colour);
    FillFaceRect(p, 15, y + 15, 17, y + 17, 0x0001);  // the cast's point
  }
  return PalettedFaceEntry(p);
}

// A small fish icon in one colour, its head to the left (the counts' icons).
std::string FishIcon(uint16_t colour) {
  SamplePicture p = FacePicture(32, 24);
  FillFaceRect(p, 4, 6, 24, 18, colour);
  FillFaceTriangle(p, 24, 12, 31, 3, 31, 21, colour);
  FillFaceDisc(p, 9, 10, 2, 0xFFFF);
  return PalettedFaceEntry(p);
}

// The casting arm ("FishHand": 620 x 200 frames, stacked): a rod swinging from the lower left out over the
// pond, with its line.
std::string FishingArm() {
  SamplePicture p = FacePicture(620, 6 * 200);
  for (int i = 0; i < 6; ++i) {
    const int y = i * 200, tipX = 200 + i * 70, tipY = y + 20 + i * 10;
    FillFaceDisc(p, 30, y + 180, 16, 0xFE90);  // the hand
    PtsLine(p, 30, y + 180, tipX, tipY, 0xBC40, 6);
    PtsLine(p, tipX, tipY, tipX + 20, tipY + 60, 0xFFFF, 1);
  }
  return PalettedFaceEntry(p);
}

// The net ("FishKF": 306 x 169 frames on a 171-pixel stride): a round mesh opening as it falls.
std::string FishingNet() {
  SamplePicture p = FacePicture(306, 7 * 171);
  for (int i = 0; i < 7; ++i) {
    const uint16_t c = static_cast<uint16_t>(0x8C71 + 0x0841 * i);
    const int y = i * 171, r = 30 + i * 10, cx = 153, cy = y + 85;
    for (int v = -r; v <= r; v += 10) {
      const int half = static_cast<int>(std::sqrt(static_cast<double>(r * r - v * v)));
      PtsLine(p, cx - half, cy + v * 8 / 10, cx + half, cy + v * 8 / 10, c, 2);
      PtsLine(p, cx + v, cy - half * 8 / 10, cx + v, cy + half * 8 / 10, c, 2);
    }
  }
  return PalettedFaceEntry(p);
}

// A splash ("FishCol" a catch, "EmptyCol" an empty net: 200 x 302 frames, stacked, each a step lighter): a
// column of water rising with drops around it; the catch's holds a fish leaping out.
std::string FishSplash(uint16_t base, bool caught) {
  SamplePicture p = FacePicture(200, 6 * 302);
  for (int i = 0; i < 6; ++i) {
    const uint16_t c = static_cast<uint16_t>(base + 0x0841 * i);
    const int y = i * 302, top = y + 240 - i * 30;
    FillFaceTriangle(p, 60, y + 290, 140, y + 290, 100, top, c);
    for (int d = 0; d < 8; ++d) FillFaceDisc(p, 40 + d * 17, top + 20 + (d * 37) % 50, 5, c);
    if (caught) {
      FillFaceRect(p, 80, top - 30, 120, top - 10, 0xFC60);
      FillFaceTriangle(p, 120, top - 20, 134, top - 32, 134, top - 8, 0xFC60);
      FillFaceDisc(p, 88, top - 22, 3, 0xFFFF);
    }
  }
  return PalettedFaceEntry(p);
}

// The ward (640 x 480): a dark blue wall above a darker floor, so that the game's red and yellow texts stand
// out; the green corner, named 医病, tells the picture.
std::string HosBackground() {
  const int w = 640, h = 480;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (x < 48 && y < 48) px[0] = 30, px[1] = 200, px[2] = 30;
      else if (y < 330) px[0] = 24, px[1] = static_cast<uint8_t>(30 + y / 20), px[2] = static_cast<uint8_t>(70 + x / 40);
      else px[0] = 40, px[1] = 32, px[2] = static_cast<uint8_t>(48 + ((x / 40 + y / 30) % 2) * 8);
    }
  LabelCornerBlock(rgb, w, 48, U"医病");
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

// The ward's patients ("PMLeft", "PMMid", "PMMRight": six frames of 70 x 90, stacked): a man in bed, his head
// on a white pillow, a blanket of the kind's colour with 病 on it, breathing from frame to frame.
std::string HosPatients(uint16_t blanket) {
  SamplePicture p = FacePicture(70, 6 * 90);
  for (int i = 0; i < 6; ++i) {
    const int y = i * 90, breath = (i < 3 ? i : 5 - i);
    FillFaceRect(p, 2, y + 70, 68, y + 88, 0x8A22);             // the bed
    FillFaceRect(p, 6, y + 8, 64, y + 24, 0xFFFF);              // the pillow
    FillFaceDisc(p, 35, y + 18, 11, 0xFE90);                    // the head
    FillFaceDisc(p, 31, y + 16, 1, 0x0000);
    FillFaceDisc(p, 39, y + 16, 1, 0x0000);
    FillFaceRect(p, 30, y + 22, 40, y + 24, 0xA000);            // a pained mouth
    FillFaceRect(p, 4, y + 30 - breath, 66, y + 72, blanket);   // the blanket
    FrameFaceRect(p, 4, y + 30 - breath, 66, y + 72, 0x4208, 2);
    DrawFaceTextCentred(p, 35, y + 51, U"病", 0x0000, 2);
  }
  return PalettedFaceEntry(p);
}

// A dead patient ("SKL", "SKM", "SKR"): a grey gravestone with 亡.
std::string HosGrave(uint16_t stone) {
  SamplePicture p = FacePicture(60, 60);
  FillFaceRect(p, 10, 14, 50, 60, stone);
  FillFaceDisc(p, 30, 16, 20, stone);
  FrameFaceRect(p, 10, 14, 50, 60, 0x4208, 2);
  DrawFaceTextCentred(p, 30, 34, U"亡", 0x0000, 2);
  return PalettedFaceEntry(p);
}

// The rising soul ("Ghost": six frames of 60 x 90): a pale wisp with 魂.
std::string HosGhost() {
  SamplePicture p = FacePicture(60, 6 * 90);
  for (int i = 0; i < 6; ++i) {
    const int y = i * 90, sway = (i % 3) * 3 - 3;
    FillFaceDisc(p, 30 + sway, y + 26, 18, 0xDEFB);
    FillFaceTriangle(p, 14 + sway, y + 30, 46 + sway, y + 30, 30 - sway, y + 86, 0xDEFB);
    DrawFaceTextCentred(p, 30 + sway, y + 28, U"魂", 0x4208);
  }
  return PalettedFaceEntry(p);
}

// The angel ("Angel": seven frames of 75 x 90): a white robed figure with a golden halo and wings beating from
// frame to frame, and 天使 on the robe: it comes down to fetch a patient.
std::string HosAngel() {
  SamplePicture p = FacePicture(75, 7 * 90);
  for (int i = 0; i < 7; ++i) {
    const int y = i * 90, beat = (i < 4 ? i : 7 - i) * 4;
    FillFaceTriangle(p, 30, y + 34, 2, y + 18 + beat, 8, y + 64, 0xFFE0);   // the wings
    FillFaceTriangle(p, 45, y + 34, 73, y + 18 + beat, 67, y + 64, 0xFFE0);
    FillFaceRect(p, 20, y + 8, 56, y + 12, 0xFE00);                    // the halo
    FillFaceDisc(p, 37, y + 22, 9, 0xFE90);                            // the head
    FillFaceTriangle(p, 37, y + 30, 14, y + 88, 60, y + 88, 0xFFFF);        // the robe
    DrawFaceTextCentred(p, 37, y + 66, U"天使", 0xF800);
  }
  return PalettedFaceEntry(p);
}

// The medicine jar ("PosCan": four frames of 50 x 70): a green jar with 药 on it, its steam rising.
std::string HosJar() {
  SamplePicture p = FacePicture(50, 4 * 70);
  for (int i = 0; i < 4; ++i) {
    const int y = i * 70;
    FillFaceRect(p, 8, y + 24, 42, y + 68, 0x07E0);
    FrameFaceRect(p, 8, y + 24, 42, y + 68, 0x0300, 2);
    FillFaceRect(p, 16, y + 16, 34, y + 24, 0x0300);
    FillFaceDisc(p, 20 + i * 3, y + 10 - i, 3, 0xDEFB);
    DrawFaceTextCentred(p, 25, y + 46, U"药", 0x0000);
  }
  return PalettedFaceEntry(p);
}

// The needle ("Sword": two frames of 20 x 50, drawn with the frame's middle on the pointer): a silver needle,
// point down, its point at the frame's middle (10, 25), where the click strikes, its eye at the top, glinting;
// the frame's lower half stays clear.
std::string HosNeedle() {
  SamplePicture p = FacePicture(20, 2 * 50);
  for (int i = 0; i < 2; ++i) {
    const int y = i * 50;
    FillFaceRect(p, 8, y + 1, 12, y + 19, i == 0 ? 0xC618 : 0xFFFF);
    FrameFaceRect(p, 7, y + 1, 13, y + 7, 0x4208);
    FillFaceTriangle(p, 8, y + 19, 12, y + 19, 10, y + 25, 0xC618);
    FillFaceRect(p, 2, y + 9, 18, y + 12, 0xF81F);  // a coloured grip to see it by
  }
  return PalettedFaceEntry(p);
}

// The fruit game's sheet ("fruit" of "pic\vy_bmp.mrg"): row 0 of 40 x 40 cells holds the falling objects, five
// fruits (apple, orange, pear, melon, grapes, each its colour, a leaf and its character) and the bomb (black
// with a burning fuse and 炸); the splash at (0, 40)-(40, 80), a fruit burst on the ground (碎); the catcher's 120 x 110 cells (walking right in
// row 80-190, walking left in 190-300, standing at (0, 300)-(120, 410)): a man holding a basket before him,
// where a falling object is caught.
std::string FruitSheet() {
  SamplePicture p = FacePicture(480, 410);
  struct FruitLook {
    uint16_t colour;
    char32_t name;
  };
  const FruitLook looks[5] = {{0xF800, U'果'}, {0xFD20, U'橘'}, {0xFFE0, U'梨'}, {0x07E0, U'瓜'}, {0x901F, U'葡'}};
  for (int t = 0; t < 5; ++t) {
    FillFaceDisc(p, t * 40 + 20, 22, 15, looks[t].colour);
    FillFaceRect(p, t * 40 + 19, 2, t * 40 + 22, 8, 0x6180);
    FillFaceDisc(p, t * 40 + 25, 6, 3, 0x0400);
    DrawFaceTextCentred(p, t * 40 + 20, 23, std::u32string(1, looks[t].name), 0x0000);
  }
  FillFaceDisc(p, 220, 24, 14, 0x2104);
  PtsLine(p, 224, 10, 232, 3, 0xC618, 2);
  FillFaceDisc(p, 233, 3, 3, 0xFC00);
  DrawFaceTextCentred(p, 220, 25, U"炸", 0xF800);
  // The splash: a fruit burst on the ground, a flat puddle of juice with drops thrown up and 碎 on it. The game
  // centres the cell on the fruit's last place (460), and the control panel covers the orchard from 462 down, so
  // the puddle lies in the cell's upper half (at the catcher's feet), not at its foot under the panel.
  for (int y = 47; y < 62; ++y) {
    const int half = 19 - std::abs(y - 54) * 2;
    if (half > 0) FillFaceRect(p, 20 - half, y, 20 + half, y + 1, 0xF980);
  }
  for (int d = 0; d < 5; ++d) FillFaceDisc(p, 5 + d * 7, 45 - (d % 2) * 2 - (d == 2), 2, 0xFA60);
  DrawFaceTextCentred(p, 20, 54, U"碎", 0x0000);
  const auto catcher = [&](int x, int y, int frame, int dir) {
    const int step = dir == 0 ? 0 : (frame % 2 == 0 ? 6 : -6);
    FillFaceDisc(p, x + 60, y + 18, 11, 0xFE90);                       // the head
    FillFaceDisc(p, x + 60 + dir * 5, y + 16, 2, 0x0000);
    FillFaceRect(p, x + 46, y + 30, x + 74, y + 82, 0x841F);           // the body
    FillFaceRect(p, x + 47 + step, y + 82, x + 57 + step, y + 108, 0x2104);
    FillFaceRect(p, x + 63 - step, y + 82, x + 73 - step, y + 108, 0x2104);
    FillFaceRect(p, x + 34, y + 40, x + 86, y + 72, 0xA145);           // the basket held before him
    for (int k = 0; k < 5; ++k) FillFaceRect(p, x + 38 + k * 10, y + 42, x + 40 + k * 10, y + 70, 0x7100);
    FrameFaceRect(p, x + 34, y + 40, x + 86, y + 72, 0x7100, 2);
    FillFaceRect(p, x + 30, y + 36, x + 38, y + 44, 0xFE90);           // the hands on its rim
    FillFaceRect(p, x + 82, y + 36, x + 90, y + 44, 0xFE90);
  };
  for (int k = 0; k < 4; ++k) {
    catcher(k * 120, 80, k, 1);
    catcher(k * 120, 190, k, -1);
  }
  catcher(0, 300, 0, 0);
  return PalettedFaceEntry(p);
}

// The bee game's sheet ("bee" of "pic\vy_bmp.mrg"): the plain hive (0, 0)-(80, 100), a brown straw hive with
// its entrance; the two frames of the honey hive (0, 100)-(80, 200) and (80, 100)-(160, 200), a golden hive
// dripping honey with 蜜 on it, the drops moving; the bee flying left (280, 0)-(305, 25) and right (280,
// 25)-(305, 50), yellow with black stripes, white wings and its head on the side it flies to; the score icon
// (280, 120)-(320, 160), a bee.
std::string BeeSheet() {
  SamplePicture p = FacePicture(320, 200);
  const auto hive = [&](int x, int y, uint16_t body, uint16_t band) {
    for (int k = 0; k < 5; ++k) {
      const int half = 14 + k * 5 - (k == 4 ? 6 : 0);
      FillFaceRect(p, x + 40 - half, y + 12 + k * 16, x + 40 + half, y + 27 + k * 16, body);
      FillFaceRect(p, x + 40 - half, y + 26 + k * 16, x + 40 + half, y + 28 + k * 16, band);
    }
    FillFaceDisc(p, x + 40, y + 70, 7, 0x2104);  // the entrance
  };
  hive(0, 0, 0xA145, 0x6100);
  for (int f = 0; f < 2; ++f) {
    hive(f * 80, 100, 0xFE60, 0xC400);
    DrawFaceTextCentred(p, f * 80 + 40, 140, U"蜜", 0x8000, 2);
    for (int d = 0; d < 3; ++d) FillFaceDisc(p, f * 80 + 20 + d * 20, 190 - ((d + f) % 2) * 6, 4, 0xFFE0);
  }
  const auto bee = [&](int x, int y, bool left) {
    FillFaceRect(p, x + 5, y + 9, x + 20, y + 19, 0xFFE0);
    FillFaceRect(p, x + 9, y + 9, x + 11, y + 19, 0x0000);
    FillFaceRect(p, x + 14, y + 9, x + 16, y + 19, 0x0000);
    FillFaceDisc(p, left ? x + 4 : x + 21, y + 13, 3, 0x2104);
    FillFaceDisc(p, x + 10, y + 5, 4, 0xDFFF);
    FillFaceDisc(p, x + 15, y + 5, 4, 0xDFFF);
  };
  bee(280, 0, true);
  bee(280, 25, false);
  FillFaceRect(p, 286, 132, 316, 152, 0xFFE0);
  for (int s = 0; s < 3; ++s) FillFaceRect(p, 292 + s * 8, 132, 295 + s * 8, 152, 0x0000);
  FillFaceDisc(p, 285, 142, 5, 0x2104);
  FillFaceDisc(p, 298, 126, 6, 0xDFFF);
  FillFaceDisc(p, 308, 126, 6, 0xDFFF);
  return PalettedFaceEntry(p);
}

// The poison game's hand ("Poison04": 64 x 64 frames side by side): frames 0..4 a hand closing to grab,
// 3..5 the fist holding, 6 the open hand.
std::string PoisonHand() {
  SamplePicture p = FacePicture(7 * 64, 64);
  for (int i = 0; i < 7; ++i) {
    const int x = i * 64, close = i == 6 ? 0 : std::min(i, 4);
    FillFaceRect(p, x + 18, 28, x + 46, 58, 0xFE90);  // the palm
    FrameFaceRect(p, x + 18, 28, x + 46, 58, 0xB380);
    for (int f = 0; f < 4; ++f) {
      const int fx = x + 19 + f * 7, len = 22 - close * 5;
      FillFaceRect(p, fx, 28 - len, fx + 5, 28, 0xFE90);
      FrameFaceRect(p, fx, 28 - len, fx + 5, 28, 0xB380);
    }
    PtsLine(p, x + 18, 44, x + 6 + close * 3, 30 + close * 2, 0xFE90, 5);  // the thumb
  }
  return PalettedFaceEntry(p);
}

// The bee game's pointers ("cursor\Cur82_01.ani" .. "Cur82_03.ani", 32 x 32, the hot spot in the middle,
// where a press takes a bee): 1 the open hand, its fingers spread round the hot spot; 2 the empty swipe, a
// fist closed on nothing with strokes behind it; 3 the fist holding a bee, whose yellow and black body shows
// between the fingers.
std::string BeeCursor(int kind) {
  constexpr uint16_t kSkin = 0xFEF6, kLine = 0x8A22;  // the skin (250, 220, 180) and its edge
  SamplePicture p = FacePicture(32, 32);
  if (kind == 1) {
    FillFaceDisc(p, 16, 19, 7, kSkin);  // the palm
    for (int f = 0; f < 4; ++f) FillFaceRect(p, 9 + f * 4, 3 + (f == 0 || f == 3 ? 3 : 0), 12 + f * 4, 15, kSkin);
    FillFaceRect(p, 22, 14, 29, 17, kSkin);  // the thumb
    FillFaceRect(p, 12, 25, 21, 31, kSkin);  // the wrist
  } else {
    FillFaceDisc(p, 16, 16, 9, kSkin);  // the fist
    for (int f = 0; f < 3; ++f) FillFaceRect(p, 9, 9 + f * 5, 24, 10 + f * 5, kLine);  // the folded fingers
    FillFaceRect(p, 12, 24, 21, 31, kSkin);
    if (kind == 2) {
      for (int s = 0; s < 3; ++s) FillFaceRect(p, 0, 8 + s * 7, 5, 9 + s * 7, 0xFFFF);  // the swipe's strokes
    } else {
      FillFaceRect(p, 12, 12, 21, 20, 0xFFE0);  // the bee in the fist
      FillFaceRect(p, 14, 12, 16, 20, 0x0000);
      FillFaceRect(p, 18, 12, 19, 20, 0x0000);
      FillFaceDisc(p, 27, 7, 3, 0xDFFF);  // a wing sticking out
    }
  }
  testkit::CurSpec spec;
  spec.hotX = spec.hotY = 16;
  spec.pixel = [p](int x, int y) {
    const uint16_t c = p.pixels[static_cast<size_t>(y) * 32 + x];
    const bool edge = c == 0 && [&] {
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < 32 && ny < 32 && p.pixels[static_cast<size_t>(ny) * 32 + nx] != 0) return true;
      }
      return false;
    }();
    if (c == 0) return testkit::CursorPixel{0, 0, 0, edge};
    return testkit::CursorPixel{static_cast<uint8_t>((c >> 11) << 3), static_cast<uint8_t>(((c >> 5) & 63) << 2), static_cast<uint8_t>((c & 31) << 3), true};
  };
  testkit::AniSpec ani;
  ani.frames = {testkit::BuildCurFile(spec)};
  return testkit::BuildAniFile(ani);
}

// The intro picture "GMIST" of spot the difference and the river crossing (640 x 480, the blue corner block
// named 说明): the shaded ground with a pale sheet of paper where the games write their instructions, the one
// in blue from (170, 160), the other in cyan drawn round in black from (70, 120), so that both read.
std::string FindErrorIntroBackground() {
  std::vector<uint8_t> rgb(640 * 480 * 3);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
      if (x < 48 && y < 48) p[0] = 30, p[1] = 30, p[2] = 220;
      else if (x >= 60 && x < 620 && y >= 110 && y < 390) p[0] = 240, p[1] = 232, p[2] = 205;
      else p[0] = static_cast<uint8_t>(40 + y * 60 / 480), p[1] = static_cast<uint8_t>(60 + x * 60 / 640), p[2] = 50;
    }
  LabelCornerBlock(rgb, 640, 48, U"说明");
  return testkit::JpegBytes(rgb, 640, 480, 3, 90);
}

// The spot-the-difference game's hint token ("GDO"): a golden token with 令; a chance ("GCH"): an orange
// token with 机.
std::string FindErrorToken(uint16_t colour, const std::u32string& name) {
  SamplePicture p = FacePicture(30, 30, colour);
  FrameFaceRect(p, 0, 0, 30, 30, 0x4208, 2);
  DrawFaceTextCentred(p, 15, 15, name, 0x0000);
  return PalettedFaceEntry(p);
}

void AddPoisonToSpotContent(SampleFolder& f) {
  // The poison game.
  f.Archive("pic/VorGB.mrg").Add("PoisonBG", PtsBackground(640, 480, 200, 30, 30, U"毒物", {{86, 16, U"按住框里要的毒物，拖进罐里放开"}}));
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame.mrg");
  vor.Add("Poison01", PoisonCreatures());
  vor.Add("Poison02", CellGrid(227, 252, 5, 1, [](int i) { return static_cast<uint16_t>(0x4A49 + 0x0841 * i); }, 90));
  vor.Add("Poison03", PoisonJar());
  vor.Add("Poison04", PoisonHand());
  vor.Add("UDframe", PtsStrip(618, 11, 2, 0x8410, 0));
  vor.Add("LRframe", PtsRow(11, 480, 2, 0x8410, 0));
  // The eagle ride.
  testkit::MrgBuilder& gb2 = f.Archive("pic/VorGB2.mrg");
  // Each part of the valley says how to ride (the words scroll on with it), in the band between the top and
  // the middle eagles' flights.
  const std::vector<PtsWords> ride = {{200, 146, U"上方的鹰飞到人的头顶时，点一下滑鼠起跳，"}, {200, 166, U"落在它背上；跳上最高的鹰，就飞过一关"}};
  gb2.Add("m1", PtsBackground(640, 480, 240, 140, 20, U"骑鹰", ride));
  gb2.Add("m2", PtsBackground(640, 480, 240, 140, 20, U"骑鹰", ride));
  gb2.Add("m3", PtsBackground(640, 480, 240, 140, 20, U"骑鹰", ride));
  testkit::MrgBuilder& vor2 = f.Archive("pic/VorGame2.mrg");
  vor2.Add("Eagle", EagleSheet());
  vor2.Add("EagleMan", EagleManSheet());
  // The jigsaw: pictures, thumbnails; the spot-the-difference game's pictures share "pic\VorGame4.mrg".
  testkit::MrgBuilder& gb3 = f.Archive("pic/VorGB3.mrg");
  testkit::MrgBuilder& vor4 = f.Archive("pic/VorGame4.mrg");
  int seed = 0;
  for (char a : {'1', '2', '3'})
    for (char b : {'1', '2', '3', '4', '5'}) {
      const std::vector<uint8_t> rgb = PtsJigsawRgb(seed++);
      gb3.Add(std::string{a, 'Y', b}, testkit::JpegBytes(rgb, 320, 480, 3, 90));
      vor4.Add(std::string{a, 'S', b}, PtsJigsawThumbnail(rgb));
    }
  // The healing game.
  gb3.Add("HosBack", HosBackground());
  testkit::MrgBuilder& vor3 = f.Archive("pic/VorGame3.mrg");
  vor3.Add("PMLeft", HosPatients(0x5D3F));
  vor3.Add("PMMid", HosPatients(0xFD55));
  vor3.Add("PMMRight", HosPatients(0xAD60));
  vor3.Add("SKL", HosGrave(0x7BEF));
  vor3.Add("SKM", HosGrave(0x73AE));
  vor3.Add("SKR", HosGrave(0x6B6D));
  vor3.Add("Ghost", HosGhost());
  vor3.Add("Angel", HosAngel());
  vor3.Add("PosCan", HosJar());
  vor3.Add("Sword", HosNeedle());
  vor3.Add("LifeBar", PtsSolid(50, 5, 0xF800));
  // The spot-the-difference game.
  gb3.Add("GMIST", FindErrorIntroBackground());
  vor4.Add("GCH", FindErrorToken(0xFC00, U"机"));
  vor4.Add("GOO", CellGrid(24, 24, 1, 1, [](int) { return uint16_t{0x07E0}; }, 4));
  vor4.Add("GXX", CellGrid(24, 24, 1, 1, [](int) { return uint16_t{0xF800}; }, 4));
  vor4.Add("GDO", FindErrorToken(0xFFE0, U"令"));
  vor4.Add("GQU", PtsSolid(30, 30, 0x001F));
  for (int n = 1; n <= 15; ++n) {
    // Each picture has a black frame, so that its two copies side by side read as two pictures.
    const auto puzzle = static_cast<uint16_t>(0x2104 + 0x0821 * n);
    vor4.Add("GB" + std::to_string(n), CellGrid(286, 420, 1, 1, [=](int) { return puzzle; }, 3));
    for (int d = 1; d <= 20; ++d)
      vor4.Add("G" + std::to_string(n) + (d < 10 ? "0" : "") + std::to_string(d), PtsSolid(16, 16, static_cast<uint16_t>(0xF000 + n * 32 + d)));
  }
  // The fishing game.
  f.Archive("pic/CatchBG.mrg").Add("FishBG", FishBackground());
  testkit::MrgBuilder& catchPic = f.Archive("pic/CatchPic.mrg");
  catchPic.Add("WaterFall", WaterfallSheet());
  catchPic.Add("Cursor", FishPointer(0xFFFF));
  catchPic.Add("Cursor2", FishPointer(0x07E0));
  catchPic.Add("FishHand", FishingArm());
  catchPic.Add("FishKF", FishingNet());
  catchPic.Add("FishCol", FishSplash(0x5EDF, true));
  catchPic.Add("EmptyCol", FishSplash(0x9CF3, false));
  catchPic.Add("TableBG", PtsSolid(224, 14, 0x2104));
  catchPic.Add("Table", CellGrid(232, 28, 1, 1, [](int) { return uint16_t{0xCE59}; }, 3));
  catchPic.Add("FishRed", PtsSolid(8, 10, 0xF800));
  catchPic.Add("Yellow", PtsSolid(8, 10, 0xFFE0));
  catchPic.Add("green", PtsSolid(8, 10, 0x07E0));
  catchPic.Add("FishLeft", FishIcon(0xFB00));
  catchPic.Add("FishLeft2", FishIcon(0x051F));
  // Snow: a few flakes per frame.
  {
    const int w = 800, h = 525 * 3;
    std::vector<uint16_t> palette{0, 0xFFFF};
    std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < 600; ++i) {
      const int x = (i * 197) % (w - 2), y = (i * 131) % (h - 2);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) indices[static_cast<size_t>(y + dy) * w + x + dx] = 1;
    }
    catchPic.Add("snow", testkit::Mem8bitEntryBytes(w, h, palette, indices));
  }
  catchPic.Add("FishFar", DroppingFishSheet());
  catchPic.Add("FishNear", SwimmingFishSheet(0xFA00, 0x0020, 0xA000));
  catchPic.Add("NearFish2", SwimmingFishSheet(0x401F, 0x0040, 0x0010));
  // The fruit and bee games.
  testkit::MrgBuilder& vyJpg = f.Archive("pic/vy_jpg.mrg");
  vyJpg.Add("fruit", PtsBackground(640, 480, 220, 40, 220, U"接果", {{300, 6, U"点一下地面，人就走去那里；"}, {300, 26, U"用篮子接果子，别接炸弹"}}, 26));
  vyJpg.Add("bee", PtsBackground(640, 480, 40, 220, 220, U"捉蜂", {{200, 152, U"按住一只蜜蜂，拖到标着蜜的蜂巢上放开"}}));
  testkit::MrgBuilder& vyBmp = f.Archive("pic/vy_bmp.mrg");
  vyBmp.Add("fruit", FruitSheet());
  vyBmp.Add("bee", BeeSheet());
  for (int k = 1; k <= 3; ++k) f.progFiles["cursor/Cur82_0" + std::to_string(k) + ".ani"] = BeeCursor(k);
}

const TSampleRegistration kPoisonToSpot("poison_to_spot", AddPoisonToSpotContent);

}  // namespace sampledata_poison_to_spot
}  // namespace sampledata
