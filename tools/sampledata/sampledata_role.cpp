// The sample character's items: one or more of every bag list with generated icons (entries "bm<number>"
// of "pic/add.mrg"), and the bag window's two backgrounds. The test server's entry carries the same items.
#include <cstdio>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "testsupport/role_state.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_role {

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

SamplePicture Background(int w, int h, uint16_t body, uint16_t edge) {
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * static_cast<size_t>(h), body)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) p.pixels[static_cast<size_t>(y * w + x)] = edge;
  return p;
}

std::string Bytes(const SamplePicture& p) { return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels); }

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
  // The plain bag's picture is also the deposit windows' (the bank's, the strong box's, the escort agency's),
  // the child's item page's and the suit window's. The deposit windows' scroll bar stands at (280, 159); the
  // bag's and the child page's stand a pixel to its right on the same rows (the child page draws its own
  // arrows over these) and the suit window leaves the spot bare.
  SamplePicture plain = Background(523, 458, 0x5AEB, 0x2945);
  PaintScrollBarFace(plain, 280, 159, 166);
  SamplePicture extended = Background(523, 458, 0x52AA, 0x2945);
  // Each of these windows lists the items the character carries: their title says so, at the top middle.
  for (SamplePicture* p : {&plain, &extended})
    DrawLabelText(*p, (523 - LabelWidth(U"随身物品")) / 2, 34, U"随身物品", plat::Rgb565(250, 240, 200), 0, 0, 523, 458);
  menu.Add("frm004", Bytes(plain));
  menu.Add("Nfrm004", Bytes(extended));
}

TSampleRegistration registration("role", AddRoleContent);

}  // namespace sampledata_role
}  // namespace sampledata
