// Sample content of the contests: the quiz windows' pictures, the quiz prizes of every exchange tier and the bounty-hunter licence
// in the item table, and the event NPC places "dat\EventPlace.dat" (three places of the sample town).
#include <cstdio>
#include <string>

#include "platform/bytes.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_contest.h"

namespace sampledata {
namespace sampledata_contest {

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
  put("Life05", FramedPanelPicture(120, 30, 0x0841, 0x7BEF, 0x1082));  // dark, not the key: the amount field
  const auto addItem = [&](uint16_t code, const char* name, uint16_t icon = 0, const char* description = nullptr) {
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
    if (description) r.Description = description;  // else the name's own description, given after every topic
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
  // The other prizes of the exchange's fifteen tiers, so that every tier names what its points buy (the
  // portable escort agency, the pill and the teak of other sample content keep their own records).
  const struct {
    uint16_t code;
    const char* name;
    const char* description;
  } prizes[] = {{48015, "状元糕", "答题积分换来的糕点，吃了神清气爽。"},
                {48014, "探花酒", "答题积分换来的美酒，香醇可口。"},
                {58519, "锦囊", "装着一句答题秘诀的小锦囊。"},
                {58399, "文房四宝", "笔墨纸砚一套，读书人的珍藏。"},
                {44001, "铁矿石", "可以炼成铁块的矿石。"},
                {44023, "粗布", "织工常用的布料。"},
                {28176, "智慧果", "传说吃了能多记住几道题的果子。"},
                {58182, "手抄本", "前人答题心得的手抄本。"},
                {63555, "金元宝", "沉甸甸的金元宝。"},
                {28345, "灵芝", "深山采来的灵芝。"},
                {40270, "翡翠玉佩", "雕工精细的翡翠玉佩。"},
                {63023, "如意宝盒", "打开可得一件随机奖品的宝盒。"},
                {63024, "百宝箱", "装满奇珍的宝箱。"},
                {28311, "夜明珠", "夜里也会发光的明珠。"}};
  for (const auto& p : prizes) addItem(p.code, p.name, 0, p.description);
  plat::ByteWriter places;
  places.U16(3).U16(1001).U16(480).U16(240).U16(1001).U16(720).U16(240).U16(4000).U16(100).U16(200);
  f.shareFiles["dat/EventPlace.dat"] = places.Take();
}

TSampleRegistration registration("contest", AddContestContent);

}  // namespace sampledata_contest
}  // namespace sampledata
