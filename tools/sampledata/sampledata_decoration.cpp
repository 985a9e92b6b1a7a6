// Sample content of the home decoration: the furniture catalogue ("pic\Sov_Kbjs.pkb", "pic\Sov_Kcbs.pkb", one
// part picture "t01001".."t01077" per kind in "pic\HomeObj.mrg", coloured by category), the cell marks
// "Mark12", the first-floor interior "23001" (a 960 x 640 scene of floor boards), the house map 23005 (lot 3
// of 百花村) in the scene table, and the tool window's buttons (its background is the friends window's
// "mef001"; the store window's "alf001" is the bidding list's).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/housing/sov_kdraw.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_decoration.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_decoration {

constexpr int kInteriorWidth = 960, kInteriorHeight = 640, kBoard = 160;

// A rug of 96 x 32 seen from above: its colour over the middle, a dark edge, a red border with a gold line
// inside it, fringes at both ends and a red lozenge either side of a gold ring round the middle (the middle
// itself shows the rug's colour).
std::string RugPicture(uint16_t colour) {
  constexpr int w = 96, h = 32;
  enum : uint8_t { kKey, kBody, kEdge, kBorder, kGold, kFringe };
  const std::vector<uint16_t> palette{0, colour, 0x2104, 0x90C3, 0xE5A6, 0xEF5B};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, kBody);
  const auto put = [&](int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int inset = std::min({x - 4, y, w - 5 - x, h - 1 - y});  // the woven part lies in x 4..91
      if (x < 4 || x >= w - 4) put(x, y, y % 3 == 2 ? kKey : kFringe);
      else if (inset < 2) put(x, y, kEdge);
      else if (inset < 5) put(x, y, kBorder);
      else if (inset == 6) put(x, y, kGold);
    }
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      const int d = std::abs(dx) + std::abs(dy);
      if (d <= 6) {
        put(24 + dx, 16 + dy, d <= 2 ? kGold : kBorder);
        put(72 + dx, 16 + dy, d <= 2 ? kGold : kBorder);
      }
      if (d == 6) put(48 + dx, 16 + dy, kGold);
    }
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

// The three 96 x 33 marks below a blank band: blocked cell, delete cursor, move cursor.
std::string MarkStrip() {
  const std::vector<uint16_t> palette{0, kDecorBlockedMarkColour, 0xF800, 0x07E0};
  std::vector<uint8_t> px(96 * 132, 0);
  for (int band = 1; band <= 3; ++band)
    for (int y = 33 * band + 8; y < 33 * band + 25; ++y)
      for (int x = 24; x < 72; ++x) px[static_cast<size_t>(y) * 96 + x] = static_cast<uint8_t>(band);
  return testkit::Mem8bitEntryBytes(96, 132, palette, px);
}

std::string Definition(uint8_t cls, uint8_t width, uint8_t depth, uint16_t picture) {
  plat::ByteWriter w;
  w.U8(cls ^ decor_mask::kClass);
  for (int i = 0; i < 20; ++i) w.U8(0);
  w.U32(decor_mask::kValueA).U32(decor_mask::kValueB).U8(width ^ decor_mask::kWidth).U8(depth ^ decor_mask::kDepth).U8(0);
  w.U8(1).U16(picture).U32(0).U32(0).U8(0);
  return w.Take();
}

TSceneMapFile Interior() {
  TSceneMapFile s;
  s.Width = kInteriorWidth;
  s.Height = kInteriorHeight;
  for (int y = 0; y < kInteriorHeight; y += kBoard)
    for (int x = 0; x < kInteriorWidth; x += kBoard) s.Elements.push_back({2, "deco_floor", 0, x, y, kBoard, kBoard});
  s.Columns = kInteriorWidth / 20;
  s.Rows = kInteriorHeight / 20;
  s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
  return s;
}

// A piece of furniture standing on its one cell: a box whose foot is the cell's diamond (the picture's lowest
// 32 rows), its light top a diamond of the same size 48 rows higher and its front in the category's colour
// with the category's name across it, so that the room shows what stands where, and pieces on neighbouring
// cells stand beside or behind one another as boxes do rather than overlapping as flat boards.
SamplePicture FurniturePiece(uint16_t colour, const std::string& name) {
  constexpr int w = 96, h = 80;
  constexpr uint16_t kTop = kDecorFurnitureTopColour, kRim = 0x2104;
  SamplePicture p = FacePicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double slope = std::abs(x - 47.5) / 3.0;  // the diamonds' edges rise 16 rows over 48 columns
      const double up = slope, topFoot = 32.0 - slope, foot = 80.0 - slope;
      if (y < up - 0.5 || y > foot + 0.5) continue;
      uint16_t c = y < topFoot ? kTop : colour;
      if (x < 2 || x >= w - 2 || y < up + 1.0 || y > foot - 1.0 || std::abs(y - topFoot) < 1.0) c = kRim;
      p.pixels[static_cast<size_t>(y) * w + x] = c;
    }
  DrawFaceTextCentred(p, 48, 50, FromGbk(name), 0xFFFF);
  return p;
}

void AddDecoration(SampleFolder& f) {
  std::string index;
  std::vector<std::string> defs{Definition(0, 0, 0, 0)};
  testkit::MrgBuilder& objects = f.Archive("pic/HomeObj.mrg");
  for (int kind = 1; kind <= 77; ++kind) {
    const bool rug = kind >= 69 && kind <= 74;
    const uint16_t picture = static_cast<uint16_t>(kDecorFirstPicture + kind);
    index += plat::ByteWriter().U16(picture).U8(0).U8(1).U8(0).U32(0).Take();
    defs.push_back(Definition(rug ? 7 : 0, 1, 1, picture));
    const int category = TSOV_KDraw::CategoryStart(kind);
    const uint16_t colour = rug ? kDecorRugColour : DecorKindColour(category);
    char name[8];
    std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(picture));
    if (rug) {
      objects.Add(name, RugPicture(colour));
    } else {
      objects.Add(name, PalettedFaceEntry(FurniturePiece(colour, TSOV_KDraw::CategoryNameOfKind(kind))));
    }
  }
  objects.Add("Mark12", MarkStrip());
  plat::ByteWriter head;
  head.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) head.U32(static_cast<uint32_t>(d.size()));
  std::string definitions = head.Take();
  for (const std::string& d : defs) definitions += d;
  f.shareFiles["pic/Sov_Kbjs.pkb"] = index;
  f.shareFiles["pic/Sov_Kcbs.pkb"] = definitions;

  f.Archive("map/scene.mrg").Add("deco_floor", FramedPanel(kBoard, kBoard, kDecorFloorColour, 0x9B26, 0x6A04));
  f.shareFiles["map/23001.scn"] = WriteSceneMapFile(Interior());

  auto& menu = f.pictures["pic/menu.mrg"];
  for (const char* name : {"Mef002", "Mef003", "Mef004", "Mef005", "Mef002s", "Mef003s", "Mef004s", "Mef005s"})
    menu[name] = FramedPanelPicture(114, 20, kDecorToolButtonColour, 0xFFFF, 0x2104);
  for (const char* name : {"Mef006", "Mef006s"}) menu[name] = FramedPanelPicture(260, 20, kDecorToolButtonColour, 0xFFFF, 0x2104);
}

const TSampleRegistration kDecoration("decoration", AddDecoration);

}  // namespace sampledata_decoration
}  // namespace sampledata
