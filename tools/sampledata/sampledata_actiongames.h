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
// The dodging fight ("Dodge01", "Dodge02"): the arrow's head (its point, where it hits, is the arrow cell's
// (86, 44)), the archers' tunics (walk frame k: + k; attack frame k: + 8 + k), the figure's coat (walk frame k:
// + k), which fills just its body box (37, 36)-(66, 85) of the 108 x 108 frame, and its falling frames (+ k).
inline constexpr uint16_t kDodgeArrowHead = 0xFD60, kDodgeArcher = 0xA000, kDodgeBody = 0x2A70, kDodgeFall = 0x8010;
inline constexpr int kDodgeArrowTipX = 86, kDodgeArrowTipY = 44;
inline constexpr int kDodgeBodyLeft = 37, kDodgeBodyTop = 36, kDodgeBodyRight = 66, kDodgeBodyBottom = 85;
// The light jump's logs ("trunk"): the bark of the log a figure stands on; the ceiling's rock band and the
// spikes hanging from it ("rock_03").
inline constexpr uint16_t kJumpLogColour = 0x8A22, kJumpCeiling = 0x39E7, kJumpSpike = 0xE73C;
// Needle carving: the bees' bodies ("Bee2" cell i: + i), and the needle's grip, a red dot just as big as the
// box the player takes the needle by ((51, 37)-(59, 45) of "Bee4"), and its white point at the top left.
inline constexpr uint16_t kCarveBee = 0xFDE0, kCarveGrip = 0xF800, kCarvePoint = 0xFFFF;
inline constexpr int kCarveGripLeft = 51, kCarveGripTop = 37, kCarveGripRight = 59, kCarveGripBottom = 45;
// The magic ball duel's seven ball colours (1..7) and the stone.
inline constexpr uint16_t kBallColours[8] = {0, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF, 0xFD20};
inline constexpr uint16_t kBallStone = 0x8410;
// The top row of the key line under the wells (16 rows, picture and window rows alike): clear of the wells
// (down to row 416) and of the seconds and scores the game writes from row 443 on.
inline constexpr int kBallKeyLineTop = 422;
// Bird grabbing's sparrows ("Bird01"): their bodies, inside the box where a press takes the bird.
inline constexpr uint16_t kBirdBody = 0x9A65;
// Catch the man's falling men ("00".."03", "Dead"): their robes.
inline constexpr uint16_t kCatchManRobe = 0xD2A0;
// The paper cutting's outcome plates: their ground colours.
inline constexpr uint16_t kCutFailedPlate = 0x9000, kCutDonePlate = 0x0340;

}  // namespace sampledata
