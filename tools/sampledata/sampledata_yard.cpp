// Sample content of the shipyard: the dock's pictures in "pic\VorBoat.mrg" (the sea backdrop "bsea001" with the
// ship's deck, the four builders' workbenches, the bin and the plate the class name is written on; the name
// plate, slot frames, the part strips B001..B003 and B070 of the sample part table, the builders' work strips
// P001..P004, the part-making backdrop "bcomp1" and item pictures m001..m003), the sea menus', new-ship, ship
// choice, building panel and part-making pictures of "pic\menu.mrg", and the ship materials of the item table.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_yard {

constexpr uint16_t kYardSea = 0x1A7F, kYardDeck = 0x92E5, kYardPartBody = 0xA145;

// A paletted picture of one body colour with a two-pixel frame of another (index 0 is the key).
std::string YardPaletted(int w, int h, uint16_t body, uint16_t frame) {
  const std::vector<uint16_t> palette{0, body, frame};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y) * w + x] = 2;
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

// A part's strip: three frames of 52 x 52 side by side (its three build stages), each framed, the body
// brightening frame by frame, with the part's character in dark ink in the middle (帆 a sail, 舵 a rudder ...).
std::string YardPartStrip(const std::u32string& caption) {
  SamplePicture p = FacePicture(156, 52, 0);
  for (int f = 0; f < 3; ++f) {
    FillFaceRect(p, 52 * f, 0, 52 * f + 52, 52, static_cast<uint16_t>(kYardPartBody + f * 0x0841));
    FrameFaceRect(p, 52 * f, 0, 52 * f + 52, 52, 0xFFFF, 2);
    DrawFaceTextCentred(p, 52 * f + 26, 26, caption, 0x2104);
  }
  return PalettedFaceEntry(p);
}

// A builder's work strip: eight frames of 50 x 50 one below the other, see-through but for a hammer that rises
// and strikes (drawn over the part being made).
std::string YardWorkStrip() {
  constexpr uint16_t head = 0x7BD0;
  SamplePicture p = FacePicture(50, 400, 0);
  for (int f = 0; f < 8; ++f) {
    const int y0 = 50 * f, lift = f < 4 ? 3 * f : 3 * (7 - f);
    FillFaceRect(p, 22, y0 + 20 - lift, 27, y0 + 46 - lift, 0x8A22);  // the handle
    FillFaceRect(p, 12, y0 + 10 - lift, 37, y0 + 20 - lift, head);   // the head
    if (lift == 0) FillFaceRect(p, 8, y0 + 22, 12, y0 + 24, 0xFFE0);  // a spark as it strikes
  }
  return PalettedFaceEntry(p);
}

constexpr uint16_t YardRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The dock's backdrop: open sea with a wooden deck under the hull slots, a light plate where the building panel
// writes the ship's class (dark blue, centred in 112 pixels from x 142 at y 342), a workbench at each builder
// slot (60 x 60 at x 730) with "工匠" and a hammer on it, and a grey bin with "丢弃" on its label in the
// waste area (716, 540)-(748, 584).
std::string YardDockBackdrop() {
  SamplePicture p = FacePicture(800, 600, kYardSea);
  FrameFaceRect(p, 0, 0, 800, 600, 0x4A69, 2);
  constexpr double kCx = 350, kCy = 280, kA = 335, kB = 205;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const double dx = (x - kCx) / kA, dy = (y - kCy) / kB;
      const double d = dx * dx * dx * dx + dy * dy * dy * dy;
      if (d > 1) continue;
      const bool rim = d > 0.93, plank = (y - 75) % 32 == 0;
      p.pixels[static_cast<size_t>(y) * 800 + x] = rim ? YardRgb(80, 50, 20) : plank ? YardRgb(110, 70, 30) : kYardDeck;
    }
  PaperPatch(p, 138, 338, 120, 26);
  for (int top : {77, 181, 286, 386}) {
    FillFaceRect(p, 730, top, 790, top + 60, YardRgb(200, 170, 110));
    FrameFaceRect(p, 730, top, 790, top + 60, YardRgb(90, 60, 30), 2);
    DrawFaceTextCentred(p, 760, top + 14, U"工匠", 0x2104);
    FillFaceRect(p, 746, top + 30, 774, top + 40, YardRgb(120, 120, 130));  // the hammer's head
    FillFaceRect(p, 757, top + 40, 763, top + 56, YardRgb(140, 90, 40));    // and its handle
  }
  FillFaceRect(p, 716, 540, 748, 547, YardRgb(60, 75, 60));  // the bin's lid
  FillFaceRect(p, 718, 547, 746, 584, YardRgb(130, 140, 130));
  for (int x = 722; x < 746; x += 6) FillFaceRect(p, x, 576, x + 2, 584, YardRgb(90, 100, 90));
  FillFaceRect(p, 716, 556, 748, 574, 0xFFFF);
  DrawFaceText(p, 716, 557, U"丢弃", 0x0841);
  return PalettedFaceEntry(p);
}

