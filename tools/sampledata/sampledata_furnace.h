// The furnace feature's sample items and the icon colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kFurnaceItem = 58256, kBulletItem = 58214, kShortGunItem = 14901;
// Their icons "bm09591".."bm09593", each of its own colour.
constexpr uint16_t kFurnaceIcon = 9591, kBulletIcon = 9592, kShortGunIcon = 9593;
// The frame corners "bullet01".."bullet04".
constexpr uint16_t kCornerPieceColour = 0xC4A6;  // bronze
constexpr uint16_t kFurnaceIconColour = 0x7A4F, kBulletIconColour = 0x4C9F, kShortGunIconColour = 0x9E53;

}  // namespace sampledata
