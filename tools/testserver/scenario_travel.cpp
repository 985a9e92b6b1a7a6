// The travel arts in the login scenario: a travel request (kind 0x99, sub-code 34, then the item's value)
// is answered with the travel message of family 185, sub-code 33, for the own figure, so that the client
// plays the teleport effect and then reports the arrival (sub-code 30 or 33).
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_travel {

void AnswerTravel(GameClient& client, const std::string& message, std::vector<Reply>& out) {
  if (message.size() < 3 || static_cast<uint8_t>(message[0]) != 0x99 || static_cast<uint8_t>(message[1]) != 34)
    return;
  // Value 1 (item 58117) travels by 乾坤诀, 3 (item 48022) by 九门诀, 2 (a remembered point) by 凌波微步.
  const uint8_t value = static_cast<uint8_t>(message[2]);
  const char kind = value == 1 ? 2 : (value == 3 ? 1 : 0);
  std::string body(1, static_cast<char>(33));
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((client.ownId >> (8 * i)) & 0xFF));
  body.push_back(kind);
  out.push_back({185, body});
}

const TScenarioRegistration kTravel({"travel", nullptr, AnswerTravel, nullptr});

}  // namespace scenario_travel
}  // namespace testserver
