// Colours of the children's sample pictures that the end-to-end cases look for.
#pragma once

#include <cstdint>

namespace sampledata {

// The busy child's state icon (state 1, "086" of "pic\KongFu.mrg"): three 64 x 64 frames of this colour.
inline constexpr uint16_t kChildBusyIconColour = 0xF81F;
// The working child's state icon (state 4, "year9202" of "pic\ItemNpc1.mrg").
inline constexpr uint16_t kChildWorkIconColour = 0x07E0;
// The children's own figures (body kind 20 for a boy, 146 for a girl): robed like a grown man, a head shorter
// and narrower (w x h at full size; the town shows three quarters of it).
inline constexpr int kChildFigureWidth = 32, kChildFigureHeight = 88;
inline constexpr uint16_t kChildBoyRobeColour = 0x0519;   // (0, 160, 200)
inline constexpr uint16_t kChildGirlRobeColour = 0xDA91;  // (220, 80, 140)
// The face on the own child's portraits of the status page ("hbd10<look>", "hgd10<look - 127>").
inline constexpr uint16_t kChildPortraitSkinColour = 0xFEB6;  // (250, 214, 176)

}  // namespace sampledata
