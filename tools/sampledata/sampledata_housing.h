// The sample village 百花村 (town area 21000, a scene map 3200 x 2300 with its 23 lots laid out as plots)
// and the house dialogs' pictures.
#pragma once

#include <cstdint>

namespace sampledata {
constexpr uint16_t kHomeAreaMap = 21000;
constexpr uint16_t kHomeGroundColour = 0x3C66;  // "home_grass": the village's ground
constexpr uint16_t kHomePlotColour = 0x8A22;    // "home_plot": a lot
// The village's houses ("2100001".."2100320": the walls in this colour under a roof), their closed doors
// ("2100601"..) and signboards ("21031".."21036": a board the plot's name is written on).
constexpr uint16_t kHomeHouseWallColour = 0xE6B5, kHomeHouseRoofColour = 0xA145, kHomeSignboardColour = 0x4208;
// "add006": the buy dialog and the small lists and choosers, light under their blue and dark texts.
constexpr uint16_t kHomeBuyDialogColour = 0xCE7A;
// "home07": the attribute window's sheet of house pictures, each a house under this sky.
constexpr uint16_t kHomeHouseSkyColour = 0x9E7F;
// "home01".."home09" (but "home05", "home07") with their "s" forms and "Market14"/"Market15": the attribute
// window's buttons.
constexpr uint16_t kHomeAttButtonColour = 0x4C1F;
constexpr uint16_t kHomeBedItem = 49503;  // a furniture item, the plank bed 木板床 (decoration category 8)
// Its icon "bm09505": a bed with "木床" (the first and last characters of its name) written under it, on this colour.
constexpr uint16_t kHomeBedIcon = 9505, kHomeBedIconColour = 0x8C10;
}  // namespace sampledata
