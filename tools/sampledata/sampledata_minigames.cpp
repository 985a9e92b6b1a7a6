// Sample pictures of the scene mini-games: the digit board ("Number", "Number01", "NumBoard", the digits
// drawn as yellow numerals so that a count can be read) and the
// drinking contest's sheets ("Drink01" the opponent with his table and bowl, "Drink02" the player with his
// bowl and spill frames, "WineQty" the gauge) in "pic\VorGame.mrg", each part a cell of its own colour;
// the contest's background "DrinkBG" (a JPEG of 640 x 480, a red block in its top-left corner, the
// owner of each gauge named under it) in "pic\VorGB.mrg".
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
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

std::vector<Cell> Row(int cellW, int cellH, int count, uint16_t base, uint16_t step) {
  std::vector<Cell> cells;
  for (int i = 0; i < count; ++i)
    cells.push_back({i * cellW + 2, 2, i * cellW + cellW - 2, cellH - 2, static_cast<uint16_t>(base + step * i)});
  return cells;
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

std::string DrinkBackground() {
  const int w = 640, h = 480;
  SamplePicture p = FacePicture(w, h, 0);
  FillFaceRect(p, 0, 0, w, 301, 0x4186);  // the wall
  FillFaceRect(p, 0, 301, w, h, 0x6A25);  // the floor
  FillFaceRect(p, 0, 0, 48, 48, 0xC945);  // the corner block
  // Under each gauge whose it is: the opponent's on the left, the player's on the right.
  FillFaceRect(p, 12, 360, 88, 384, 0x2104);
  DrawFaceTextCentred(p, 50, 372, U"对手酒量", 0xFFFF);
  FillFaceRect(p, 552, 360, 628, 384, 0x2104);
  DrawFaceTextCentred(p, 590, 372, U"你的酒量", 0xFFE0);
  return FaceJpeg(p, 90);
}

void AddMiniGameContent(SampleFolder& f) {
  testkit::MrgBuilder& game = f.Archive("pic/VorGame.mrg");
  game.Add("Number", DigitRow(24, 48, 10, 0));
  game.Add("Number01", DigitRow(48, 48, 9, 1));
  game.Add("NumBoard", Sheet(60, 60, {{0, 0, 60, 60, 0x4208}, {4, 4, 56, 56, 0x2104}}));
  std::vector<Cell> opponent = Row(119, 145, 3, 0x3186, 0x0862);                 // drinking frames
  opponent.push_back({100, 145, 145, 297, 0xA000});                               // his wine
  opponent.push_back({150, 150, 285, 288, 0x21B0});                               // idle
  opponent.push_back({290, 150, 557, 297, 0x7A40});                               // the table
  game.Add("Drink01", Sheet(557, 297, opponent));
  std::vector<Cell> player = Row(193, 289, 3, 0x2A8A, 0x0862);                   // drinking frames
  player.push_back({581, 2, 770, 287, 0x4B0E});                                   // the last sip
  player.push_back({774, 2, 942, 287, 0x2C4B});                                   // idle
  player.push_back({944, 0, 1005, 53, 0xB000});                                   // his wine
  player.push_back({944, 53, 1005, 106, 0x8C51});                                 // the bowl
  player.push_back({944, 106, 1012, 174, 0xB0A0});                                // spill 1
  player.push_back({944, 174, 1012, 242, 0xC0E0});                                // spill 2
  game.Add("Drink02", Sheet(1012, 289, player));
  game.Add("WineQty", Sheet(69, 236, {{0, 0, 40, 236, 0x6B4D}, {4, 4, 36, 232, 0x0841}, {42, 0, 69, 236, 0xE0C0}}));
  f.Archive("pic/VorGB.mrg").Add("DrinkBG", DrinkBackground());
}

const TSampleRegistration kMiniGames("minigames", AddMiniGameContent);

}  // namespace sampledata_minigames
}  // namespace sampledata
