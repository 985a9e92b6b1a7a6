// The trade windows' sample pictures: the body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kShopBodyColour = 0x6B2A;   // "buy001": the NPC shop
constexpr uint16_t kTradeBodyColour = 0x4A8C;  // "frm005": the secure trade
constexpr uint16_t kShopButtonColour = 0xB5A6;  // "Buy002".."Buy005", "saf..." of the trade windows

}  // namespace sampledata
