// The equipment that glows on a man's figure (three lists of look codes) and the special equipment that the
// special scenes (maps 1706..1721) refuse: the glowing pieces and a fixed set of further codes.
#pragma once

#include <array>
#include <cstdint>

// Three lists of 30 item codes (0 = no code).
extern const std::array<std::array<uint16_t, 30>, 3> GlowEquipmentTable;

// A non-zero code of any list of GlowEquipmentTable.
bool IsGlowEquipment(uint16_t code);
// A glowing piece or one of the further special codes: equipment that the special scenes refuse.
bool IsSpecialEquipment(uint16_t code);
// The special scenes, where such equipment may not be put on.
inline bool IsSpecialEquipmentScene(uint16_t map) { return map >= 1706 && map <= 1721; }
