// The sample items' descriptions say what each item is for, from the words of its name.
#include <gtest/gtest.h>

#include <string>

#include "sampledata_itemtexts.h"

namespace {

TEST(SampleItemTexts, TheNameSaysWhatTheItemIsFor) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"金创药", "疗伤的药，服用后能恢复气血。"},
      {"回气丹", "调息的丹药，服用后能恢复内力。"},
      {"木剑", "一把剑，装备后可以与人过招。"},  // the weapon before the wood it is made of
      {"卡册", "收藏卡片的卡册，打开便能把卡片放进卡组、领取集齐的奖励。"},
      {"随身摊", "随身携带的摊位，放上货物、标好价格，便能摆摊贩卖。"},
      {"Q宝饲料", "喂给Q宝的饲料，吃了能填饱肚子。"},
      {"无名之物", "江湖中常见的物品，可以在商店买卖。"},
  };
  for (const auto& c : cases) EXPECT_EQ(sampledata::ItemDescriptionFor(c.name), c.text) << c.name;
}

TEST(SampleItemTexts, AWordIsMatchedOnlyOnCharacterBoundaries) {
  // "丹" is 0xB5 0xA4; a name whose bytes hold it across two characters does not name a pill.
  const std::string across = std::string("\xC1\xB5\xA4\xC1", 4);
  EXPECT_EQ(sampledata::ItemDescriptionFor(across), "江湖中常见的物品，可以在商店买卖。");
}

}  // namespace
