// The trade windows' sample pictures: the body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

#include "map/Dorn_EventPackWriter.h"

namespace sampledata {

constexpr uint16_t kShopBodyColour = 0x6B2A;   // "buy001": the NPC shop
constexpr uint16_t kTradeBodyColour = 0x4A8C;  // "frm005": the secure trade
// "ivt001" (the bag item windows): the cells of the chosen items, their wells and edges.
constexpr uint16_t kItemWindowCellColour = 0x2126, kItemWindowCellEdgeColour = 0x7BAE;
constexpr uint16_t kShopButtonColour = 0xB5A6;
constexpr uint16_t kInnerPanelColour = 0x2104;  // "cser_3": the inner panel of the list windows
constexpr uint16_t kListBodyColour = 0x31E0;     // "get003", "cser_1": the list windows
constexpr uint16_t kAuctionBodyColour = 0x5AEB;  // "Frm008": the auction house  // "Buy002".."Buy005", "saf..." of the trade windows

// The trade street (map 1050) where the test server puts the demo account "trade1": open ground with a
// shopkeeper (the map event's shop 1), a banker (the money deposit) and a bank clerk (the item deposit
// window), all on row 12 beside the entry point (480, 624).
constexpr uint16_t kTradeStreetMap = 1050;
constexpr int32_t kShopkeeper = 1, kBanker = 2, kBankClerk = 3;
TMapEventFileSpec TradeStreetMap();

}  // namespace sampledata
