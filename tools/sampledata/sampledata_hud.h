// The control panel's sample pictures that a case on its own pictures uses too.
#pragma once

#include <cstdint>

#include "sampledata.h"

namespace sampledata {

// The plate under the command tags and the item slots ("yu003", drawn from the panel's left part): the plate
// with a frame round each slot it holds whole, so that a player sees where a tag or an item goes.
constexpr int kShortcutPlateWidth = 180;
constexpr uint16_t kShortcutSlotFrame = 0x9BC8;  // the slots' frames
SamplePicture ShortcutPlate();

}  // namespace sampledata
