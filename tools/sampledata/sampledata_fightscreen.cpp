// The fight screen's sample pictures and battles: the fight picture archives made of generated elements
// (every element in the cell layout its drawing uses, a flat colour per column), the on-demand archives
// (marks, snakes, the war mode's pictures and the hero archive "pic\Hero.mrg" with "Hero1".."Hero4"), and a
// scripted battle under "rol\" (entry 19001: the sample battle scene, two wolves, a talk line, side rules);
// the sample battle scene's own pictures (its scene map, ground, rocks and banner).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "sampledata.h"
#include "sampledata_fight.h"
#include "map/qe_mapfile.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A plain picture whose pixels a function gives.
template <typename ColourAt>
std::string Painted(int w, int h, ColourAt colourAt) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = colourAt(x, y);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The demo battle scene's pictures: its scene map "map\42.scn" (the map of the sample battle scene "42"),
// the ground "s42" (a grass field shaded in the battle grid's diamonds), two rocks that stand among the
// figures and a banner drawn over them.
void AddBattleScenePictures(SampleFolder& f) {
  testkit::MrgBuilder& scene = f.Archive("map/scene.mrg");
  scene.Add("s42", Painted(1600, 960, [](int x, int y) {
    const bool dark = ((((x + 3 * y) / 96) + ((x - 3 * y + 2880) / 96)) & 1) != 0;
    return dark ? Rgb(70, 120, 50) : Rgb(80, 135, 58);
  }));
  scene.Add("b42rock", Painted(60, 40, [](int x, int y) {
    const int dx = x - 30, dy = y - 24;
    return dx * dx / 9 + dy * dy / 4 <= 100 ? Rgb(120 + y, 118 + y, 110 + y) : uint16_t{0};
  }));
  scene.Add("b42flag", Painted(30, 60, [](int x, int y) {
    if (x < 3) return Rgb(90, 60, 30);
    return y < 24 ? Rgb(200, 40, 40) : uint16_t{0};
  }));
  TSceneMapFile map;
  map.Width = 1600;
  map.Height = 960;
  map.Elements = {{3, "b42rock", 0, 660, 420, 60, 40}, {3, "b42rock", 0, 980, 540, 60, 40}, {4, "b42flag", 0, 760, 160, 30, 60}};
  map.Columns = 80;
  map.Rows = 48;
  map.Blocked.assign(static_cast<size_t>(map.Columns) * map.Rows, 0);
  f.shareFiles["map/42.scn"] = WriteSceneMapFile(map);
}

// A blank beast frame of w x h whose feet stand 17 pixels below the point it is drawn at (see below).
testkit::FigureFrame StandingBeastFrame(int w, int h) {
  testkit::FigureFrame frame;
  frame.width = w;
  frame.height = h;
  frame.offsetX = -w / 2;
  frame.offsetY = 52 + 17 - h;
  frame.indices.assign(static_cast<size_t>(w) * h, 0);
  return frame;
}

// One frame of the hound (frame k of direction d): a low, long body with its head toward the side it faces
// and four legs that swing from frame to frame, 60 x 34. The beast figures are drawn as the figures
// 10000..19999 are: a frame is placed from 52 pixels above the point it is drawn at, and the fight draws a
// combatant at a point 7 pixels above its cell's middle. The hound's feet stand 17 pixels below that point, in
// the lower half of its cell, so that the figure covers its own cell: the cell under its body is its own.
testkit::FigureFrame HoundFrame(int d, int k) {
  constexpr int kW = 60, kH = 34;
  testkit::FigureFrame frame = StandingBeastFrame(kW, kH);
  auto put = [&frame](int x, int y, uint8_t index) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) frame.indices[static_cast<size_t>(y) * kW + x] = index;
  };
  const bool right = d >= 1 && d <= 4;
  auto mx = [right](int x) { return right ? x : kW - 1 - x; };
  for (int y = 8; y < 24; ++y)  // the body, a dark back line
    for (int x = 6; x < 48; ++x) put(mx(x), y, y == 8 ? 6 : 5);
  for (int y = 2; y < 18; ++y)  // the head and its ear
    for (int x = 46; x < 60; ++x) put(mx(x), y, x >= 56 && y < 6 ? 6 : 5);
  for (int y = 10; y < 14; ++y)  // the tail
    for (int x = 0; x < 6; ++x) put(mx(x), y, 6);
  for (int leg : {9, 17, 33, 41}) {  // the legs, swinging by two pixels
    const int swing = ((k + leg / 8) % 2) * 2 - 1;
    for (int y = 24; y < kH; ++y)
      for (int x = leg; x < leg + 4; ++x) put(mx(x + (y - 24) * swing / 5), y, 6);
  }
  return frame;
}

