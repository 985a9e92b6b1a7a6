// The character windows in the demo's scenario: right after the entry into the game a demo account ("hero"
// accounts) gets a running timed effect, the sample effect 1 ("疗伤") with ten minutes left, so that the
// effect list counts down. The starter arts come with the sample character's enter state.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_charwin {

std::string Le32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                     static_cast<char>(v >> 24)};
}

void RunningEffect(GameClient& client, std::vector<Reply>& out) {
  if (client.account.rfind("hero", 0) != 0) return;
  // Effects added (2), mode 1, one record: id, shown byte, remaining milliseconds (u64), three values.
  std::string body = std::string("\x02\x02\x01\x01", 4) + Le32(1) + std::string(1, '\0');
  body += Le32(600000) + Le32(0) + std::string(12, '\0');
  out.push_back({93, body});
}

const TScenarioRegistration kCharWin({"charwin", RunningEffect, nullptr, nullptr});

}  // namespace scenario_charwin
}  // namespace testserver
