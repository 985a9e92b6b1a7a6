// The shared list window's server lists in the sample game, for the demo account "lists1":
//   - On entry the server asks for the child's guardian (kind 191 sub-code 64): the list "设定监护人" opens
//     without its close box and a line must be chosen.
//   - The choice (0xA4 sub-code 4 with the line) is answered with the bounty list (kind 115): two names with
//     their bounties, and the customer service greets on the chat pane (kind 199 from the service number 0,
//     which the pane names "系统": a number of its own would show as the speaker, "<客>12").
// Other accounts get these lists only from the tests, which act as the server themselves.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_lists {

std::string ListsLe32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string ListsName(const std::string& name) { return std::string(1, static_cast<char>(name.size())) + name; }

bool ListsAccount(const GameClient& c) { return c.account.rfind("lists", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ListsAccount(c)) return;
  out.push_back({191, std::string(1, '\x40')});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ListsAccount(c) || m.size() < 3 || static_cast<uint8_t>(m[0]) != 0xA4 || m[1] != 4) return;
  out.push_back({115, ListsName("大盗") + ListsLe32(1234567) + ListsName("飞贼") + ListsLe32(5000)});
  // A line of the customer service (kind 199: a byte, the sender's id, the text).
  out.push_back({199, std::string(1, '\0') + ListsLe32(0) + "您好,有何需要帮忙?"});
}

const TScenarioRegistration kLists({"lists", Enter, Answer, nullptr});

}  // namespace scenario_lists
}  // namespace testserver
