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

// The scroll bars' thumb ("scr003", 24 x 20), which the mail's compose window shows as its friend button too: a
// raised knob (light top and left edges, dark bottom and right ones) with three grip ridges across its middle,
// so that it reads as a button where it stands alone.
constexpr uint16_t kScrollKnobBody = 0xA46C;   // 8-bit (160, 140, 100)
constexpr uint16_t kScrollKnobRidge = 0x5A86;  // 8-bit (88, 80, 48)
SamplePicture ScrollKnob();

}  // namespace sampledata
