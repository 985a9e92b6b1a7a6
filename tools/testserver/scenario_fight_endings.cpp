// How the sample fight ends (after the fight scenario's start, list and permit):
// - an account beginning "fightesc": the escape request (kind 249) is answered as granted (249 with 1);
// - an account beginning "fightend": once the client has set its fight up (its position report, kind 227) the
//   NPC is knocked out (216 with life 0); the client's result report (229 or 230) is answered with the move
//   back to the NPC map 1000 (kind 8), which leaves the fight.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint32_t kNpcId = 100000517;  // slot 0, code 517 (the sample fight's NPC)

bool Begins(const GameClient& c, const char* prefix) { return c.account.rfind(prefix, 0) == 0; }

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.empty()) return;
  const auto kind = static_cast<uint8_t>(m[0]);
  if (Begins(c, "fightesc") && kind == 249) {
    out.push_back({249, std::string(1, '\x01')});
  } else if (Begins(c, "fightend")) {
    if (kind == 227 && !c.values.count("endings.down")) {
      c.values["endings.down"] = 1;
      plat::ByteWriter down;
      down.U8(0).U32(kNpcId).U32(0);
      out.push_back({216, down.Take()});
    } else if (kind == 229 || kind == 230) {
      plat::ByteWriter map;
      map.U16(1000).U16(480).U16(624).U8(0);
      out.push_back({8, map.Take()});
    }
  }
}

const TScenarioRegistration registration({"fight-endings", nullptr, OnMessage, nullptr});

}  // namespace
}  // namespace testserver
