// The sample emote pictures ("fce001" .. "fce028", one per emote 0..27), what a case looks for in them.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace sampledata {

constexpr int kEmotes = 28;
// The frames of an emote's picture (88 x 88 each, side by side), as the man's drawing steps through them.
constexpr int EmoteFrames(int emote) { return emote <= 15 || emote == 22 || emote == 25 ? 4 : 5; }
// The face each emote's picture shows, a warm colour of its own, outlined in the dark ink.
constexpr uint16_t EmoteFaceColour(int emote) {
  return plat::Rgb565(250, static_cast<uint8_t>(200 + (emote % 4) * 12), static_cast<uint8_t>(40 + (emote / 4) * 25));
}
constexpr uint16_t kEmoteInk = plat::Rgb565(40, 24, 16);

}  // namespace sampledata
