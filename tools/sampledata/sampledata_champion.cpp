// Sample content of the contest windows: the prize choice window's pictures, the prize items of place 2 and
// the hero role table "dat\NpcRaceRole.txt" (neutral role names and skills, the team contest's title).
#include <cstdio>
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_champion.h"
#include "sampledata_labels.h"

namespace sampledata {
namespace sampledata_champion {

// A button strip of two frames (the pressed one darker).
SamplePicture ChampionButtonStrip(int w, int h, uint16_t body) {
  SamplePicture p = FramedPanelPicture(w * 2, h, body, 0xFFFF, 0x2104);
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) p.pixels[static_cast<size_t>(y) * p.width + w + x] = static_cast<uint16_t>(body >> 1 & 0x7BEF);
  return p;
}

void AddChampionContent(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The prize choice's background says what to do: the pool's prizes above, the three ordered boxes below.
  SamplePicture choice = FramedPanelPicture(511, 413, kPrizeChoiceColour, 0xBDF7, 0x2104);
  DrawLabelText(choice, 128, 60, U"可选奖品（拖入下方格中排定顺位）", 0xFFFF, 0, 0, 511, 413);
  DrawLabelText(choice, 118, 252, U"第一  第二  第三", 0xFFE0, 0, 0, 511, 413);
  put("gif001", choice);
  put("gif001s", choice);
  put("gif002", ChampionButtonStrip(97, 30, kPrizeButtonColour));
  put("gif003", ChampionButtonStrip(97, 30, kPrizeButtonColour));
  put("gif004", ChampionButtonStrip(16, 18, kPrizeButtonColour));
  put("gif005", ChampionButtonStrip(16, 18, kPrizeButtonColour));
  const auto addItem = [&](uint16_t code, const std::string& name, uint16_t icon) {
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
    char picture[16];
    std::snprintf(picture, sizeof picture, "bm%05d", icon);
    if (!f.Archive("pic/add.mrg").Has(picture) && !f.pictures["pic/add.mrg"].count(picture))
      f.pictures["pic/add.mrg"][picture] = FramedPanelPicture(36, 36, ChampionPrizeIconColour(static_cast<int>(icon - kChampionPrizeIconBase)), 0xFFFF, 0x2104);
  };
  // The fifteen prizes of place 2, each with an icon of its own colour and a short name that the icon shows
  // whole.
  for (int k = 0; k < 15; ++k)
    addItem(kChampionPlace2Prizes[k], kChampionPlace2PrizeNames[k], static_cast<uint16_t>(kChampionPrizeIconBase + k));
  std::string roles = "title\t组队比武大会\n";
  for (int r = 1; r <= 36; ++r)
    roles += "role\t" + std::to_string(r) + "\t角色" + std::to_string(r) + "\t特技" + std::to_string(r) + "\n";
  // The war maps' skill descriptions (one example per family).
  roles += "skill\t1\t1\t范围内友军增加攻击力。\nskill\t2\t1\t攻击前方三格，并短暂封穴。\n"
           "skill\t3\t1\t攻击时附加毒伤。\nskill\t4\t5\t增加防御力。\n";
  f.shareFiles["dat/NpcRaceRole.txt"] = roles;
}

TSampleRegistration registration("champion", AddChampionContent);

}  // namespace sampledata_champion
}  // namespace sampledata
