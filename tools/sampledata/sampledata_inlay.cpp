// Sample data of the inlay window and the region map pages: the stone-strengthening background and its pip
// strip, the slot cell, a suit-stone table of one stone, the region map frame and the four region pictures
// (a plain ground with a grid, so that scrolling shows; only the first at its full size); the suit stone, the
// strengthening stone and the offline self-study book in the item table.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_inlay.h"
#include "sampledata_life.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_inlay {

// A region picture: a ground colour with a darker line every 100 pixels.
std::string RegionPicture(int w, int h, uint16_t ground, uint16_t line) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, ground);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 100 == 0 || y % 100 == 0) px[static_cast<size_t>(y) * w + x] = line;
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The region map frame: a border of 12 pixels around a see-through middle (0 is the key).
std::string RegionFrame() {
  constexpr int w = 800, h = 600, b = 12;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < b || y < b || x >= w - b || y >= h - b) px[static_cast<size_t>(y) * w + x] = 0x6B4D;
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The pip strip: x 0..18 an unlit pip, x 19..37 a lit one.
std::string PipStrip() {
  constexpr int w = 38, h = 20;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 3; y < h - 3; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 19 >= 3 && x % 19 <= 15) px[static_cast<size_t>(y) * w + x] = x < 19 ? 0x4208 : 0xFFE0;
  return testkit::PlainPicEntryBytes(w, h, px);
}

void AddInlayContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("Suit001", FramedPanel(402, 500, 0x2945, 0x8C71, 0x1082));
  menu.Add("Suit002", PipStrip());
  menu.Add("itmcell", FramedPanel(38, 38, 0x18C3, 0x8410, 0x0841));
  menu.Add("SMap001", RegionFrame());
  menu.Add("SMap002", RegionPicture(1374, 600, 0x4C49, 0x2A26));
  // The other regions are small stand-ins (the pages clip them), which keeps the sample archive small.
  menu.Add("SMap003", RegionPicture(300, 200, 0x5D0A, 0x3286));
  menu.Add("SMap004", RegionPicture(300, 200, 0x6D6B, 0x3AE7));
  menu.Add("SMap005", RegionPicture(300, 200, 0x3C2D, 0x21A8));
  SuitStoneRecord stone;
  stone.Code = 61811;
  stone.Position = 1;
  stone.AttrKind = 1;
  stone.MaxLevel = 10;
  for (int l = 1; l <= 15; ++l) stone.Values[static_cast<size_t>(l - 1)] = 5 * l;
  const SuitStoneRecord stones[] = {stone};
  f.shareFiles["dat/SuitStone.dat"] = testkit::SuitStoneFileBytes(stones);
  // The items the inlay account carries, each with an icon of its own colour.
  AddItemWithIcon(f, kInlayStone, 34, "攻击石", "镶在武器防具上增加攻击，可用强化石强化");
  AddItemWithIcon(f, kInlayHardener, 34, "初级强化石", "强化0到2级的石头");
  AddItemWithIcon(f, kInlayStudyBook, 30, "离线练功书", "选择一套武功，离线时继续修练");
}

const TSampleRegistration kInlay("service_inlay", AddInlayContent);

}  // namespace sampledata_inlay
}  // namespace sampledata
