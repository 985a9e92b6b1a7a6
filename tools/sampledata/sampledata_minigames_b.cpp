// Sample pictures of the second set of scene mini-games, every cell of a sheet in a colour of its own:
// - "pic\VorGB3.mrg" (JPEG): the river "RBG" (its intro "GMIST" is spot the difference's), the duel's "QKBG",
//   the landscapes "DDBG1".."DDBG18" and "FlyBG";
// - "pic\VorGame4.mrg": the river's people "LRole1".."LRole8" / "RRole1".."RRole8" (50 x 100, named), "Hit1".."Hit3",
//   "RFight", "RBoat", "RPButton"; the duel's bars, arrows and boards "QK..."; "DDoll1".."DDoll3"; the force
//   circle "IFLife"; the fly game's "FlyMan", "FlyManL", "FlyManU", "FlyManR", "FlyHit", "FlyShow", "FlyLR";
// (the people of the assassin run, the duel and inner force, and their grounds, are drawn as figures in
// sampledata_minigames_b_faces.cpp);
// - the dice: "BG2" of "pic\GambleB2.mrg", faces "1".."6", throw frames "101".."112", "Throw1"/"Throw2" (and
//   "s") of "pic\Gamble2.mrg", "Leavea"/"Leaveb" (and "s") of "pic\Gamble1.mrg", the window pictures
//   "gbl001".."gbl004" (and "s": the odd and even buttons, captioned 单 and 双) and the river's "RPBtns" in "pic\menu.mrg";
// - the fire toad: the cave "BG01".."BG03" of "pic\ToadBG.mrg" with its fire cells aglow, the frog "Toad00"..
//   "Toad03", the player's figure "ManWalk", "ManSquat", "Fall" and the "bat" of "pic\ToadPic.mrg".
// The dice table of the team game shares "BG2", "1".."6" and the leave buttons: they are added once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "sampledata_minigames_b.h"
#include "features/minigames/ZQW_FireToad.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_minigames_b {

struct GameCell {
  int left, top, right, bottom;
  uint16_t colour;
};

// A paletted sheet: black (transparent) with the cells filled, each inset by 2 pixels when there is room.
std::string GameSheet(int w, int h, const std::vector<GameCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const GameCell& c : cells) {
    palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// count cells of cellW x cellH side by side, colours base, base + step, ...
std::string Strip(int cellW, int cellH, int count, uint16_t base, uint16_t step = 0x0841) {
  std::vector<GameCell> cells;
  const int inset = cellW > 8 && cellH > 8 ? 2 : 0;
  for (int i = 0; i < count; ++i)
    cells.push_back({i * cellW + inset, inset, i * cellW + cellW - inset, cellH - inset, static_cast<uint16_t>(base + step * i)});
  return GameSheet(cellW * count, cellH, cells);
}

std::string Block(int w, int h, uint16_t colour) { return Strip(w, h, 1, colour); }

// A paletted sheet of w x h whose point (x, y) takes colour `at`(x, y) (1-based into `colours`, 0 transparent);
// the transparent points beside a drawn one take the first colour, an outline round each figure.
std::string FaceSheet(int w, int h, const std::vector<uint16_t>& colours, int (*at)(int, int)) {
  std::vector<uint16_t> palette{0};
  palette.insert(palette.end(), colours.begin(), colours.end());
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(at(x, y));
  std::vector<uint8_t> outlined = indices;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (indices[static_cast<size_t>(y) * w + x]) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && indices[static_cast<size_t>(ny) * w + nx] > 1) outlined[static_cast<size_t>(y) * w + x] = 1;
      }
    }
  return testkit::Mem8bitEntryBytes(w, h, palette, outlined);
}

