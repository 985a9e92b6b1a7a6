#include "fight/RV_LookItemCodes.h"

TSpecialItemCodes qe_SpecialItemCodes{};

bool AnyCodeInItemTable(int16_t first, int16_t second, int16_t third) {
  const uint16_t codes[3] = {static_cast<uint16_t>(first), static_cast<uint16_t>(second),
                             static_cast<uint16_t>(third)};
  for (const auto& group : qe_SpecialItemCodes)
    for (const uint16_t entry : group) {
      if (entry == 0) continue;
      for (const uint16_t c : codes)
        if (c == entry) return true;
    }
  return false;
}
