// The light chooser's sample pictures the end-to-end tests look for: each light's thumbnail in a colour of its
// own, the frames of the four slots the lights are dragged onto and the words of the title strip.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

// The colour of light n's thumbnail (and of its picture in a slot).
constexpr uint16_t MartialLightColour(int n) {
  return static_cast<uint16_t>(((n * 5) & 0x1F) << 11 | ((n * 9) & 0x3F) << 5 | 0x10);
}
// The lights with a thumbnail: those the chooser offers the sample character (his light level gives 9 pages).
constexpr int kMartialLights = 72;
// The frame drawn round each of the four slots on the chooser's background.
constexpr uint16_t kMartialLightSlotFrame = 0xC618;
// The chooser's title: [0] on the traditional edition's strip, [1] on the simplified one's.
inline const std::u32string kMartialChooserTitles[2] = {U"自創武功光影音效", U"自创武功光影音效"};

}  // namespace sampledata
