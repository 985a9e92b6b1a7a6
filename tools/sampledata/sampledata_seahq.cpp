// Sample content of the sea headquarters: the sea map 9857 (land in the west of the arranging view, water
// in its east and south, the water cells blocked for walking) with its block data "dat\9857.sbk", the
// facility figures 41193..41203 (the sea mines afloat, the battery, the forts), the sacred beast's figures
// and the build window's "seaedit".
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "map/qe_mapfile.h"
#include "sample_faces.h"
#include "sample_figures.h"
#include "sample_pictures.h"
#include "sample_shapes.h"
#include "sampledata.h"
#include "sampledata_people.h"
#include "sampledata_sea.h"
#include "testsupport/figure_builder.h"

namespace sampledata {
namespace sampledata_seahq {

constexpr int kHqColumns = 267, kHqRows = 198;
// Tiles west of column 152 and north of row 86 are land.
bool HqLand(int tc, int tr) { return tc < 152 && tr < 86; }

std::vector<uint8_t> HqSeaBits() {
  std::vector<uint8_t> bits(kSeaBitmapBytes, 0xFF);
  for (int tr = 0; tr < kHqRows; ++tr)
    for (int tc = 0; tc < kHqColumns; ++tc)
      if (!HqLand(tc, tr)) bits[static_cast<size_t>(480 * (tc / 8) + tr)] &= static_cast<uint8_t>(~(1 << (tc % 8)));
  return bits;
}

TTileMapFile HqMap() {
  TTileMapFile m;
  m.Columns = kHqColumns;
  m.Rows = kHqRows;
  m.StartColumn = 150;
  m.StartRow = 80;
  m.Ground.assign(static_cast<size_t>(kHqColumns) * kHqRows, kSeaWaterTile);
  m.Blocked.assign(static_cast<size_t>(kHqColumns * 3) * (kHqRows * 3), 0);
  for (int tr = 0; tr < kHqRows; ++tr)
    for (int tc = 0; tc < kHqColumns; ++tc) {
      if (HqLand(tc, tr)) {
        m.Ground[static_cast<size_t>(tr * kHqColumns + tc)] = kSeaSandTile;
        continue;
      }
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.Blocked[static_cast<size_t>((tr * 3 + r) * kHqColumns * 3 + tc * 3 + c)] = 1;
    }
  m.SeaBits = HqSeaBits();
  return m;
}

// A facility: a filled block with a dark rim, by default with its foot point at the bottom middle; (dx, dy)
// is its top-left from the point the figure is drawn at.
std::string HqFigure(int w, int h, uint16_t body, int frames = 1, int dx = INT32_MIN, int dy = INT32_MIN) {
  testkit::FigureFileBuilder b;
  b.Colour(1, body).Colour(2, 0x0841);
  b.Directions(frames, [&](int, int) {
    testkit::FigureFrame f;
    f.width = static_cast<uint16_t>(w);
    f.height = static_cast<uint16_t>(h);
    f.offsetX = static_cast<int16_t>(dx == INT32_MIN ? -w / 2 : dx);
    f.offsetY = static_cast<int16_t>(dy == INT32_MIN ? -h : dy);
    f.indices.assign(static_cast<size_t>(w) * h, 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) f.indices[static_cast<size_t>(y) * w + x] = 2;
    return f;
  });
  return b.Build();
}

// A sea mine (40 x 40, its foot point at the bottom middle), eight frames: an iron ball with brass-tipped horns
// afloat, bobbing up and down through the frames so that more or less of it sinks into the ripple round its
// waterline, and 雷 written on it; the large mine has five long horns and a brass belt, the small one three
// horns. Either fills most of its square, so that it shows as much as the ground it stands for.
std::string SeaMineFigure(bool large) {
  constexpr int w = 40, h = 40, waterline = 35;
  constexpr int r = 16;
  const uint16_t iron = kSeaHqMineColour, ironLight = ShapeTone(kSeaHqMineColour, 0.35, true), brass = 0xCD47,
                 ripple = 0x9EDD, foam = 0xDF7F, word = 0xFFE0;
  static constexpr int kBob[8] = {0, 1, 2, 2, 1, 0, -1, -1};
  testkit::FigureFileBuilder b;
  ShapeFramePalette palette;
  std::vector<testkit::FigureFrame> frames;
  for (int k = 0; k < 8; ++k) {
    SamplePicture p = FacePicture(w, h, 0);
    const int cy = waterline - r + 4 + kBob[k];
    // The horns round the upper half, then the ball over their roots, its light side up.
    const std::vector<int> horns = large ? std::vector<int>{-90, -130, -50, -165, -15} : std::vector<int>{-90, -145, -35};
    for (const int degrees : horns) {
      const double a = degrees * 3.14159265 / 180;
      const int reach = r + 3;
      const int tx = 20 + static_cast<int>(std::lround(std::cos(a) * reach)),
                ty = cy + static_cast<int>(std::lround(std::sin(a) * reach));
      DrawFaceLine(p, 20, cy, tx, ty, 3, iron);
      FillFaceDisc(p, std::clamp(tx, 2, w - 3), ty, 2, brass);
    }
    FillShapeEllipse(p, 20, cy, r + 1, r, iron);
    ShadeShapeEllipse(p, 14, cy - r / 2, r / 3, r / 4, ironLight);
    if (large) FillFaceRect(p, 20 - r + 1, cy + 7, 20 + r, cy + 9, brass);  // the large mine's belt
    DrawFaceTextCentred(p, 20, cy - 1, U"雷", word);
    OutlineShape(p, 0x0841);
    // Below the waterline it is under water: the ripple round it shows there, its crests in foam.
    FillFaceRect(p, 0, waterline, w, h, 0);
    FillShapeEllipse(p, 20, waterline + 2, 19, 5, ripple);
    FillFaceRect(p, 2, waterline, w - 2, h, ripple);
    for (int x = 2; x < 38; ++x)
      if ((x + 2 * k) % 7 < 3) PutShape(p, x, waterline + ((x / 7) % 2 ? 0 : 2), foam);
    frames.push_back(palette.Frame(p, -w / 2, -h));
  }
  palette.Apply(b);
  for (int d = 0; d < 8; ++d)
    for (const testkit::FigureFrame& f : frames) b.Frame(f);
  return b.Build();
}

// The battery fort (256 x 176): a stone keep under merlons with two cannon muzzles, a dark gate in its middle
// and its name on a board over the gate; the damaged forts crack, the ruined one stands without its top.
std::string SeaFortFigure(int damage) {
  constexpr uint16_t kStone = 0x8C51, kDarkStone = 0x4A49, kRim = 0x2104, kBoard = 0xC618, kGate = 0x18C3;
  SamplePicture p = FacePicture(256, 176, 0);
  const int top = damage == 2 ? 60 : 0;
  FillFaceRect(p, 16, top + 24, 240, 176, kStone);
  FrameFaceRect(p, 16, top + 24, 240, 176, kRim, 2);
  if (damage < 2)
    for (int left = 16; left < 240; left += 32) {
      FillFaceRect(p, left, top, left + 20, top + 26, kStone);
      FrameFaceRect(p, left, top, left + 20, top + 26, kRim, 2);
    }
  for (int y = top + 44; y < 176; y += 22) FillFaceRect(p, 18, y, 238, y + 1, kDarkStone);
  // The cannon muzzles either side of the board.
  for (int cx : {58, 198}) {
    FillFaceDisc(p, cx, top + 66, 13, kRim);
    FillFaceDisc(p, cx, top + 66, 7, kGate);
  }
  FillFaceRect(p, 96, 112, 160, 176, kGate);
  FillFaceDisc(p, 128, 112, 32, kGate);
  FillFaceRect(p, 88, top + 34, 168, top + 62, kBoard);
  FrameFaceRect(p, 88, top + 34, 168, top + 62, kRim, 2);
  DrawFaceTextCentred(p, 128, top + 48, U"碉堡", kRim);
  if (damage >= 1)
    for (int k = 0; k < 30; ++k) FillFaceRect(p, 200 - k * 2, 90 + k * 2, 203 - k * 2, 93 + k * 2, kRim);
  return PictureFigure(p, -128, 52 - 80);
}

// The battery (144 x 80): a gun emplacement of its colour with a dark rim, a cannon on its top and its name on
// a board, so that a player tells it from the other facilities.
std::string SeaBatteryFigure() {
  constexpr uint16_t kRim = 0x0841, kBoard = 0xC618, kGun = 0x2104;
  SamplePicture p = FacePicture(144, 80, 0);
  FillFaceRect(p, 0, 0, 144, 80, kSeaHqBatteryColour);
  FrameFaceRect(p, 0, 0, 144, 80, kRim, 2);
  FillFaceRect(p, 96, 10, 136, 20, kGun);
  FillFaceDisc(p, 96, 15, 9, kGun);
  FillFaceRect(p, 40, 46, 104, 72, kBoard);
  FrameFaceRect(p, 40, 46, 104, 72, kRim, 2);
  DrawFaceTextCentred(p, 72, 59, U"炮台", kRim);
  return PictureFigure(p, -64, 92 - 48);
}

void AddSeaHeadquarters(SampleFolder& f) {
  f.shareFiles["map/9857.map"] = WriteTileMapFile(HqMap());
  const std::vector<uint8_t> sbk = HqSeaBits();
  f.shareFiles["dat/9857.sbk"] = std::string(sbk.begin(), sbk.end());
  testkit::MrgBuilder& npc = f.Archive("role/NPC.mrg");
  // The mines bob through eight frames: each has its picture, so a mine stays in sight.
  for (int32_t figure : {41193, 41194}) npc.Add(NpcEntryName(figure, 1), SeaMineFigure(figure == 41193));
  // The battery and the turret fortress stand where their footprints take ground: the figures are drawn 52
  // pixels above the facility's point (the battery 40 more), so the blocks reach down to cover the occupied
  // cells round the point (the battery x - 64 .. x + 80, y - 48 .. y + 32; the fortress x - 128 .. x + 128,
  // y - 80 .. y + 96).
  npc.Add(NpcEntryName(41200, 1), SeaBatteryFigure());
  for (int32_t figure : {41201, 41202, 41203}) npc.Add(NpcEntryName(figure, 1), SeaFortFigure(figure - 41201));
  for (int32_t figure : {41195, 41197, 41199}) npc.Add(NpcEntryName(figure, 1), HqFigure(400, 200, kSeaHqBatteryColour));
  for (int32_t figure : {44079, 44082, 44086, 44088, 44090, 44091}) npc.Add(NpcEntryName(figure, 4), HqFigure(120, 100, 0x07E0, 10));
  auto& menu = f.pictures["pic/menu.mrg"];
  if (!menu.count("seaedit")) {
    // The pointer's map point is written in dark blue: it stands on a strip of paper.
    SamplePicture edit = FramedPanelPicture(260, 350, kSeaHqEditColour, 0x8C71, 0x2104);
    PaperPatch(edit, 34, 276, 192, 22);
    menu["seaedit"] = edit;
  }
}

const TSampleRegistration kSeaHq("seahq", AddSeaHeadquarters);

}  // namespace sampledata_seahq
}  // namespace sampledata
