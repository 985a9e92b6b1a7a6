// The own character's HUD in the login scenario: the equip request (0x15) is answered with the equipment
// (kind 23) of the own man; an item use (0x0B) with the item used up (kind 11) and the role's new energy
// (kind 123, energy 22 := its maximum). The other role messages (rebirth pills 176/1, the combination
// invitation 179/1, rewards, skills, rest ...) are pushed by the tests that need them.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_hud {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

void Answer(GameClient& client, const std::string& message, std::vector<Reply>& out) {
  if (message.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(message[0]);
  if (kind == 0x15 && message.size() >= 7) {
    // slot, code, amount, variant: the equipment comes on at once.
    out.push_back({23, Le32(client.ownId) + message.substr(1, 6)});
  } else if (kind == 0x0B && message.size() >= 6) {
    out.push_back({11, message.substr(1, 5) + std::string(1, '\x01')});
    const int64_t energy = (client.values["energy"] += 20);
    out.push_back({123, std::string(1, '\x16') + std::string(1, '\x01') + Le32(static_cast<uint32_t>(energy))});
  }
}

void Enter(GameClient& client, std::vector<Reply>&) { client.values["energy"] = 40; }

const TScenarioRegistration kHud({"hud", Enter, Answer, nullptr});

}  // namespace scenario_hud
}  // namespace testserver
