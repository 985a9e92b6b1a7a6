// The special item-code table: three groups of 30 item codes (0 an empty entry) that the role's item checks
// and the fight figures' special looks read.
#pragma once

#include <array>
#include <cstdint>

using TSpecialItemCodes = std::array<std::array<uint16_t, 30>, 3>;
extern TSpecialItemCodes qe_SpecialItemCodes;

// Whether a non-zero entry of the table equals one of the three codes (a code of 0 never matches).
bool AnyCodeInItemTable(int16_t first, int16_t second, int16_t third);
