// Sample content of the shipyard: the dock's pictures in "pic\VorBoat.mrg" (the sea backdrop "bsea001", the
// name plate, slot frames, the part strips B001..B003 and B070 of the sample part table, the builders' work
// strips P001..P004, the part-making backdrop "bcomp1" and item pictures m001..m003), and the sea menus',
// new-ship, ship choice, building panel and part-making pictures of "pic\menu.mrg".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

// A paletted picture of one body colour with a two-pixel frame of another (index 0 is the key).
std::string YardPaletted(int w, int h, uint16_t body, uint16_t frame) {
  const std::vector<uint16_t> palette{0, body, frame};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y) * w + x] = 2;
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

// A strip of n frames of fw x fh, each framed, the body brightening frame by frame.
std::string YardStrip(int fw, int fh, int n, bool vertical, uint16_t base) {
  const int w = vertical ? fw : fw * n, h = vertical ? fh * n : fh;
  std::vector<uint16_t> palette{0, 0xFFFF};
  for (int i = 0; i < n; ++i) palette.push_back(static_cast<uint16_t>(base + i * 0x0841));
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int f = vertical ? y / fh : x / fw, fx = vertical ? x : x % fw, fy = vertical ? y % fh : y;
      const bool edge = fx < 2 || fy < 2 || fx >= fw - 2 || fy >= fh - 2;
      px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(edge ? 1 : 2 + f);
    }
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

void AddYard(SampleFolder& f) {
  testkit::MrgBuilder& boat = f.Archive("pic/VorBoat.mrg");
  boat.Add("bsea001", YardPaletted(800, 600, 0x1A7F, 0x4A69));
  boat.Add("bname", YardPaletted(160, 32, 0x9C0E, 0x6208));
  boat.Add("Empty", YardPaletted(60, 60, 0x4208, 0xC618));
  boat.Add("Empty03", YardPaletted(60, 60, 0x3186, 0x8410));
  boat.Add("BEmpty", YardPaletted(52, 52, 0x3186, 0x8410));
  boat.Add("bcomp1", YardPaletted(399, 507, 0x2945, 0x8C51));
  for (const char* part : {"B001", "B002", "B003", "B070"}) boat.Add(part, YardStrip(52, 52, 3, false, 0xA145));
  for (const char* work : {"P001", "P002", "P003", "P004"}) boat.Add(work, YardStrip(50, 50, 8, true, 0x8200));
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
  add("seaf36", FramedPanelPicture(1020, 105, 0x5D3F, 0xAEDF, 0x2A5A));
  add("seaf21", FramedPanelPicture(55, 26, wood, light, dark));
  add("seaf22", FramedPanelPicture(60, 60, 0x07E0, 0x07E0, 0x07E0));
  add("seaf23", FramedPanelPicture(60, 60, 0xFFE0, 0xFFE0, 0xFFE0));
  for (const char* b : {"seaf25", "seaf26"}) add(b, FramedPanelPicture(10, 11, wood, light, dark));
  for (const char* b : {"seaf27", "seaf28"}) add(b, FramedPanelPicture(16, 16, wood, light, dark));
  for (const char* b : {"seaf29", "seaf30"}) add(b, FramedPanelPicture(28, 28, wood, light, dark));
  add("seaf31", FramedPanelPicture(32, 44, 0xF800, 0xFBEF, 0x7800));
  add("seaf33", FramedPanelPicture(430, 24, 0x2104, 0x6B4D, 0x0841));
  for (const char* b : {"seaf34", "seaf34s", "seaf35", "seaf35s"}) add(b, FramedPanelPicture(64, 28, wood, light, dark));
  for (const char* b : {"seaf15", "seaf16"}) add(b, FramedPanelPicture(39, 37, wood, light, dark));
}

const TSampleRegistration kYard("yard", AddYard);

}  // namespace
}  // namespace sampledata
