#include "testsupport/itemfamily_samples.h"

namespace testkit {

const std::vector<TFamilySampleItem>& FamilySampleItems() {
  static const std::vector<TFamilySampleItem> items = {
      {48031, 30, "月光宝盒", 0, 3, 0, 9101, 0xC618},   {12005, 1, "钢刀", 2201, 7, 2, 9102, 0xA514},
      {12009, 1, "旧剑", 2201, 40, 0, 9103, 0x8410},    {40759, 30, "易容丹", 0, 0, 0, 9104, 0xF81F},
      {58109, 30, "鞭炮", 0, 0, 0, 9105, 0xF800},       {63036, 30, "Ｑ宝商人呼叫卷", 0, 7, 0, 9106, 0x07FF},
      {40420, 30, "丐帮令", 0, 0, 0, 9107, 0x8200},     {31161, 30, "寻宝图", 0, 3, 0, 9108, 0xFFE0},
      {40386, 30, "传音符", 0, 0, 0, 9109, 0x041F},     {57010, 30, "武学秘本", 0, 0, 0, 9110, 0x7BEF},
      {33553, 30, "武学宝典", 0, 0, 0, 9111, 0x39E7},
      {33550, 30, "高级武学秘笈", 0, 0, 0, 9112, 0x5AEB},  {58184, 30, "门派抄本", 0, 0, 0, 9113, 0x9CD3},
      {28284, 30, "江湖历练丹", 0, 0, 0, 9114, 0xFD20},
  };
  return items;
}

std::vector<ItemRecord> FamilySampleItemRecords() {
  std::vector<ItemRecord> out;
  for (const TFamilySampleItem& s : FamilySampleItems()) {
    ItemRecord r;
    r.Code = s.code;
    r.Kind = s.kind;
    r.Name = s.name;
    r.Attr3 = s.attr3;
    r.FullDurability = s.attr3 != 0 ? 100 : 0;
    r.Durability172 = r.FullDurability;
    r.EquipSlot = s.kind < 10 ? 3 : 0;
    r.Weight = 1;
    r.BigPicture = s.icon;
    out.push_back(r);
  }
  return out;
}

std::string FamilySampleBagBody() {
  std::string body(9, '\0');
  for (const TFamilySampleItem& s : FamilySampleItems()) {
    body += static_cast<char>(s.code & 0xFF);
    body += static_cast<char>(s.code >> 8);
    body += static_cast<char>(s.amount & 0xFF);
    body += static_cast<char>(s.amount >> 8);
    body += static_cast<char>(s.variant);
  }
  return body;
}

}  // namespace testkit
