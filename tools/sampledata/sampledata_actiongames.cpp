// Sample pictures of the action mini-games: acupoint hitting, needle carving and its creatures, the magic
// ball duel, the dodging fight, the light jump, bird grabbing, paper cutting, cake grabbing and catch the
// man. Every entry they name, in the frame layout they draw from, each cell in a colour of its own (black
// is transparent in the sheets). The JPEG backgrounds carry a coloured block in their top-left corner:
// "HitBG" orange, "Dodge" grey-blue, "LightJump" sky blue, "GrabBird" green, "CutPaper" brown, "BeeBg"
// gold, "MB000" purple, "cakebg" pink, "CatchMan" teal. The bird cursors "cursor\Cur80_01.ani",
// "Cur80_03.ani" and "Cur80_04.ani" are hands in three colours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_actiongames.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_input_cursors.h"

namespace sampledata {
namespace {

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
// points lie; the corner block in orange.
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
  for (const auto& pt : kPoints)
    for (int y = pt[1] - 2; y < pt[1] + 24; ++y)
      for (int x = pt[0] - 2; x < pt[0] + 24; ++x) {
        const bool ring = x < pt[0] + 1 || x >= pt[0] + 21 || y < pt[1] + 1 || y >= pt[1] + 21;
        if (ring) put(x, y, 120, 70, 40);
      }
  return testkit::JpegBytes(rgb, w, h, 3, 90);
}

void AddActionGamesContent(SampleFolder& f) {
  testkit::MrgBuilder& gb = f.Archive("pic/VorGB.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame.mrg");
  // Acupoint hitting: the lit, hit and wrong rows of six 22 x 22 frames; the numbered markers 1..11 plain
  // and highlighted.
  gb.Add("HitBG", HitBackground());
  vor.Add("Hit01", CellGrid(22, 22, 6, 3, [](int i) { return ActHitFrameColour(i / 6, i % 6); }));
  vor.Add("Hit02", CellGrid(18, 18, 11, 2, [](int i) { return static_cast<uint16_t>(i < 11 ? 0xC618 + i : 0xFD20 + i); }, 1));
  // The dodging fight: enemy walk and attack rows and the arrow; the figure's walk and fall rows.
  gb.Add("Dodge", ActBackground(640, 480, 90, 110, 160));
  {
    std::vector<ActRect> r;
    for (int k = 0; k < 6; ++k) r.push_back({k * 108 + 30, 20, k * 108 + 80, 100, static_cast<uint16_t>(0xA000 + k)});
    for (int k = 0; k < 2; ++k) r.push_back({k * 144 + 30, 128, k * 144 + 110, 210, static_cast<uint16_t>(0xF000 + k)});
    r.push_back({295, 140, 383, 185, 0xFFFF});
    vor.Add("Dodge01", ActSheet(648, 216, r));
  }
  {
    std::vector<ActRect> r;
    for (int k = 0; k < 6; ++k) r.push_back({k * 108 + 30, 30, k * 108 + 80, 100, static_cast<uint16_t>(0x041F + k)});
    for (int k = 0; k < 3; ++k) r.push_back({k * 144 + 30, 250, k * 144 + 120, 350, static_cast<uint16_t>(0x8010 + k)});
    vor.Add("Dodge02", ActSheet(648, 360, r));
  }
  // The light jump: the log (plain and breaking), the spiked rocks, the ceiling and the figure.
  gb.Add("LightJump", ActBackground(640, 480, 120, 190, 250));
  vor.Add("trunk", ActSheet(172, 68, {{2, 4, 166, 32, 0x8A22}, {2, 38, 170, 66, 0x6180}}));
  vor.Add("rock_01", ActSheet(221, 282, {{2, 2, 186, 92, 0x7BEF}, {2, 96, 186, 186, 0x738E}, {2, 190, 186, 280, 0x6B4D},
                                         {190, 2, 219, 170, 0x4208}}));
  vor.Add("rock_02", ActSolid(186, 83, 0x5AEB));
  vor.Add("rock_03", ActSheet(617, 74, {{0, 0, 617, 40, 0x39E7}, {8, 40, 16, 74, 0xC618}}));
  {
    std::vector<ActRect> r;
    for (int k = 0; k < 6; ++k) {
      r.push_back({k * 72 + 10, 6, k * 72 + 62, 84, static_cast<uint16_t>(0xFB00 + k)});
      r.push_back({k * 72 + 10, 90, k * 72 + 62, 168, static_cast<uint16_t>(0xFC00 + k)});
    }
    for (int k = 0; k < 6; ++k) r.push_back({k * 72 + 10, 174, k * 72 + 62, 252, static_cast<uint16_t>(0xFD00 + k)});
    vor.Add("Jump01", ActSheet(432, 252, r));
  }
  // Bird grabbing: the three direction rows of eight wing frames; the four baskets closed and open.
  gb.Add("GrabBird", ActBackground(640, 480, 40, 200, 60));
  vor.Add("Bird01", CellGrid(60, 58, 8, 3, [](int i) { return static_cast<uint16_t>(0x2C7F + 0x0400 * (i / 8) + i % 8); }, 8));
  vor.Add("Bird02", CellGrid(110, 116, 2, 4, [](int i) { return static_cast<uint16_t>(i % 2 == 0 ? 0x9A60 + i : 0xFEA0 + i); }, 6));
  f.progFiles["cursor/Cur80_01.ani"] = HandCursor(250, 230, 190);
  f.progFiles["cursor/Cur80_03.ani"] = HandCursor(250, 140, 100);
  f.progFiles["cursor/Cur80_04.ani"] = HandCursor(120, 240, 120);
  // Paper cutting.
  gb.Add("CutPaper", ActBackground(640, 480, 150, 90, 40));
  vor.Add("Cut03", ActSheet(70, 236, {{2, 0, 42, 236, 0x8410}, {43, 7, 70, 236, 0xFFFF}}));
  vor.Add("Cut06", ActSolid(37, 13, 0xF800));
  vor.Add("WaitCut", ActCells(390, 260, 4, 1, 0x4A69, 60));
  vor.Add("BigCut", ActCells(360, 300, 3, 1, 0x6B6D, 80));
  vor.Add("Cut05", ActCells(192, 212, 4, 1, 0xEF5D, 50));
  vor.Add("Cut02", ActSolid(200, 120, 0xF800));
  vor.Add("Cut04", ActSolid(200, 120, 0x07E0));
  // Needle carving: the side bee, the creatures' bee sheet, the lost bee, the word pieces and the needle;
  // the fault marks; the snake, centipede and spider sheets.
  f.Archive("pic/VorGB2.mrg").Add("BeeBg", ActBackground(800, 600, 230, 190, 30));
  testkit::MrgBuilder& vor2 = f.Archive("pic/VorGame2.mrg");
  vor2.Add("Bee1", ActCells(40, 40, 4, 1, 0xFEA0, 6));
  vor2.Add("Bee2", CellGrid(80, 80, 8, 2, [](int i) { return static_cast<uint16_t>(0xFDE0 + i); }, 20));
  vor2.Add("Bee3", ActSolid(40, 40, 0x8410));
  vor2.Add("BeeWord", ActCells(50, 50, 6, 1, 0xF81F, 4));
  vor2.Add("Bee4", ActSheet(110, 82, {{0, 0, 4, 4, 0xFFE0}, {4, 4, 100, 76, 0xFEA0}}));
  testkit::MrgBuilder& catchPic = f.Archive("pic/CatchPic.mrg");
  catchPic.Add("Bee5", ActSolid(60, 30, 0xF800));
  catchPic.Add("Bee6", ActSolid(60, 30, 0xFC00));
  testkit::MrgBuilder& vor3 = f.Archive("pic/VorGame3.mrg");
  for (int k = 1; k <= 3; ++k)
    vor3.Add("CB00" + std::to_string(k), CellGrid(80, 80, 4, 8, [k](int i) { return static_cast<uint16_t>(0x2000 * k + 0x20 * i + 0x1F); }, 14));
  // The magic ball duel: the seven colours (two states stacked), the stone and the four bursts.
  f.Archive("pic/VorGB3.mrg").Add("MB000", ActBackground(640, 480, 140, 60, 170));
  const uint16_t kBall[8] = {0, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF, 0xFD20};
  for (int c = 1; c <= 7; ++c)
    vor3.Add("MB00" + std::to_string(c < 3 ? c : c + 1),
             CellGrid(25, 25, 1, 2, [&kBall, c](int i) { return static_cast<uint16_t>(i == 0 ? kBall[c] : kBall[c] & 0x7BEF); }, 2));
  for (int c = 1; c <= 4; ++c) vor3.Add("MB01" + std::to_string(c), ActCells(140, 100, 1, 6, static_cast<uint16_t>(0x3000 * c), 20));
  testkit::MrgBuilder& vor4 = f.Archive("pic/VorGame4.mrg");
  vor4.Add("MB010", CellGrid(25, 25, 1, 2, [](int) { return uint16_t{0x8410}; }, 2));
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
  vor4.Add("cakeopen", ActSolid(120, 80, 0xFFF0));
  vor4.Add("miss", ActSolid(120, 40, 0xF800));
  vor4.Add("start", ActSolid(200, 60, 0x07E0));
  vor4.Add("token", ActSolid(60, 60, 0xFFE0));
  // Catch the man: the background, the catcher's eleven pictures and each variant's falling pictures.
  f.Archive("pic/CatchMan.mrg").Add("CatchMan", ActBackground(640, 480, 30, 160, 160));
  testkit::MrgBuilder& catchMp = f.Archive("pic/CatchMp.mrg");
  for (int k = 1; k <= 11; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d", k);
    catchMp.Add(name, ActSolid(90, 90, static_cast<uint16_t>(0x0400 + 0x1000 * (k % 8) + k)));
  }
  for (int k = 0; k < 4; ++k) catchMp.Add("0" + std::to_string(k), ActSolid(40, 50, static_cast<uint16_t>(0xF100 + k)));
  catchMp.Add("Safe", ActSolid(40, 50, 0x07E0));
  catchMp.Add("Dead", ActSolid(40, 20, 0x8000));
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

}  // namespace
}  // namespace sampledata
