// Sample pictures of the item-NPCs and the resource radar: the campfires (three fire sizes, four frames
// each) and their five grills (six frames), the resource areas (trees, ores, fish, seeds), the wish tree and
// two snowmen, the sandcastles' six stages, the stall carpets (rugs the seller stands on) and their sign, all
// as paletted entries of "pic\ItemNpc1.mrg" and "pic\ItemNpc2.mrg"; the radar's and the barbecue's window
// pictures; the wood, the axe, a roastable food and the roasted one in the item table.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_life.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_life {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;
}

// A strip of `frames` frames of w x h: a shape of the main colour (an ellipse growing and shrinking with the
// frame) over the key colour, with a darker rim.
std::string Strip(int w, int h, int frames, bool vertical, uint16_t main, uint16_t rim) {
  const int W = vertical ? w : w * frames, H = vertical ? h * frames : h;
  const std::vector<uint16_t> palette{0, main, rim};
  std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int f = 0; f < frames; ++f) {
    const double grow = 0.8 + 0.2 * (f % 2);
    const double rx = w * 0.45 * grow, ry = h * 0.45 * grow;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / rx, dy = (y - h / 2.0) / ry;
        const double d = dx * dx + dy * dy;
        if (d > 1.0) continue;
        const int X = vertical ? x : f * w + x, Y = vertical ? f * h + y : y;
        px[static_cast<size_t>(Y) * W + X] = d > 0.75 ? 2 : 1;
      }
  }
  return testkit::Mem8bitEntryBytes(W, H, palette, px);
}

// A stall's carpet (280 x 150, drawn from 140 left of the seller and 10 above his feet): a rug over the stall's
// ground, its back edge at the seller's feet so that he stands on it behind his goods, with a darker rim and a
// border line inside it.
std::string CarpetPicture(uint16_t main, uint16_t rim) {
  constexpr int w = 280, h = 150, left = 15, top = 6, right = 265, bottom = 140;
  const std::vector<uint16_t> palette{0, main, rim};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const int edge = std::min({x - left, right - 1 - x, y - top, bottom - 1 - y});
      px[static_cast<size_t>(y) * w + x] = edge < 4 || edge == 9 ? 2 : 1;
    }
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

SamplePicture Solid(int w, int h, uint16_t colour, uint16_t edge) {
  SamplePicture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) p.pixels[static_cast<size_t>(y) * w + x] = edge;
  return p;
}

// The recipe file: 55-byte records (product, five materials of code and amount, level, skills, group, rank
// limit, talisman flag); the salve from herbs, the strong salve from herbs and a salve, and the headquarters'
// product 49009 from herbs (the assist panel composes it).
std::string RecipeFile() {
  struct TRecipe {
    uint16_t product;
    uint16_t material1;
    int32_t amount1;
    uint16_t material2;
    int32_t amount2;
    uint8_t level;
  };
  const TRecipe recipes[] = {{28063, 44401, 1, 0, 0, 1}, {28064, 44401, 2, 28063, 1, 3},
                              {49009, 44401, 1, 0, 0, 1}};
  std::string out;
  for (const TRecipe& r : recipes) {
    std::string rec(55, '\0');
    auto put = [&rec](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) rec[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, r.product, 2);
    put(2, r.material1, 2);
    put(4, static_cast<uint32_t>(r.amount1), 4);
    put(8, r.material2, 2);
    put(10, static_cast<uint32_t>(r.amount2), 4);
    put(32, r.level, 1);
    out += rec;
  }
  return out;
}

}  // namespace sampledata_life

void AddItemWithIcon(SampleFolder& f, const TLifeItem& item, uint8_t kind, const char* name, const char* text) {
  ItemRecord r = SampleItem(item.code, kind, name, text);
  r.BigPicture = item.icon;
  f.items.push_back(r);
  char picture[16];
  std::snprintf(picture, sizeof picture, "bm%05d", item.icon);
  if (!f.Archive("pic/add.mrg").Has(picture))
    f.pictures["pic/add.mrg"][picture] = FramedPanelPicture(36, 36, item.colour, 0xFFFF, 0x2104);
}

