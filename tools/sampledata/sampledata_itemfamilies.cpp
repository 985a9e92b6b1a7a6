// The item families' sample content: the records and icons of the demo bag's family items, and the pictures
// of the repair box, the face-change window, the castration warning, the inner-power window and the gift
// choice.
#include <cstdio>

#include "sampledata.h"
#include "testsupport/itemfamily_samples.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_itemfamilies {

std::string Filled(int w, int h, uint16_t body, uint16_t edge) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y * w + x)] = edge;
  return testkit::PlainPicEntryBytes(w, h, px);
}

void AddItemFamilies(SampleFolder& f) {
  for (const ItemRecord& r : testkit::FamilySampleItemRecords()) {
    bool replaced = false;
    for (ItemRecord& have : f.items)
      if (have.Code == r.Code) have = r, replaced = true;
    if (!replaced) f.items.push_back(r);
  }
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  for (const auto& s : testkit::FamilySampleItems()) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", s.icon);
    add.Add(name, Filled(36, 36, s.colour, 0x2104));
  }
  // Window backgrounds; buttons are strips of their states side by side.
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  struct Pic {
    const char* name;
    int w, h;
    uint16_t body;
  } pics[] = {
      {"market02", 640, 414, 0x4208}, {"market04", 290, 272, 0x2945}, {"seaf75", 16, 16, 0x07E0},
      {"pad018", 51, 20, 0x8410},     {"pad019", 51, 20, 0x8410},     {"cfc001", 410, 476, 0x4228},
      {"cwugon1", 274, 184, 0x52AA},  {"flw002", 144, 20, 0x6B4D},    {"flw003", 144, 20, 0x6B4D},
      {"add003", 238, 200, 0x52AA},   {"add009", 194, 133, 0x52AA},
  };
  for (const Pic& p : pics) menu.Add(p.name, Filled(p.w, p.h, p.body, 0x18C3));
}

TSampleRegistration registration("itemfamilies", AddItemFamilies);

}  // namespace sampledata_itemfamilies
}  // namespace sampledata
