// The town's event NPC (sample map 1001, NPC number 3): its click reports effect 7590 (kind 0x6F, the effect
// number last), which the server answers for every account with the events message: the event's phase 3
// (169/100) and its mini-game (169/180 with 1, 2, 3), the drinking contest of event mode 62. The game
// reports its outcome itself (31 7C ...). The town's game NPC needs no server: its questions and the games'
// effects are the map's own (demo account "gamenpc...").
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_gamenpc {

void GameNpcAnswer(GameClient&, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 12 || static_cast<uint8_t>(m[0]) != 0x6F || m.compare(m.size() - 2, 2, std::string("\xA6\x1D", 2)) != 0) return;
  out.push_back({169, std::string("\x64\x01\x01\x03", 4)});                // the event's phase 3
  out.push_back({169, std::string("\xB4\x01\x00\x02\x00\x03\x00", 7)});    // its mini-game (1, 2, 3): mode 62
}

const TScenarioRegistration kGameNpc({"gamenpc", nullptr, GameNpcAnswer, nullptr});

}  // namespace scenario_gamenpc
}  // namespace testserver
