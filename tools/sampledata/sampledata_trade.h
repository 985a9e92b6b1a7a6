// The trade windows' sample pictures: the body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kShopBodyColour = 0x6B2A;   // "buy001": the NPC shop
constexpr uint16_t kTradeBodyColour = 0x4A8C;  // "frm005": the secure trade
constexpr uint16_t kShopButtonColour = 0xB5A6;
constexpr uint16_t kListBodyColour = 0x31E0;     // "get003", "cser_1": the list windows
constexpr uint16_t kAuctionBodyColour = 0x5AEB;  // "Frm008": the auction house  // "Buy002".."Buy005", "saf..." of the trade windows

}  // namespace sampledata
