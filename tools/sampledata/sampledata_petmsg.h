// The pet trade's sample content: the colour the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kPetTradeColour = 0x61A7;  // "pad012": the pet trade window

}  // namespace sampledata
