// The headquarters' sample content: the war map 破军 (9606) with its scene, the headquarters catalogue and
// the colours of its pictures.
#pragma once

#include <cstdint>

namespace sampledata {
constexpr uint16_t kHqWarMap = 9606;               // scene "9606", 7800 x 4000
constexpr int32_t kHqSceneWidth = 7800, kHqSceneHeight = 4000;
constexpr uint16_t kHqFirstPicture = 5000;         // kind k is drawn from picture 5000 + k
constexpr uint16_t kHqObjectColour = 0x94B2;       // the pictures of the placed kinds
constexpr uint16_t kHqBandColour = 0x4A49;         // the band over the named ones (towers, gates, buildings)
constexpr uint16_t kHqCabinetColour = 0xA145;      // kinds 72..74 and 80
constexpr uint16_t kHqStructureColour = 0x2C9F;    // the structure figures 1001..1008
constexpr uint16_t kHqRoofColour = 0x2945;         // their roofs, the figures' top rows
constexpr uint16_t kHqWallColour = 0x8410;         // the wall pieces and their joins (1..23)
constexpr uint16_t kHqFloorColour = 0x5AE8;        // "hq_floor": the grounds
constexpr uint16_t kHqButtonColour = 0x39E7;       // "Btn_AR", "Btn_AL" (and their simplified twins)
// The guard of the main structure 玄武 in the headquarters war: NPC 44003 of that name, drawn as its own figure
// 44003, a black tortoise under a coiled snake whose head rises over its shell.
constexpr uint16_t kHqGuardCode = 44003;
inline constexpr const char* kHqGuardName = "玄武";
constexpr int32_t kHqGuardLife = 35000;             // its life: the structure's 35 points of a thousand each
constexpr uint16_t kHqGuardShellColour = 0x2A6A;    // the tortoise's shell
constexpr uint16_t kHqGuardSnakeColour = 0x04D3;    // the snake coiled over it
}  // namespace sampledata
