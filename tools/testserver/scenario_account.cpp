// The account and top-up answers of the loopback server: a card top-up (kind 120) or a game-time card
// (kind 193, sub-code 8) is answered with the card result (kind 146) whose code is the card number's first
// digit (a card beginning with "0" succeeds with 100 points; a non-digit gives code 2); the confirmation of
// deleting the character (kind 51, sub-code 1) is answered with the deletion result 1 (kind 54). The cards
// and passwords are read only to form the answer and never logged.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_account {

Reply CardResult(const std::string& card) {
  const char first = card.empty() ? ' ' : card[0];
  const uint8_t code = first >= '0' && first <= '9' ? static_cast<uint8_t>(first - '0') : 2;
  plat::ByteWriter w;
  w.U8(code).U32(code == 0 ? 100 : 0).U16(static_cast<uint16_t>(card.size())).Bytes(card);
  return {146, w.Str()};
}

void OnMessage(GameClient& client, const std::string& m, std::vector<Reply>& out) {
  if (m.empty()) return;
  const auto kind = static_cast<uint8_t>(m[0]);
  if (kind == 120 || (kind == 193 && m.size() >= 2 && static_cast<uint8_t>(m[1]) == 8)) {
    plat::ByteReader r(std::string_view(m).substr(kind == 120 ? 1 : 2));
    const std::string card = r.Text16();
    r.Text16();  // the card password
    const uint8_t flag = r.U8();
    if (r.Failed()) return;
    client.values["cardRequests"] += 1;
    if (kind == 120 && flag == 1) client.values["batchCards"] += 1;
    out.push_back(CardResult(card));
  } else if (kind == 51 && m.size() >= 2 && m[1] == 1) {
    out.push_back({54, std::string(1, '\x01')});
  }
}

const TScenarioRegistration kAccount({"account", nullptr, OnMessage, nullptr});

}  // namespace scenario_account
}  // namespace testserver
