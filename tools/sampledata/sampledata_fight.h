// The sample fight's colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

constexpr uint16_t kSampleWolfBody = 0x7B2A;  // the wolf's fur (NPC figure 1)
constexpr uint16_t kSampleWolfDark = 0x3985;  // its back line, ear, tail and legs
// The figure every player wears in the field battle (look 42103): its body colour.
constexpr uint16_t kSampleFieldBattleBody = 0xA81F;

// The wolf's figure file (its walking, standing and striking files are alike): eight directions of four
// frames, standing in the lower half of the cell it is drawn on.
std::string SampleWolfFigureFile();

}  // namespace sampledata
