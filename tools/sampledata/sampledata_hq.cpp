// Sample content of the headquarters: the catalogue ("pic\dorn_Kbjs.pkb", "pic\dorn_Kcbs.pkb") with one part
// picture per kind ("t05001".."t05159" in "pic\KComMrg.Mrg", the walls of bricks under merlons, the other
// kinds with their name on a band; the cabinets, with doors, handles and their name, in "pic\KComMrg4.Mrg"), the
// structure figures "t01001".."t01008" (halls with their names, in "pic\KComMrg3.Mrg"), the wall pieces "t00001".."t00023", the
// cell marks "Mark12", the guard NPC 44003 (玄武) of the main structure with its figure, the war map 9606 (破军) in the scene table with its scene "9606" of floor tiles, the
// grounds' and halls' scenes "1234" and "1235" of the same tiles, and the decoration window's record buttons.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "features/housing/hq_kdraw.h"
#include "foundation/qe_figcache.h"
#include "features/housing/sov_kdraw.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "sample_faces.h"
#include "sample_figures.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_hq.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_hq {

constexpr int kHqTile = 400;

constexpr uint16_t kHqRimInk = 0x2104, kHqDarkWood = 0x6882, kHqBrass = 0xFEA0, kHqMortar = 0x6B4D;

// A cabinet (96 x 80): a dark cornice with its name, two doors with brass handles, on short feet; the body's
// colour fills the middle between the doors.
std::string HqCabinetFace(int kind) {
  SamplePicture p = FacePicture(96, 80, kHqCabinetColour);
  FillFaceRect(p, 0, 0, 96, 22, kHqDarkWood);
  FrameFaceRect(p, 0, 0, 96, 80, kHqRimInk, 2);
  FillFaceRect(p, 2, 20, 94, 22, kHqRimInk);
  const bool locked = kind == 72 || kind == 80;
  DrawFaceTextCentred(p, 48, 11, FromGbk(locked ? "有锁柜子" : "无锁柜子"), 0xFFFF);
  for (int left : {8, 50}) {
    FrameFaceRect(p, left, 27, left + 38, 72, kHqDarkWood, 2);
    FrameFaceRect(p, left + 5, 32, left + 33, 67, kHqDarkWood);
  }
  FillFaceRect(p, 40, 42, 44, 52, kHqBrass);
  FillFaceRect(p, 52, 42, 56, 52, kHqBrass);
  if (locked) FillFaceDisc(p, 48, 36, 3, kHqBrass);
  FillFaceRect(p, 2, 74, 94, 76, kHqRimInk);
  FillFaceRect(p, 2, 76, 12, 78, kHqDarkWood);
  FillFaceRect(p, 84, 76, 94, 78, kHqDarkWood);
  return PalettedFaceEntry(p);
}

// A stone wall (96 wide): four merlons over a face of bricks laid in courses, one-pixel mortar between them
// (so the face stays one patch of its colour).
std::string HqWallFace(int height, uint16_t colour) {
  SamplePicture p = FacePicture(96, height, 0);
  FillFaceRect(p, 0, 12, 96, height, colour);
  FrameFaceRect(p, 0, 12, 96, height, kHqRimInk, 2);
  for (int left = 4; left < 96; left += 24) {
    // The merlon's rim on its top and sides only: its stones run on into the wall's.
    FillFaceRect(p, left, 0, left + 16, 14, colour);
    FillFaceRect(p, left, 0, left + 16, 2, kHqRimInk);
    FillFaceRect(p, left, 0, left + 2, 14, kHqRimInk);
    FillFaceRect(p, left + 14, 0, left + 16, 14, kHqRimInk);
  }
  for (int top = 22, course = 0; top < height - 2; top += 12, ++course) {
    FillFaceRect(p, 2, top - 1, 94, top, kHqMortar);
    for (int x = course % 2 ? 12 : 24; x < 94; x += 24) FillFaceRect(p, x, top, x + 1, std::min(top + 11, height - 2), kHqMortar);
  }
  return PalettedFaceEntry(p);
}

// Any other placed kind: its name on a dark band across the top, over a body of the placed kinds' colour.
std::string HqNamedPart(int kind) {
  // The fixed buildings stand taller than the pieces a member places: their band rises clear of the name and
  // life bar of a figure standing on the cells in front of them (the main structure's guard in the war).
  const int h = kind >= 105 && kind <= 154 ? 124 : 80;
  SamplePicture p = FacePicture(96, h, kHqObjectColour);
  FillFaceRect(p, 0, 0, 96, 22, kHqBandColour);
  FrameFaceRect(p, 0, 0, 96, h, kHqRimInk, 2);
  // The fixed buildings of the war maps (kinds 105..154) have no name of their own: their band says what they are.
  const std::string name = kind >= 105 && kind <= 154 ? std::string("总坛建筑") : TDorn_HqDecor::ObjectName(kind);
  if (!name.empty()) DrawFaceTextCentred(p, 48, 11, FromGbk(name), 0xFFFF);
  return PalettedFaceEntry(p);
}

