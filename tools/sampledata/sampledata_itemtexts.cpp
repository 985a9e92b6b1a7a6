#include "sampledata_itemtexts.h"

#include <string>

#include "sampledata.h"

namespace sampledata {
namespace {

// What a word in an item's name tells of it, the first match in the table's order.
struct TNameWord {
  const char* word;
  const char* text;
};
constexpr TNameWord kNameWords[] = {
    {"饲料", "喂给Q宝的饲料，吃了能填饱肚子。"},
    {"票", "车船的票，凭票可以搭乘。"},
    {"摊", "随身携带的摊位，放上货物、标好价格，便能摆摊贩卖。"},
    {"镖", "镖局托运的货物，要平安送到。"},
    {"令", "一块令牌，出示它便能表明身份。"},
    {"袋", "可以存放物品的袋子，随身携带。"},
    {"箱", "可以存放物品的箱子。"},
    {"床", "摆在家中的家具，可以歇息。"},
    {"卡册", "收藏卡片的卡册，打开便能把卡片放进卡组、领取集齐的奖励。"},
    {"卡", "一张收藏用的卡片，集齐一组可领取奖励。"},
    {"药", "疗伤的药，服用后能恢复气血。"},
    {"丹", "调息的丹药，服用后能恢复内力。"},
    {"草", "山野间采来的草药，可以入药。"},
    {"剑", "一把剑，装备后可以与人过招。"},
    {"刀", "一把刀，装备后可以与人过招。"},
    {"枪", "一杆长枪，装备后可以与人过招。"},
    {"棍", "一根棍子，装备后可以与人过招。"},
    {"鞭", "一条鞭子，装备后可以与人过招。"},
    {"衣", "一件衣服，穿上后能挡些伤害。"},
    {"袍", "一件长袍，穿上后能挡些伤害。"},
    {"甲", "一副护甲，穿上后能挡些伤害。"},
    {"鞋", "一双鞋，穿上后走得更稳。"},
    {"帽", "一顶帽子，戴上后能挡些伤害。"},
    {"笛", "一支乐器，可以吹奏曲子。"},
    {"琴", "一把乐器，可以弹奏曲子。"},
    {"石", "一块石头，可以用来镶嵌或打造。"},
    {"矿", "一块矿石，可以炼成材料。"},
    {"木", "一段木料，可以用来打造。"},
    {"鱼", "一条鱼，可以烹煮来吃。"},
    {"酒", "一坛酒，喝了暖身。"},
    {"宝盒", "一只宝盒，打开可以得到里面的东西。"},
    {"奖", "活动的奖品，可以收藏或使用。"},
};

// Whether the GBK name holds the GBK word at a character boundary.
bool NameHolds(const std::string& name, const std::string& word) {
  for (size_t i = 0; i + word.size() <= name.size();) {
    if (name.compare(i, word.size(), word) == 0) return true;
    i += static_cast<unsigned char>(name[i]) >= 0x80 && i + 1 < name.size() ? 2 : 1;
  }
  return false;
}

}  // namespace

std::string ItemDescriptionFor(const std::string& gbkName) {
  for (const TNameWord& w : kNameWords)
    if (NameHolds(gbkName, w.word)) return w.text;
  return "江湖中常见的物品，可以在商店买卖。";
}

void DescribeItems(SampleFolder& f) {
  for (auto* table : {&f.items, &f.items4})
    for (ItemRecord& r : *table)
      if (r.Code != 0 && r.Description.empty()) r.Description = ItemDescriptionFor(r.Name);
}

}  // namespace sampledata
