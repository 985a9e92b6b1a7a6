// The item codes of the eighteen prizes the loopback test server lays on the treasure-box ring, shared with the
// sample data that names them and draws their big pictures: 16001..16019 without 16013, the wound salve of the
// role's sample items (its picture is the salve's own, no ring cell).
#pragma once

#include <cstdint>

namespace testkit {

inline uint16_t TreasurePrizeCode(int i) { return static_cast<uint16_t>(16001 + i + (i >= 12 ? 1 : 0)); }

}  // namespace testkit
