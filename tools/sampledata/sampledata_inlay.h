// The inlay account's sample items with icons of their own ("bm09651".."bm09653"): the suit stone to
// strengthen, the strengthening stone it takes and the offline self-study book, and the icon colours the
// end-to-end tests look for.
#pragma once

#include "sampledata_life.h"

namespace sampledata {

inline constexpr TLifeItem kInlayStone{61811, 9651, 0x4B1F}, kInlayHardener{44119, 9652, 0xE71C},
    kInlayStudyBook{37368, 9653, 0x8B0C};

}  // namespace sampledata