namespace sampledata_life {

void AddLife(SampleFolder& f) {
  testkit::MrgBuilder& one = f.Archive("pic/ItemNpc1.mrg");
  one.Add("bfire", Strip(96, 96, 4, false, C(250, 120, 30), C(200, 40, 20)));
  one.Add("mfire", Strip(96, 48, 4, false, C(250, 150, 40), C(200, 60, 20)));
  one.Add("sfire", Strip(96, 48, 4, false, C(240, 180, 60), C(190, 80, 30)));
  const char* grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  const int tones[][3] = {{120, 120, 120}, {150, 110, 70}, {90, 130, 200}, {220, 180, 90}, {230, 140, 140}};
  for (int i = 0; i < 5; ++i)
    one.Add(grills[i], Strip(144, 144, 6, false, C(tones[i][0], tones[i][1], tones[i][2]), C(60, 60, 60)));
  const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  const int leaves[][3] = {{190, 60, 50}, {170, 50, 40}, {200, 190, 60}, {180, 170, 50}, {60, 90, 200}, {50, 80, 180}};
  for (int i = 0; i < 6; ++i)
    one.Add(trees[i], Strip(192, 235, 1, false, C(leaves[i][0], leaves[i][1], leaves[i][2]), C(90, 60, 30)));
  one.Add("sun", Strip(96, 48, 5, true, C(230, 200, 80), C(120, 100, 40)));
  one.Add("moon", Strip(96, 48, 5, true, C(180, 190, 220), C(90, 95, 120)));
  one.Add("star", Strip(96, 48, 5, true, C(160, 120, 220), C(80, 60, 120)));
  one.Add("yfish", Strip(48, 96, 5, true, C(230, 210, 60), C(40, 80, 160)));
  one.Add("rfish", Strip(48, 96, 5, true, C(220, 80, 60), C(40, 80, 160)));
  one.Add("bfish", Strip(48, 96, 5, true, C(60, 120, 230), C(40, 80, 160)));
  one.Add("XMasTree", Strip(220, 320, 1, false, C(40, 150, 60), C(20, 80, 30)));
  one.Add("snowpm4", Strip(60, 80, 1, false, C(245, 245, 250), C(180, 180, 200)));
  one.Add("snowpm5", Strip(60, 80, 1, false, C(245, 245, 250), C(180, 180, 200)));
  testkit::MrgBuilder& two = f.Archive("pic/ItemNpc2.mrg");
  two.Add("rSeed", Strip(50, 30, 1, false, C(160, 90, 40), C(90, 50, 20)));
  two.Add("ySeed", Strip(50, 30, 1, false, C(180, 160, 50), C(90, 80, 20)));
  two.Add("bSeed", Strip(50, 30, 1, false, C(80, 100, 170), C(40, 50, 90)));
  for (int look = 1; look <= 3; ++look)
    for (int p = 1; p <= 6; ++p)
      two.Add("ksand" + std::to_string(look) + std::to_string(p),
              Strip(150, 150, 1, false, C(220, 200 - 10 * p, 140), C(160, 140, 90)));
  for (int look = 1; look <= 10; ++look)
    two.Add((look < 10 ? "Vendor0" : "Vendor") + std::to_string(look), CarpetPicture(StallCarpetColour(look), C(90, 60, 40)));
  two.Add("Vendor22", Strip(40, 40, 1, false, C(230, 60, 60), C(120, 30, 30)));

  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  put("radar", Solid(101, 102, C(20, 60, 30), C(80, 200, 90)));
  put("radar01", Solid(41 * 9, 41, C(60, 200, 80), C(20, 60, 30)));
  put("radarR", Solid(93 * 6, 94, C(230, 40, 40), C(20, 60, 30)));
  put("radarG", Solid(93 * 6, 94, C(40, 230, 60), C(20, 60, 30)));
  put("radarY", Solid(93 * 6, 94, C(230, 220, 40), C(20, 60, 30)));
  for (const char* name : {"AppRes", "AppRes_s", "CanSer", "CanSer_s"}) put(name, Solid(80, 20, C(70, 120, 200), C(30, 50, 90)));
  put("UnApp", Solid(40, 20, C(90, 90, 90), C(50, 50, 50)));
  put("UnCan", Solid(40, 20, C(90, 90, 90), C(50, 50, 50)));
  put("merc02", Solid(599, 422, C(80, 60, 40), C(160, 120, 70)));

  // The recipe chooser's automatic-compose button (its window and its other buttons are shared, made elsewhere).
  put("ato001", Solid(48, 20, C(70, 120, 200), C(30, 50, 90)));
  put("ato001s", Solid(48, 20, C(70, 120, 200), C(30, 50, 90)));
  f.shareFiles["dat/cmpnent.dat"] = RecipeFile();
  // The items a player meets in the bag, each with an icon of its own colour.
  AddItemWithIcon(f, kLifeMortar, 21, "药钵", "调制药品用的药钵");
  AddItemWithIcon(f, kLifeHerb, 30, "草药", "可以调制药品");
  f.items.push_back(SampleItem(28063, 2, "金疮药", "治疗外伤"));
  f.items.push_back(SampleItem(28064, 2, "大金疮药", "治疗重伤"));
  AddItemWithIcon(f, kLifeWood, 30, "日杨木", "伐木得来的木材");
  AddItemWithIcon(f, kLifeAxe, 21, "斧头", "伐木用的斧头");
  AddItemWithIcon(f, kLifeChickenLeg, 30, "生鸡腿", "放在营火上可以烤");
  AddItemWithIcon(f, kLifeRoastLeg, 30, "烤鸡腿", "烤得香喷喷的鸡腿");
}

const TSampleRegistration kLife("life", AddLife);

}  // namespace sampledata_life
}  // namespace sampledata
