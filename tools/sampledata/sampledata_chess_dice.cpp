// Sample pictures of the Chinese chess table and the two dice tables. Chess ("pic\VorGame4.mrg"): the board
// "ChessBg" (430 x 480, a brown field with darker lines), the fourteen piece pictures "chess001".."chess014"
// (43 x 47 discs, the first set red, the second dark blue, a lighter centre per kind), the highlight frame
// "chess015", the simplified title "chess1", the button sheets "chess2"/"chess2s" (draw request) and
// "chess3"/"chess3s" (resign) of three 86 x 48 cells (hover, normal, pressed) and "chess5". Dice: the house
// table's background "DiceBG"/"DiceBG1s" (JPEG 800 x 600, green cloth, a red block in the top-left corner)
// in "pic\GambleBG.mrg"; its dice faces "Dice1".."Dice6", cup frames "Cup1".."Cup6", "Cup", "CupBase", the
// chip "5o", its buttons and the leave button in "pic\Gamble1.mrg"; the team table's background "BG2"
// (JPEG, blue cloth, a yellow block in the top-left corner) in "pic\GambleB2.mrg" and its buttons, rolling
// frames "100".."112", faces "1".."6", labels and boxes in "pic\Gamble2.mrg".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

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

std::string Cloth(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t cr, uint8_t cg, uint8_t cb) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool corner = x < 48 && y < 48;
      p[0] = corner ? cr : r;
      p[1] = corner ? cg : g;
      p[2] = corner ? cb : b;
    }
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

void AddChessContent(SampleFolder& f) {
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  std::vector<ChessDiceCell> board{{0, 0, 430, 480, 0x8A22}};
  for (int r = 0; r < 10; ++r) board.push_back({20, 25 + r * 47, 410, 27 + r * 47, 0x4100});
  for (int c = 0; c < 9; ++c) board.push_back({30 + c * 47, 25, 32 + c * 47, 450, 0x4100});
  vor.Add("ChessBg", ChessDiceSheet(430, 480, board));
  for (int n = 1; n <= 14; ++n) {
    const uint16_t rim = n <= 7 ? 0xB000 : 0x0010;
    const uint16_t centre = static_cast<uint16_t>((n <= 7 ? 0xF800 : 0x001F) | (n % 7) << 6);
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    vor.Add(name, ChessDiceSheet(43, 47, {{4, 2, 39, 45, rim}, {2, 6, 41, 41, rim}, {10, 10, 33, 37, centre}}));
  }
  vor.Add("chess015", ChessDiceSheet(47, 55, {{0, 0, 47, 3, 0xFFE0}, {0, 52, 47, 55, 0xFFE0}, {0, 0, 3, 55, 0xFFE0}, {44, 0, 47, 55, 0xFFE0}}));
  vor.Add("chess1", Block(120, 40, 0x6180));
  // "chess2" and "chess3" are the board games' (Go and Gobang draw and resign with them too).
  for (const char* name : {"chess2s", "chess3s"}) {
    const uint16_t face = name[5] == '2' ? 0x03E0 : 0xA800;
    vor.Add(name, ChessDiceSheet(259, 48, {{0, 0, 86, 48, 0xFFFF}, {3, 3, 83, 45, face},
                                           {87, 0, 173, 48, 0x8410}, {90, 3, 170, 45, face},
                                           {173, 0, 259, 48, 0x4208}, {176, 3, 256, 45, face}}));
  }
  vor.Add("chess5", Block(86, 48, 0x4208));
}

void AddDiceContent(SampleFolder& f) {
  testkit::MrgBuilder& bg = f.Archive("pic/GambleBG.mrg");
  bg.Add("DiceBG", Cloth(800, 600, 20, 110, 40, 200, 40, 40));
  bg.Add("DiceBG1s", Cloth(800, 600, 20, 110, 40, 200, 40, 40));
  testkit::MrgBuilder& one = f.Archive("pic/Gamble1.mrg");
  for (int n = 1; n <= 6; ++n) {
    std::vector<ChessDiceCell> face{{0, 0, 40, 40, 0xFFFF}};
    for (int d = 0; d < n; ++d) face.push_back({4 + (d % 3) * 12, 6 + (d / 3) * 16, 10 + (d % 3) * 12, 12 + (d / 3) * 16, 0xF800});
    one.Add("Dice" + std::to_string(n), ChessDiceSheet(40, 40, face));
    one.Add("Cup" + std::to_string(n), ChessDiceSheet(140, 150, {{10 + n * 3, 0, 120 + n * 3, 140, 0x9A60}}));
  }
  one.Add("Cup", ChessDiceSheet(140, 150, {{10, 0, 130, 140, 0x9A60}}));
  one.Add("CupBase", Block(120, 40, 0x5140));
  one.Add("5o", ChessDiceSheet(52, 40, {{6, 4, 46, 36, 0xFD20}}));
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
  f.Archive("pic/GambleB2.mrg").Add("BG2", Cloth(800, 600, 20, 40, 110, 200, 200, 40));
  testkit::MrgBuilder& two = f.Archive("pic/Gamble2.mrg");
  for (const char* name : {"Con1", "Con1s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x8400));
  for (const char* name : {"Con2", "Con2s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x4200));
  for (const char* name : {"Throw1", "Throw1s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x8010));
  for (const char* name : {"Throw2", "Throw2s"}) two.Add(name, Button(138, 43, 0xFFFF, 0x4008));
  for (int n = 0; n <= 12; ++n)
    two.Add((n < 10 ? "10" : "1") + std::to_string(n), ChessDiceSheet(270, 200, {{20 + n * 10, 60, 80 + n * 10, 120, 0xFFFF}}));
  for (int n = 1; n <= 6; ++n) {
    std::vector<ChessDiceCell> face{{0, 0, 48, 48, 0xFFFF}};
    for (int d = 0; d < n; ++d) face.push_back({5 + (d % 3) * 14, 8 + (d / 3) * 18, 12 + (d % 3) * 14, 15 + (d / 3) * 18, 0x001F});
    two.Add(std::to_string(n), ChessDiceSheet(48, 48, face));
  }
  for (const char* name : {"Bet", "Bets", "Total", "Totals", "Money", "Moneys"}) two.Add(name, Block(100, 26, 0x7BEF));
  two.Add("Space", ChessDiceSheet(140, 34, {{0, 0, 140, 34, 0x8410}, {2, 2, 138, 32, 0x1082}}));
}

void AddChessAndDiceContent(SampleFolder& f) {
  AddChessContent(f);
  AddDiceContent(f);
}

const TSampleRegistration kChessDice("chess_dice", AddChessAndDiceContent);

}  // namespace
}  // namespace sampledata
