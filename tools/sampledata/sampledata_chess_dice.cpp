// Sample pictures of the Chinese chess table and the two dice tables. Chess ("pic\VorGame4.mrg"): the board
// "ChessBg" (430 x 480, a brown field with darker lines through the points), the fourteen piece pictures
// "chess001".."chess014" (43 x 47 round pieces with their characters, the first set red), the highlight frame
// "chess015", the simplified river title "chess1" (a patch of the board that reads 楚河, laid over the board's
// own 楚河 at (292, 220)), the button sheets "chess2"/"chess2s" (draw request) and
// "chess3"/"chess3s" (resign) of three 86 x 48 cells (hover, normal, pressed) and "chess5". Dice: the house
// table's background "DiceBG"/"DiceBG1s" (JPEG 800 x 600, green cloth, the betting areas with their sums and
// odds) in "pic\GambleBG.mrg"; its dice faces "Dice1".."Dice6" (with their pips), cup frames "Cup1".."Cup6",
// "Cup", "CupBase", the chip "5o" (a ring through which the area's sign shows), its buttons and the leave
// button in "pic\Gamble1.mrg"; the team table's background "BG2" (JPEG, blue cloth) in "pic\GambleB2.mrg" and
// its buttons, rolling frames "100".."112" (the thrower's two dice tumbling), faces "1".."6", labels and boxes
// in "pic\Gamble2.mrg".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "features/tablegames/dice_house.h"
#include "platform/surface.h"
#include "sample_faces.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_chess_dice {

struct ChessDiceCell {
  int left, top, right, bottom;
  uint16_t colour;
};

