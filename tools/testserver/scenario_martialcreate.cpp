// The self-created arts for the account "selfart": right after the entry into the game the server gives
// the character what the first set of self-created arts needs (combat experience, fame, attribute 68,
// attribute 32, study points and the inner basic skill at 60) and opens the creation (kind 182 sub-code 18,
// no set made yet), so the creation window shows.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

// One attribute of the attribute update (kind 123): code, a positive sign and the value.
std::string Attribute(uint8_t code, uint32_t value) { return std::string{static_cast<char>(code), '\x01'} + Le32(value); }

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (client.account != "selfart") return;
  out.push_back({123, Attribute(43, 6000000) + Attribute(61, 3000) + Attribute(68, 3000) + Attribute(32, 50) +
                          Attribute(40, 65200)});
  out.push_back({112, Le16(65200) + Le16(200) + Le16(8006) + Le16(60) + Le32(0)});
  out.push_back({182, std::string{'\x12', '\x00'}});
}

const TScenarioRegistration kMartialCreate({"martialcreate", Enter, nullptr, nullptr});

}  // namespace
}  // namespace testserver
