// The sea headquarters message (kind 194, sub-codes 1..5): the organisation's headquarters facilities (the
// layout text), the depot data, the layout results, the sacred beast's level and value and the feeding
// notice. Sub-code 6 is the life skills' link.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/MVB_HitNum.h"

// One facility of the layout: kind 10 emblem, 20 water gate, 30 gun fort, 40 gun tower, 50 large mine,
// 60 small mine; numbered from 1 in arrival order. A water gate at x 5344 is gate 1, at x 4816 gate 2.
struct THqFacility {
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
  std::array<uint8_t, 4> Kept{};
  int32_t Number = 0;
  uint8_t Gate = 0;
  // The fortress battle's view of it: hit points, picture (0 none), aim point, number display; a water gate
  // whose hit points fell to 0 is off the map.
  int32_t HitPoints = 0;
  int32_t Picture = 0;
  int32_t AimX = 0, AimY = 0;
  uint8_t Removed = 0;
  TMVB_HitNumJump HitNum;
};

struct TSeaHeadquarters {
  static constexpr size_t kFacilityLimit = 1000;
  std::string LayoutText;                 // the last sub-code 1 body
  std::vector<THqFacility> Facilities;    // the boat manager's facility list
  bool Loaded = false;                    // the headquarters-loaded flag
  std::string DepotData;                  // the last depot data (sub-code 2)
  uint8_t BeastLevel = 0;
  int32_t BeastValue = -1;
  uint8_t EnteringBlockhouse = 0;  // the state of entering a blockhouse (sea fortress battle)
  TMVB_HitNumJump MarkNum;         // the sea-zone mark's number display
};
TSeaHeadquarters& SeaHeadquarters();
void ResetSeaHeadquarters();

// Rebuilds the facility list from a layout text (nothing for a count of 0 or without a boat manager).
void LoadHeadquartersFacilities(std::string_view layout);
// The kind-194 link: true for the sub-codes it handles (1..5).
bool HandleHeadquarters(const std::string& body);