std::string ChessDiceSheet(int w, int h, const std::vector<ChessDiceCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const ChessDiceCell& c : cells) {
    palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

std::string Block(int w, int h, uint16_t colour) { return ChessDiceSheet(w, h, {{0, 0, w, h, colour}}); }

// A button picture: a frame and a face.
std::string Button(int w, int h, uint16_t frame, uint16_t face) {
  return ChessDiceSheet(w, h, {{0, 0, w, h, frame}, {3, 3, w - 3, h - 3, face}});
}

std::string Cloth(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

// The simplified river title "chess1": drawn at (292, 220) over the board, it covers the board's 楚河 and
// reads the same (the board's left river word is centred in it).
constexpr int kChessRiverTitleX = 292 - 260, kChessRiverTitleW = 120, kChessRiverTitleH = 40;
constexpr uint16_t kChessBoardColour = 0x8A22, kChessLineColour = 0x4100;

SamplePicture ChessRiverTitle() {
  SamplePicture t = FacePicture(kChessRiverTitleW, kChessRiverTitleH, kChessBoardColour);
  // The river's middle lies 22 rows below the title's top (the board's river at 242, the title at 220).
  DrawFaceTextCentred(t, kChessRiverTitleW / 2, 22, U"楚河", kChessLineColour, 2);
  return t;
}

// The board (drawn at (260, 0)): a brown field whose dark lines run through the middles of the pieces
// standing on the 9 x 10 points, the river between rows 4 and 5 with its words, the palaces' diagonals.
SamplePicture ChessBoard() {
  static constexpr int kX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
  static constexpr int kY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
  const auto px = [](int c) { return kX[c] + 21 - 260; };
  const auto py = [](int r) { return kY[r] + 23; };
  SamplePicture b = FacePicture(430, 480, kChessBoardColour);
  for (int r = 0; r < 10; ++r) FillFaceRect(b, px(0), py(r), px(8) + 2, py(r) + 2, kChessLineColour);
  for (int c = 0; c < 9; ++c) {
    const bool edge = c == 0 || c == 8;
    FillFaceRect(b, px(c), py(0), px(c) + 2, edge ? py(9) : py(4), kChessLineColour);
    if (!edge) FillFaceRect(b, px(c), py(5), px(c) + 2, py(9), kChessLineColour);
  }
  for (int top : {0, 7})
    for (int t = 0; t <= 100; ++t) {
      const int y = py(top) + (py(top + 2) - py(top)) * t / 100;
      const int step = (px(5) - px(3)) * t / 100;
      FillFaceRect(b, px(3) + step, y, px(3) + step + 2, y + 2, kChessLineColour);
      FillFaceRect(b, px(5) - step, y, px(5) - step + 2, y + 2, kChessLineColour);
    }
  const int river = (py(4) + py(5)) / 2;
  DrawFaceTextCentred(b, kChessRiverTitleX + kChessRiverTitleW / 2, river, U"楚河", kChessLineColour, 2);
  DrawFaceTextCentred(b, (px(5) + px(7)) / 2, river, U"汉界", kChessLineColour, 2);
  return b;
}

void AddChessContent(SampleFolder& f) {
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  vor.Add("ChessBg", PalettedFaceEntry(ChessBoard()));
  for (int n = 1; n <= 14; ++n) {
    SamplePicture piece = FacePicture(43, 47);
    DrawChessPiece(piece, 0, 1, 43, 45, n, 2);
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    vor.Add(name, PalettedFaceEntry(piece));
  }
  vor.Add("chess015", ChessDiceSheet(47, 55, {{0, 0, 47, 3, 0xFFE0}, {0, 52, 47, 55, 0xFFE0}, {0, 0, 3, 55, 0xFFE0}, {44, 0, 47, 55, 0xFFE0}}));
  vor.Add("chess1", PalettedFaceEntry(ChessRiverTitle()));
  // "chess2" and "chess3" are the board games' (Go and Gobang draw and resign with them too).
  for (const char* name : {"chess2s", "chess3s"}) {
    const uint16_t face = name[5] == '2' ? 0x03E0 : 0xA800;
    vor.Add(name, ChessDiceSheet(259, 48, {{0, 0, 86, 48, 0xFFFF}, {3, 3, 83, 45, face},
                                           {87, 0, 173, 48, 0x8410}, {90, 3, 170, 45, face},
                                           {173, 0, 259, 48, 0x4208}, {176, 3, 256, 45, face}}));
  }
  vor.Add("chess5", Block(86, 48, 0x4208));
}

// The house table: green cloth and the 26 betting areas, each framed in yellow with what it pays for and its
// odds: the sums 3 to 18 (areas 0..15), the six triples (16..21) as three dice, small, odd, big and even
// (22..25). Each sign stands where it shows through the chip's ring (laid on the area's middle) and the odds
// below it.
std::string HouseTable() {
  static const std::u32string kEvenMoney[4] = {U"小", U"单", U"大", U"双"};
  SamplePicture t = FacePicture(800, 600, plat::Rgb565(20, 110, 40));
  const auto text = [](int n) {
    std::u32string s;
    for (char c : std::to_string(n)) s.push_back(static_cast<char32_t>(c));
    return s;
  };
  for (int a = 0; a < 26; ++a) {
    const TDiceAreaRow& r = kDiceAreas[static_cast<size_t>(a)];
    // The middle the table lays a bet's chip on; its ring leaves 23 pixels left and right of it and 17 above
    // and below in view.
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    FillFaceRect(t, r.left, r.top, r.right, r.bottom, plat::Rgb565(10, 80, 30));
    FrameFaceRect(t, r.left, r.top, r.right, r.bottom, 0xFFE0, 2);
    if (a < 16) {
      DrawFaceTextCentred(t, cx, cy - 7, text(a + 3), 0xFFFF);
    } else if (a < 22) {
      for (int d = 0; d < 3; ++d) DrawDieFace(t, cx - 21 + 15 * d, cy - 15, 13, a - 15);
    } else {
      // The big sign inside the ring, the odds below it where the area has room.
      DrawFaceTextCentred(t, cx, cy, kEvenMoney[a - 22], 0xFFFF, 2);
      DrawFaceTextCentred(t, cx, std::min(r.bottom - 11, cy + 28), U"1:" + text(r.odds), 0xFFE0);
      continue;
    }
    DrawFaceTextCentred(t, cx, cy + 8, U"1:" + text(r.odds), 0xFFE0);
  }
  return FaceJpeg(t);
}

// The dice cup of 140 x 150 turned over the dice, shifted `dx` pixels in the shaking frames: a leather cup
// wider at its mouth, with a knob on top, two gold bands, a dark rim and a light shine down its left side.
std::string DiceCup(int dx) {
  SamplePicture p = FacePicture(140, 150);
  const int cx = 70 + dx;
  for (int y = 12; y < 146; ++y) {
    const int half = 38 + (y - 12) * 22 / 134;
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || x >= 140) continue;
      uint16_t c = 0x9A60;
      if ((y >= 32 && y < 38) || (y >= 108 && y < 114)) c = 0xFD20;
      else if (y >= 134) c = 0x6920;
      else if (x < cx - half + 10 && x > cx - half + 3) c = 0xC3A0;
      p.pixels[static_cast<size_t>(y) * 140 + x] = c;
    }
  }
  for (int y = 2; y < 14; ++y)
    for (int x = cx - 14; x <= cx + 14; ++x)
      if (x >= 0 && x < 140 && (x - cx) * (x - cx) * 36 + (y - 10) * (y - 10) * 196 <= 196 * 36) p.pixels[static_cast<size_t>(y) * 140 + x] = 0x6920;
  return PalettedFaceEntry(p);
}

// The tray the cup stands on (120 x 40): a round wooden plate seen from the side, its top lighter.
std::string DiceTray() {
  SamplePicture p = FacePicture(120, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const int dx = x - 60, dy = y - 20;
      if (dx * dx * 400 + dy * dy * 3600 > 3600 * 400) continue;
      p.pixels[static_cast<size_t>(y) * 120 + x] = y < 18 ? 0x8A82 : 0x5140;
    }
  return PalettedFaceEntry(p);
}

