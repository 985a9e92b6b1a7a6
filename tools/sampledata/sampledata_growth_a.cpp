// Sample content of the growth windows: the attribute upgrade and feeding window's background and its two
// buttons, the holy-beast window's background, feed button strip and experience bar, the stunt window's add
// button strip; the headquarters necklaces and attribute stones and three kinds of holy-beast feed among the
// items, each kind with an icon of its own colour.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_growth_a.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_growth_a {

// A strip of `frames` frames side by side, each a little darker than the one before.
std::string Strip(int w, int h, int frames, uint16_t body) {
  const int width = w * frames;
  std::vector<uint16_t> px(static_cast<size_t>(width) * h, body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t c = body;
      for (int f = 0; f < x / w; ++f) c = static_cast<uint16_t>((c >> 1 & 0x7BEF) | 0x0841);
      if (x % w == 0 || y == 0 || x % w == w - 1 || y == h - 1) c = 0x2104;
      px[static_cast<size_t>(y) * width + x] = c;
    }
  return testkit::PlainPicEntryBytes(width, h, px);
}

// The experience bar: a frame with a dark well, and a fill that shades from green to yellow.
std::string BarFill(int w, int h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int red = 31 * x / w;
      px[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(red << 11 | (y < 3 ? 63 : 50) << 5 | 4);
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

ItemRecord Item(uint16_t code, uint8_t kind, const char* name, const char* text, uint16_t icon, int32_t use = 0) {
  ItemRecord r = SampleItem(code, kind, name, text, 100, 100);
  r.BigPicture = icon;
  r.Attr1 = use;
  return r;
}

void AddGrowthContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  // The tall panel (383 x 483) of the attribute upgrade and feeding windows, the jewel box, the war shop (which
  // draws its top and its bottom rows) and the inlay's bag; the upgrade windows' confirm and cancel buttons
  // stand on its lower part.
  menu.Add("psn001", FramedPanel(383, 483, 0x4228, 0x9CD3, 0x1082));
  menu.Add("famark24", Strip(70, 30, 2, 0x2D6B));
  menu.Add("advskl01", Strip(70, 30, 2, 0xA145));
  // The holy-beast window: background, the feed button (its right half), the bar frame and fill.
  menu.Add("market01", FramedPanel(522, 397, 0x3A8A, 0x8C51, 0x1082));
  menu.Add("lote01", Strip(86, 30, 2, 0xC3A0));
  menu.Add("gstove1", FramedPanel(240, 38, 0x2104, 0x8C51, 0x1082));
  menu.Add("gstove2", BarFill(229, 26));
  // The stunt window's add buttons: three frames (normal, pressed, disabled).
  menu.Add("lottery2", Strip(11, 11, 3, 0xFFE0));

  // The headquarters necklaces (bag list 2) and attribute stones (list 4), and holy-beast feed for the sun
  // and moon lines and for every beast.
  const char* const necklaces[5] = {"破军项链", "贪狼项链", "天魁项链", "艮山项链", "巽风项链"};
  const char* const stones[5] = {"破军属性石", "贪狼属性石", "天魁属性石", "艮山属性石", "巽风属性石"};
  std::vector<ItemRecord> added;
  for (int i = 0; i < 5; ++i) {
    added.push_back(Item(static_cast<uint16_t>(24034 + i), 10, necklaces[i], "总坛工坊可升级的项链。", kGrowthNecklaceIcon));
    added.push_back(Item(static_cast<uint16_t>(44037 + i), 34, stones[i], "升级总坛项链所用的属性石。", kGrowthStoneIcon));
  }
  added.push_back(Item(44101, 34, "日系圣兽饲料", "喂养日系圣兽。", kGrowthFeedIcon, 8001));
  added.push_back(Item(44102, 34, "月系圣兽饲料", "喂养月系圣兽。", kGrowthFeedIcon, 8002));
  added.push_back(Item(44104, 34, "圣兽灵果", "任何圣兽都可喂养。", kGrowthFeedIcon, 8004));
  for (const auto& [icon, colour] : {std::pair{kGrowthNecklaceIcon, kGrowthNecklaceIconColour},
                                    std::pair{kGrowthStoneIcon, kGrowthStoneIconColour},
                                    std::pair{kGrowthFeedIcon, kGrowthFeedIconColour}}) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", icon);
    f.pictures["pic/add.mrg"][name] = FramedPanelPicture(36, 36, colour, 0xFFFF, 0x2104);
  }
  for (const ItemRecord& r : added) {
    bool replaced = false;
    for (ItemRecord& have : f.items)
      if (have.Code == r.Code) {
        have = r;
        replaced = true;
      }
    if (!replaced) f.items.push_back(r);
  }
}

const TSampleRegistration registration("growth_a", AddGrowthContent);

}  // namespace sampledata_growth_a
}  // namespace sampledata