// One frame of a wolf reared on its hind legs, as tall as a man (frame k of direction d), 44 x 108: the head
// with its ears and snout toward the side it faces, the forelegs raised with dark claws, a bushy tail hanging
// behind, and the hind legs whose dark shanks and paws step from frame to frame. Its feet stand where the
// hound's do, 17 pixels below the point it is drawn at. The fur reaches as far behind (the tail) as in front
// (the snout), so that the middle of the fur lies between the hind legs, right over the cell it stands on;
// the lowest eleven rows are the dark shanks, and between them the cell shows.
testkit::FigureFrame RearingWolfFrame(int d, int k) {
  constexpr int kW = 44, kH = 108;
  constexpr uint8_t kFur = 5, kDark = 6;
  testkit::FigureFrame frame = StandingBeastFrame(kW, kH);
  const bool right = d >= 1 && d <= 4;
  auto fill = [&frame, right](int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = std::max(y0, 0); y <= std::min(y1, kH - 1); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, kW - 1); ++x)
        frame.indices[static_cast<size_t>(y) * kW + (right ? x : kW - 1 - x)] = index;
  };
  const int swing = k % 2 == 0 ? 1 : -1;
  const int paw = (k / 2) % 2 == 0 ? 2 : -2;  // the raised forelegs paw the air
  fill(15, 0, 16, 5, kDark);  // the ears
  fill(22, 0, 23, 5, kDark);
  fill(14, 4, 27, 22, kFur);  // the head and its snout, a dark nose, an eye and the mouth's line
  fill(28, 11, 41, 21, kFur);
  fill(39, 11, 41, 13, kDark);
  fill(23, 9, 24, 10, kDark);
  fill(30, 19, 41, 19, kDark);
  fill(15, 22, 27, 28, kFur);  // the neck
  fill(12, 28, 31, 70, kFur);  // the body, a dark line down its back
  fill(12, 28, 12, 70, kDark);
  fill(30, 28 + paw, 37, 34 + paw, kFur);  // the forelegs and their claws
  fill(38, 26 + paw, 41, 31 + paw, kDark);
  fill(30, 40 - paw, 37, 46 - paw, kFur);
  fill(38, 38 - paw, 41, 43 - paw, kDark);
  fill(2, 62 + swing, 11, 70 + swing, kFur);  // the tail and its dark tip
  fill(2, 67 + swing, 6, 70 + swing, kDark);
  fill(12, 71, 20, 84, kFur);  // the thighs
  fill(23, 71, 31, 84, kFur);
  for (int y = 85; y < kH; ++y) {  // the hind legs, the feet stepping in turn
    const int d1 = y < 97 ? 0 : swing, d2 = y < 97 ? 0 : -swing;
    const uint8_t index = y < 97 ? kFur : kDark;
    fill(13 + d1, y, 18 + d1, y, index);
    fill(25 + d2, y, 30 + d2, y, index);
  }
  return frame;
}

