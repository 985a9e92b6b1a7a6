// The action games' sample colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>

namespace sampledata {

// Acupoint hitting's point frames ("Hit01"): frame 0..5 of row 0 (a point lit while the order is shown),
// row 1 (a point hit) and row 2 (the wrongly clicked point).
constexpr uint16_t ActHitFrameColour(int row, int frame) {
  return static_cast<uint16_t>((row == 0 ? 0xFC00 : row == 1 ? 0x07E0 : 0xF800) + frame);
}
// The acupoints' order tags shown after a wrong click: the plain tag and the due point's.
inline constexpr uint16_t kHitTagPlain = 0xFFDB, kHitTagDue = 0xD800;
// The light jump's logs ("trunk"): the bark of the log a figure stands on.
inline constexpr uint16_t kJumpLogColour = 0x8A22;
// Bird grabbing's sparrows ("Bird01"): their bodies, inside the box where a press takes the bird.
inline constexpr uint16_t kBirdBody = 0x9A65;
// Catch the man's falling men ("00".."03", "Dead"): their robes.
inline constexpr uint16_t kCatchManRobe = 0xD2A0;
// The paper cutting's outcome plates: their ground colours.
inline constexpr uint16_t kCutFailedPlate = 0x9000, kCutDonePlate = 0x0340;

}  // namespace sampledata