// The duel's arrow sheets: four 50 x 50 cells, colours base, base + step, ..., each with an arrow in the ink
// colour pointing up, down, left and right (the directions' order), so that a player reads the direction.
std::string ArrowStrip(uint16_t base, uint16_t step, uint16_t ink) {
  constexpr int kCell = 50;
  std::vector<uint16_t> palette{0, ink};
  std::vector<uint8_t> indices(static_cast<size_t>(kCell) * 4 * kCell, 0);
  // The up arrow in its cell: a head 30 wide over its first 15 rows, then a shaft 8 wide for 20 rows.
  const auto upInk = [](int x, int y) {
    if (y >= 8 && y < 23) return x >= 25 - (y - 8) && x <= 24 + (y - 8) + 1;
    return y >= 23 && y < 43 && x >= 21 && x < 29;
  };
  for (int d = 0; d < 4; ++d) {
    palette.push_back(static_cast<uint16_t>(base + step * d));
    const auto body = static_cast<uint8_t>(palette.size() - 1);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        if (x < 2 || y < 2 || x >= kCell - 2 || y >= kCell - 2) continue;
        // The up arrow turned: down mirrors its rows, left swaps the axes, right swaps and mirrors them.
        const bool inked = d == 0 ? upInk(x, y) : d == 1 ? upInk(x, kCell - 1 - y) : d == 2 ? upInk(y, x) : upInk(y, kCell - 1 - x);
        indices[static_cast<size_t>(y) * kCell * 4 + d * kCell + x] = inked ? 1 : body;
      }
  }
  return testkit::Mem8bitEntryBytes(kCell * 4, kCell, palette, indices);
}

// A JPEG of w x h: a ground colour with a corner block of its own, the game's name on it.
std::string Scenery(int w, int h, uint8_t r, uint8_t g, uint8_t b, const std::u32string& sign) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool corner = x < 40 && y < 40;
      p[0] = corner ? 230 : r;
      p[1] = corner ? 230 : static_cast<uint8_t>(g + (y * 40) / h);
      p[2] = corner ? 60 : b;
    }
  LabelCornerBlock(rgb, w, 40, sign);
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

// The fire toad's cave (frame 1..3) of 640 x 480: each 10 x 10 cell of the cave floor on fire glows in
// flickering reds and oranges, each safe cell is dark rock, so that a player sees the paths he may walk.
std::string ToadCave(int frame) {
  constexpr int w = 640, h = 480;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const int c = x / 10, r = y / 10;
      if (FireToadMap[static_cast<size_t>(r)][static_cast<size_t>(c)] == 'X') {
        const int flame = (x * 7 + y * 3 + frame * 11) % 23;
        // The top rows, under the yellow instructions and clock, and the cells under the end text at (300, 250)
        // in deep reds only.
        const bool underText = r < 6 || (y >= 236 && y < 272 && x >= 212 && x < 372);
        p[0] = static_cast<uint8_t>(underText ? 150 : 230);
        p[1] = static_cast<uint8_t>(underText ? 10 + flame : 60 + 5 * flame);
        p[2] = 10;
      } else {
        p[0] = 40, p[1] = 36, p[2] = 48;
      }
    }
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

void AddOnce(testkit::MrgBuilder& archive, const std::string& name, const std::string& bytes) {
  if (!archive.Has(name)) archive.Add(name, bytes);
}

