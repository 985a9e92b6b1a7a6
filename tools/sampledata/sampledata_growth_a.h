// The growth windows' sample items as the end-to-end tests find them: the headquarters necklaces, attribute
// stones and holy-beast feed each show an icon of their own colour.
#pragma once

#include <cstdint>

namespace sampledata {

// The icons "bm09641" (every necklace), "bm09642" (every attribute stone) and "bm09643" (every feed).
constexpr uint16_t kGrowthNecklaceIcon = 9641, kGrowthStoneIcon = 9642, kGrowthFeedIcon = 9643;
constexpr uint16_t kGrowthNecklaceIconColour = 0xB2D9, kGrowthStoneIconColour = 0x3E8C, kGrowthFeedIconColour = 0xD36A;

}  // namespace sampledata