// A structure's figure (160 x 112): a hall under a dark tiled roof with upturned eaves, windows either side and
// its name on a plaque low over its door, the body's colour under the plaque to the ground. Low enough to show
// whole above a man standing in front of it.
std::string HqStructureFace(const char* name) {
  constexpr uint16_t kRoof = kHqRoofColour, kPlaque = 0xFEA0;
  SamplePicture p = FacePicture(160, 112, 0);
  FillFaceRect(p, 14, 36, 146, 112, kHqStructureColour);
  FrameFaceRect(p, 14, 36, 146, 112, kHqRimInk, 2);
  for (int y = 0; y < 32; ++y) {
    const int inset = std::max(0, 40 - y);
    FillFaceRect(p, inset, 4 + y / 2, 160 - inset, 5 + y / 2 + 1, kRoof);
  }
  FillFaceRect(p, 0, 20, 160, 38, kRoof);
  for (int x = 4; x < 156; x += 8) FillFaceRect(p, x, 22, x + 1, 36, kHqRimInk);
  for (int left : {20, 116}) {
    FillFaceRect(p, left, 44, left + 24, 66, kHqRimInk);
    FillFaceRect(p, left + 11, 44, left + 13, 66, kHqStructureColour);
  }
  FillFaceRect(p, 44, 60, 116, 84, kPlaque);
  FrameFaceRect(p, 44, 60, 116, 84, kHqRimInk, 2);
  DrawFaceTextCentred(p, 80, 72, FromGbk(name), kHqRimInk);
  return PalettedFaceEntry(p);
}

