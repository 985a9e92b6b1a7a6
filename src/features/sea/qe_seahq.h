// The sea headquarters message (kind 194, sub-codes 1..5): the organisation's headquarters facilities (the
// layout text), the depot data, the layout results, the sacred beast's level and value and the feeding
// notice. Sub-code 6 is the life skills' link.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/mef_SeaZoneEqu.h"

// The facilities of the layout are the sea-zone entries (`Tmef_SeaZoneEqu`): kind 10 emblem, 20 water gate,
// 30 gun fort, 40 gun tower, 50 large mine, 60 small mine; numbered from 1 in arrival order. A water gate at
// x 5344 is gate 1, at x 4816 gate 2.
using THqFacility = Tmef_SeaZoneEqu;

struct TSeaHeadquarters {
  static constexpr size_t kFacilityLimit = 1000;
  std::string LayoutText;                 // the last sub-code 1 body
  std::vector<THqFacility> Facilities;    // the boat manager's facility list
  bool Loaded = false;                    // the headquarters-loaded flag
  std::string DepotData;                  // the last depot data (sub-code 2)
  uint8_t BeastLevel = 0;
  int32_t BeastValue = -1;
  uint16_t RequestedFort = 0;  // the battery fort the own boat asked to enter (0 none)
  Tmef_SeaZoneMark Mark;       // the headquarters outline and its number display
};
TSeaHeadquarters& SeaHeadquarters();
void ResetSeaHeadquarters();

// Rebuilds the facility list from a layout text (nothing for a count of 0 or without a boat manager).
void LoadHeadquartersFacilities(std::string_view layout);
// The kind-194 link: true for the sub-codes it handles (1..5).
bool HandleHeadquarters(const std::string& body);
