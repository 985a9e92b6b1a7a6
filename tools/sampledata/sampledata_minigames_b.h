// The second set of scene mini-games' sample colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>

namespace sampledata {

// The quick-blade duel's arrows: the ink of the spinning row's arrows and of the typed ones.
constexpr uint16_t kDuelArrowInk = 0x18E3;
constexpr uint16_t kDuelTypedArrowInk = 0x8000;

}  // namespace sampledata