// The guard of the main structure (figure 44003, 168 x 120): a black tortoise, its domed shell set with plates,
// its head out on the left and four stubby legs, under a green snake coiled over the shell whose head rises
// on the right, a yellow eye and a red tongue toward the tortoise. The whole figure shows in its attacking set
// (as the placement rules draw it, frame 9 of direction 0), so every frame is the same picture; its feet stand
// 17 pixels below the point it is drawn at, as the beasts' do, its middle over that point.
std::string HqGuardFigure() {
  constexpr int kW = 168, kH = 120;
  constexpr uint16_t kRim = 0x0841, kPlate = 0x4B0E, kSkin = 0x6B26, kBelly = 0xFFE6, kTongue = 0xF800;
  SamplePicture p = FacePicture(kW, kH, 0);
  auto put = [&p](int x, int y, uint16_t c) {
    if (x >= 0 && x < p.width && y >= 0 && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
  };
  // The legs and the head under the shell's rim.
  for (const int left : {30, 56, 98, 124}) {
    const int top = left == 30 || left == 124 ? 84 : 88;
    FillFaceRect(p, left, top, left + 16, top + 22, kSkin);
    FillFaceRect(p, left, top + 20, left + 16, top + 22, kRim);
  }
  FillFaceRect(p, 18, 62, 36, 74, kSkin);
  FillFaceDisc(p, 14, 64, 12, kSkin);
  FillFaceDisc(p, 9, 60, 2, kRim);
  for (int x = 146; x < 162; ++x) FillFaceRect(p, x, 74, x + 1, 80 - (x - 146) / 3, kSkin);  // the tail
  // The shell: a dome of plates in a diamond lattice, a dark rim round it and a band along its foot.
  constexpr int cx = 84, cy = 84, rx = 66, ry = 62;
  for (int y = 20; y <= 86; ++y)
    for (int x = 0; x < kW; ++x) {
      const double dx = double(x - cx) / rx, dy = double(y - cy) / ry, d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      const bool plate = (x + 2 * y) % 30 < 2 || (x - 2 * y + 600) % 30 < 2;
      put(x, y, d > 0.9 ? kRim : plate ? kPlate : kHqGuardShellColour);
    }
  FillFaceRect(p, 20, 84, 148, 90, kPlate);
  FillFaceRect(p, 20, 90, 148, 91, kRim);
  // The snake: a band winding across the shell, then rising on the right to its raised head.
  for (int x = 28; x <= 142; ++x) {
    const int mid = 50 - static_cast<int>(8 * std::sin(x / 13.0));
    for (int y = mid - 4; y <= mid + 4; ++y) put(x, y, y == mid - 4 || y == mid + 4 ? kRim : y == mid ? kBelly : kHqGuardSnakeColour);
  }
  for (int y = 14; y <= 52; ++y)
    for (int x = 138; x <= 148; ++x) put(x, y, x == 138 || x == 148 ? kRim : kHqGuardSnakeColour);
  FillFaceDisc(p, 140, 12, 9, kHqGuardSnakeColour);
  FillFaceDisc(p, 136, 9, 2, kBelly);
  FillFaceRect(p, 122, 13, 132, 14, kTongue);
  // The figure's point: the placement rules move figure 44003 before it is drawn, and the frame is placed
  // from there.
  int32_t x = 0, y = WholeFigureFrameBase(kHqGuardCode), figure = kHqGuardCode, action = 2, direction = 0, frame = 0;
  AdjustFigure(x, y, figure, action, direction, frame, true);
  return PictureFigure(p, -kW / 2 - x, 17 - kH - y, 10);
}

bool HqWallKind(int kind) { return kind == 1 || kind == 2 || kind == 98 || kind == 155; }

// The cell marks, three 96 x 33 bands below a blank one, each round the cell's diamond (its middle at 48, 16
// of the band): the grid's blocked cell (a yellow outline with a dot), the delete cursor (a red outline with a
// cross) and the move cursor (a green outline with arrows to the four sides).
std::string HqMarks() {
  const uint16_t ink[4] = {0, 0xFFE0, 0xF800, 0x07E0};
  SamplePicture p = FacePicture(96, 132);
  for (int band = 1; band <= 3; ++band) {
    const int cy = 33 * band + 16;
    for (int y = 33 * band; y < 33 * band + 33; ++y)
      for (int x = 0; x < 96; ++x) {
        const int edge = std::abs(x - 48) + 3 * std::abs(y - cy);
        if (edge >= 42 && edge <= 47) p.pixels[static_cast<size_t>(y) * 96 + x] = ink[band];
      }
    if (band == 1) FillFaceDisc(p, 48, cy, 2, ink[band]);
    if (band == 2)
      for (int d = -9; d <= 9; ++d) {
        FillFaceRect(p, 48 + d - 1, cy + d / 2 - 1, 48 + d + 2, cy + d / 2 + 1, ink[band]);
        FillFaceRect(p, 48 + d - 1, cy - d / 2 - 1, 48 + d + 2, cy - d / 2 + 1, ink[band]);
      }
    if (band == 3) {
      FillFaceRect(p, 34, cy - 1, 62, cy + 1, ink[band]);
      FillFaceRect(p, 47, cy - 9, 49, cy + 9, ink[band]);
      for (int k = 0; k < 4; ++k) {
        FillFaceRect(p, 34 + k, cy - 4 + k, 35 + k, cy + 4 - k, ink[band]);
        FillFaceRect(p, 61 - k, cy - 4 + k, 62 - k, cy + 4 - k, ink[band]);
        FillFaceRect(p, 44 + k, cy - 9 + k, 52 - k, cy - 8 + k, ink[band]);
        FillFaceRect(p, 44 + k, cy + 8 - k, 52 - k, cy + 9 - k, ink[band]);
      }
    }
  }
  return PalettedFaceEntry(p);
}

std::string HqDef(uint8_t cls, uint8_t width, uint8_t depth, uint16_t picture) {
  plat::ByteWriter w;
  w.U8(cls ^ decor_mask::kClass);
  for (int i = 0; i < 20; ++i) w.U8(0);
  w.U32(decor_mask::kValueA).U32(decor_mask::kValueB).U8(width ^ decor_mask::kWidth).U8(depth ^ decor_mask::kDepth).U8(0);
  if (picture == 0) return w.U8(0).Take();
  w.U8(1).U16(picture).U32(0).U32(0).U8(0);
  return w.Take();
}

std::string HqPictureName(unsigned id) {
  char name[8];
  std::snprintf(name, sizeof name, "t%05u", id);
  return name;
}

TSceneMapFile HqScene() {
  TSceneMapFile s;
  s.Width = kHqSceneWidth;
  s.Height = kHqSceneHeight;
  for (int y = 0; y < kHqSceneHeight; y += kHqTile)
    for (int x = 0; x < kHqSceneWidth; x += kHqTile) s.Elements.push_back({2, "hq_floor", 0, x, y, kHqTile, kHqTile});
  s.Columns = kHqSceneWidth / 20;
  s.Rows = kHqSceneHeight / 20;
  s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
  return s;
}

void AddHeadquarters(SampleFolder& f) {
  testkit::MrgBuilder& common = f.Archive("pic/KComMrg.Mrg");
  testkit::MrgBuilder& figures = f.Archive("pic/KComMrg3.Mrg");
  testkit::MrgBuilder& cabinets = f.Archive("pic/KComMrg4.Mrg");
  std::string index;
  auto indexEntry = [&](uint16_t id, uint8_t anchor) { index += plat::ByteWriter().U16(id).U8(anchor).U8(1).U8(0).U32(0).Take(); };
  std::vector<std::string> defs;
  for (int kind = 0; kind <= 162; ++kind) {
    const bool cabinet = kind == 72 || kind == 73 || kind == 74 || kind == 80;
    uint16_t picture = static_cast<uint16_t>(kHqFirstPicture + kind);
    uint8_t width = 1, depth = 1;
    switch (kind) {
      case 93: picture = 1001, width = 3, depth = 2; break;
      case 94: picture = 1003; break;
      case 95: picture = 1004, width = 3, depth = 2; break;
      case 96: picture = 1002, width = 2, depth = 2; break;
      case 97: picture = 1005, width = 3, depth = 2; break;
      default: break;
    }
    if (kind == 0 || kind == 1 || kind == 2 || (kind >= 160 && kind <= 162)) picture = 0;
    defs.push_back(HqDef(0, width, depth, picture));
    if (picture == 0 || picture < kHqFirstPicture) continue;
    indexEntry(picture, 0);
    if (cabinet) cabinets.Add(HqPictureName(picture), HqCabinetFace(kind));
    else common.Add(HqPictureName(picture), HqWallKind(kind) ? HqWallFace(80, kHqObjectColour) : HqNamedPart(kind));
  }
  // The structures' figures 1001..1008 by the kinds whose records draw them (93 玄武 1001, 96 青龙 1002, ...).
  const char* const structureNames[8] = {"玄武", "青龙", "朱雀", "白虎", "麒麟", "圣鼎", "战狼", "灵蛇"};
  for (unsigned id = 1001; id <= 1008; ++id) {
    indexEntry(static_cast<uint16_t>(id), 1);
    figures.Add(HqPictureName(id), HqStructureFace(structureNames[id - 1001]));
  }
  for (unsigned id = 1; id <= 23; ++id) {
    indexEntry(static_cast<uint16_t>(id), 0);
    common.Add(HqPictureName(id), HqWallFace(48, kHqWallColour));
  }
  common.Add("Mark12", HqMarks());
  plat::ByteWriter head;
  head.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) head.U32(static_cast<uint32_t>(d.size()));
  std::string definitions = head.Take();
  for (const std::string& d : defs) definitions += d;
  f.shareFiles["pic/dorn_Kbjs.pkb"] = index;
  f.shareFiles["pic/dorn_Kcbs.pkb"] = definitions;

  f.Archive("map/scene.mrg").Add("hq_floor", FramedPanel(kHqTile, kHqTile, kHqFloorColour, 0x6B4D, 0x4A48));
  f.shareFiles["map/9606.scn"] = WriteSceneMapFile(HqScene());
  // The scenes of the grounds maps 9601..9605 (and of the headquarters fights) and of the halls.
  f.shareFiles["map/1234.scn"] = WriteSceneMapFile(HqScene());
  f.shareFiles["map/1235.scn"] = WriteSceneMapFile(HqScene());

  // The guard of the main structure in the headquarters war: the structure's life in its name's figure, its
  // cells closed to walking (byte 51) as the structure's are.
  NpcRecord guard;
  guard.Id = kHqGuardCode;
  guard.Name = kHqGuardName;
  guard.Figure = kHqGuardCode;
  guard.Long29 = kHqGuardLife;
  guard.Long37 = kHqGuardLife;
  guard.Bytes47[4] = 30;
  f.npcs.push_back(guard);
  f.Archive("role/NPC.mrg").Add(NpcEntryName(kHqGuardCode, 3), HqGuardFigure());

  auto& menu = f.pictures["pic/menu.mrg"];
  for (const char* name : {"Btn_AR", "Btn_AL", "Btn_ARS", "Btn_ALS"}) menu[name] = FramedPanelPicture(57, 20, kHqButtonColour, 0xFFFF, 0x2104);
}

const TSampleRegistration kHeadquarters("headquarters", AddHeadquarters);

}  // namespace sampledata_hq
}  // namespace sampledata
