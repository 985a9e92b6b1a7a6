// The scripted run of server events: a character of an account beginning "fightrun" (which also enters the
// sample fight), once its fight is set up (its position report), gets a timed run of the server's fight
// events: the NPC moves and strikes, the own combatant is wounded and missed, a cell mark, a ground item and
// the end announcement arrive; the own attack (kind 215) is answered with the action permit (kind 223) and
// then the NPC is knocked out.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fight3 {

constexpr uint32_t kNpcId = 100000517;  // slot 0, code 517 (the sample fight's NPC)

bool IsPlayAccount(const GameClient& c) { return c.account.rfind("fightrun", 0) == 0; }

void OnEnter(GameClient& c, std::vector<Reply>& out) {
  if (!IsPlayAccount(c)) return;
  c.values["fight3.stage"] = 0;
}

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!IsPlayAccount(c) || m.empty()) return;
  const auto kind = static_cast<uint8_t>(m[0]);
  // The timed run starts once the client has set its fight up (its position report).
  if (kind == 227 && !c.values.count("fight3.start")) c.values["fight3.start"] = c.nowMs;
  if (kind == 215) {
    out.push_back({223, std::string()});
    if (c.values["fight3.stage"] == 1) c.values["fight3.knockOutAt"] = c.nowMs + 300;
  }
}

void OnStep(GameClient& c, std::vector<Reply>& out) {
  if (!IsPlayAccount(c) || !c.values.count("fight3.start")) return;
  int64_t& stage = c.values["fight3.stage"];
  const int64_t since = static_cast<int64_t>(c.nowMs) - c.values["fight3.start"];
  if (stage == 0 && since >= 300) {
    stage = 1;
    plat::ByteWriter move;
    move.U32(kNpcId).U8(15).U8(15);
    out.push_back({212, move.Take()});
    plat::ByteWriter action;
    action.U32(kNpcId).U8(3).U8(1).U32(100101).U8(1).U8(15).U8(14).U8(15).U8(14).U8(2);
    out.push_back({215, action.Take()});
    plat::ByteWriter wound;
    wound.U8(0).U32(c.ownId).U32(900);
    out.push_back({216, wound.Take()});
    plat::ByteWriter miss;
    miss.U32(c.ownId).U8(19);
    out.push_back({239, miss.Take()});
    out.push_back({210, std::string("\x01\x05\x06", 3)});
    plat::ByteWriter item;
    item.U8(16).U8(16).U16(5000);
    out.push_back({228, item.Take()});
    out.push_back({244, std::string(1, '\x02')});
  } else if (stage == 1 && c.values.count("fight3.knockOutAt") &&
             static_cast<int64_t>(c.nowMs) >= c.values["fight3.knockOutAt"]) {
    stage = 2;
    plat::ByteWriter down;
    down.U8(0).U32(kNpcId).U32(0);
    out.push_back({216, down.Take()});
  }
}

const TScenarioRegistration registration({"fight3", OnEnter, OnMessage, OnStep});

}  // namespace scenario_fight3
}  // namespace testserver
