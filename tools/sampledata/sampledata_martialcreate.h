// The light chooser's sample pictures the end-to-end tests look for: each light's thumbnail in a colour of its
// own and the frames of the four slots the lights are dragged onto.
#pragma once

#include <cstdint>

namespace sampledata {

// The colour of light n's thumbnail (and of its picture in a slot).
constexpr uint16_t MartialLightColour(int n) {
  return static_cast<uint16_t>(((n * 5) & 0x1F) << 11 | ((n * 9) & 0x3F) << 5 | 0x10);
}
// The frame drawn round each of the four slots on the chooser's background.
constexpr uint16_t kMartialLightSlotFrame = 0xC618;

}  // namespace sampledata
