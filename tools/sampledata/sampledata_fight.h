// The sample fight's colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kSampleWolfBody = 0x7B2A;  // the wolf's fur (NPC figure 1)
constexpr uint16_t kSampleWolfDark = 0x3985;  // its back line, ear, tail and legs

}  // namespace sampledata
