// The service windows' sample content: the icons of the sample town's goods that the mall, the login calendar,
// the item exchange and the card window list, by the colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

// Each icon is a framed square of its colour with a character of the item's name in white.
struct TServiceGoodsIcon {
  uint16_t code, icon, colour;
  char32_t glyph;
};
inline constexpr TServiceGoodsIcon kServiceGoodsIcons[] = {
    {13015, 9401, 0x8A22, U'鞋'},  // 草鞋
    {22002, 9402, 0xB104, U'药'},  // 金创药
    {22003, 9403, 0x2A7C, U'丹'},  // 回气丹
};

// The card album the service accounts carry: used from the bag, it opens the card window.
inline constexpr uint16_t kCardAlbumItem = 54200;

}  // namespace sampledata