// The chip "5o" (52 x 40, laid with its middle on a betting area's middle): a gold ring two pixels wide with
// rounded corners along the picture's edge, hollow, so that the area's sign and odds show through it.
std::string DiceChip() {
  constexpr int kW = 52, kH = 40;
  std::vector<ChessDiceCell> ring;
  ring.push_back({4, 1, kW - 4, 3, 0xFD20});
  ring.push_back({4, kH - 3, kW - 4, kH - 1, 0xFD20});
  ring.push_back({1, 4, 3, kH - 4, 0xFD20});
  ring.push_back({kW - 3, 4, kW - 1, kH - 4, 0xFD20});
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kW - 4, 2}, std::pair{2, kH - 4}, std::pair{kW - 4, kH - 4}})
    ring.push_back({x, y, x + 2, y + 2, 0xFD20});
  return ChessDiceSheet(kW, kH, ring);
}

void AddDiceContent(SampleFolder& f) {
  testkit::MrgBuilder& bg = f.Archive("pic/GambleBG.mrg");
  bg.Add("DiceBG", HouseTable());
  bg.Add("DiceBG1s", HouseTable());
  testkit::MrgBuilder& one = f.Archive("pic/Gamble1.mrg");
  for (int n = 1; n <= 6; ++n) {
    SamplePicture face = FacePicture(40, 40);
    DrawDieFace(face, 0, 0, 40, n);
    one.Add("Dice" + std::to_string(n), PalettedFaceEntry(face));
    one.Add("Cup" + std::to_string(n), DiceCup(n * 3 - 9));
  }
  one.Add("Cup", DiceCup(0));
  one.Add("CupBase", DiceTray());
  one.Add("5o", DiceChip());
  one.Add("BtnDice1a", Button(138, 43, 0xFFFF, 0x8000));
  one.Add("BtnDice1b", Button(138, 43, 0xFFFF, 0x4000));
  one.Add("BtnDice1as", Button(138, 43, 0xFFFF, 0x4000));
  one.Add("BtnDice1bs", Button(138, 43, 0xFFFF, 0x8000));
  one.Add("BtnDice2a", Button(138, 43, 0xFFFF, 0x0400));
  one.Add("BtnDice2b", Button(138, 43, 0xFFFF, 0x0200));
  one.Add("BtnDice2as", Button(138, 43, 0xFFFF, 0x0200));
  one.Add("BtnDice2bs", Button(138, 43, 0xFFFF, 0x0400));
  one.Add("Leavea", Button(138, 43, 0xFFFF, 0x0010));
  one.Add("Leaveb", Button(138, 43, 0xFFFF, 0x0008));
  one.Add("Leaveas", Button(138, 43, 0xFFFF, 0x0010));
  one.Add("Leavebs", Button(138, 43, 0xFFFF, 0x0008));
  f.Archive("pic/GambleB2.mrg").Add("BG2", Cloth(800, 600, 20, 40, 110));
  testkit::MrgBuilder& two = f.Archive("pic/Gamble2.mrg");
  for (const char* name : {"Con1", "Con1s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x8400));
  for (const char* name : {"Con2", "Con2s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x4200));
  for (const char* name : {"Throw1", "Throw1s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x8010));
  for (const char* name : {"Throw2", "Throw2s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x4008));
  // The rolling frames: the thrower's two dice tumbling across the box, a different face up on each frame.
  for (int n = 0; n <= 12; ++n) {
    SamplePicture roll = FacePicture(270, 200);
    for (int d = 0; d < 2; ++d)
      DrawDieFace(roll, 20 + n * 10 + d * 60, 60 + ((n + d) % 3) * 15, 44, (n + 2 * d) % 6 + 1);
    two.Add((n < 10 ? "10" : "1") + std::to_string(n), PalettedFaceEntry(roll));
  }
  // The faces of the thrown dice: 28 pixels in the cell's top-left corner, so that the two dice the odd-or-even
  // game draws 30 pixels apart (at (390, 230) and (420, 205)) stand side by side without covering each other.
  for (int n = 1; n <= 6; ++n) {
    SamplePicture face = FacePicture(48, 48);
    DrawDieFace(face, 0, 0, 28, n);
    two.Add(std::to_string(n), PalettedFaceEntry(face));
  }
  // The captions over the stake, pot and money boxes.
  const std::pair<const char*, const char32_t*> captions[] = {{"Bet", U"赌注"}, {"Total", U"总注"}, {"Money", U"金钱"}};
  for (const auto& [name, word] : captions) {
    SamplePicture label = FacePicture(100, 26, 0x7BEF);
    DrawFaceTextCentred(label, 50, 13, word, 0xFFFF);
    two.Add(name, PalettedFaceEntry(label));
    two.Add(std::string(name) + "s", PalettedFaceEntry(label));
  }
  two.Add("Space", ChessDiceSheet(140, 34, {{0, 0, 140, 34, 0x8410}, {2, 2, 138, 32, 0x1082}}));
}

void AddChessAndDiceContent(SampleFolder& f) {
  AddChessContent(f);
  AddDiceContent(f);
}

const TSampleRegistration kChessDice("chess_dice", AddChessAndDiceContent);

}  // namespace sampledata_chess_dice
}  // namespace sampledata
