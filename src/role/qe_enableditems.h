// The items that are switched on while they lie in the bag (the enabled weapons and the two charms): such an
// item may not be dropped or put away until it is switched off again.
#pragma once

#include <cstdint>

// True (after the notice) when the item, by its amount word and variant byte, is switched on.
bool RefuseIfItemEnabled(uint16_t itemCode, uint16_t amount, uint8_t variant);
