// The life skills' sample items with icons of their own ("bm09621".."bm09627"), and the icon colours the
// end-to-end tests look for in the bag.
#pragma once

#include <cstdint>

namespace sampledata {

struct SampleFolder;

struct TLifeItem {
  uint16_t code;
  uint16_t icon;
  uint16_t colour;
};
inline constexpr TLifeItem kLifeMortar{45017, 9621, 0x8A22}, kLifeHerb{44401, 9622, 0x2E45},
    kLifeAxe{45251, 9623, 0x9CF3}, kLifeChickenLeg{44252, 9624, 0xE4A0}, kLifeWood{59301, 9625, 0xA285},
    kLifeRoastLeg{44271, 9626, 0xC300}, kLifeSalve{28063, 9627, 0xC9EF};

// Adds the item to the sample item table with its icon ("bm" and the icon's number in "pic\\add.mrg"), a framed
// square of the item's colour unless the archive already holds one.
void AddItemWithIcon(SampleFolder& f, const TLifeItem& item, uint8_t kind, const char* name, const char* text);

// The body colour of the stall carpets ("Vendor01".."Vendor10", by the stall's look 1..10), drawn where a stall
// stands on the map.
constexpr uint16_t StallCarpetColour(int look) {
  return static_cast<uint16_t>((((150 + 8 * look) >> 3) << 11) | ((110 >> 2) << 5) | (70 >> 3));
}

}  // namespace sampledata
