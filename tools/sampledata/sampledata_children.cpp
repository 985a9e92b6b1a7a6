// Sample content of the children: the route file "dat\ChildLine.dat" (the routes of town 1000 and the sample
// town's routes along its main street), the tour file "dat\CityChild.dat" (one tour town, empty), the
// children function menu's button and title pictures, and the storing and taking-out pages' background and
// buttons (two frames each: up, pressed).
#include <string>

#include "platform/bytes.h"
#include "sample_pictures.h"
#include "sampledata.h"

namespace sampledata {
namespace {

// A route of 20 points from (x0, y) eastwards, 24 pixels apart.
void AddRoute(plat::ByteWriter& w, uint8_t route, uint16_t townKey, uint16_t tourCode, uint16_t x0, uint16_t y) {
  w.U8(route).U16(townKey).U16(tourCode);
  for (uint16_t i = 0; i < 20; ++i) w.U16(static_cast<uint16_t>(x0 + 24 * i)).U16(y);
  w.U8(0);
}

void AddChildrenContent(SampleFolder& f) {
  plat::ByteWriter lines;
  lines.U16(3);
  AddRoute(lines, 2, 1000, 0, 240, 480);   // 121 / 122
  AddRoute(lines, 4, 6000, 0, 240, 520);   // 641 / 642
  AddRoute(lines, 9, 6000, 1300, 240, 560);  // 691 / 692, followed by the tour of town 13
  f.shareFiles["dat/ChildLine.dat"] = lines.Take();
  plat::ByteWriter tours;
  tours.U16(1);
  for (int i = 0; i < 100; ++i) tours.U32(0).U16(0).U16(0);
  f.shareFiles["dat/CityChild.dat"] = tours.Take();
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("Child01", FramedPanelPicture(93, 42, 0x0010, 0x07FF, 0x0008));
  put("Life01", FramedPanelPicture(323, 34, 0x4208, 0xFFFF, 0x2104));
  // The storing page's body "home15" and its buttons "pad020"/"pad021" are the house cabinet's and the
  // hawking window's pictures (one picture a name).
}

TSampleRegistration registration("children", AddChildrenContent);

}  // namespace
}  // namespace sampledata
