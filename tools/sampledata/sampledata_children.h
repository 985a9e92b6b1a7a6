// Colours of the children's sample pictures that the end-to-end cases look for.
#pragma once

#include <cstdint>

namespace sampledata {

// The busy child's state icon (state 1, "086" of "pic\KongFu.mrg"): three 64 x 64 frames of this colour.
inline constexpr uint16_t kChildBusyIconColour = 0xF81F;
// The working child's state icon (state 4, "year9202" of "pic\ItemNpc1.mrg").
inline constexpr uint16_t kChildWorkIconColour = 0x07E0;

}  // namespace sampledata
