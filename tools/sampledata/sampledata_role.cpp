// The sample character's items: one or more of every bag list with generated icons (entries "bm<number>"
// of "pic/add.mrg"), and the bag window's two backgrounds. The test server's entry carries the same items.
#include <cstdio>

#include "sampledata.h"
#include "testsupport/role_state.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

// A 36 x 36 icon: the item's colour with a darker frame and a light diagonal.
std::string IconBytes(uint16_t colour) {
  std::vector<uint16_t> px(36 * 36, colour);
  const uint16_t dark = static_cast<uint16_t>((colour >> 1) & 0x7BEF);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      if (x < 2 || y < 2 || x > 33 || y > 33) px[static_cast<size_t>(y * 36 + x)] = dark;
      if (x == y && x > 4 && x < 31) px[static_cast<size_t>(y * 36 + x)] = 0xFFFF;
    }
  return testkit::PlainPicEntryBytes(36, 36, px);
}

std::string Background(int w, int h, uint16_t body, uint16_t edge) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) px[static_cast<size_t>(y * w + x)] = edge;
  return testkit::PlainPicEntryBytes(w, h, px);
}

void AddRoleContent(SampleFolder& f) {
  for (const ItemRecord& r : testkit::RoleSampleItemRecords()) {
    bool replaced = false;
    for (ItemRecord& have : f.items)
      if (have.Code == r.Code) {
        const int32_t price = have.Price;
        have = r;
        have.Price = price;
        replaced = true;
      }
    if (!replaced) f.items.push_back(r);
  }
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  for (const auto& s : testkit::RoleSampleItems()) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", s.icon);
    add.Add(name, IconBytes(s.colour));
  }
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("frm004", Background(523, 458, 0x5AEB, 0x2945));
  menu.Add("Nfrm004", Background(523, 458, 0x52AA, 0x2945));
}

TSampleRegistration registration("role", AddRoleContent);

}  // namespace
}  // namespace sampledata
