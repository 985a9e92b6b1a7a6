// The second set of scene mini-games' sample colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>

namespace sampledata {

// The quick-blade duel's arrows: the ink of the spinning row's arrows and of the typed ones.
constexpr uint16_t kDuelArrowInk = 0x18E3;
constexpr uint16_t kDuelTypedArrowInk = 0x8000;
// The duel's life bars: five segments each, the first in this colour and each next one 0x0020 (the opponent's,
// red) or 0x0040 (the player's, blue) above it.
constexpr uint16_t kDuelOpponentBar = 0xF800, kDuelPlayerBar = 0x001F;
// The fire toad game's player figure: his coat, in no other picture of the game nor the chat's colours.
constexpr uint16_t kToadManCoat = 0x2D7F;
// The fire toad game's bats: their bodies and wings, a violet that shows on the rock and on the fire.
constexpr uint16_t kToadBat = 0x9013;
// The clay dolls' painted coats, kind 1..3 (red, blue, orange).
constexpr uint16_t DollCoatColour(int kind) { return kind == 1 ? 0xE8E4 : kind == 2 ? 0x2B5F : 0xFD20; }
// The river crossing's eight people (1..8): each a solid figure under his name, in a colour of his own facing
// left and another facing right.
constexpr uint16_t RiverPersonLeftColour(int person) { return static_cast<uint16_t>(0x8000 + 0x0C41 * person); }
constexpr uint16_t RiverPersonRightColour(int person) { return static_cast<uint16_t>(0x4010 + 0x0C41 * person); }
// The assassin run: the robe of the assassin of kind 0..2 (0 the saber man in red, 1 the spearman in green, 2 the
// hidden-weapon thrower in purple) on his attack picture, whose body is where a cut strikes him, and the robe's
// shade in his approach frames (a touch darker: he is still far off); the swordsman's sky-blue robe.
constexpr uint16_t AssassinBodyColour(int kind) { return kind == 0 ? 0xB083 : kind == 1 ? 0x1C85 : 0x304B; }
constexpr uint16_t AssassinApproachColour(int kind) { return kind == 0 ? 0xA883 : kind == 1 ? 0x1C65 : 0x284B; }
constexpr uint16_t kSwordsmanRobe = 0x9EFD;
// The inner-force game: the robe of fighter 1..6 standing, and the green fill of his force circle.
constexpr uint16_t ForceFighterColour(int fighter) {
  constexpr uint16_t kRobes[6] = {0xA145, 0x2A69, 0x8A4F, 0x4C42, 0x9283, 0x3A0E};
  return kRobes[(fighter - 1) % 6];
}
constexpr uint16_t kForceCircleFill = 0x07E0;
// The fly game's flies: the body's colour and its box in a fly's 45 x 45 frame (the same in every frame).
constexpr uint16_t kFlyBody = 0x1082;
constexpr int kFlyBodyLeft = 16, kFlyBodyTop = 17, kFlyBodyWidth = 13, kFlyBodyHeight = 17;

}  // namespace sampledata
