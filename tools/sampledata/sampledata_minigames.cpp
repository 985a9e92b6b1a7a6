// Sample pictures of the scene mini-games: the digit board ("Number", "Number01", "NumBoard", the digits
// drawn as yellow numerals so that a count can be read) and the
// drinking contest's sheets in "pic\VorGame.mrg": "Drink01" the bearded opponent behind his table, raising his
// bowl in three drinking frames, his idle picture with his bowl before him in which his wine rises; "Drink02"
// the player standing at the right, his three drinking frames and the last sip, his idle picture holding the
// bowl out, the rounded bowl, the wine shaped as its inside and two frames of wine spilling over its rim;
// "WineQty" the gauge; and the contest's background "DrinkBG" (a JPEG of 640 x 480, a red block in its
// top-left corner, the instructions on a board on the wall, the owner of each gauge named under it) in
// "pic\VorGB.mrg".
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sampledata_people.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_minigames {

struct Cell {
  int left, top, right, bottom;
  uint16_t colour;
};

// A paletted sheet: black (transparent) with the cells filled, later cells over earlier ones.
std::string Sheet(int w, int h, const std::vector<Cell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const Cell& c : cells) {
    palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A row of digit cells, cell i showing the numeral first + i, yellow with a dark edge (black stays
// transparent).
std::string DigitRow(int cellW, int cellH, int count, int first) {
  SamplePicture p = FacePicture(cellW * count, cellH);
  for (int i = 0; i < count; ++i) {
    const std::u32string digit(1, U'0' + first + i);
    for (int d : {-2, 2}) {
      DrawFaceTextCentred(p, i * cellW + cellW / 2 + d, cellH / 2, digit, 0x2104, 3);
      DrawFaceTextCentred(p, i * cellW + cellW / 2, cellH / 2 + d, digit, 0x2104, 3);
    }
    DrawFaceTextCentred(p, i * cellW + cellW / 2, cellH / 2, digit, 0xFFE0, 3);
  }
  return PalettedFaceEntry(p);
}

// The contest's room: a wall with the instructions on a dark board (right of where the chat rows may lie,
// under the game's own calls at the top), the floor, the corner block, and under each gauge whose it is.
std::string DrinkBackground() {
  const int w = 640, h = 480;
  SamplePicture p = FacePicture(w, h, 0);
  FillFaceRect(p, 0, 0, w, 301, 0x4186);  // the wall
  for (int x = 0; x < w; x += 80) FillFaceRect(p, x, 0, x + 3, 301, 0x3104);  // its beams
  FillFaceRect(p, 0, 301, w, h, 0x6A25);  // the floor
  FillFaceRect(p, 0, 0, 48, 48, 0xC945);  // the corner block
  FillFaceRect(p, 214, 70, 530, 114, 0x2104);
  FrameFaceRect(p, 214, 70, 530, 114, 0x8C51);
  DrawFaceTextCentred(p, 372, 82, U"按住左键往碗里倒酒，松开就喝", 0xFFFF);
  DrawFaceTextCentred(p, 372, 102, U"别倒过碗口；谁的酒量先满谁赢", 0xFFE0);
  // Under each gauge whose it is: the opponent's on the left, the player's on the right.
  FillFaceRect(p, 12, 360, 88, 384, 0x2104);
  DrawFaceTextCentred(p, 50, 372, U"对手酒量", 0xFFFF);
  FillFaceRect(p, 552, 360, 628, 384, 0x2104);
  DrawFaceTextCentred(p, 590, 372, U"你的酒量", 0xFFE0);
  return FaceJpeg(p, 90);
}

constexpr uint16_t kBowlWall = 0x8C51, kBowlInside = 0x632C, kPlayerWine = 0xB000, kOpponentWine = 0xA000;

// The player's bowl, 61 x 53 at (x, y): a rounded bowl with a light rim, empty inside; `wine` paints only
// what lies inside it, from row `fromRow` down (the wine's own picture: the rest stays transparent).
void PaintPlayerBowl(SamplePicture& p, int x, int y, bool wine, int fromRow = 0) {
  for (int r = 0; r < 53; ++r) {
    const int half = 30 - r * r * 12 / (52 * 52);
    if (wine) {
      if (r >= fromRow && r >= 1 && r < 50) FillFaceRect(p, x + 30 - half + 3, y + r, x + 30 + half - 2, y + r + 1, kPlayerWine);
      continue;
    }
    if (r < 3 || r >= 50) FillFaceRect(p, x + 30 - half, y + r, x + 31 + half, y + r + 1, r < 3 ? 0xCE59 : kBowlWall);
    else {
      FillFaceRect(p, x + 30 - half, y + r, x + 31 + half, y + r + 1, kBowlWall);
      FillFaceRect(p, x + 30 - half + 3, y + r, x + 30 + half - 2, y + r + 1, kBowlInside);
    }
  }
}

// A small bowl held in a hand (the drinking frames), filled when `full`.
void PaintHandBowl(SamplePicture& p, int cx, int cy, bool full, int tilt = 0) {
  for (int r = 0; r < 12; ++r) {
    const int half = 12 - r * r / 12;
    FillFaceRect(p, cx - half + tilt * (11 - r) / 4, cy + r, cx + half + 1 + tilt * (11 - r) / 4, cy + r + 1,
                 r < 2 ? 0xCE59 : r < 4 && full ? kPlayerWine : kBowlWall);
  }
}

// The opponent behind his table, 119 (drinking) or 145 (idle) wide, his figure from (x0, y0): a bearded
// drinker in a brown robe.
FaceFigure OpponentFigure(int x0, int y0) {
  FaceFigure f;
  f.cx = x0 + 54;
  f.top = y0 + 2;
  f.height = 164;
  f.seated = true;
  f.robe = 0x8A22;
  f.hair = 0x18C3;
  f.look = 1;
  return f;
}

std::string OpponentSheet() {
  SamplePicture p = FacePicture(557, 297);
  // Drinking: the bowl comes up to his mouth (1), he drinks (2), he throws his head back (3).
  for (int k = 0; k < 3; ++k) {
    FaceFigure f = OpponentFigure(k * 119, 0);
    const int hx = f.cx + (k == 0 ? 28 : 20), hy = f.top + (k == 0 ? 80 : k == 1 ? 44 : 30);
    f.rightHandX = hx, f.rightHandY = hy;
    f.leftHandX = f.cx - 24, f.leftHandY = f.top + 120;
    f.headTilt = k == 2 ? -4 : 0;
    DrawFaceFigure(p, f);
    FillFaceRect(p, f.cx + f.headTilt - 9, f.top + 28, f.cx + f.headTilt + 10, f.top + 36, f.hair);  // his beard
    PaintHandBowl(p, hx - 2, hy - 10, k == 0, k == 2 ? -6 : k == 1 ? -3 : 0);
  }
  // His wine: only inside his bowl's walls (the wine rises in the idle picture's bowl).
  FillFaceRect(p, 111, 145, 145, 297, kBowlWall);
  FillFaceRect(p, 113, 145, 143, 297, kOpponentWine);
  // Idle: his hands on the table, his bowl in front of him on the right (empty; the wine rises in it).
  {
    FaceFigure f = OpponentFigure(145, 145);
    f.leftHandX = f.cx - 30, f.leftHandY = 145 + 120;
    f.rightHandX = f.cx + 40, f.rightHandY = 145 + 118;
    DrawFaceFigure(p, f);
    FillFaceRect(p, f.cx - 9, f.top + 28, f.cx + 10, f.top + 36, f.hair);
    FillFaceRect(p, 145 + 111, 145 + 92, 145 + 145, 290, kBowlWall);
    FillFaceRect(p, 145 + 113, 145 + 95, 145 + 143, 289, kBowlInside);
    FillFaceRect(p, 145 + 109, 145 + 92, 290, 145 + 95, 0xCE59);  // the rim
  }
  // His table: a wooden top, its front board and two legs.
  FillFaceRect(p, 290, 150, 557, 176, 0xB3A6);
  FillFaceRect(p, 290, 176, 557, 184, 0x7A40);
  FillFaceRect(p, 300, 184, 547, 230, 0x9AE4);
  FrameFaceRect(p, 300, 184, 547, 230, 0x7A40, 2);
  FillFaceRect(p, 306, 230, 326, 297, 0x7A40);
  FillFaceRect(p, 521, 230, 541, 297, 0x7A40);
  return PalettedFaceEntry(p);
}

// The player, standing at the right and facing the opponent, 193 x 289 a frame.
FaceFigure PlayerFigure(int x0) {
  FaceFigure f;
  f.cx = x0 + 105;
  f.top = 12;
  f.height = 272;
  f.robe = 0x2A8A;
  f.legs = 0x18E6;
  f.look = -1;
  f.legSpread = 10;
  return f;
}

std::string PlayerSheet() {
  SamplePicture p = FacePicture(1012, 289);
  // Drinking (1..3) and the last sip of an empty bowl: the bowl at his chest, at his mouth, tipped up.
  for (int k = 0; k < 4; ++k) {
    const int x0 = k < 3 ? k * 193 : 579;
    FaceFigure f = PlayerFigure(x0);
    const int stage = k < 3 ? k : 1;
    const int hx = f.cx - (stage == 0 ? 44 : 36), hy = f.top + (stage == 0 ? 96 : stage == 1 ? 46 : 30);
    f.leftHandX = hx, f.leftHandY = hy;
    f.rightHandX = f.cx + 34, f.rightHandY = f.top + 150;
    f.headTilt = stage == 2 ? 6 : 0;
    DrawFaceFigure(p, f);
    PaintHandBowl(p, hx + 4, hy - 12, k < 2 && stage == 0, stage == 2 ? 6 : stage == 1 ? 3 : 0);
  }
  // Idle: he holds his bowl out before him (the bowl itself is drawn at his left hand).
  {
    FaceFigure f = PlayerFigure(772 - 12);
    f.leftHandX = 772 + 28, f.leftHandY = 134;
    f.rightHandX = f.cx + 34, f.rightHandY = f.top + 150;
    DrawFaceFigure(p, f);
  }
  PaintPlayerBowl(p, 944, 0, true);    // his wine, shaped as the bowl's inside
  PaintPlayerBowl(p, 944, 53, false);  // the bowl
  // Spilling: the full bowl with wine running over its rim and down its side, drops falling.
  for (int k = 0; k < 2; ++k) {
    const int y0 = 106 + k * 68;
    PaintPlayerBowl(p, 944 + 18, y0 + 14, false);
    PaintPlayerBowl(p, 944 + 18, y0 + 14, true, 1);
    FillFaceRect(p, 944 + 18, y0 + 6 + k * 2, 944 + 68, y0 + 16, kPlayerWine);  // heaped over the rim
    DrawFaceLine(p, 944 + 20, y0 + 14, 944 + 8, y0 + 40 + k * 10, 4, kPlayerWine);
    DrawFaceLine(p, 944 + 12, y0 + 30, 944 + 4, y0 + 58, 3, k == 0 ? 0xB0A0 : 0xC0E0);
    FillFaceDisc(p, 944 + 6 + k * 4, y0 + 62 - k * 20, 3, k == 0 ? 0xB0A0 : 0xC0E0);
    FillFaceDisc(p, 944 + 30, y0 + 3 + k * 2, 3, k == 0 ? 0xB0A0 : 0xC0E0);
  }
  return PalettedFaceEntry(p);
}

void AddMiniGameContent(SampleFolder& f) {
  testkit::MrgBuilder& game = f.Archive("pic/VorGame.mrg");
  game.Add("Number", DigitRow(24, 48, 10, 0));
  game.Add("Number01", DigitRow(48, 48, 9, 1));
  game.Add("NumBoard", Sheet(60, 60, {{0, 0, 60, 60, 0x4208}, {4, 4, 56, 56, 0x2104}}));
  game.Add("Drink01", OpponentSheet());
  game.Add("Drink02", PlayerSheet());
  game.Add("WineQty", Sheet(69, 236, {{0, 0, 40, 236, 0x6B4D}, {4, 4, 36, 232, 0x0841}, {42, 0, 69, 236, 0xE0C0}}));
  f.Archive("pic/VorGB.mrg").Add("DrinkBG", DrinkBackground());
}

const TSampleRegistration kMiniGames("minigames", AddMiniGameContent);

}  // namespace sampledata_minigames
}  // namespace sampledata
