// The pets' sample content: the colours and sizes the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kDemoPetColour = 0xD3A6;    // figure 20500 (kind 52003, the demo account's pet): fox-brown
constexpr uint16_t kPetWindowColour = 0x1927;  // "pad001": the pet status window (dark under its light and red values)
constexpr uint16_t kPetButtonColour = 0x6B2D;  // the status window's buttons
constexpr uint16_t kPetLifeSkillColour = 0x2947;   // "pad027": the pet life-skill window (dark slate)
constexpr uint16_t kGhostFigureColour = 0xDF1F;    // the little ghost's figures 10550..10552
constexpr uint16_t kGhostPortraitColour = 0x18C6;  // "sghost02": the ghost's portrait frame
constexpr int kPetFigureWidth = 44, kPetFigureHeight = 52;
constexpr int kPetFoodIconBase = 9541;  // the foods' icons "bm09541".."bm09557"
// The body colour of a pet figure (20500..20518).
uint16_t PetFigureColour(int32_t figure);

}  // namespace sampledata
