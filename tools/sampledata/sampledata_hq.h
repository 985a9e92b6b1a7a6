// The headquarters' sample content: the war map 破军 (9606) with its scene, the headquarters catalogue and
// the colours of its pictures.
#pragma once

#include <cstdint>

namespace sampledata {
constexpr uint16_t kHqWarMap = 9606;               // scene "9606", 7800 x 4000
constexpr int32_t kHqSceneWidth = 7800, kHqSceneHeight = 4000;
constexpr uint16_t kHqFirstPicture = 5000;         // kind k is drawn from picture 5000 + k
constexpr uint16_t kHqObjectColour = 0x94B2;       // the pictures of the placed kinds
constexpr uint16_t kHqCabinetColour = 0xA145;      // kinds 72..74 and 80
constexpr uint16_t kHqStructureColour = 0x2C9F;    // the structure figures 1001..1008
constexpr uint16_t kHqWallColour = 0x8410;         // the wall pieces and their joins (1..23)
constexpr uint16_t kHqFloorColour = 0x5AE8;        // "hq_floor": the grounds
constexpr uint16_t kHqButtonColour = 0x39E7;       // "Btn_AR", "Btn_AL" (and their simplified twins)
}  // namespace sampledata