// The badges and emblems over the combatants' heads ("Beast1", added as light): in each 36 x 36 cell a
// swallow-tailed banner of the cell's colour on a light pole, a ring cut through the banner round its
// middle mark.
std::string FightEmblemBanners() {
  const auto& layouts = testkit::FightElementLayouts();
  int element = 0;
  while (std::string_view(layouts[static_cast<size_t>(element)].name) != "Beast1") ++element;
  constexpr int kCell = 36, kCells = 8, kPole = kCells + 1;
  std::vector<uint16_t> palette(kCells + 2, 0);
  for (int c = 0; c < kCells; ++c) palette[static_cast<size_t>(c) + 1] = testkit::FightElementColour(element, c);
  palette[kPole] = 0x8410;
  std::vector<uint8_t> indices(static_cast<size_t>(kCell) * kCells * kCell, 0);
  for (int c = 0; c < kCells; ++c)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        uint8_t ink = 0;
        const int ring = (x - 18) * (x - 18) + (y - 14) * (y - 14);
        if ((x >= 5 && x <= 7 && y >= 1) || (x >= 4 && x <= 8 && y <= 1)) ink = kPole;
        else if (x >= 8 && x <= 33 && y >= 3 && y <= 25 && !(x >= 28 && std::abs(y - 14) <= x - 28) &&
                 (ring <= 20 || ring > 56))
          ink = static_cast<uint8_t>(c + 1);
        indices[static_cast<size_t>(y) * kCell * kCells + static_cast<size_t>(c) * kCell + x] = ink;
      }
  return testkit::Mem8bitEntryBytes(kCell * kCells, kCell, palette, indices);
}

// The fallen marker "bone": in each 160 x 72 cell the grid cell's middle lies at (94, 33). The first two looks: a
// man lies across it (head, robe, legs), one arm flung out, in a pool of blood; the last two: a wolf lies on its
// side there (its head with the ear up and the eye shut, the legs stretched out, the tail behind), in its blood.
// The second and fourth looks lie the other way. (The fight picks a look by the fallen fighter's cell and facing;
// in the sample fights the wolf falls on a cell whose look is a wolf's, the own man on one whose look is a man's.)
std::string FallenBodies() {
  constexpr int kCell = 160, kCells = 4, kH = 72;
  enum : uint8_t { kNone, kBlood, kRobe, kSkin, kLegs, kBelt, kFur, kFurDark };
  const std::vector<uint16_t> palette = {0,          kSampleFallenBlood, kSampleFallenRobe,       Rgb(222, 184, 150),
                                         Rgb(36, 32, 32), Rgb(150, 120, 60), kSampleFallenWolfFur, kSampleFallenWolfDark};
  std::vector<uint8_t> indices(static_cast<size_t>(kCell) * kCells * kH, kNone);
  for (int c = 0; c < kCells; ++c) {
    const bool mirrored = c % 2 == 1;
    auto put = [&](int x, int y, uint8_t ink) {
      const int px = mirrored ? 188 - x : x;  // mirrored round the cell's middle (x 94)
      if (px < 0 || px >= kCell || y < 0 || y >= kH) return;
      indices[static_cast<size_t>(y) * kCell * kCells + static_cast<size_t>(c) * kCell + static_cast<size_t>(px)] = ink;
    };
    auto fill = [&](int x0, int y0, int x1, int y1, uint8_t ink) {
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) put(x, y, ink);
    };
    auto oval = [&](int cx, int cy, int rx, int ry, uint8_t ink) {
      for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
          const double dx = static_cast<double>(x - cx) / rx, dy = static_cast<double>(y - cy) / ry;
          if (dx * dx + dy * dy <= 1.0) put(x, y, ink);
        }
    };
    const int pool = c < 2 ? 0 : 6;
    oval(98 + pool, 38, 44, 10, kBlood);
    if (c < 2) {
      fill(64, 25, 118, 41, kRobe);
      fill(92, 25, 92, 41, kBelt);
      fill(119, 27, 142, 31, kLegs);
      fill(119, 35, 142, 39, kLegs);
      oval(56, 33, 9, 9, kSkin);
      for (int x = 70; x <= 96; ++x) fill(x, 18 - (x - 70) / 6, x, 21 - (x - 70) / 6, kRobe);
      fill(96, 10, 100, 14, kSkin);
      continue;
    }
    // The wolf: the body along the cell with a dark line down its back, the legs stretched toward the viewer
    // with dark paws, the tail behind with its dark tip, the head in front: the ear up, the snout and its dark
    // nose, the shut eye a dark stroke.
    oval(92, 33, 30, 9, kFur);
    fill(66, 24, 118, 25, kFurDark);
    for (int leg : {70, 80, 104, 114}) {
      fill(leg, 38, leg + 4, 47, kFur);
      fill(leg, 48, leg + 5, 50, kFurDark);
    }
    for (int x = 121; x <= 148; ++x) fill(x, 29 + (x - 121) / 9, x, 35 + (x - 121) / 9, x >= 142 ? kFurDark : kFur);
    oval(56, 29, 12, 8, kFur);
    fill(36, 29, 46, 35, kFur);
    fill(34, 29, 37, 31, kFurDark);
    for (int y = 16; y <= 23; ++y) fill(58 - (23 - y) / 3, y, 63 - (23 - y) / 2, y, kFurDark);
    fill(49, 27, 54, 27, kFurDark);
  }
  return testkit::Mem8bitEntryBytes(kCell * kCells, kH, palette, indices);
}

