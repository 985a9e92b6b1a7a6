// Sample pictures of the board-game lobby and the Go and Gobang boards. Window pictures in "pic\menu.mrg":
// the lobby "amuse01" (538 x 507), the tables "amuse02"/"amuse03", its buttons "amuse04".."amuse10", the
// hover frame "amuse11" (a yellow frame, open inside), the seated figures "amuse12".."amuse20" (two 26 x 26
// frames: a head with hair, eyes and mouth over a robe of the kind's colour, a woman with long hair; the second
// frame blinks), the memo ground "amuse22", the selected-table marker "amuse23" (a red frame, open inside) and
// the table card "add013". In "pic\VorGame4.mrg": the boards "BWBG1" (Go) and "BWBG2" (Gobang) with a 19 x 19
// grid of dark lines, the marker "BWSel", the stones "BWChess" (a black and a white round stone, 20 x 20
// each), and the button sheets "chess2", "chess3", "BWHand", "BWStop" with the simplified-character sheets
// "BWHands", "BWStops" (three 86 x 48 cells). In "pic\BixGame.mrg": the status frame "F_status" and the
// portraits "man01".."man04", "bman01".."bman04", "woman01".."woman05", "bwoman01".."bwoman05" (65 x 64: a
// head and shoulders on a backdrop of the picture's colour, a woman with long hair), which the chess table
// shares.
#include <cstdint>
#include <string>
#include <vector>

#include "sampledata_boardgames.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_boardgames {

struct BoardCell {
  int left, top, right, bottom;
  uint16_t colour;
};

