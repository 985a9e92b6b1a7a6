// The fight variants of NPCs, formations and buildings, for accounts "fightwar", "fightsiege" and "fightform"
// (after the fight scenario's start, list and permit): all three get the cooperation (229), an NPC joining on
// a start cell the client picks (233), a player-owned NPC (234), the lag query (237), a display-byte message
// (243), the tiger token (245), a behaviour mode (247) and an owned NPC's level (248). "fightwar" then sets the
// war flag (235, byte 1) so that this client moves the NPCs; its NPC moves, attacks and rests (212, 215, 222)
// are counted ("objects.npc212", ...). "fightsiege" (the field battle of kind 15 on scene 9605) sends the
// own player's place (227: cell (80, 90), outside the safe rows) and the wolf's beside it ((80, 91)), the
// building owner number, the layout's building lives (240: building 1 at 30), building 1 felled (242) and the scene objects (241,
// 240, 242, 250, 251); "fightform" a formation announcement (226), the own formation hold (236) and the
// formation data (238), and once the client reports the own place (227), the grey wolf's place right before
// him (227).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fight_objects {

std::string L(uint32_t v) {
  plat::ByteWriter w;
  w.U32(v);
  return w.Take();
}
std::string W(uint16_t v) {
  plat::ByteWriter w;
  w.U16(v);
  return w.Take();
}
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

void OnEnter(GameClient& c, std::vector<Reply>& out) {
  const std::string& a = c.account;
  if (a != "fightwar" && a != "fightsiege" && a != "fightform") return;
  const uint32_t own = c.ownId;
  if (a == "fightwar") out.push_back({235, B(1)});
  out.push_back({229, L(own) + W(5501) + B(0) + B(0)});
  // NPC 518 in slot 2 on side 2, its cell left to the client.
  out.push_back({233, L(100000000 + 2 * 100000 + 518) + B(2) + B(0) + B(0) + B(4) + B(1) + B(4) + L(0)});
  out.push_back({234, L(100000000 + 3 * 100000 + 43010) + B(1) + B(3) + L(own) + W(10) + L(600) + B(5)});
  out.push_back({237, std::string()});
  out.push_back({243, L(200000000) + B(0) + B(0) + B(0)});
  out.push_back({245, L(own)});
  out.push_back({247, L(100000000 + 2 * 100000 + 518) + B(2)});
  out.push_back({248, L(100000000 + 3 * 100000 + 43010) + W(12) + B(5)});
  if (a == "fightsiege") {
    out.push_back({227, L(own) + B(80) + B(90) + B(7)});  // the own player placed in the first view
    out.push_back({227, L(100000517) + B(80) + B(91) + B(6)});  // the wolf beside him, facing him
    out.push_back({241, W(1)});
    out.push_back({240, B(2) + L(200000000 + 100000 + 1) + B(30)});
    out.push_back({242, L(200000000 + 100000 + 1) + B(0)});
    out.push_back({250, L(200000000 + 50021) + B(2) + B(80)});
    out.push_back({251, L(200000000 + 50021) + B(40)});
  }
  if (a == "fightform") {
    out.push_back({226, L(own) + B(2) + B(9) + B(0)});
    out.push_back({236, L(own) + L(101901)});
    out.push_back({238, L(own) + W(0) + W(0) + W(0) + W(0) + W(1019)});
  }
}

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (c.account == "fightform" && !m.empty() && static_cast<uint8_t>(m[0]) == 227 && !c.values["objects.placed"]) {
    // Once the client has placed its combatants (it reports the own place), the grey wolf goes right before
    // the own man on (29, 25): two rows nearer the viewer on his column of the screen, its head before his chest.
    c.values["objects.placed"] = 1;
    out.push_back({227, L(100000000 + 2 * 100000 + 518) + B(31) + B(27) + B(6)});
  }
  if (c.account != "fightwar" || m.size() < 5) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]);
  if (kind != 212 && kind != 215 && kind != 222) return;
  uint32_t actor = 0;
  for (int i = 0; i < 4; ++i) actor |= static_cast<uint32_t>(static_cast<uint8_t>(m[1 + i])) << (8 * i);
  if (actor >= 100000000) ++c.values["objects.npc" + std::to_string(kind)];
}

const TScenarioRegistration registration({"fight_objects", OnEnter, OnMessage, nullptr});

}  // namespace scenario_fight_objects
}  // namespace testserver