// The pointer marker "arrow1": in each 28 x 27 cell an arrow pointing down at the fighter under the pointer or
// in the aimed area, drawn over his head; row 0 for the own side in green, row 1 for the others in red; the six
// columns of a row bob it up and down.
std::string PointerArrows() {
  constexpr int kW = 28, kH = 27, kColumns = 6, kRows = 2;
  enum : uint8_t { kNone, kOutline, kOwn, kOwnLight, kOther, kOtherLight };
  const std::vector<uint16_t> palette = {0, Rgb(24, 24, 24), kSampleOwnArrow, Rgb(170, 255, 170), kSampleOtherArrow,
                                         Rgb(255, 190, 170)};
  std::vector<uint8_t> indices(static_cast<size_t>(kW) * kColumns * kH * kRows, kNone);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int bob = std::array<int, 6>{0, 1, 2, 3, 2, 1}[static_cast<size_t>(column)];
      const uint8_t body = row == 0 ? kOwn : kOther, light = row == 0 ? kOwnLight : kOtherLight;
      // Whether (x, y) of the cell lies on the arrow: its shaft, then its head narrowing to the point.
      auto inside = [bob](int x, int y) {
        y -= bob;
        if (y >= 1 && y <= 11) return x >= 11 && x <= 16;
        if (y >= 12 && y <= 23) return std::abs(2 * x - 27) <= 2 * (23 - y) + 1;
        return false;
      };
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          uint8_t ink = kNone;
          if (inside(x, y)) ink = x == 12 || (y - bob >= 12 && 2 * x - 27 == -(2 * (23 - (y - bob)) - 1)) ? light : body;
          else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)) ink = kOutline;
          indices[static_cast<size_t>(row * kH + y) * kW * kColumns + static_cast<size_t>(column * kW + x)] = ink;
        }
    }
  return testkit::Mem8bitEntryBytes(kW * kColumns, kH * kRows, palette, indices);
}