// A paletted sheet: black (transparent) with the cells filled, later cells over earlier ones.
std::string BoardSheet(int w, int h, const std::vector<BoardCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const BoardCell& c : cells) {
    palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// The board: wood with the grid lines through the point centres (window x 295 + 21i, y 55 + 21j, the
// board drawn at (263, 0)).
std::string BoardPicture(uint16_t wood) {
  std::vector<BoardCell> cells{{0, 0, 537, 487, wood}};
  for (int i = 0; i < 19; ++i) {
    const int x = 295 + 21 * i - 263, y = 55 + 21 * i;
    cells.push_back({x, 55, x + 1, 55 + 21 * 18 + 1, 0x2104});
    cells.push_back({295 - 263, y, 295 - 263 + 21 * 18 + 1, y + 1, 0x2104});
  }
  return BoardSheet(537, 487, cells);
}

std::string ThreeCells(uint16_t base) {
  std::vector<BoardCell> cells;
  for (int i = 0; i < 3; ++i)
    cells.push_back({86 * i + 1, 1, 86 * i + 85, 47, static_cast<uint16_t>(base + 0x0821 * i)});
  return BoardSheet(258, 48, cells);
}

// A frame of three pixels around a table picture, open inside: the figures seated at the table show through.
std::string TableFrame(int w, int h, uint16_t colour) {
  SamplePicture p = FacePicture(w, h);
  FrameFaceRect(p, 0, 0, w, h, colour, 3);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

constexpr uint16_t kLobbySkin = kSampleLobbySkin, kLobbyHair = 0x2104, kLobbyInk = 0x0841, kLobbyLips = 0xB8C3;

// A seated player of 26 x 26 at (x0, 0) of the strip: round face with hair and eyes, a robe below; the blink
// frame has its eyes shut (a line).
void DrawSeatedFigure(SamplePicture& p, int x0, uint16_t robe, bool woman, bool blink) {
  if (woman) FillFaceRect(p, x0 + 6, 3, x0 + 20, 17, kLobbyHair);  // the hair falls beside the face
  FillFaceRect(p, x0 + 5, 15, x0 + 21, 26, robe);
  FillFaceRect(p, x0 + 3, 18, x0 + 23, 26, robe);  // the shoulders
  FillFaceDisc(p, x0 + 13, 9, 6, kLobbySkin);
  FillFaceRect(p, x0 + 7, 2, x0 + 20, 6, kLobbyHair);
  if (blink) {
    FillFaceRect(p, x0 + 9, 9, x0 + 12, 10, kLobbyInk);
    FillFaceRect(p, x0 + 15, 9, x0 + 18, 10, kLobbyInk);
  } else {
    FillFaceRect(p, x0 + 10, 8, x0 + 12, 10, kLobbyInk);
    FillFaceRect(p, x0 + 15, 8, x0 + 17, 10, kLobbyInk);
  }
  FillFaceRect(p, x0 + 11, 12, x0 + 16, 13, kLobbyLips);
}

// A portrait of 65 x 64: head and shoulders on the backdrop inside a light frame.
std::string PortraitPicture(uint16_t backdrop, bool woman) {
  SamplePicture p = FacePicture(65, 64, 0xFFDF);
  FillFaceRect(p, 2, 2, 63, 62, backdrop);
  const uint16_t robe = static_cast<uint16_t>(((backdrop >> 1) & 0x7BEF) | 0x0001);
  if (woman) FillFaceRect(p, 17, 14, 48, 50, kLobbyHair);
  FillFaceRect(p, 12, 48, 53, 62, robe);
  FillFaceRect(p, 26, 40, 39, 50, kLobbySkin);  // the neck
  FillFaceDisc(p, 32, 28, 14, kLobbySkin);
  FillFaceRect(p, 19, 12, 46, 20, kLobbyHair);
  FillFaceRect(p, 25, 25, 29, 29, kLobbyInk);
  FillFaceRect(p, 36, 25, 40, 29, kLobbyInk);
  FillFaceRect(p, 31, 30, 34, 34, 0xD52C);  // the nose
  FillFaceRect(p, 27, 36, 38, 38, kLobbyLips);
  return PalettedFaceEntry(p);
}

void AddBoardGameContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("amuse01", FramedPanel(538, 507, 0x4A69, 0x8C51, 0x1082));
  menu.Add("amuse02", FramedPanel(102, 106, 0x8A22, 0xC428, 0x4100));
  menu.Add("amuse03", FramedPanel(102, 106, 0x2A8A, 0x4C51, 0x0841));
  // The traditional-character start button ("amuse07", blinking "amuse08") has colours of its own.
  const char* buttons[] = {"amuse04", "amuse05", "amuse06", "amuse07", "amuse08", "amuse09", "amuse10"};
  const uint16_t buttonColours[] = {0x3A0A, 0x4A0A, 0x3A0A, 0xF81F, 0x07FF, 0x4A0A, 0x3A0A};
  for (int i = 0; i < 7; ++i) menu.Add(buttons[i], FramedPanel(48, 20, buttonColours[i], 0xFFFF, 0x1082));
  menu.Add("amuse11", TableFrame(106, 112, 0xFFE0));
  for (int k = 12; k <= 20; ++k) {
    SamplePicture p = FacePicture(52, 26);
    const uint16_t robe = SampleLobbyRobe(k);
    for (const int frame : {0, 1}) DrawSeatedFigure(p, 26 * frame, robe, k <= 16, frame == 1);
    menu.Add("amuse" + std::to_string(k), testkit::PlainPicEntryBytes(p.width, p.height, p.pixels));
  }
  menu.Add("amuse22", FramedPanel(252, 100, 0x6B4D, 0x8C51, 0x1082));
  menu.Add("amuse23", TableFrame(106, 112, 0xF800));
  menu.Add("add013", FramedPanel(196, 180, 0x2124, 0x8C51, 0x1082));

  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  vor.Add("BWBG1", BoardPicture(0xC44A));
  vor.Add("BWBG2", BoardPicture(0xB5AA));
  vor.Add("BWSel", BoardSheet(24, 24, {{0, 0, 24, 2, 0xF800}, {0, 22, 24, 24, 0xF800}, {0, 0, 2, 24, 0xF800},
                                       {22, 0, 24, 24, 0xF800}}));
  {
    // Round stones: a black one with a faint gleam, a white one with a grey rim.
    SamplePicture stones = FacePicture(40, 20);
    FillFaceDisc(stones, 10, 10, 9, 0x0841);
    FillFaceDisc(stones, 7, 6, 2, 0x4A69);
    FillFaceDisc(stones, 30, 10, 9, 0x9CD3);
    FillFaceDisc(stones, 30, 10, 8, 0xFFDF);
    vor.Add("BWChess", PalettedFaceEntry(stones));
  }
  vor.Add("chess2", ThreeCells(0x52AA));
  vor.Add("chess3", ThreeCells(0x8A22));
  vor.Add("BWHand", ThreeCells(0x2A8A));
  vor.Add("BWStop", ThreeCells(0x6B0A));
  vor.Add("BWHands", ThreeCells(0x2A8B));
  vor.Add("BWStops", ThreeCells(0x6B0B));

  testkit::MrgBuilder& bix = f.Archive("pic/BixGame.mrg");
  bix.Add("F_status", BoardSheet(80, 16, {{0, 0, 80, 1, 0xFFE0}, {0, 15, 80, 16, 0xFFE0}}));
  const auto portraits = [&](const char* stem, int count, uint16_t colour) {
    const bool woman = std::string(stem).find("woman") != std::string::npos;
    for (int i = 1; i <= count; ++i)
      bix.Add(std::string(stem) + (i < 10 ? "0" : "") + std::to_string(i),
              PortraitPicture(static_cast<uint16_t>(colour + 0x0842 * i), woman));
  };
  portraits("man", 4, 0x3186);
  portraits("bman", 4, 0x2104);
  portraits("woman", 5, 0x8010);
  portraits("bwoman", 5, 0x6008);
}

const TSampleRegistration kBoardGames("boardgames", AddBoardGameContent);

}  // namespace sampledata_boardgames
}  // namespace sampledata
