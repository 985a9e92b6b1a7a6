// The work zones' sample tools and ore with icons of their own ("bm09631".."bm09633"), and the icon colours
// the end-to-end tests look for in the bag.
#pragma once

#include <cstdint>

#include "sampledata_life.h"

namespace sampledata {

inline constexpr TLifeItem kWorkAxe{45010, 9631, 0xB5A0}, kWorkPick{45401, 9632, 0x6B5F};
inline constexpr uint16_t kWorkOre = 59351, kWorkOreIcon = 9633, kWorkOreColour = 0x8C71;

}  // namespace sampledata