// A river person (1..8) of 50 x 100, facing left or right: a figure, his coat, arms and legs (a woman's
// long robe) in his own colour, his head with eyes on the side he faces, and his name on a pale plate above
// him (the hero 大侠, the bandit 大盗 with a black mask, the master 师父 with a beard, two female disciples
// 女徒, the master's wife 师母, two male disciples 男徒), so that a player can keep the rules of conduct.
std::string RiverPerson(int person, uint16_t colour, bool facesRight) {
  static const char32_t* const kRiverNames[8] = {U"大侠", U"大盗", U"师父", U"女徒", U"女徒", U"师母", U"男徒", U"男徒"};
  constexpr uint16_t kSkin = 0xFE90, kHair = 0x2104;
  const bool woman = person == 4 || person == 5 || person == 6;
  SamplePicture p = FacePicture(50, 100);
  // The name plate, over his right shoulder: it begins 16 pixels into the picture, so that on the far bank's
  // top spot (580, 0) the line "船上没有人会开船" (drawn from (450, 10), its eight characters 18 pixels apart
  // up to x 594) ends left of it.
  FillFaceRect(p, 15, 2, 50, 21, 0xFFDE);
  FrameFaceRect(p, 15, 2, 50, 21, 0x8410);
  DrawFaceTextCentred(p, 33, 12, kRiverNames[person - 1], 0x0841);
  FillFaceDisc(p, 25, 32, 9, kSkin);  // the head
  FillFaceRect(p, 17, 23, 34, 27, kHair);
  const int eye = facesRight ? 4 : -4;
  FillFaceRect(p, 24 + eye - 1, 30, 24 + eye + 2, 32, 0x0000);
  if (person == 2) FillFaceRect(p, 16, 28, 35, 33, 0x0000);  // the bandit's mask
  if (person == 3) FillFaceRect(p, 20, 38, 31, 44, 0xDEFB);  // the master's beard
  FillFaceRect(p, 14, 42, 37, 72, colour);  // the coat
  FillFaceRect(p, 8, 44, 14, 68, colour);   // the arms
  FillFaceRect(p, 37, 44, 43, 68, colour);
  FillFaceRect(p, 8, 66, 14, 70, kSkin);    // the hands
  FillFaceRect(p, 37, 66, 43, 70, kSkin);
  if (woman) {
    for (int y = 72; y < 97; ++y) FillFaceRect(p, 14 - (y - 72) / 4, y, 37 + (y - 72) / 4, y + 1, colour);  // the robe
  } else {
    FillFaceRect(p, 15, 72, 24, 95, colour);  // the legs
    FillFaceRect(p, 27, 72, 36, 95, colour);
    FillFaceRect(p, facesRight ? 15 : 12, 95, facesRight ? 27 : 24, 98, kHair);  // the shoes
    FillFaceRect(p, facesRight ? 27 : 24, 95, facesRight ? 39 : 36, 98, kHair);
  }
  return PalettedFaceEntry(p);
}

// The river "RBG" (800 x 600, drawn at window (80, 0), so its x is the window's minus 80): the near bank at the
// lower left, where everyone starts, and the far bank at the upper right, both grassy with a sandy shore, and
// blue water with ripples between them where the raft crosses.
std::string RiverScene() {
  constexpr int w = 800, h = 600;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const auto bank = [](int x, int y) {  // window coordinates
    const bool nearBank = y >= 205 && x <= 500;
    const bool farBank = (y <= 78 && x >= 355) || (x >= 590 && y <= 262);
    return nearBank || farBank;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const int wx = x + 80;
      if (x < 40 && y < 40) {
        p[0] = 230, p[1] = 230, p[2] = 60;
      } else if (bank(wx, y)) {
        bool shore = false;
        for (int d = 1; d <= 8 && !shore; ++d) shore = !bank(wx - d, y) || !bank(wx + d, y) || !bank(wx, y - d) || !bank(wx, y + d);
        if (shore) p[0] = 200, p[1] = 180, p[2] = 120;
        else p[0] = static_cast<uint8_t>(70 + (x * 7 + y * 3) % 11), p[1] = static_cast<uint8_t>(120 + (x + y * 5) % 13), p[2] = 50;
      } else {
        const bool ripple = (x * 3 + y * 11) % 97 < 3;
        p[0] = ripple ? 150 : 30;
        p[1] = ripple ? 200 : static_cast<uint8_t>(90 + y / 15);
        p[2] = ripple ? 240 : 170;
      }
    }
  LabelCornerBlock(rgb, w, 40, U"渡河");
  return testkit::JpegBytes(rgb, w, h, 3, 88);
}

// The raft "RBoat" (190 x 110): logs side by side with dark seams, lashed by two ropes.
std::string RiverRaft() {
  SamplePicture p = FacePicture(190, 110, 0x9A84);
  for (int k = 1; k < 10; ++k) FillFaceRect(p, k * 19 - 1, 0, k * 19 + 1, 110, 0x5180);
  for (int top : {26, 78}) FillFaceRect(p, 0, top, 190, top + 5, 0xC618);
  return PalettedFaceEntry(p);
}

