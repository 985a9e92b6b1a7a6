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
// The fire toad game's bats: their bodies and wings.
constexpr uint16_t kToadBat = 0x600C;
// The river crossing's eight people (1..8): each a solid figure under his name, in a colour of his own facing
// left and another facing right.
constexpr uint16_t RiverPersonLeftColour(int person) { return static_cast<uint16_t>(0x8000 + 0x0C41 * person); }
constexpr uint16_t RiverPersonRightColour(int person) { return static_cast<uint16_t>(0x4010 + 0x0C41 * person); }
// The assassin run: the body of the assassin of kind 0..2 on his wind-up picture (where a cut strikes him), and
// the swordsman's two running pictures.
constexpr uint16_t AssassinBodyColour(int kind) { return static_cast<uint16_t>(0xE007 + 0x0400 * kind); }
constexpr uint16_t kSwordsmanRunColour = 0x2945, kSwordsmanRunColour2 = 0x2945 + 0x0841;
// The inner-force game: the body of fighter 1..6 standing, and the green fill of his force circle.
constexpr uint16_t ForceFighterColour(int fighter) { return static_cast<uint16_t>(0x5200 + 0x0011 * fighter); }
constexpr uint16_t kForceCircleFill = 0x07E0;
// The fly game's flies: the body's colour and its box in a fly's 45 x 45 frame (the same in every frame).
constexpr uint16_t kFlyBody = 0x1082;
constexpr int kFlyBodyLeft = 16, kFlyBodyTop = 17, kFlyBodyWidth = 13, kFlyBodyHeight = 17;

}  // namespace sampledata
