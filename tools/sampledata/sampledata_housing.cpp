// Sample content of the house lots: the village 百花村 (map 21000) as a scene map whose ground is laid out
// from 200 x 200 grass pieces with a plot on each of its 23 lots, the buy dialog's picture "add006" and the
// attribute window's buttons.
#include <string>
#include <vector>

#include "features/housing/mef_home_tables.h"
#include "map/qe_mapfile.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_housing.h"

namespace sampledata {
namespace {

constexpr int kVillageWidth = 3200, kVillageHeight = 2300, kPiece = 200;

TSceneMapFile Village() {
  TSceneMapFile s;
  s.Width = kVillageWidth;
  s.Height = kVillageHeight;
  for (int y = 0; y < kVillageHeight; y += kPiece)
    for (int x = 0; x < kVillageWidth; x += kPiece) s.Elements.push_back({2, "home_grass", 0, x, y, kPiece, kPiece});
  for (const THomeRect& r : kVillageLotRects)
    s.Elements.push_back({2, "home_plot", 0, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top});
  s.Columns = kVillageWidth / 20;
  s.Rows = kVillageHeight / 20;
  s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
  return s;
}

void AddHousing(SampleFolder& f) {
  testkit::MrgBuilder& scene = f.Archive("map/scene.mrg");
  if (!scene.Has("home_grass")) {
    scene.Add("home_grass", FramedPanel(kPiece, kPiece, kHomeGroundColour, kHomeGroundColour, kHomeGroundColour));
    scene.Add("home_plot", FramedPanel(160, 60, kHomePlotColour, 0x6180, 0x6180));
  }
  f.shareFiles["map/21000.scn"] = WriteSceneMapFile(Village());
  auto& pictures = f.pictures["pic/menu.mrg"];
  if (!f.Archive("pic/menu.mrg").Has("add006") && !pictures.count("add006"))
    pictures["add006"] = FramedPanelPicture(194, 133, kHomeBuyDialogColour, 0xFFFF, 0x2104);
  // A piece of furniture for the attribute window's list.
  bool haveBed = false;
  for (const ItemRecord& r : f.items) haveBed = haveBed || r.Code == kHomeBedItem;
  if (!haveBed) {
    ItemRecord r;
    r.Code = kHomeBedItem;
    r.Kind = 30;
    r.Name = "木床";
    r.FullDurability = 100;
    r.Durability172 = 100;
    r.Weight = 1;
    r.BigPicture = 9502;
    r.Description = "木床：样本资料";
    f.items.push_back(r);
  }
  for (const char* name : {"home01", "home01s", "home02", "home02s", "home03", "home03s", "home04", "home04s", "home06",
                           "home06s", "home08", "home08s", "home09", "home09s", "Market14", "Market15"})
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name))
      pictures[name] = FramedPanelPicture(48, 20, kHomeAttButtonColour, 0xFFFF, 0x2104);
}

const TSampleRegistration kHousing("housing", AddHousing);

}  // namespace
}  // namespace sampledata