// A punishment ("Hit1" the bandit, "Hit2" the master's wife, "Hit3" the master: two frames side by side, the
// stick raised, then brought down), a figure in the striker's colour with his name.
std::string RiverStrike(int w, int h, int split, uint16_t colour, const std::u32string& name) {
  SamplePicture p = FacePicture(w, h);
  for (int f = 0; f < 2; ++f) {
    const int x = f * split, fw = (f == 0 ? split : w - split);
    FillFaceDisc(p, x + fw / 2, 22, 10, 0xFE90);
    FillFaceRect(p, x + fw / 2 - 14, 34, x + fw / 2 + 14, h - 24, colour);
    FillFaceRect(p, x + fw / 2 - 12, h - 24, x + fw / 2 - 3, h - 2, colour);
    FillFaceRect(p, x + fw / 2 + 3, h - 24, x + fw / 2 + 12, h - 2, colour);
    if (f == 0) FillFaceRect(p, x + fw / 2 + 14, 2, x + fw / 2 + 19, 40, 0x8A22);  // the stick raised
    else FillFaceRect(p, x + fw / 2 + 14, 40, x + fw - 2, 46, 0x8A22);           // and brought down
    DrawFaceTextCentred(p, x + fw / 2, h / 2, name, 0xFFFF);
  }
  return PalettedFaceEntry(p);
}

void AddRiverAndRun(SampleFolder& f) {
  testkit::MrgBuilder& jpg = f.Archive("pic/VorGB3.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  // The river shares the intro "GMIST" with spot the difference, whose block adds it.
  jpg.Add("RBG", RiverScene());
  for (int i = 1; i <= 8; ++i) {
    vor.Add("LRole" + std::to_string(i), RiverPerson(i, RiverPersonLeftColour(i), false));
    vor.Add("RRole" + std::to_string(i), RiverPerson(i, RiverPersonRightColour(i), true));
  }
  vor.Add("Hit1", RiverStrike(148, 111, 74, 0xA800, U"大盗"));
  vor.Add("Hit2", RiverStrike(156, 128, 80, 0xB00B, U"师母"));
  vor.Add("Hit3", RiverStrike(160, 116, 80, 0x8C00, U"师父"));
  {
    SamplePicture hit = FacePicture(60, 40);
    for (int r = 0; r < 8; ++r) FillFaceRect(hit, 30 - 26 + r * 3, 20 - (r % 2 ? 18 : 8), 30 - 23 + r * 3, 20 + (r % 2 ? 18 : 8), 0xFFE0);
    FillFaceDisc(hit, 30, 20, 12, 0xFFE0);
    DrawFaceTextCentred(hit, 30, 20, U"打", 0xF800);
    vor.Add("RFight", PalettedFaceEntry(hit));
  }
  vor.Add("RBoat", RiverRaft());
  vor.Add("RPButton", Block(42, 42, 0x07E0));
  f.Archive("pic/menu.mrg").Add("RPBtns", FramedPanel(42, 42, 0x07E0, 0x87F0, 0x0320));
}

// The fly game's meadow of 800 x 600 (drawn at the game area's corner, where the flies' places count from):
// a sky over green grass, and round each of the three places a strike of the man reaches a light ring with
// the key that strikes there (←, ↑, →), so that a player sees where a fly must be for the key to hit it.
std::string FlyMeadow() {
  SamplePicture p = FacePicture(800, 600, 0x7D7B);
  FillFaceRect(p, 0, 240, 800, 600, 0x4C66);
  const auto ring = [&](int cx, int cy, const std::u32string& key, int lx, int ly) {
    for (int y = cy - 26; y <= cy + 26; ++y)
      for (int x = cx - 26; x <= cx + 26; ++x) {
        const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d <= 26 * 26 && d >= 23 * 23) p.pixels[static_cast<size_t>(y) * 800 + x] = 0xFFF0;
      }
    DrawFaceTextCentred(p, lx, ly, key, 0xFFF0, 2);
  };
  // The places of a fly's body that the strikes take (its picture's corner in the strike box, its body 22
  // right and 25 down of the corner).
  ring(116, 83, U"←", 116 - 44, 83);
  ring(286, 50, U"↑", 286 + 44, 50);
  ring(516, 88, U"→", 516 + 44, 88);
  return FaceJpeg(p, 90);
}

