// The board-game lobby's sample content that a case looks for: the robe of each seated figure and the skin
// of the figures' and portraits' faces.
#pragma once

#include <cstdint>

namespace sampledata {

// The robe of the seated figure "amuse<k>" (k 12..20: women 12..16, men 17..20), one colour apiece.
constexpr uint16_t SampleLobbyRobe(int k) {
  constexpr uint16_t kRobes[9] = {0xC18A, 0xE4C4, 0x4B1C, 0x8A9E, 0xA145, 0x2A6C, 0x9860, 0x3C87, 0x6186};
  return k >= 12 && k <= 20 ? kRobes[k - 12] : 0;
}
inline constexpr uint16_t kSampleLobbySkin = 0xF6B5;

}  // namespace sampledata
