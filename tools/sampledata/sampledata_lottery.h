// The number lottery's sample number tiles, for the end-to-end cases that draw them on their own pictures.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

// The "lote_k1" strip: tile n (0 blank) at x = 25 n, 25 x 24: a border of kNumberTileBorder, a dark body by
// number and the number's two digits (NumberTileText) in white, in the caption glyphs, from (4, 4) of the tile.
inline constexpr uint16_t kNumberTileBorder = 0x39E7;
std::string NumberTiles();
// "01" to "49".
std::u32string NumberTileText(int n);

}  // namespace sampledata