// The man under the flies (200 x 200, "FlyMan" idle, "FlyManL", "FlyManU", "FlyManR" striking left, up and
// right): a man in a grey-blue robe with a swatter; each strike's arm and swatter reach toward its place.
const char* const kFlyManNames[4] = {"FlyMan", "FlyManL", "FlyManU", "FlyManR"};
std::string FlyMan(int posture) {
  SamplePicture p = FacePicture(200, 200);
  const auto line = [&](int x0, int y0, int x1, int y1, int thick, uint16_t colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
      FillFaceRect(p, x - thick / 2, y - thick / 2, x - thick / 2 + thick, y - thick / 2 + thick, colour);
    }
  };
  constexpr uint16_t kSkin = 0xFEB0, kRobe = 0x8C51, kDark = 0x2104, kSwatter = 0xC618;
  FillFaceRect(p, 88, 184, 98, 200, kDark);    // legs
  FillFaceRect(p, 102, 184, 112, 200, kDark);
  FillFaceRect(p, 84, 132, 116, 186, kRobe);   // robe
  FillFaceDisc(p, 100, 118, 13, kSkin);        // head
  FillFaceRect(p, 94, 115, 97, 118, kDark);    // eyes
  FillFaceRect(p, 103, 115, 106, 118, kDark);
  line(84, 138, 76, 172, 6, kSkin);            // the left arm hangs
  // The swatter's hand and tip: at rest beside him, else toward the place struck.
  const int hand[4][2] = {{124, 150}, {40, 80}, {150, 40}, {196, 90}};
  const int tip[4][2] = {{132, 110}, {14, 58}, {176, 12}, {199, 90}};
  line(116, 138, hand[posture][0], hand[posture][1], 6, kSkin);
  line(hand[posture][0], hand[posture][1], tip[posture][0], tip[posture][1], 3, kSwatter);
  FillFaceDisc(p, tip[posture][0], tip[posture][1], 7, kSwatter);
  return PalettedFaceEntry(p);
}

// The flies' sheet "FlyLR": four frames side by side (from columns 0, 45, 91 and 135), the first two facing
// left, the last two facing right, each pair with its wings up and then spread. A fly: a black body drawn
// round in light grey, a dark head with red eyes on its side and pale blue wings.
std::string FlySheet() {
  return FaceSheet(181, 45, {0xCE79, kFlyBody, 0x4208, 0xF800, 0xB5FF}, [](int x, int y) {
    const int cell = x < 45 ? 0 : x < 91 ? 1 : x < 135 ? 2 : 3;
    const int origin[4] = {0, 45, 91, 135};
    const int lx = x - origin[cell];
    const bool faceLeft = cell < 2, spread = cell % 2 == 1;
    const auto in = [&](int cx, int cy, int rx, int ry) {
      return (lx - cx) * (lx - cx) * ry * ry + (y - cy) * (y - cy) * rx * rx <= rx * rx * ry * ry;
    };
    const int head = faceLeft ? kFlyBodyLeft - 5 : kFlyBodyLeft + kFlyBodyWidth + 4;  // clear of the body
    if (in(head, 25, 4, 4)) return (lx == head + (faceLeft ? -2 : 2)) && (y == 23 || y == 27) ? 4 : 3;
    if (in(22, 25, 6, 8)) return 2;
    if (spread ? in(10, 20, 8, 4) || in(34, 20, 8, 4) : in(17, 11, 4, 8) || in(27, 11, 4, 8)) return 5;
    return 0;
  });
}

