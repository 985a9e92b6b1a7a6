// The new character window's sample content that a case looks for: each portrait's backdrop and each figure's
// robe, one colour apiece, so that a player sees the selectors change what they show.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "sampledata.h"

namespace sampledata {

// The portraits the window's portrait selector shows: men 1..4, women 128..132 (as "hbd001".."hbd004" and
// "hgd001".."hgd005", the first frame-part set's style 0), 110 x 135 each.
constexpr int kNewRolePortraitWidth = 110, kNewRolePortraitHeight = 135;
constexpr uint16_t NewRolePortraitBackdrop(int value) {
  constexpr uint16_t kMen[4] = {plat::Rgb565(90, 130, 170), plat::Rgb565(110, 150, 90), plat::Rgb565(170, 130, 80),
                                plat::Rgb565(120, 100, 160)};
  constexpr uint16_t kWomen[5] = {plat::Rgb565(200, 120, 150), plat::Rgb565(150, 190, 200), plat::Rgb565(210, 170, 90),
                                  plat::Rgb565(160, 200, 140), plat::Rgb565(190, 150, 210)};
  return value >= 1 && value <= 4 ? kMen[value - 1] : value >= 128 && value <= 132 ? kWomen[value - 128] : 0;
}

// The robe of the figure a new character may take (men 1..4 and 6..8, women 128..130 and 132..134), as the
// window's preview shows it; figure 1 wears the town's own man's robe, 133 the transformed look's.
constexpr uint16_t NewRoleRobeColour(int figure) {
  switch (figure) {
    case 1: return plat::Rgb565(60, 60, 160);
    case 2: return plat::Rgb565(40, 120, 60);
    case 3: return plat::Rgb565(140, 60, 40);
    case 4: return plat::Rgb565(90, 90, 90);
    case 6: return plat::Rgb565(30, 100, 120);
    case 7: return plat::Rgb565(120, 100, 30);
    case 8: return plat::Rgb565(80, 40, 110);
    case 128: return plat::Rgb565(200, 60, 90);
    case 129: return plat::Rgb565(230, 150, 60);
    case 130: return plat::Rgb565(90, 170, 200);
    case 132: return plat::Rgb565(150, 200, 90);
    case 133: return kTransformedRobeColour;
    case 134: return plat::Rgb565(240, 200, 220);
    default: return 0;
  }
}

}  // namespace sampledata
