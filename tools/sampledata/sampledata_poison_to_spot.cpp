// Sample pictures of the poison, jigsaw, eagle, fishing, healing, fruit, bee and spot-the-difference games:
// every entry they name with the frame layout they draw from, each cell in a colour of its own (black is
// transparent in the sheets); the poison game's creatures and jar carry their characters. The JPEG backgrounds carry a coloured block in their top-left corner:
// "PoisonBG" red, "HosBack" green, "GMIST" blue, "FishBG" yellow, "fruit" magenta, "bee" cyan, the eagle's
// "m1".."m3" orange; the jigsaw pictures "1Y1".."3Y5" are landscapes with a large character, their thumbnails
// "1S1".."3S5" the same shrunk. The bee game's
// cursors "cursor\Cur82_01.ani".."Cur82_03.ani" are hands in three colours.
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
namespace {

std::string PtsStrip(int cellW, int cellH, int count, uint16_t base, int margin = 2) {
  return CellGrid(cellW, cellH, 1, count, [=](int i) { return static_cast<uint16_t>(base + 0x0841 * i); }, margin);
}

std::string PtsRow(int cellW, int cellH, int count, uint16_t base, int margin = 2) {
  return CellGrid(cellW, cellH, count, 1, [=](int i) { return static_cast<uint16_t>(base + 0x0841 * i); }, margin);
}

std::string PtsSolid(int w, int h, uint16_t colour) { return CellGrid(w, h, 1, 1, [=](int) { return colour; }, 0); }

// A JPEG of w x h: a shaded ground, and the corner block (48 x 48) in (r, g, b).
std::string PtsBackground(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (x < 48 && y < 48) p[0] = r, p[1] = g, p[2] = b;
      else p[0] = static_cast<uint8_t>(40 + y * 60 / h), p[1] = static_cast<uint8_t>(60 + x * 60 / w), p[2] = 50;
    }
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

// The fishing pond (800 x 600): grassy banks, and blue water with light ripples where a net can be cast (the
// pool at the waterfall's foot, (234, 277)-(576, 320), and the pond, (40, 320)-(782, 500)); the yellow corner
// tells the picture.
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
  return testkit::JpegBytes(rgb, w, h, 3, 85);
}

// The picture's rows from here down are a plain band (the board shows them at window rows 454 and below).
constexpr int kJigsawPlainFrom = 450;

