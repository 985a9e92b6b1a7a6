// The contest windows' sample pictures: the body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kQuizWindowColour = 0xD6FE;  // "ash006": the quiz question window, light under its dark texts
constexpr uint16_t kQuizChosenColour = 0xFD20;  // "ash010": the chosen answer's marker
constexpr uint16_t kLicenceItem = 40147;        // the bounty-hunter licence
constexpr uint16_t kLicenceIcon = 9531;         // its icon "bm09531"
constexpr uint16_t kLicenceIconColour = 0x5B8A;

}  // namespace sampledata
