// Sample pictures of the prize-ring slot machine: the machine's panel, its three option strips (two halves
// each), the start button, the lit-cell frame, the double-up lamp, the ornament and one prize picture per
// prize code of the three groups (a tile coloured by the code with the prize's name); the item records of the prizes that no other
// topic names, so that the prize choice's rows read as the prizes they are.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "features/lottery/qe_slotmachine.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "testsupport/slot_prize_names.h"

namespace sampledata {
namespace {

// A strip of two halves as the slot window cuts it: half 1 held down (dim, its edges shaded as pressed in), shown
// while the strip takes no click and for the side bet on; half 2 up and lit (a light top-left edge), shown while
// a click counts.
std::string Strip(uint16_t lit, uint16_t dim) {
  const int w = 184, h = 41;
  const uint16_t light = 0xFFFF, dark = 0x2104;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool up = x >= 92;
      const int fx = x % 92;
      uint16_t c = up ? lit : dim;
      if (fx < 2 || y < 2) c = up ? light : dark;
      if (fx >= 90 || y >= h - 2) c = up ? dark : light;
      px[static_cast<size_t>(y) * w + x] = c;
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The prize's name on its cell, three characters a line, in white on the dark tile.
void DrawSlotCellName(SamplePicture& cell, const std::u32string& name) {
  const int lines = std::min(3, static_cast<int>((name.size() + 2) / 3));
  for (int i = 0; i < lines; ++i) {
    const std::u32string line = name.substr(static_cast<size_t>(3 * i), 3);
    DrawLabelText(cell, (cell.width - LabelWidth(line)) / 2, (cell.height - 16 * lines) / 2 + 16 * i, line, 0xFFFF, 2,
                  2, cell.width - 2, cell.height - 2);
  }
}

const std::vector<std::pair<uint16_t, std::string>>& PrizeNames() { return testkit::SlotPrizeNames(); }

}  // namespace

std::vector<std::u32string> SlotCellWords() {
  std::vector<std::u32string> words;
  for (const auto& [code, name] : PrizeNames()) words.push_back(FromGbk(name));
  return words;
}

namespace {

void AddSlotContent(SampleFolder& f) {
  for (const auto& [code, name] : PrizeNames()) {
    bool named = false;
    for (const ItemRecord& r : f.items) named = named || r.Code == code;
    if (!named) f.items.push_back(SampleItem(code, 30, name, name + "：拉霸奖品"));
  }
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("LabaForm", FramedPanel(522, 480, 0x3186, 0x738E, 0x0841));
  menu.Add("LabaB1", Strip(0xFEA0, 0x8C40));
  menu.Add("LabaB2", Strip(0x07FF, 0x0410));
  menu.Add("LabaB3", Strip(0xF81F, 0x8010));
  menu.Add("LabaB4", FramedPanel(40, 40, 0xF800, 0xFC10, 0x7800));
  menu.Add("LabaB5", FramedPanel(64, 64, 0, 0xFFE0, 0xFFE0));  // hollow: the cell shows through
  menu.Add("LabaB6", FramedPanel(100, 49, 0xFFFF, 0xFFE0, 0x8410));
  menu.Add("LabaB8", FramedPanel(40, 20, 0xFD20, 0xFFE0, 0x8200));
  for (int g = 0; g < 3; ++g)
    for (uint16_t code : SlotPrizeGroup(g)) {
      const std::string name = "Lab" + std::to_string(code);
      if (menu.Has(name)) continue;
      const uint16_t body = static_cast<uint16_t>(0x2104 + (code * 0x0841u) % 0x6000u);
      SamplePicture cell = FramedPanelPicture(56, 56, body, 0xC618, 0x0841);
      // The name the item table gives the prize (another topic may have named the item first).
      for (const ItemRecord& r : f.items)
        if (r.Code == code) {
          DrawSlotCellName(cell, FromGbk(r.Name));
          break;
        }
      menu.Add(name, testkit::PlainPicEntryBytes(cell.width, cell.height, cell.pixels));
    }
}

const TSampleRegistration kSlot("slot", AddSlotContent);

}  // namespace
}  // namespace sampledata