// A clay doll (kind 1..3) of 6 x 10: dark hair, a clay face, a coat painted red, blue or orange with the arms
// out, and two dark legs.
std::string DollPicture(int kind) {
  SamplePicture p = FacePicture(6, 10);
  FillFaceRect(p, 1, 0, 5, 2, 0x2104);
  FillFaceRect(p, 1, 2, 5, 4, 0xE5CF);
  FillFaceRect(p, 0, 4, 6, 8, DollCoatColour(kind));
  FillFaceRect(p, 1, 8, 3, 10, 0x2104);
  FillFaceRect(p, 3, 8, 5, 10, 0x2104);
  return PalettedFaceEntry(p);
}

// Landscape n (1..18) of 640 x 480, drawn at (80, 0): a sky, rolling hills in greens and olives, a meadow with
// tufts of grass, stones and trees; along its top edge, above the places of the dolls, the line that says what
// to do: click the little clay dolls hidden in the picture.
std::string DollLandscape(int n) {
  SamplePicture p = FacePicture(640, 480);
  const int skyBlue = 18 + n % 5;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int hill = 120 + static_cast<int>(26 * std::sin((x + 37 * n) / 60.0) + 12 * std::sin((x + 11 * n) / 17.0));
      uint16_t c;
      if (y < hill) c = static_cast<uint16_t>(((8 + y / 30) << 11) | ((30 + y / 10) << 5) | skyBlue);
      else if (y < hill + 40) c = static_cast<uint16_t>((8 << 11) | ((28 + n % 4) << 5) | 6);
      else c = static_cast<uint16_t>(((6 + (x / 80 + y / 60 + n) % 3) << 11) | ((34 + (x * 3 + y * 5 + n) % 5) << 5) | 5);
      p.pixels[static_cast<size_t>(y) * 640 + x] = c;
    }
  // Tufts, stones and trees scattered by the landscape's number.
  uint32_t seed = 7919u * static_cast<uint32_t>(n);
  const auto next = [&](int m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(m));
  };
  for (int i = 0; i < 60; ++i) {
    const int x = next(640), y = 170 + next(300);
    FillFaceRect(p, x, y, x + 2, y + 6, 0x2A64);
    FillFaceRect(p, x + 3, y + 1, x + 5, y + 6, 0x2A64);
  }
  for (int i = 0; i < 12; ++i) FillFaceDisc(p, next(640), 180 + next(290), 3 + next(4), 0x8C71);
  for (int i = 0; i < 7; ++i) {
    const int x = 20 + next(600), y = 150 + next(280);
    FillFaceRect(p, x - 3, y, x + 3, y + 26, 0x6203);
    FillFaceDisc(p, x, y - 6, 16, 0x1B83);
  }
  FillFaceRect(p, 6, 2, 250, 22, 0x3186);
  DrawFaceText(p, 12, 4, U"用滑鼠点击画中藏着的小泥偶", 0xFFFF);
  return FaceJpeg(p, 90);
}