// The gains box "Table6a" (188 x 108) of a won fight: the fight draws its rows 0..73 at (306, 206) and its rows
// 38..107 below them at (306, 280), and writes the gains in yellow from (335, 230) down to (335, 270). The box
// is a dark lacquered plate with a gold rim that reaches only as far as the gains need: rows 16..75 (rows 38..73
// show twice, so it stands from 222 to 317 on the screen, its lower rim in the rows only the second part shows)
// and columns 14..179 (320 to 485); the rest is the key, so the marks 胜 and 负 over the fighters above and
// beside it stay whole.
std::string GainsBox() {
  constexpr int kW = 188, kH = 108, kLeft = 14, kRight = 179, kTop = 16, kBottom = 75;
  enum : uint8_t { kNone, kPlate, kRim };
  const std::vector<uint16_t> palette = {0, kSampleGainsPlate, Rgb(200, 160, 60)};
  std::vector<uint8_t> indices(static_cast<size_t>(kW) * kH, kNone);
  for (int y = kTop; y <= kBottom; ++y)
    for (int x = kLeft; x <= kRight; ++x) {
      const bool rim = x < kLeft + 2 || x > kRight - 2 || y < kTop + 2 || y > kBottom - 2;
      indices[static_cast<size_t>(y) * kW + x] = rim ? kRim : kPlate;
    }
  return testkit::Mem8bitEntryBytes(kW, kH, palette, indices);
}

