// Sample content of the portable stall: the stall item (58257), the merchant's token (58204), the storage bag
// (58276) and the portable escort agency (58518) with their icons, the trade class of the sample
// wares that a stall may sell, the stock, pricing and buyer windows' pictures and the bidding list's; the
// roadside encounter's gang in the fight archive.
#include <cstdio>
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_stall.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {

TMapEventFileSpec EscortYardMap() {
  TMapEventFileSpec s;
  s.MapId = kEscortYardMap;
  s.Objects = {{kAgencyBoss, "镖局老板", 576, 576}, {kAgencyClerk, "镖局伙计", 768, 576}};
  s.Npcs = {{.Number = kAgencyBoss, .Code = 20005, .Name = "镖局老板", .Column = 12, .Row = 12, .Direction = 4},
            {.Number = kAgencyClerk, .Code = 20005, .Name = "镖局伙计", .Column = 16, .Row = 12, .Direction = 4}};
  s.Effects = {{.Id = 1, .Kind = 19, .Command = 11}, {.Id = 2, .Kind = 19, .Command = 5}};
  TDorn_Event e;
  e.Id = 11;
  e.Object = kAgencyBoss;
  e.Effects = {1};
  s.Events.push_back(e);
  e.Id = 12;
  e.Object = kAgencyClerk;
  e.Effects = {2};
  s.Events.push_back(e);
  return s;
}

namespace sampledata_stall {

void AddStallContent(SampleFolder& f) {
  // Medicine and the long sword are wares (trade class 2 and 1); the stall item itself is not. The salve lies
  // on a stall's carpet as a picture like its icon ("gd013").
  for (ItemRecord& r : f.items) {
    if (r.Code == 16013) {
      r.Restriction = 2;
      if (r.SmallPicture.empty()) r.SmallPicture = "gd013";
    }
    if (r.Code == 11001) r.Restriction = 1;
  }
  const auto addItem = [&](uint16_t code, const char* name, int icon, uint8_t weight) {
    for (const ItemRecord& r : f.items)
      if (r.Code == code) return;
    ItemRecord r;
    r.Code = code;
    r.Kind = 30;
    r.Name = name;
    r.FullDurability = 1;
    r.Durability172 = 1;
    r.Weight = weight;
    r.BigPicture = static_cast<uint16_t>(icon);
    f.items.push_back(r);
  };
  addItem(kMerchantItem, "商人令", 9502, 1);
  addItem(kEscortCargoItem, "镖局镖车", 9502, 1);
  addItem(kStallItem, "随身摊", 9501, 1);
  addItem(kStorageBagItem, "百纳袋", 9503, 0);
  addItem(kPortableEscortItem, "随身镖局", 9504, 0);
  addItem(kStorageBoxItem, "小型置物箱", 9503, 0);
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The goods lists stand on a near-black field with a grey edge, so that their white lines and their red
  // priced lines both read well: the stock window's stall list and the pricing window's list (the buyer
  // window's green texts on the same picture read on it as well).
  const auto listField = [](SamplePicture p, int x, int y, int w, int h) {
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) {
        const bool edge = px == x || py == y || px == x + w - 1 || py == y + h - 1;
        p.pixels[static_cast<size_t>(py) * p.width + px] = edge ? kStallListEdgeColour : kStallListFieldColour;
      }
    return p;
  };
  put("sghost01", listField(FramedPanelPicture(500, 379, kStallStockColour, 0xFFFF, 0x2104), 266, 76, 190, 206));
  // The little ghost's hunger bar: 24 marks, one a point of hunger, so that the shown part reads as a count.
  SamplePicture hunger = FramedPanelPicture(167, 22, kGhostHungerColour, 0xFFFF, 0x2104);
  for (int i = 1; i < 24; ++i)
    for (int y = 3; y < 19; ++y) hunger.pixels[static_cast<size_t>(y) * hunger.width + i * 167 / 24] = 0x2104;
  put("sghost04", hunger);
  put("lote04", listField(FramedPanelPicture(317, 449, kStallBuyerColour, 0xFFFF, 0x2104), 25, 76, 268, 296));
  put("alf001", FramedPanelPicture(599, 422, kBidListColour, 0xFFFF, 0x2104));
  // The bag grids' ground (5 x 4 cells of 36 pixels, 40 apart, and their scroll bar), 232 x 168 as the windows
  // that name its size give it: the stone window's level pips stand just below it.
  // The bar, 27 wide from column 205, has no track of its own; the ground keeps no groove for it, since the
  // same ground lies under grids that have no bar (the inlay and jewel windows' one-row grids).
  put("market03", FramedPanelPicture(232, 168, kStorageGridColour, 0x8410, 0x0841));
  put("advskl04", FramedPanelPicture(160, 16, 0x2104, 0x8410, 0x0841));
  put("vendor01", FramedPanelPicture(271, 140, 0x2104, 0x8410, 0x0841));
  put("vendor02", FramedPanelPicture(297, 4, 0x8410, 0x8410, 0x8410));
  put("ash001", FramedPanelPicture(250, 350, kPriceInputColour, 0xFFFF, 0x2104));
  // The hawking window's OK and cancel buttons.
  put("pad020", FramedPanelPicture(74, 30, kHawkOkColour, 0xFFFF, 0x2104));
  put("pad021", FramedPanelPicture(74, 30, 0x5124, 0xFFFF, 0x2104));
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  char icon[16];
  std::snprintf(icon, sizeof icon, "bm%05d", 9501);
  if (!add.Has(icon)) f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, 0xC4A0, 0xFFFF, 0x2104);
  std::snprintf(icon, sizeof icon, "bm%05d", 9502);
  if (!add.Has(icon)) f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, 0x8C10, 0xFFFF, 0x2104);
  std::snprintf(icon, sizeof icon, "bm%05d", 9503);
  if (!add.Has(icon)) f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, 0x6B2C, 0xFFFF, 0x2104);
  std::snprintf(icon, sizeof icon, "bm%05d", 9504);
  if (!add.Has(icon)) f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, 0x4A8C, 0xFFFF, 0x2104);
  if (!add.Has("gd013")) f.pictures["pic/add.mrg"]["gd013"] = FramedPanelPicture(36, 36, 0xF81F, 0xFFFF, 0x2104);
  f.shareFiles["map/1051.evt"] = WriteMapEventFile(EscortYardMap());
  f.shareFiles["map/1051.map"] = testkit::SampleMap1000Ground();
  // The roadside encounter's gang (enemy group 14015): its two 26-byte records, the first with the wipe-out
  // rule.
  std::string gang(52, '\0');
  gang[0] = 1;
  if (!f.Archive("rol/Lim.mrg").Has("14015")) f.Archive("rol/Lim.mrg").Add("14015", gang);
}

TSampleRegistration registration("stall", AddStallContent);

}  // namespace sampledata_stall
}  // namespace sampledata
