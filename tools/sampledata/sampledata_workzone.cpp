// Sample data of the work zones: the woodland map 9123 (grass, a grove of trees in trees zone 41 and a rock
// in ore zone 60; the work objects' pictures "o3545" and "o3555" of "map\tiles.mrg"), and the axe, the pick
// and the ore in the item table.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "map/qe_mapfile.h"
#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sample_shapes.h"
#include "sampledata.h"
#include "sampledata_people.h"
#include "sampledata_workzone.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_workzone {

uint16_t Wc(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;
}

// A tree of 64 x 96: a trunk under a round crown, on the key colour.
std::string WorkTree() {
  std::vector<uint16_t> px(64 * 96, 0);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 36;
      if (dx * dx + dy * dy <= 30 * 30) px[static_cast<size_t>(y) * 64 + x] = Wc(40, 130 + (x + y) % 24, 50);
      else if (y >= 60 && x >= 26 && x < 38) px[static_cast<size_t>(y) * 64 + x] = Wc(110, 75, 35);
    }
  return testkit::PlainPicEntryBytes(64, 96, px);
}

// A grey boulder of 96 x 64 on its own ground: a big rock with a smaller one leaning on its right, their faces
// lit from the upper left and shaded below, cracked, with rust-brown iron ore showing in the cracks; the face
// of the big rock is the grey (140, 140, 150) a player sees first.
std::string WorkRock() {
  SamplePicture p = FacePicture(96, 64, 0);
  const uint16_t face = Wc(140, 140, 150), lit = Wc(185, 185, 195), dark = Wc(90, 90, 100), crack = Wc(55, 55, 62),
                 ore = Wc(165, 85, 45), oreLight = Wc(215, 130, 70), ground = Wc(70, 100, 45);
  FillShapeEllipse(p, 48, 58, 46, 5, ground);
  // The small rock behind on the right, then the big one.
  FillShapePolygon(p, {60, 70, 86, 94, 92, 62}, {60, 32, 28, 40, 60, 60}, dark);
  FillShapePolygon(p, {63, 71, 85, 91, 89, 65}, {58, 34, 31, 41, 58, 58}, Wc(120, 120, 130));
  FillShapePolygon(p, {4, 12, 30, 52, 70, 76, 72, 8}, {58, 28, 10, 6, 18, 40, 60, 60}, dark);
  FillShapePolygon(p, {7, 15, 31, 52, 67, 72, 68, 10}, {56, 29, 13, 9, 20, 40, 57, 57}, face);
  // Light on the upper left faces, shade along the lower edge.
  FillShapePolygon(p, {15, 31, 50, 40, 22}, {29, 13, 10, 20, 34}, lit);
  FillShapePolygon(p, {10, 68, 68, 12}, {50, 50, 57, 57}, Wc(115, 115, 125));
  // Cracks, with ore in them.
  for (const auto& [x0, y0, x1, y1] : {std::array{40, 20, 34, 36}, std::array{34, 36, 44, 50}, std::array{56, 22, 62, 38},
                                       std::array{78, 34, 82, 48}})
    DrawFaceLine(p, x0, y0, x1, y1, 1, crack);
  for (const auto& [x, y] : {std::pair{36, 32}, std::pair{42, 46}, std::pair{60, 33}, std::pair{24, 44}, std::pair{80, 44}}) {
    FillFaceRect(p, x - 2, y - 1, x + 2, y + 1, ore);
    FillFaceRect(p, x - 1, y - 2, x + 1, y + 2, ore);
    PutShape(p, x - 1, y - 1, oreLight);
  }
  OutlineShape(p, Wc(40, 40, 46));
  return testkit::PlainPicEntryBytes(96, 64, p.pixels);
}

// 30 x 24 tiles of grass ("g1"); trees on tiles (8..12, 10) and (9..11, 12) inside trees zone 41 (103..1332,
// 24..964), the rock on tile (6, 4) inside ore zone 60 (118..435, 125..299), where the screen shows it right of
// the chat rows. The own man comes to (400, 400).
std::string Woodland() {
  TTileMapFile m;
  m.Columns = 30;
  m.Rows = 24;
  m.StartColumn = 12;
  m.StartRow = 11;
  m.Ground.assign(static_cast<size_t>(m.Columns) * static_cast<size_t>(m.Rows), 1);
  for (uint16_t c = 8; c <= 12; ++c) m.Layers[1].push_back({static_cast<uint16_t>(3545 + (c - 8)), c, 10});
  for (uint16_t c = 9; c <= 11; ++c) m.Layers[1].push_back({3545, c, 12});
  m.Layers[1].push_back({3555, 6, 4});
  m.Blocked.assign(static_cast<size_t>(m.Columns) * 3 * static_cast<size_t>(m.Rows) * 3, 0);
  return WriteTileMapFile(m);
}

void AddWorkZones(SampleFolder& f) {
  testkit::MrgBuilder& tiles = f.Archive("map/tiles.mrg");
  for (int p = 3545; p <= 3549; ++p) tiles.Add("o" + std::to_string(p), WorkTree());
  tiles.Add("o3555", WorkRock());
  f.shareFiles["map/9123.map"] = Woodland();
  // The tools and the ore with icons of their own, so that the bag shows them.
  AddItemWithIcon(f, kWorkAxe, 21, "樵夫斧", "砍树用的斧头");
  AddItemWithIcon(f, kWorkPick, 21, "矿镐", "挖矿用的镐");
  AddItemWithIcon(f, TLifeItem{kWorkOre, kWorkOreIcon, kWorkOreColour}, 30, "铁矿", "挖矿得来的矿石");
}

const TSampleRegistration kWorkZones("workzone", AddWorkZones);

}  // namespace sampledata_workzone
}  // namespace sampledata