// A jigsaw picture (seed 0..14): a landscape of 320 x 480 to be cut into pieces: a sky shading from the top,
// a sun, a range of mountains, a lake with ripples and a meadow, and a large character in the middle that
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
        const int dx = x - sunX, dy = y - sunY;
        if (dx * dx + dy * dy < 26 * 26) r = 250, g = 200 + dy / 2, b = 60 + dx / 2;
      } else if (y < 330) {  // the mountains
        r = 70 + (y - 200) / 3 + x / 20, g = 90 + x / 10, b = 80 + (seed * 9) % 40;
      } else if (y < 400) {  // the lake
        r = 40 + x / 20, g = 90 + (y - 330), b = 170 + ((x / 9 + y / 3) % 5) * 8;
      } else {  // the meadow
        r = 60 + x / 8, g = 150 + (y - 400) / 2, b = 40 + ((x + y) % 7) * 4;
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
// frame to frame.
std::string PoisonCreatures() {
  struct PoisonLook {
    uint16_t body;
    char32_t name;
  };
  const PoisonLook looks[5] = {{0x2E05, U'蟾'}, {0xFC60, U'蛇'}, {0xA81F, U'蝎'}, {0x05FF, U'蜈'}, {0xF8A3, U'蛛'}};
  const int kindOfRow[10] = {1, 1, 0, 0, 3, 3, 2, 2, 4, 4};
  SamplePicture p = FacePicture(4 * 92, 10 * 60);
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 4; ++col) {
      const PoisonLook& look = looks[kindOfRow[row]];
      const int x = col * 92, y = row * 60;
      const bool facesLeft = row % 2 == 0;
      for (int leg = 0; leg < 4; ++leg) {  // the legs step by one frame's stride
        const int lx = x + 20 + leg * 16 + ((col + leg) % 2) * 4;
        FillFaceRect(p, lx, y + 4, lx + 3, y + 56, 0x4208);
      }
      FillFaceRect(p, x + 12, y + 12, x + 80, y + 48, look.body);
      FrameFaceRect(p, x + 12, y + 12, x + 80, y + 48, 0x2104, 2);
      FillFaceDisc(p, facesLeft ? x + 12 : x + 79, y + 30, 9, look.body);
      FillFaceDisc(p, facesLeft ? x + 8 : x + 83, y + 27, 2, 0xFFFF);
      DrawFaceTextCentred(p, x + 46, y + 30, std::u32string(1, look.name), 0x0841, 2);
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

void AddPoisonToSpotContent(SampleFolder& f) {
  // The poison game.
  f.Archive("pic/VorGB.mrg").Add("PoisonBG", PtsBackground(640, 480, 200, 30, 30));
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame.mrg");
  vor.Add("Poison01", PoisonCreatures());
  vor.Add("Poison02", CellGrid(227, 252, 5, 1, [](int i) { return static_cast<uint16_t>(0x4A49 + 0x0841 * i); }, 90));
  vor.Add("Poison03", PoisonJar());
  vor.Add("Poison04", PtsRow(64, 64, 7, 0xE71C, 16));
  vor.Add("UDframe", PtsStrip(618, 11, 2, 0x8410, 0));
  vor.Add("LRframe", PtsRow(11, 480, 2, 0x8410, 0));
  // The eagle ride.
  testkit::MrgBuilder& gb2 = f.Archive("pic/VorGB2.mrg");
  gb2.Add("m1", PtsBackground(640, 480, 240, 140, 20));
  gb2.Add("m2", PtsBackground(640, 480, 240, 140, 20));
  gb2.Add("m3", PtsBackground(640, 480, 240, 140, 20));
  testkit::MrgBuilder& vor2 = f.Archive("pic/VorGame2.mrg");
  vor2.Add("Eagle", CellGrid(160, 160, 8, 2, [](int i) { return static_cast<uint16_t>(0x6A69 + 0x0821 * (i % 8) + 0x2000 * (i / 8)); }, 30));
  vor2.Add("EagleMan", CellGrid(62, 62, 4, 3, [](int i) { return static_cast<uint16_t>(0x03E0 + 0x0801 * i); }, 10));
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
  gb3.Add("HosBack", PtsBackground(640, 480, 30, 200, 30));
  testkit::MrgBuilder& vor3 = f.Archive("pic/VorGame3.mrg");
  vor3.Add("PMLeft", PtsStrip(70, 90, 6, 0xC618, 6));
  vor3.Add("PMMid", PtsStrip(70, 90, 6, 0xB596, 6));
  vor3.Add("PMMRight", PtsStrip(70, 90, 6, 0xA514, 6));
  vor3.Add("SKL", PtsSolid(60, 40, 0x7BEF));
  vor3.Add("SKM", PtsSolid(60, 40, 0x73AE));
  vor3.Add("SKR", PtsSolid(60, 40, 0x6B6D));
  vor3.Add("Ghost", PtsStrip(60, 90, 6, 0xDEFB, 10));
  vor3.Add("Angel", PtsStrip(75, 90, 7, 0xFFE0, 8));
  vor3.Add("PosCan", PtsStrip(50, 70, 4, 0x07E0, 8));
  vor3.Add("Sword", PtsStrip(20, 50, 2, 0xF81F, 4));
  vor3.Add("LifeBar", PtsSolid(50, 5, 0xF800));
  // The spot-the-difference game.
  gb3.Add("GMIST", PtsBackground(640, 480, 30, 30, 220));
  vor4.Add("GCH", PtsSolid(30, 30, 0xFC00));
  vor4.Add("GOO", CellGrid(24, 24, 1, 1, [](int) { return uint16_t{0x07E0}; }, 4));
  vor4.Add("GXX", CellGrid(24, 24, 1, 1, [](int) { return uint16_t{0xF800}; }, 4));
  vor4.Add("GDO", PtsSolid(30, 30, 0xFFE0));
  vor4.Add("GQU", PtsSolid(30, 30, 0x001F));
  for (int n = 1; n <= 15; ++n) {
    vor4.Add("GB" + std::to_string(n), PtsSolid(286, 420, static_cast<uint16_t>(0x2104 + 0x0821 * n)));
    for (int d = 1; d <= 20; ++d)
      vor4.Add("G" + std::to_string(n) + (d < 10 ? "0" : "") + std::to_string(d), PtsSolid(16, 16, static_cast<uint16_t>(0xF000 + n * 32 + d)));
  }
  // The fishing game.
  f.Archive("pic/CatchBG.mrg").Add("FishBG", FishBackground());
  testkit::MrgBuilder& catchPic = f.Archive("pic/CatchPic.mrg");
  catchPic.Add("WaterFall", PtsStrip(238, 410, 4, 0x4D7F, 20));
  catchPic.Add("Cursor", PtsStrip(32, 32, 5, 0xFFFF, 10));
  catchPic.Add("Cursor2", PtsStrip(32, 32, 5, 0x07E0, 10));
  catchPic.Add("FishHand", PtsStrip(620, 200, 6, 0xBC40, 60));
  catchPic.Add("FishKF", CellGrid(306, 171, 1, 7, [](int i) { return static_cast<uint16_t>(0x8C71 + 0x0841 * i); }, 30));
  catchPic.Add("FishCol", PtsStrip(200, 302, 6, 0x5EDF, 60));
  catchPic.Add("EmptyCol", PtsStrip(200, 302, 6, 0x9CF3, 60));
  catchPic.Add("TableBG", PtsSolid(224, 14, 0x2104));
  catchPic.Add("Table", CellGrid(232, 28, 1, 1, [](int) { return uint16_t{0xCE59}; }, 3));
  catchPic.Add("FishRed", PtsSolid(8, 10, 0xF800));
  catchPic.Add("Yellow", PtsSolid(8, 10, 0xFFE0));
  catchPic.Add("green", PtsSolid(8, 10, 0x07E0));
  catchPic.Add("FishLeft", PtsSolid(32, 24, 0xFB00));
  catchPic.Add("FishLeft2", PtsSolid(32, 24, 0x051F));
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
  catchPic.Add("FishFar", PtsStrip(44, 66, 10, 0xFD20, 8));
  catchPic.Add("FishNear", CellGrid(119, 65, 11, 4, [](int i) { return static_cast<uint16_t>(0xFA00 + 0x0020 * (i % 11)); }, 14));
  catchPic.Add("NearFish2", CellGrid(119, 65, 11, 4, [](int i) { return static_cast<uint16_t>(0x401F + 0x0040 * (i % 11)); }, 14));
  // The fruit and bee games.
  testkit::MrgBuilder& vyJpg = f.Archive("pic/vy_jpg.mrg");
  vyJpg.Add("fruit", PtsBackground(640, 480, 220, 40, 220));
  vyJpg.Add("bee", PtsBackground(640, 480, 40, 220, 220));
  testkit::MrgBuilder& vyBmp = f.Archive("pic/vy_bmp.mrg");
  {
    // Row 0: five fruits and the bomb; the splash; the catcher's walking rows and standing cell.
    const std::vector<uint16_t> palette{0, 0xF800, 0xFD20, 0xFFE0, 0x07E0, 0xF81F, 0x2104, 0x841F, 0xC618, 0x8410, 0xA145};
    const int w = 480, h = 410;
    std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
    auto fill = [&](int l, int t, int r, int b, uint8_t v) {
      for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) indices[static_cast<size_t>(y) * w + x] = v;
    };
    for (int t = 0; t < 6; ++t) fill(t * 40 + 6, 6, t * 40 + 34, 34, static_cast<uint8_t>(1 + t));
    fill(4, 44, 36, 76, 7);
    for (int k = 0; k < 4; ++k) {
      fill(k * 120 + 30, 100, k * 120 + 90, 180, 8);
      fill(k * 120 + 30, 210, k * 120 + 90, 290, 9);
    }
    fill(30, 310, 90, 400, 10);
    vyBmp.Add("fruit", testkit::Mem8bitEntryBytes(w, h, palette, indices));
  }
  {
    // The hives, the honey frames, the bee (left, right) and the score icon.
    const std::vector<uint16_t> palette{0, 0xA145, 0xFE60, 0xFFE0, 0x0000 + 0x39E7, 0xF81F};
    const int w = 320, h = 200;
    std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
    auto fill = [&](int l, int t, int r, int b, uint8_t v) {
      for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) indices[static_cast<size_t>(y) * w + x] = v;
    };
    fill(10, 10, 70, 90, 1);
    fill(10, 110, 70, 190, 2);
    fill(90, 110, 150, 190, 3);
    fill(284, 4, 302, 22, 4);
    fill(284, 28, 302, 46, 4);
    fill(284, 124, 316, 156, 5);
    vyBmp.Add("bee", testkit::Mem8bitEntryBytes(w, h, palette, indices));
  }
  f.progFiles["cursor/Cur82_01.ani"] = HandCursor(250, 220, 180);
  f.progFiles["cursor/Cur82_02.ani"] = HandCursor(250, 120, 120);
  f.progFiles["cursor/Cur82_03.ani"] = HandCursor(250, 250, 60);
}

const TSampleRegistration kPoisonToSpot("poison_to_spot", AddPoisonToSpotContent);

}  // namespace
}  // namespace sampledata
