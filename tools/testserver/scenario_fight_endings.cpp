// A fight that ends at once (after the fight scenario's start, list, permit and speeds): for an account
// beginning "fightend", once the client has set its fight up (its position report, kind 227), the NPC is
// knocked out (216 with life 0). The fight scenario answers the escape request and the result report.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fight_endings {

constexpr uint32_t kNpcId = 100000517;  // slot 0, code 517 (the sample fight's NPC)

bool Begins(const GameClient& c, const char* prefix) { return c.account.rfind(prefix, 0) == 0; }

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.empty() || !Begins(c, "fightend")) return;
  if (static_cast<uint8_t>(m[0]) == 227 && !c.values.count("endings.down")) {
    c.values["endings.down"] = 1;
    c.values["fight.npcLife"] = 0;
    plat::ByteWriter down;
    down.U8(0).U32(kNpcId).U32(0);
    out.push_back({216, down.Take()});
  }
}

const TScenarioRegistration registration({"fight-endings", nullptr, OnMessage, nullptr});

}  // namespace scenario_fight_endings
}  // namespace testserver
