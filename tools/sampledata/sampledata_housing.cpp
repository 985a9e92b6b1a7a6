// Sample content of the house lots: the village 百花村 (map 21000) as a scene map whose ground is laid out
// from 200 x 200 grass pieces with a plot on each of its 23 lots, the buy dialog's picture "add006" and the
// attribute window's buttons.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/housing/mef_home_cells.h"
#include "features/housing/mef_home_tables.h"
#include "map/qe_mapfile.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_housing.h"

namespace sampledata {
namespace sampledata_housing {

constexpr int kVillageWidth = 3200, kVillageHeight = 2300, kPiece = 200;

// The town view's first 100 elements are the plots' houses, closed doors and signboards, whose pictures the
// plot list chooses; the ground follows them.
constexpr int kHouseW = 120, kHouseH = 90, kDoorW = 20, kDoorH = 30, kSignW = 24, kSignH = 90;

TSceneMapFile Village() {
  TSceneMapFile s;
  s.Width = kVillageWidth;
  s.Height = kVillageHeight;
  // Until the plot list comes, the plot elements name a picture the archive does not hold: nothing shows.
  s.Elements.assign(100, {3, "home_none", 0, 0, 0, 1, 1});
  for (int plot = 0; plot < kVillageLots; ++plot) {
    const THomeRect& r = kVillageLotRects[static_cast<size_t>(plot)];
    const TPlotCells& c = kVillageCells[static_cast<size_t>(plot)];
    const int x = (r.Left + r.Right - kHouseW) / 2, y = r.Bottom - kHouseH;
    s.Elements[static_cast<size_t>(c.house)] = {3, "home_none", 0, x, y, kHouseW, kHouseH};
    s.Elements[static_cast<size_t>(c.door)] = {3, "home_none", 0, x + (kHouseW - kDoorW) / 2, r.Bottom - kDoorH, kDoorW, kDoorH};
    // The signboard stands where the client writes the plot's name, top to bottom.
    const THomePoint& a = SignboardAnchorTable[static_cast<size_t>(kTownLots + plot)];
    s.Elements[static_cast<size_t>(c.sign)] = {3, "home_none", 0, a.X + 21, a.Y - 222, kSignW, kSignH};
  }
  for (int y = 0; y < kVillageHeight; y += kPiece)
    for (int x = 0; x < kVillageWidth; x += kPiece) s.Elements.push_back({2, "home_grass", 0, x, y, kPiece, kPiece});
  for (const THomeRect& r : kVillageLotRects)
    s.Elements.push_back({2, "home_plot", 0, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top});
  s.Columns = kVillageWidth / 20;
  s.Rows = kVillageHeight / 20;
  s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
  return s;
}

// A house: walls with a window row under a roof that narrows to its ridge (0 around it is the key).
uint16_t HousePixel(int x, int y) {
  const int eaves = kHouseH * 2 / 5;
  if (y < eaves) return std::abs(x - kHouseW / 2) <= (kHouseW / 2) * (y + 1) / eaves ? kHomeHouseRoofColour : 0;
  if (x < 8 || x >= kHouseW - 8) return 0;
  if (y >= eaves + 10 && y < eaves + 24 && (x - 8) % 26 >= 8 && (x - 8) % 26 < 20) return 0x2104;
  return kHomeHouseWallColour;
}

std::string HousePicture() {
  std::vector<uint16_t> px(static_cast<size_t>(kHouseW) * kHouseH, 0);
  for (int y = 0; y < kHouseH; ++y)
    for (int x = 0; x < kHouseW; ++x) px[static_cast<size_t>(y) * kHouseW + x] = HousePixel(x, y);
  return testkit::PlainPicEntryBytes(kHouseW, kHouseH, px);
}

// "home07": the attribute window's house pictures, 170 x 113 a kind, 7 to a row in three rows: each the
// village house over its lot under a sky, with the kind's number in its corner.
SamplePicture HouseKindSheet() {
  constexpr int kCellW = 170, kCellH = 113;
  SamplePicture sheet = FacePicture(kCellW * 7, kCellH * 3, kHomeHouseSkyColour);
  for (int kind = 1; kind <= 20; ++kind) {
    const int left = (kind - 1) % 7 * kCellW, top = (kind - 1) / 7 * kCellH;
    FillFaceRect(sheet, left, top + kCellH - 20, left + kCellW, top + kCellH, kHomePlotColour);
    const int hx = left + (kCellW - kHouseW) / 2, hy = top + kCellH - 10 - kHouseH;
    for (int y = 0; y < kHouseH; ++y)
      for (int x = 0; x < kHouseW; ++x) {
        const uint16_t c = HousePixel(x, y);
        if (c != 0) sheet.pixels[static_cast<size_t>(hy + y) * sheet.width + hx + x] = c;
      }
    const std::u32string number = kind < 10 ? std::u32string(1, U'0' + kind) : U"1" + std::u32string(1, U'0' + kind % 10);
    DrawFaceText(sheet, left + 4, top + 2, number, 0x0841);
    FrameFaceRect(sheet, left, top, left + kCellW, top + kCellH, 0x2104);
  }
  return sheet;
}

// The wooden bed's icon: a bed (a pillow on its head board) with its name written under it.
SamplePicture BedIcon() {
  SamplePicture icon = FacePicture(36, 36, kHomeBedIconColour);
  FrameFaceRect(icon, 0, 0, 36, 36, 0x2104);
  FillFaceRect(icon, 4, 4, 32, 16, 0x9A86);
  FillFaceRect(icon, 6, 6, 14, 12, 0xFFFF);
  DrawFaceTextCentred(icon, 18, 26, U"木床", 0xFFFF);
  return icon;
}

void AddHousing(SampleFolder& f) {
  testkit::MrgBuilder& scene = f.Archive("map/scene.mrg");
  if (!scene.Has("home_grass")) {
    scene.Add("home_grass", FramedPanel(kPiece, kPiece, kHomeGroundColour, kHomeGroundColour, kHomeGroundColour));
    scene.Add("home_plot", FramedPanel(160, 60, kHomePlotColour, 0x6180, 0x6180));
  }
  if (!scene.Has("2100001")) {
    const std::string house = HousePicture();
    for (uint32_t base : {2100000u, 2100200u, 2100300u})
      for (uint32_t kind = 1; kind <= 20; ++kind) scene.Add(std::to_string(base + kind), house);
    for (uint32_t kind = 1; kind <= 20; ++kind)
      scene.Add(std::to_string(2100600 + kind), FramedPanel(kDoorW, kDoorH, 0x6180, 0x8A22, 0x30C0));
    for (uint32_t sign = 1; sign <= 6; ++sign)
      scene.Add(std::to_string(21030 + sign), FramedPanel(kSignW, kSignH, kHomeSignboardColour, 0x8410, 0x2104));
  }
  f.shareFiles["map/21000.scn"] = WriteSceneMapFile(Village());
  auto& pictures = f.pictures["pic/menu.mrg"];
  // "add006" also backs the 238 x 150 windows (the safe box's code, the practice chooser, the mercenary's
  // action modes): it is as large as they are, so their fields and rows lie on it; the 194 x 133 buy dialog
  // draws it within its own edges, its frame kept.
  if (!f.Archive("pic/menu.mrg").Has("add006") && !pictures.count("add006"))
    pictures["add006"] = FramedPanelPicture(238, 150, kHomeBuyDialogColour, 0xFFFF, 0x2104);
  if (!f.Archive("pic/menu.mrg").Has("home07") && !pictures.count("home07")) pictures["home07"] = HouseKindSheet();
  // A piece of furniture for the attribute window's list, with an icon of its own.
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  char bedIcon[16];
  std::snprintf(bedIcon, sizeof bedIcon, "bm%05d", kHomeBedIcon);
  if (!add.Has(bedIcon)) f.pictures["pic/add.mrg"][bedIcon] = BedIcon();
  bool haveBed = false;
  for (const ItemRecord& r : f.items) haveBed = haveBed || r.Code == kHomeBedItem;
  if (!haveBed) {
    ItemRecord r;
    r.Code = kHomeBedItem;
    r.Kind = 30;
    r.Name = "木板床";
    r.FullDurability = 100;
    r.Durability172 = 100;
    r.Weight = 1;
    r.BigPicture = kHomeBedIcon;
    r.Description = "结实的木板床，放进家里可供人歇息";
    f.items.push_back(r);
  }
  for (const char* name : {"home01", "home01s", "home02", "home02s", "home03", "home03s", "home04", "home04s", "home06",
                           "home06s", "home08", "home08s", "home09", "home09s", "Market14", "Market15"})
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name))
      pictures[name] = FramedPanelPicture(48, 20, kHomeAttButtonColour, 0xFFFF, 0x2104);
}

const TSampleRegistration kHousing("housing", AddHousing);

}  // namespace sampledata_housing
}  // namespace sampledata
