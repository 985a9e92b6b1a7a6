// The own man's teleport of the travel arts: the place it goes to (1..75, 0 none) and whether its arrival
// was reported. The travel items (windows/charwin/qe_travel.cpp) choose the place; the own man's teleport
// effect reports the arrival with it.
#pragma once

#include <cstdint>

struct TTravelState {
  uint8_t TravelPlace = 0;
  uint8_t TravelFinished = 0;
};
extern TTravelState qe_TravelState;
