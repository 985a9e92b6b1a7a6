// The shell's server messages in the login scenario: right after the entry into the game the server sends
// a welcome burst (a daily announcement on the chat pane, the server's time announcement and a numbered
// notice on the notice strip, left out for an account that enters quietly). The other shell messages (top-ten
// board, card results, the echo counter, the checksum request, the retail-disc question) are pushed by the
// tests that need them.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_shellmsg {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

void WelcomeBurst(GameClient& client, std::vector<Reply>& out) {
  out.push_back({20, std::string(1, '\x01') + "欢迎来到测试伺服器，祝您游戏愉快！"});
  out.push_back({20, std::string(1, '\x03') + "目前伺服器的时间为2026/01/01 12:00:00"});
  if (QuietEntry(client.account)) return;
  // Numbered notice 25: "[自修加倍活动]进行中...".
  out.push_back({93, std::string(1, '\x05') + Le16(25) + std::string(1, '\0')});
}

const TScenarioRegistration kShellMessages({"shellmsg", WelcomeBurst, nullptr, nullptr});

}  // namespace scenario_shellmsg
}  // namespace testserver
