// Sample content of the contests: the quiz windows' pictures, the quiz prizes and the bounty-hunter licence
// in the item table, and the event NPC places "dat\EventPlace.dat" (three places of the sample town).
#include <cstdio>
#include <string>

#include "platform/bytes.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_contest.h"

namespace sampledata {
namespace {

void AddContestContent(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("ash006", FramedPanelPicture(500, 400, kQuizWindowColour, 0x7BEF, 0x1082));
  put("ash009", FramedPanelPicture(20, 20, 0x8410, 0xC618, 0x4208));
  put("ash010", FramedPanelPicture(20, 20, kQuizChosenColour, 0xFFE0, 0x8200));
  put("ash007", FramedPanelPicture(11, 9, 0x8410, 0xC618, 0x4208));
  put("ash008", FramedPanelPicture(11, 9, kQuizChosenColour, 0xFFE0, 0x8200));
  put("clrball3", FramedPanelPicture(500, 399, 0xD6FE, 0xFFFF, 0x1082));  // light: its windows write in blue
  put("Life05", FramedPanelPicture(120, 30, 0x0000, 0x7BEF, 0x1082));
  const auto addItem = [&](uint16_t code, const char* name, uint16_t icon = 0) {
    for (const ItemRecord& r : f.items)
      if (r.Code == code) return;
    ItemRecord r;
    r.Code = code;
    r.Kind = 30;
    r.Name = name;
    r.FullDurability = 1;
    r.Durability172 = 1;
    r.Weight = 1;
    r.BigPicture = icon;
    f.items.push_back(r);
  };
  addItem(kLicenceItem, "赏金猎人执照", kLicenceIcon);
  char icon[16];
  std::snprintf(icon, sizeof icon, "bm%05d", kLicenceIcon);
  if (!f.Archive("pic/add.mrg").Has(icon))
    f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, kLicenceIconColour, 0xFFFF, 0x2104);
  addItem(28055, "智力奖品甲");
  addItem(28056, "智力奖品乙");
  addItem(28168, "智力奖品丙");
  addItem(28173, "智力奖品丁");
  addItem(28202, "智力奖品戊");
  plat::ByteWriter places;
  places.U16(3).U16(1001).U16(480).U16(240).U16(1001).U16(720).U16(240).U16(4000).U16(100).U16(200);
  f.shareFiles["dat/EventPlace.dat"] = places.Take();
}

TSampleRegistration registration("contest", AddContestContent);

}  // namespace
}  // namespace sampledata
