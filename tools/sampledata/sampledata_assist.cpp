// Sample items of the assist panel's seven item lists (page "自动加药"): each listed code is an item of the
// sample table, so that the lists show the items' names.
#include <cstdint>

#include "sampledata.h"

namespace sampledata {
namespace sampledata_assist {

struct TAssistItem {
  uint16_t code;
  const char* name;
};

constexpr TAssistItem kAssistItems[] = {
    {31011, "止血散"},   {31165, "九转还魂丹"}, {31906, "小还丹"},   {31908, "大还丹"},   {31909, "天王护心丹"},
    {31910, "续命丹"},   {31094, "回气散"},     {31032, "小培元丹"}, {31035, "中培元丹"}, {31037, "大培元丹"},
    {31039, "培元灵丹"}, {31158, "凝神丹"},     {31159, "聚气丹"},   {31160, "归元丹"},   {31101, "清心丹"},
    {31122, "小杀气丹"}, {31123, "中杀气丹"},   {31124, "大杀气丹"}, {31139, "狂血丹"},   {31140, "战意丹"},
    {58400, "怒气散"},   {28254, "修炼宝典"},   {28196, "武学秘本"},
};

void AddAssistItems(SampleFolder& f) {
  for (const TAssistItem& a : kAssistItems) {
    bool known = false;
    for (const ItemRecord& r : f.items) known = known || r.Code == a.code;
    if (!known) f.items.push_back(SampleItem(a.code, 3, a.name, "", 50));
  }
}

const TSampleRegistration kAssist("assist", AddAssistItems);

}  // namespace sampledata_assist
}  // namespace sampledata
