// The sea fortress battle as the home message reports it (kind 188 sub-codes 82..90): the fortress's and its
// equipment's shots and blasts, hit points and pictures, the boats' battle states and marks, the blockhouse
// refusal and the sea-zone mark's number. The client only draws; without the boat manager nothing happens.
#pragma once

#include <cstdint>
#include <string_view>

// One sub-code's body (after the sub-code byte); false for sub-codes outside 82..90. A short body or a
// negative id ends the message with a warning line.
bool HandleSeaFortressMessage(uint8_t sub, std::string_view body);
// The picture of an equipment of the kind at the hit points (`current` when the pair changes nothing).
int32_t SeaEquipmentPicture(int kind, int32_t hitPoints, int32_t current);
// The number displays over the equipment and the mark (screen overlay of the sea scene).
void DrawSeaFortressNumbers(int32_t vx, int32_t vy);
