// The contest windows' sample pictures (prize choice, hero role choice): the body colours the end-to-end
// tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kPrizeChoiceColour = 0x5A8B;  // "gif001": the prize choice window
constexpr uint16_t kPrizeButtonColour = 0x8C51;  // "gif002", "gif003": its OK and cancel buttons
// The contest prizes of place 2 in the window's order, and their icons "bm09760".. in colours of their own.
constexpr uint16_t kChampionPlace2Prizes[15] = {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176,
                                                27172, 18111, 13100, 11195, 11196, 18134, 18135};
// Their names, short enough for an icon to show them whole.
constexpr const char* kChampionPlace2PrizeNames[15] = {"金刀", "银剑", "玉佩", "宝甲", "战靴", "铁盔", "金冠", "龙枪",
                                                       "凤钗", "神弓", "灵戒", "锦袍", "仙丹", "玄盾", "明珠"};
constexpr uint16_t kChampionPrizeIconBase = 9760;
constexpr uint16_t ChampionPrizeIconColour(int k) { return static_cast<uint16_t>(0x8811 + 0x0841 * k); }

}  // namespace sampledata
