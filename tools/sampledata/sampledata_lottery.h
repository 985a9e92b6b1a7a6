// The number lottery's sample number tiles, for the end-to-end cases that draw them on their own pictures.
#pragma once

#include <string>

namespace sampledata {

// The "lote_k1" strip: tile n (0 blank) at x = 25 n, 25 x 24: a border, a body by number, as many light marks
// (one pixel wide at x 4 + 4 t, rows 4 to 9) as its tens and a yellow bar, rows 14 to 17 from x 2, two pixels
// long for each of its units.
std::string NumberTiles();

}  // namespace sampledata
