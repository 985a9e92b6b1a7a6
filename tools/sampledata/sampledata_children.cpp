// Sample content of the children: the route file "dat\ChildLine.dat" (the routes of town 1000 and the sample
// town's routes along its main street), the tour file "dat\CityChild.dat" (one tour town, empty), the
// children function menu's button and title pictures, and the storing and taking-out pages' background and
// buttons (two frames each: up, pressed); the state icons over busy and working children and the whirl of a
// child leaving or coming back ("207" and "wind").
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_children.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_children {

// A route of 20 points from (x0, y) eastwards, 24 pixels apart.
void AddRoute(plat::ByteWriter& w, uint8_t route, uint16_t townKey, uint16_t tourCode, uint16_t x0, uint16_t y) {
  w.U8(route).U16(townKey).U16(tourCode);
  for (uint16_t i = 0; i < 20; ++i) w.U16(static_cast<uint16_t>(x0 + 24 * i)).U16(y);
  w.U8(0);
}

// `frames` frames of w x h, side by side or one above the other: a ring of the colour, wider in each frame,
// over the key colour 0.
std::string Rings(int w, int h, int frames, bool stacked, uint16_t colour) {
  const int W = stacked ? w : w * frames, H = stacked ? h * frames : h;
  const std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int k = 0; k < frames; ++k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        const double d = dx * dx + dy * dy, inner = 0.2 + 0.6 * k / frames;
        if (d > 1.0 || d < inner * inner) continue;
        px[static_cast<size_t>(stacked ? k * h + y : y) * W + (stacked ? x : k * w + x)] = 1;
      }
  return testkit::Mem8bitEntryBytes(W, H, palette, px);
}

// Three 64 x 64 icon frames filled with the colour (a one-pixel key-coloured gap between them).
std::string Icons(uint16_t colour) {
  const std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> px(192 * 64, 1);
  for (int y = 0; y < 64; ++y) px[static_cast<size_t>(y) * 192 + 63] = px[static_cast<size_t>(y) * 192 + 127] = 0;
  return testkit::Mem8bitEntryBytes(192, 64, palette, px);
}

void AddIfMissing(SampleFolder& f, const std::string& archive, const std::string& name, const std::string& bytes) {
  testkit::MrgBuilder& mrg = f.Archive(archive);
  if (!mrg.Has(name)) mrg.Add(name, bytes);
}

void AddChildrenContent(SampleFolder& f) {
  AddIfMissing(f, "pic/KongFu.mrg", "086", Icons(kChildBusyIconColour));
  AddIfMissing(f, "pic/ItemNpc1.mrg", "year9201", Icons(0xFD20));
  AddIfMissing(f, "pic/ItemNpc1.mrg", "year9202", Icons(kChildWorkIconColour));
  AddIfMissing(f, "pic/KongFu3.mrg", "207", Rings(200, 200, 15, true, 0x8410));
  AddIfMissing(f, "pic/ItemNpc2.mrg", "wind", Rings(120, 120, 9, true, 0x841F));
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

}  // namespace sampledata_children
}  // namespace sampledata
