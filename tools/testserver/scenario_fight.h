// The sample fight of the test server, started by the fight accounts' entry and by the hunter's catch.
#pragma once

#include <cstdint>
#include <vector>

#include "testserver.h"

namespace testserver {

// Starts the sample fight against the wolf 517 (fight start, combatant list, action permit and, with
// `ranges`, the gauge speeds and move ranges) of the fight kind on the battle scene; the fight scenario then
// judges it for the client.
void StartSampleFight(GameClient& c, std::vector<Reply>& out, uint8_t kind, int32_t scene, bool ranges);

}  // namespace testserver
