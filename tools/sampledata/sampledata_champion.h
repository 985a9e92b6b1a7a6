// The contest windows' sample pictures (prize choice, hero role choice): the body colours the end-to-end
// tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kPrizeChoiceColour = 0x5A8B;  // "gif001": the prize choice window
constexpr uint16_t kPrizeButtonColour = 0x8C51;  // "gif002", "gif003": its OK and cancel buttons

}  // namespace sampledata