void AddFightScreen(SampleFolder& f) {
  // The demo's battle scene: the start zones near the middle of the map, side 2 a few cells to the right of
  // side 1, so that the view the fight centres on the own combatant shows both sides whole (a zone near the
  // map's top edge leaves the own figure above the screen: the view stops at the map's edge). Side 1's zone
  // is the one cell (29, 25): a player's start cell is drawn by his arrival order among his zone's cells, and
  // on any cell further down the grid the view, centred on him, would show the enemy higher up. The enemy
  // takes the first cell next to its zone, (27, 27), which the grid draws level with him, 192 pixels to his
  // right: the name over its head stands as high as his, below the command bar (a cell further up would put
  // it under the bar's lower row). So the field's back edge runs half a row behind him: every cell in play
  // lies at most 16 pixels higher on the screen than his, and whoever walks there (in the war fight this
  // client walks the beasts where it likes around him) keeps his name below the bar.
  testkit::BattleSceneLayout demo;
  demo.side1Y = 29;
  demo.side1X = 25;
  demo.side1Zone = 1;
  demo.side2Y = 28;
  demo.side2X = 28;
  demo.backEdge = demo.side1Y + demo.side1X - 1;
  f.shareFiles[testkit::kSampleBattleSceneFile] = testkit::BattleSceneBytes(demo);
  // The default command-bar layout ("FightDat\BtDefine.dat": one (x, y) record per button 0..34): buttons 1..21
  // and 27 in two rows over the top of the battle, the others at the places the fight gives them itself. The
  // bar starts right of the notice strip's end (the chat window's strip ends at x 268), so no notice comes in
  // under a button, and its rows stand 64 pixels apart: the name of a pointed button of the first row (drawn 15
  // high under the button) lies between the rows, over no button of the second.
  plat::ByteWriter buttons;
  buttons.I32(0).I32(0);
  for (int i = 1; i <= 34; ++i) {
    const int slot = i <= 21 ? i - 1 : i == 27 ? 21 : -1;
    if (slot < 0) {
      buttons.I32(0).I32(0);
      continue;
    }
    buttons.I32(270 + 48 * (slot % 11)).I32(56 + 64 * (slot / 11));
  }
  f.shareFiles["FightDat/BtDefine.dat"] = buttons.Take();
  // The wolf's figure (NPC figure 1) and the two beasts that join the fights of "fightwar" and "fightform"
  // (figure 2 the wolf's shape in its own fur, figure 3 the hound): walking, standing and striking, eight directions
  // of eight frames, as many as the battle steps through while a figure walks or strikes.
  for (const char* suffix : {"w", "s", "a"}) {
    f.Archive("role/NPC.mrg").Add(std::string("role\\0001") + suffix + ".cp", SampleWolfFigureFile());
    f.Archive("role/NPC.mrg").Add(std::string("role\\0002") + suffix + ".cp",
                                  SampleWolfFigureFile(kSampleGreyWolfBody, kSampleGreyWolfDark));
    f.Archive("role/NPC.mrg").Add(std::string("role\\0003") + suffix + ".cp", SampleHoundFigureFile());
  }
  testkit::AddFightElements(f.Archive("FightPic/FightPic.mrg"));
  *f.Archive("FightPic/FightPic.mrg").Find("Beast1") = FightEmblemBanners();
  *f.Archive("FightPic/FightPic.mrg").Find("bone") = FallenBodies();
  *f.Archive("FightPic/FightPic.mrg").Find("arrow1") = PointerArrows();
  *f.Archive("FightPic/FightPic.mrg").Find("Table6a") = GainsBox();
  testkit::AddFightElements(f.Archive("FightPic/FightM.mrg"), true);
  for (int k = 1; k <= 7; ++k)
    f.Archive("pic/Thirteen.mrg").Add("Thirteen" + std::to_string(k) + "s", testkit::FlatPalettedEntry(96, 33, 0x7BEF));
  for (int k = 1; k <= 4; ++k)
    f.Archive("pic/twelve2.mrg").Add("Snake" + std::to_string(k), testkit::FlatPalettedEntry(96, 96, 0x03E0));
  // ("twelve_8" and "twelve_9", the war battle's one-shot and level-up strips, come with the war mode.)
  for (int k = 1; k <= 7; ++k)
    f.Archive("pic/twelve2.mrg").Add("twelve_" + std::to_string(k), testkit::FlatPalettedEntry(194, 410, 0x401F));
  for (int k = 31; k <= 62; ++k)
    f.Archive("pic/twelve.mrg").Add("twelve" + std::to_string(k), testkit::FlatPalettedEntry(64, 64, 0xC618));
  for (int k = 1; k <= 4; ++k)
    f.Archive("pic/Hero.mrg").Add("Hero" + std::to_string(k), testkit::FlatPalettedEntry(64, 96, 0xFD20));

  // The scripted battle 19001 (fight kind 3): the sample scene "42", layout 0.
  plat::ByteWriter sce;
  sce.U8(2).Bytes(std::string("42")).Bytes(std::string(8, '\0')).U8(0);
  f.Archive("rol/Sce.mrg").Add("19001", sce.Str());
  plat::ByteWriter rol;
  rol.U8(24).U8(24).U16(517).U8(2).U8(0).U8(0).U8(0);
  rol.U8(26).U8(23).U16(517).U8(2).U8(0).U8(0).U8(0);
  rol.U8(0).U8(0).U16(0).U8(0).U8(0).U8(0).U8(0);
  f.Archive("rol/Rol.mrg").Add("19001", rol.Str());
  plat::ByteWriter tlk;
  tlk.U16(517).I32(1).U16(0);
  f.Archive("rol/Tlk.mrg").Add("19001", tlk.Str());
  f.Archive("rol/Beh.mrg").Add("19001", std::string(64, '\0'));
  std::string lim(52, '\0');
  lim[0] = 1;   // the first record's wipe-out check
  lim[27] = 1;  // the second record's knock-out rule
  f.Archive("rol/Lim.mrg").Add("19001", lim);
  AddBattleScenePictures(f);
}

const TSampleRegistration registration("fightscreen", AddFightScreen);

}  // namespace

std::string SampleWolfFigureFile(uint16_t body, uint16_t dark) {
  testkit::FigureFileBuilder wolf;
  wolf.Colour(5, body).Colour(6, dark);
  wolf.Directions(kSampleFigureFrames, RearingWolfFrame);
  return wolf.Build();
}

std::string SampleHoundFigureFile() {
  testkit::FigureFileBuilder hound;
  hound.Colour(5, kSampleHoundBody).Colour(6, kSampleHoundDark);
  hound.Directions(kSampleFigureFrames, HoundFrame);
  return hound.Build();
}
}  // namespace sampledata
