// The self-created arts. For the account "selfart", right after the entry into the game the server gives
// the character what the first set of self-created arts needs (combat experience, fame, attribute 68,
// attribute 32, study points and the inner basic skill at 60) and opens the creation (kind 182 sub-code 18,
// no set made yet), so the creation window shows. For "selfartb" it teaches art 1022 (a spear art), invites
// the character to a spear art (sub-code 5, from 4242, who is not on the map: no question) and reports both
// self-challenges of the combined art won (sub-code 7, mode 2, the character as the creator and 4242 as the
// partner), so the shared fourth step shows; it answers the confirmed reference art (kind 150 sub-code 7)
// with the partner's choice of art 1022 (sub-code 8).
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_martialcreate {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

// One attribute of the attribute update (kind 123): code, a positive sign and the value.
std::string Attribute(uint8_t code, uint32_t value) { return std::string{static_cast<char>(code), '\x01'} + Le32(value); }

constexpr uint32_t kPartner = 4242;

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (client.account == "selfartb") {
    out.push_back({128, Le16(1022) + Le16(80) + Le32(0)});
    out.push_back({182, std::string(1, '\x05') + Le32(kPartner) + '\x01'});
    out.push_back({182, std::string{'\x07', '\x02', '\x01'} + Le32(client.ownId) + Le32(kPartner)});
    return;
  }
  if (client.account != "selfart") return;
  out.push_back({123, Attribute(43, 6000000) + Attribute(61, 3000) + Attribute(68, 3000) + Attribute(32, 50) +
                          Attribute(40, 65200)});
  out.push_back({112, Le16(65200) + Le16(200) + Le16(8006) + Le16(60) + Le32(0)});
  out.push_back({182, std::string{'\x12', '\x00'}});
}

void Answer(GameClient& client, const std::string& message, std::vector<Reply>& out) {
  if (client.account != "selfartb" || message.size() < 2) return;
  if (static_cast<uint8_t>(message[0]) == 0x96 && message[1] == '\x07') out.push_back({182, std::string(1, '\x08') + Le16(1022)});
}

const TScenarioRegistration kMartialCreate({"martialcreate", Enter, Answer, nullptr});

}  // namespace scenario_martialcreate
}  // namespace testserver
