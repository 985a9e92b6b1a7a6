// Sample data of the service windows: a seven-day login reward table, the item exchange recipes (three on
// the first tab, one on the second) made of the sample town's items, two card sets with their completion
// bonuses, the mall's bulletin, the pictures of the mall and the card window, and the icons of the town's goods
// that these windows list.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/CommonOperator.h"
#include "platform/bytes.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_service.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_service {

struct TRecipe {
  uint16_t id;
  uint8_t tab;
  uint8_t conditionKind;
  uint32_t conditionValue;
  uint16_t product;
  uint8_t productCount;
  std::vector<std::pair<uint16_t, uint8_t>> materials;
  uint32_t money;
};

std::string ExchangeFile(const std::vector<TRecipe>& recipes) {
  plat::ByteWriter w;
  w.U16(0).U16(static_cast<uint16_t>(recipes.size()));
  for (const TRecipe& r : recipes) {
    w.U16(r.id).U8(r.tab);
    for (int k = 0; k < 5; ++k) w.U8(k == 0 ? r.conditionKind : 0).U32(k == 0 ? r.conditionValue : 0);
    w.U16(r.product).U8(r.productCount);
    for (size_t k = 0; k < 4; ++k) {
      const auto m = k < r.materials.size() ? r.materials[k] : std::pair<uint16_t, uint8_t>{0, 0};
      w.U16(m.first).U8(m.second);
    }
    w.U32(r.money);
  }
  return w.Take();
}

// A short string in a fixed slot of a card-set record.
std::string Slot(const std::string& text, size_t size) {
  std::string s(size, '\0');
  s[0] = static_cast<char>(text.size());
  s.replace(1, text.size(), text);
  return s;
}

std::string CardSet(int id, const std::string& name, const std::vector<int>& cards, int reward, int count,
                    const std::string& description) {
  std::string r = Slot(std::to_string(id), 6) + Slot(name, 21);
  for (size_t k = 0; k < 14; ++k) r += Slot(std::to_string(k < cards.size() ? cards[k] : 0), 11);
  r += Slot(std::to_string(reward), 11) + Slot(std::to_string(count), 11) + Slot("0", 11) + Slot("0", 11) + Slot("0", 11);
  return r + std::string(10, '\0') + Slot(description, 161);
}

// The goods of the sample town that the service windows list get an icon each (bag icons "bm<number>" of
// "pic/add.mrg"), unless a topic before gave them one.
void AddGoodsIcons(SampleFolder& f) {
  for (const TServiceGoodsIcon& g : kServiceGoodsIcons)
    for (ItemRecord& r : f.items) {
      if (r.Code != g.code || r.BigPicture != 0) continue;
      r.BigPicture = g.icon;
      char name[16];
      std::snprintf(name, sizeof name, "bm%05d", g.icon);
      SamplePicture icon = FramedPanelPicture(36, 36, g.colour, 0xFFFF, 0x2104);
      DrawFaceTextCentred(icon, 18, 18, std::u32string(1, g.glyph), 0xFFFF);
      f.pictures["pic/add.mrg"][name] = icon;
    }
}

