// What the sea's sample content holds, for the tests that look at it.
#pragma once

#include <cstdint>

namespace sampledata {

inline constexpr uint16_t kSeaWaterTile = 91, kSeaSandTile = 92;
inline constexpr uint16_t kSeaWaterColour = 0x2B59;      // the water tiles' body
inline constexpr uint16_t kSeaHullColour = 0xA285;       // a sailing boat's hull
inline constexpr uint16_t kSeaDamagedHullColour = 0x5AAB;  // damaged and sunk hulls
inline constexpr uint16_t kSeaDeckColour = 0xB4A8;       // the deck planks
inline constexpr uint16_t kSeaSplashColour = 0x0410;     // the splash strip (added onto the water)
inline constexpr uint16_t kSeaShotColour = 0xFC00;       // the fire ring of a shot in flight
// The gun's muzzle flash: its bright heart, its orange rim and its rays.
inline constexpr uint16_t kSeaFlashColour = 0xFFE8, kSeaFlashRimColour = 0xFCA3, kSeaFlashRayColour = 0xFE47;
// The ship's gun on the ship panel's band: its iron and the column of its muzzle, on the band's top edge.
inline constexpr uint16_t kSeaPanelGunColour = 0x2945;
inline constexpr int kSeaPanelMuzzleX = 163;
// The island in tiles (inclusive) and the pirate ship of "SerShip.Dat".
inline constexpr int kSeaIslandLeft = 8, kSeaIslandRight = 14, kSeaIslandTop = 6, kSeaIslandBottom = 11;
// The pirate's id ends in its class, 4, whose boats are drawn as a pirate ship (figure 20604) with a hull of
// the pirates' dark wood.
inline constexpr uint32_t kSeaPirateId = 100000014;
inline constexpr int32_t kSeaPirateFigure = 20604;
inline constexpr uint16_t kSeaPirateHullColour = 0x4163;
inline constexpr uint16_t kSeaPirateX = 890, kSeaPirateY = 1020;  // its home, in the sea account's first view
// The snowballs' splash.
inline constexpr uint16_t kSeaSnowColour = 0xE73C;
// The crew window's paper (light: its names are blue, its title dark).
inline constexpr uint16_t kSeaCrewWindowColour = 0xE6B7;  // (224, 212, 184)
// The sea headquarters (map 9857): the mines' iron (dark), the batteries' bodies, the build window's body.
inline constexpr uint16_t kSeaHqMineColour = 0x31A7, kSeaHqBatteryColour = 0x8A22, kSeaHqEditColour = 0x3186;

}  // namespace sampledata