void AddDuelDollsForceFlies(SampleFolder& f) {
  testkit::MrgBuilder& jpg = f.Archive("pic/VorGB3.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  jpg.Add("QKBG", Scenery(640, 480, 60, 40, 30, U"快刀"));
  vor.Add("QKLeft", Strip(54, 18, 5, kDuelOpponentBar, 0x0020));
  vor.Add("QKRight", Strip(54, 18, 5, kDuelPlayerBar, 0x0040));
  // The swordsmen are drawn as figures (sampledata_minigames_b_faces.cpp), each in the colour of his own life
  // bar: the opponent (left) in red, the player (right) in blue.
  vor.Add("QKBarr", ArrowStrip(0x07FF, 0x1000, kDuelArrowInk));
  vor.Add("QKInBG", Block(545, 50, 0x2104));
  vor.Add("QKIN", Strip(50, 50, 2, 0x8410, 0x2000));
  vor.Add("QKOarr", ArrowStrip(0xFFE0, 0x0008, kDuelTypedArrowInk));

  for (int i = 1; i <= 18; ++i) jpg.Add("DDBG" + std::to_string(i), DollLandscape(i));
  for (int i = 1; i <= 3; ++i) vor.Add("DDoll" + std::to_string(i), DollPicture(i));

  // The hall, the fighters, the master and his ring are drawn as figures (sampledata_minigames_b_faces.cpp).
  // The force circle: frame k (0 full .. 16 empty) a ring whose green fill sinks by a sixteenth a frame.
  vor.Add("IFLife", FaceSheet(35 * 17, 35, {0xFFFF, kForceCircleFill, 0x2104}, [](int x, int y) {
    const int k = x / 35, dx = x % 35 - 17, dy = y - 17;
    if (dx * dx + dy * dy > 15 * 15) return 0;
    return y >= 2 + (30 * k) / 16 ? 2 : 3;
  }));

  jpg.Add("FlyBG", FlyMeadow());
  for (int posture = 0; posture < 4; ++posture) vor.Add(kFlyManNames[posture], FlyMan(posture));
  vor.Add("FlyHit", GameSheet(76, 36, {{0, 0, 37, 36, 0xFFFF}, {38, 0, 76, 36, 0xFFE0}}));
  vor.Add("FlyShow", Block(640, 105, 0x31A6));
  vor.Add("FlyLR", FlySheet());
}

// A framed button picture with the caption the window labels give it (none without the Unifont file).
std::string CaptionedPanel(const std::string& name, int w, int h, uint16_t body) {
  SamplePicture p = FramedPanelPicture(w, h, body, 0x8410, 0x2104);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const auto toRgb = [](uint16_t c, uint8_t* out) {
    out[0] = static_cast<uint8_t>((c >> 11) << 3);
    out[1] = static_cast<uint8_t>(((c >> 5) & 63) << 2);
    out[2] = static_cast<uint8_t>((c & 31) << 3);
  };
  for (size_t i = 0; i < p.pixels.size(); ++i) toRgb(p.pixels[i], &rgb[3 * i]);
  for (const TWindowLabel& l : GameWindowLabels()) {
    if (l.picture != name) continue;
    uint8_t ink[3];
    toRgb(l.colour, ink);
    for (int x = 0; x + (l.button ? l.frameWidth : w) <= w; x += l.button ? l.frameWidth : w)
      DrawLabelRgb(rgb, w, h, x + l.x, l.y, l.text, ink, 1);
  }
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = static_cast<uint16_t>(((rgb[3 * i] >> 3) << 11) | ((rgb[3 * i + 1] >> 2) << 5) | (rgb[3 * i + 2] >> 3));
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

void AddDiceAndToad(SampleFolder& f) {
  testkit::MrgBuilder& g2 = f.Archive("pic/Gamble2.mrg");
  for (int i = 1; i <= 6; ++i) AddOnce(g2, std::to_string(i), Block(40, 40, static_cast<uint16_t>(0xFFFF - 0x1000 * i)));
  for (int i = 1; i <= 12; ++i) AddOnce(g2, std::to_string(100 + i), Block(200, 200, static_cast<uint16_t>(0x4000 + 0x0101 * i)));
  for (const char* s : {"", "s"}) {
    AddOnce(g2, std::string("Throw1") + s, Block(138, 43, 0x07E0));
    AddOnce(g2, std::string("Throw2") + s, Block(138, 43, 0x03E0));
    testkit::MrgBuilder& g1 = f.Archive("pic/Gamble1.mrg");
    AddOnce(g1, std::string("Leavea") + s, Block(138, 43, 0xF800));
    AddOnce(g1, std::string("Leaveb") + s, Block(138, 43, 0x7800));
    testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
    // The odd (单) and even (双) buttons, off and chosen.
    for (int i = 1; i <= 4; ++i) {
      const uint16_t body = i % 2 ? 0x4208 : 0xFD20;  // off / chosen
      const std::string name = "gbl00" + std::to_string(i) + s;
      menu.Add(name, CaptionedPanel(name, 70, 45, body));
    }
  }
  testkit::MrgBuilder& bg = f.Archive("pic/ToadBG.mrg");
  for (int i = 1; i <= 3; ++i) bg.Add("BG0" + std::to_string(i), ToadCave(i));
  testkit::MrgBuilder& toad = f.Archive("pic/ToadPic.mrg");
  // The player's figure: a person with a light face, a sky-blue coat and legs that stride in the walking
  // frames, drawn round in white so that he stands out on the cave's fire; squatting he is short and wide.
  // The toad is a green frog with white eyes; the bats are dark purple with wings up, level and down.
  toad.Add("ManWalk", FaceSheet(180, 180, {0xFFFF, 0xFEB0, kToadManCoat, 0x0010}, [](int x, int y) {
    const int c = x / 45, lx = x % 45, ly = y % 45;
    const int stride = c % 2 ? 3 : 0;
    if ((lx - 22) * (lx - 22) + (ly - 9) * (ly - 9) <= 36) return 2;
    if (lx >= 16 && lx <= 28 && ly >= 16 && ly <= 31) return 3;
    if (ly >= 32 && ly <= 42 && ((lx >= 16 - stride && lx <= 20 - stride) || (lx >= 24 + stride && lx <= 28 + stride))) return 4;
    return 0;
  }));
  toad.Add("ManSquat", FaceSheet(45, 180, {0xFFFF, 0xFEB0, kToadManCoat}, [](int lx, int y) {
    const int ly = y % 45;
    if ((lx - 22) * (lx - 22) + (ly - 22) * (ly - 22) <= 36) return 2;
    if (lx >= 13 && lx <= 31 && ly >= 29 && ly <= 42) return 3;
    return 0;
  }));
  toad.Add("Fall", FaceSheet(40, 30, {0xFFFF, 0xFEB0, kToadManCoat}, [](int x, int y) {
    if ((x - 8) * (x - 8) + (y - 15) * (y - 15) <= 25) return 2;
    return x >= 14 && x <= 36 && y >= 10 && y <= 20 ? 3 : 0;
  }));
  for (int i = 0; i < 4; ++i)
    toad.Add("Toad0" + std::to_string(i), FaceSheet(20, 20, {0xFFE0, static_cast<uint16_t>(0x2EA0 + 0x0020 * i), 0xFFFF, 0x0001}, [](int x, int y) {
      if ((x == 5 || x == 6 || x == 13 || x == 14) && (y == 5 || y == 6)) return 4;
      if ((x - 6) * (x - 6) + (y - 6) * (y - 6) <= 4 || (x - 14) * (x - 14) + (y - 6) * (y - 6) <= 4) return 3;
      return 4 * (x - 10) * (x - 10) + 9 * (y - 12) * (y - 12) <= 4 * 49 ? 2 : 0;
    }));
  toad.Add("bat", FaceSheet(240, 35, {0x0001, kToadBat, 0xF81F}, [](int x, int y) {
    const int f = x / 60, lx = x % 60;
    const int lift = f == 0 ? -8 : f == 2 ? 8 : 0;  // wings up, level, down, level
    if ((lx - 30) * (lx - 30) + (y - 17) * (y - 17) <= 25) return (lx == 28 || lx == 32) && y == 15 ? 3 : 2;
    const int d = lx < 30 ? 30 - lx : lx - 30;
    if (d > 4 && d < 29) {
      const int mid = 17 + lift * d / 28;
      if (y >= mid - 4 + d / 8 && y <= mid + 3 - d / 8) return 2;
    }
    return 0;
  }));
}

void AddMiniGamesB(SampleFolder& f) {
  AddRiverAndRun(f);
  AddDuelDollsForceFlies(f);
  AddDiceAndToad(f);
}

const TSampleRegistration kMiniGamesB("minigames_b", AddMiniGamesB);

}  // namespace sampledata_minigames_b
}  // namespace sampledata