void AddServiceContent(SampleFolder& f) {
  for (const TMallGoods& g : kMallGoods) {
    bool have = false;
    for (const ItemRecord& r : f.items) have = have || r.Code == g.code;
    if (!have) f.items.push_back(SampleItem(g.code, g.kind, g.name, g.text, 0, 1));
  }
  AddGoodsIcons(f);
  // The card album: used from the bag, it opens the card window (item kind 44 outside the pets' codes).
  bool haveAlbum = false;
  for (const ItemRecord& r : f.items) haveAlbum = haveAlbum || r.Code == kCardAlbumItem;
  if (!haveAlbum) f.items.push_back(SampleItem(kCardAlbumItem, 44, "卡册", "", 0, 1));
  std::vector<DayLoginItemRecord> days;
  const uint16_t rewards[7][2] = {{22002, 5}, {22003, 3}, {22002, 10}, {13015, 1}, {22003, 6}, {22002, 20}, {11001, 1}};
  for (int d = 0; d < 7; ++d) {
    DayLoginItemRecord r;
    r.Key = d + 1;
    r.Rewards[0] = {rewards[d][0], rewards[d][1]};
    if (d == 6) r.Rewards[1] = {22003, 10};
    days.push_back(r);
  }
  f.shareFiles["dat/DayLoginItem.dat"] = testkit::DayLoginFileBytes(days);
  f.shareFiles["dat/Exchange.dat"] = ExchangeFile({
      {101, 1, 0, 0, 22003, 1, {{22002, 2}}, 100},
      {102, 1, 0, 0, 22002, 2, {{22003, 1}}, 0},
      {103, 1, 3, 10, 11001, 1, {{22002, 3}, {22003, 3}}, 500},
      {201, 2, 0, 0, 13015, 1, {{11001, 1}}, 200},
  });
  f.shareFiles["dat/Kvcard1.dat"] = plat::ByteWriter().U16(0).U16(2).Take() +
                                    CardSet(1, "药草图鉴", {22002, 22003}, 22002, 10, "集齐两味药草可得金创药十份。") +
                                    CardSet(2, "行脚图鉴", {13015}, 11001, 1, "一双草鞋走天涯。");
  f.shareFiles["dat/Kvcard2.dat"] = plat::ByteWriter().U16(0).U16(2).U16(0).U16(1).U8(6).U16(2).U8(0).U16(0).Take() +
                                    plat::ByteWriter().U16(0).U16(2).U8(13).U16(10).U8(7).U16(1).Take();
  f.shareFiles["dat/BixBulletin.dat"] =
      "商城公告\r\n公告项目\r\n1\t商城开张\t测试伺服器的商城开张了，药品与兵器以游戏点数购买。\r\n"
      "2\t购物须知\t购物车最多五十件，结帐前请确认负重。\r\n";
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  {
    // The mall's cart: its cells' ground (four rows of five 42 x 42 cells, 40 apart, from (28, 417)) and, between
    // the cart's up and down buttons (20 x 18 at (232, 417) and (232, 556)), the dark groove its thumb runs in.
    SamplePicture mall = FramedPanelPicture(800, 600, 0x2124, 0x6B6D, 0x0841);
    PaintCellWells(mall, 28, 417, 4, 5, 40, 0x4A49, 0x18C3);
    FillPictureRect(mall, 237, 435, 247, 556, 0x0841);
    menu.Add("BixF001", testkit::PlainPicEntryBytes(mall.width, mall.height, mall.pixels));
  }
  menu.Add("BixF004", FramedPanel(331, 43, 0x3186, 0x8C71, 0x1082));
  for (int i = 3; i <= 7; ++i) menu.Add("BixB00" + std::to_string(i), FramedPanel(148, 23, 0x4228, 0x8C71, 0x1082));
  for (const char* b : {"BixB001", "BixB002"}) menu.Add(b, FramedPanel(204, 28, 0x52AA, 0x8C71, 0x1082));
  menu.Add("BixB008", FramedPanel(172, 18, 0x4A69, 0x8C71, 0x1082));
  menu.Add("Card_BG", FramedPanel(700, 500, 0x2965, 0x6B6D, 0x0841));
  // The card window's scroll bars (the set list's, the completion list's and the card grid's): the groove the
  // thumb runs in (27 wide, 800 high, drawn as far as each bar reaches) and the up and down buttons (27 x 28 and
  // 27 x 29, up and pressed; sampledata_buttons.cpp draws their arrows).
  menu.Add("scr079", FramedPanel(27, 800, 0x10A2, 0x0841, 0x4208));
  const auto twoFrames = [](int w, int h) {
    SamplePicture p{2 * w, h, std::vector<uint16_t>(static_cast<size_t>(2 * w * h))};
    for (int f = 0; f < 2; ++f) {
      const SamplePicture one = FramedPanelPicture(w, h, f == 0 ? 0x52AA : 0x6B4D, 0x8C71, 0x1082);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          p.pixels[static_cast<size_t>(y * 2 * w + f * w + x)] = one.pixels[static_cast<size_t>(y * w + x)];
    }
    return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
  };
  menu.Add("scr078", twoFrames(27, 28));
  menu.Add("scr077", twoFrames(27, 29));
  menu.Add("Box001", FramedPanel(42, 42, kCardCellColour, 0x8410, 0x0841));
}

const TSampleRegistration kService("service", AddServiceContent);

}  // namespace sampledata_service
}  // namespace sampledata
