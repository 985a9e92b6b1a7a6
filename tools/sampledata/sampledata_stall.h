// The stall windows' sample pictures: the body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

#include "map/Dorn_EventPackWriter.h"

namespace sampledata {

constexpr uint16_t kStallStockColour = 0x4B0C;  // "sghost01": the seller's stock window
constexpr uint16_t kStallListFieldColour = 0x1082, kStallListEdgeColour = 0x8410;  // the goods lists' field
constexpr uint16_t kGhostHungerColour = 0xFC60;  // "sghost04": the little ghost's hunger bar
constexpr uint16_t kStallBuyerColour = 0x5A48;  // "lote04": the pricing and buyer windows
constexpr uint16_t kBidListColour = 0x1906;     // "alf001": the bases' bidding list (dark: its windows write in light ink and red)
constexpr uint16_t kStallItem = 58257;          // the portable stall (first family)
constexpr uint16_t kMerchantItem = 58204;       // calls the travelling merchant (the NPC talk window)
constexpr uint16_t kStorageBagItem = 58276;     // the storage bag
constexpr uint16_t kPortableEscortItem = 58518; // opens the portable escort agency's menu
constexpr uint16_t kStorageBoxItem = 37122;     // the small storage box: its menu stores and takes out
constexpr uint16_t kStorageGridColour = 0x2A8A;  // "market03": the storage bag's and the treasure box's grids
constexpr uint16_t kTitledWindowBand = 0xDEFB;   // "cwugon3": the light band under the storage bag's titles
constexpr uint16_t kHawkOkColour = 0x2A45;     // "pad020": the hawking window's OK button
constexpr uint16_t kPriceInputColour = 0xD69A;  // "ash001": the stall's unit-price input (light under its dark texts)

constexpr uint16_t kEscortCargoItem = 47040;   // escort cargo: the work item the agency takes back
// The escort agency's yard (map 1051): open ground with the agency's boss (his map event runs the hand-in of
// carried cargo, service 11) on row 12 beside the point (480, 624), and his clerk (the receive list, service 5)
// four columns to the right.
constexpr uint16_t kEscortYardMap = 1051;
constexpr int32_t kAgencyBoss = 1, kAgencyClerk = 2;
TMapEventFileSpec EscortYardMap();

}  // namespace sampledata
