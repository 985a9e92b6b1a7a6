// The sample fight of the test server, started by the fight accounts' entry and by the hunter's catch.
#pragma once

#include <cstdint>
#include <vector>

#include "testserver.h"

namespace testserver {

// What a fight brings beyond the own man and the wolf: replies that go out between the fight start and the
// combatant list, and more NPCs of the list (id 100,000,000 + slot * 100,000 + code, from slot 1 on).
struct TSampleFightExtras {
  struct Npc {
    uint32_t id;
    uint8_t side, cellY, cellX;
    int32_t life;
  };
  std::vector<Reply> beforeList;
  std::vector<Npc> npcs;
};

// Starts the sample fight against the wolf 517 (fight start, combatant list, action permit and, with
// `ranges`, the gauge speeds and move ranges) of the fight kind on the battle scene; the fight scenario then
// judges it for the client.
void StartSampleFight(GameClient& c, std::vector<Reply>& out, uint8_t kind, int32_t scene, bool ranges,
                      const TSampleFightExtras& extras = {});

}  // namespace testserver