// The new-ship window's ship pictures: six of 170 x 105 side by side, one per class 1..6, each a hull on the sea
// under the sky with more masts and a longer hull for the greater classes (the iron-clad one grey).
SamplePicture YardShipStrip() {
  SamplePicture p = FacePicture(1020, 105, YardRgb(170, 210, 240));
  for (int c = 1; c <= 6; ++c) {
    const int x0 = 170 * (c - 1);
    FillFaceRect(p, x0, 80, x0 + 170, 105, YardRgb(40, 90, 170));
    const int half = 40 + 8 * c, mid = x0 + 85;
    const uint16_t hull = c == 6 ? YardRgb(110, 110, 120) : YardRgb(120, 70, 30);
    for (int y = 62; y < 86; ++y) {
      const int inset = (y - 62) / 2;
      FillFaceRect(p, mid - half + inset, y, mid + half - inset, y + 1, hull);
    }
    const int masts = 1 + (c - 1) / 2;
    for (int m = 0; m < masts; ++m) {
      const int mx = mid - (masts - 1) * 22 + m * 44;
      FillFaceRect(p, mx - 1, 14, mx + 2, 62, YardRgb(70, 45, 20));
      FillFaceRect(p, mx - 16, 20, mx + 17, 54, YardRgb(245, 240, 225));
      FrameFaceRect(p, mx - 16, 20, mx + 17, 54, YardRgb(150, 140, 120));
    }
    FrameFaceRect(p, x0, 0, x0 + 170, 105, YardRgb(60, 60, 70));
  }
  return p;
}

// A frame of one colour, three pixels wide, round a see-through middle: the panel's hover and selection marks.
SamplePicture YardRing(uint16_t colour) {
  SamplePicture p = FacePicture(60, 60, 0);
  FrameFaceRect(p, 0, 0, 60, 60, colour, 3);
  return p;
}

// The materials the ship classes and the sample parts ask for (woods, then irons), for their names in the
// new-ship and part-making windows and for the yard account's bag.
struct TYardMaterial {
  uint16_t code;
  const char* name;
};
constexpr TYardMaterial kYardMaterials[] = {{44151, "紫檀木"}, {44152, "樟木"}, {44153, "杉木"},  {44154, "松木"},
                                            {44155, "竹材"},   {44169, "柚木"}, {44016, "精钢"}, {44017, "熟铁"},
                                            {44018, "铁块"},   {44019, "生铁"}};

void AddYard(SampleFolder& f) {
  testkit::MrgBuilder& boat = f.Archive("pic/VorBoat.mrg");
  boat.Add("bsea001", YardDockBackdrop());
  boat.Add("bname", YardPaletted(160, 32, 0x9C0E, 0x6208));
  boat.Add("Empty", YardPaletted(60, 60, 0x4208, 0xC618));
  boat.Add("Empty03", YardPaletted(60, 60, 0x3186, 0x8410));
  boat.Add("BEmpty", YardPaletted(52, 52, 0x3186, 0x8410));
  boat.Add("bcomp1", YardPaletted(399, 507, 0x2945, 0x8C51));
  const std::pair<const char*, const char32_t*> parts[] = {{"B001", U"帆"}, {"B002", U"舵"}, {"B003", U"炮"}, {"B070", U"舱"}};
  for (const auto& [part, caption] : parts) boat.Add(part, YardPartStrip(caption));
  for (const char* work : {"P001", "P002", "P003", "P004"}) boat.Add(work, YardWorkStrip());
  for (const char* item : {"m001", "m002", "m003"}) boat.Add(item, YardPaletted(80, 80, 0xBDF7, 0x4208));
  auto& menu = f.pictures["pic/menu.mrg"];
  auto add = [&](const char* name, SamplePicture picture) {
    if (!menu.count(name)) menu[name] = std::move(picture);
  };
  const uint16_t wood = 0x7A85, light = 0xC5F0, dark = 0x3182;
  add("seaf01", FramedPanelPicture(335, 436, 0xD6BA, light, dark));
  add("seaf06", FramedPanelPicture(335, 436, 0x2210, 0x4A9F, 0x0808));
  add("seaf17", FramedPanelPicture(399, 507, 0x2210, 0x4A9F, 0x0808));
  add("seaf20", FramedPanelPicture(23, 23, 0xA145, 0xE30C, 0x5000));
  add("seaf36", YardShipStrip());
  add("seaf21", FramedPanelPicture(55, 26, wood, light, dark));
  add("seaf22", YardRing(0x07E0));
  add("seaf23", YardRing(0xFFE0));
  for (const char* b : {"seaf25", "seaf26"}) add(b, FramedPanelPicture(10, 11, wood, light, dark));
  for (const char* b : {"seaf27", "seaf28"}) add(b, FramedPanelPicture(16, 16, wood, light, dark));
  for (const char* b : {"seaf29", "seaf30"}) add(b, FramedPanelPicture(28, 28, wood, light, dark));
  add("seaf31", FramedPanelPicture(32, 44, 0xF800, 0xFBEF, 0x7800));
  add("seaf33", FramedPanelPicture(430, 24, 0x2104, 0x6B4D, 0x0841));
  for (const char* b : {"seaf34", "seaf34s", "seaf35", "seaf35s"}) add(b, FramedPanelPicture(64, 28, wood, light, dark));
  for (const char* b : {"seaf15", "seaf16"}) add(b, FramedPanelPicture(39, 37, wood, light, dark));
  // The new-ship window (489 x 331): light paper under its dark blue class lines and red or dark captions, and
  // a dark strip under its green heading "【所需材料与技能等级】" at (220, 57).
  SamplePicture newShip = FramedPanelPicture(489, 331, kListPaperColour, 0xFFFF, YardRgb(120, 110, 90));
  FillFaceRect(newShip, 212, 52, 390, 78, YardRgb(40, 50, 60));
  menu["seaf09"] = std::move(newShip);
  for (const TYardMaterial& m : kYardMaterials) {
    bool known = false;
    for (const ItemRecord& r : f.items) known = known || r.Code == m.code;
    if (!known) f.items.push_back(SampleItem(m.code, 3, m.name, std::string(m.name) + "：造船的材料", 200));
  }
}

const TSampleRegistration kYard("yard", AddYard);

}  // namespace sampledata_yard
}  // namespace sampledata
